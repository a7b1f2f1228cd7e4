#include "view/StandIn.h"

#include "platform/runtime/imaging/ImageDecoder.h"
#include "platform/runtime/imaging/ImageFormat.h"
#include "widgets/ImagePyramid.h"
#include "widgets/ViewGeometry.h"

#include <QStringList>
#include <algorithm>

namespace {

// libjpeg scales down by 1/8 at the most.
constexpr int MostHalvings = 3;

const QString StandInKey = QStringLiteral("sorabel-stand-in");

// The scale a fit shows a picture of this size at in a view of this size; 1 where the mode
// is no fit.
double fitScale(FitMode mode, QSize picture, QSizeF view)
{
    switch (mode) {
    case FitMode::FitWidth:
        return view.width() / picture.width();
    case FitMode::FitHeight:
        return view.height() / picture.height();
    case FitMode::FitInside:
        return ViewGeometry::bestFitScale(picture, view);
    case FitMode::Manual:
    case FitMode::ActualSize:
        break;
    }
    return 1;
}

// The halvings of the smallest stand-in that the view still draws from, at any size up to
// the bound: each fit's scale only grows with the view. The screen's pixel ratio is taken as 1;
// the view decodes the whole picture where it needs more.
int standInHalvings(FitMode mode, QSize picture, QSizeF viewBound)
{
    if (picture.isEmpty() || viewBound.isEmpty())
        return 0;
    return std::min(ImagePyramid::levelFor(fitScale(mode, picture, viewBound)), MostHalvings);
}

} // namespace

StandIn decodeStandIn(const QString &path, FitMode mode, QSizeF viewBound)
{
    // The name first: every other picture is spared a second read of its head.
    if ((mode != FitMode::FitWidth && mode != FitMode::FitHeight && mode != FitMode::FitInside) ||
        imaging::formatFromExtension(path) != imaging::ImageFormat::Jpeg)
        return {};
    try {
        const QSize size = ImageDecoder::colourJpegSize(path);
        const int halvings = standInHalvings(mode, size, viewBound);
        if (halvings == 0)
            return {};
        QImage reduced = ImageDecoder::loadColourJpeg(path, halvings);
        // A file changed since its head was read may give another size.
        const int block = 1 << halvings;
        const QSize wanted((size.width() + block - 1) / block, (size.height() + block - 1) / block);
        if (reduced.size() != wanted)
            return {};
        return {std::move(reduced), halvings, size};
    } catch (const std::exception &) {
        return {};
    }
}

QImage carryingStandIn(StandIn standIn)
{
    standIn.picture.setText(StandInKey, QStringLiteral("%1 %2 %3")
                                            .arg(standIn.halvings)
                                            .arg(standIn.size.width())
                                            .arg(standIn.size.height()));
    return std::move(standIn.picture);
}

std::optional<StandIn> standInCarriedBy(const QImage &image)
{
    const QStringList fields = image.text(StandInKey).split(QLatin1Char(' '));
    if (fields.size() != 3)
        return std::nullopt;
    return StandIn{image, fields[0].toInt(), QSize(fields[1].toInt(), fields[2].toInt())};
}
