#include "view/StartJpeg.h"

#include "collection/Collection.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/runtime/imaging/ImageDecoder.h"
#include "platform/runtime/imaging/ImageFormat.h"
#include "platform/toolkit/StartSteps.h"
#include "widgets/ImagePyramid.h"
#include "widgets/ViewGeometry.h"

#include <QThread>
#include <algorithm>

namespace {

StartJpeg *running = nullptr;
std::mutex runningLock;

// libjpeg scales down by 1/8 at the most.
constexpr int MostHalvings = 3;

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
// the bound: each fit's scale only grows with the view. The screen's pixel ratio is not known
// yet and taken as 1; the view decodes the whole picture where it needs more.
int standInHalvings(const StartFit &fit, QSize picture)
{
    if (picture.isEmpty() || fit.viewBound.isEmpty())
        return 0;
    const double scale = fitScale(fit.mode, picture, QSizeF(fit.viewBound));
    return std::min(ImagePyramid::levelFor(scale), MostHalvings);
}

} // namespace

StartJpeg::StartJpeg(const QStringList &commandLine, std::optional<StartFit> fit)
    : fit_(std::move(fit))
{
    if (commandLine.isEmpty())
        return;
    path_ = Path::absolute(commandLine.front());
    if (!Collection::imageExtensions().contains(Path::asciiLower(Path::extension(path_))))
        return;
    // Other pictures, named as such, stay with the pictures decoded ahead, which start on them
    // while the window is built.
    if (imaging::formatFromExtension(path_) != imaging::ImageFormat::Jpeg)
        fit_.reset();
    // Qt takes the first thread that asks for its thread data for the main thread, and the
    // decode reads its file through Qt: the thread that makes the application object asks
    // first, or its event handling goes astray (close requests are lost).
    QThread::currentThread();
    decoding_ = std::thread([this] {
        try {
            decode();
        } catch (...) {
            // The decode of the usual kind meets the failure again and reports it.
        }
        StartSteps::mark("decoded");
    });
    const std::lock_guard lock(runningLock);
    running = this;
}

StartJpeg::~StartJpeg()
{
    {
        const std::lock_guard lock(runningLock);
        if (running == this)
            running = nullptr;
    }
    if (decoding_.joinable())
        decoding_.join();
}

void StartJpeg::decode()
{
    const QSize size = fit_ ? ImageDecoder::colourJpegSize(path_) : QSize();
    const int halvings = fit_ ? standInHalvings(*fit_, size) : 0;
    if (halvings == 0) {
        picture_ = ImageDecoder::loadColourJpeg(path_);
        return;
    }
    QImage reduced = ImageDecoder::loadColourJpeg(path_, halvings);
    // A file changed since its head was read may give another size.
    const int block = 1 << halvings;
    const QSize wanted((size.width() + block - 1) / block, (size.height() + block - 1) / block);
    if (reduced.size() == wanted)
        standIn_ = {std::move(reduced), halvings, size};
}

QImage StartJpeg::take(const QString &path)
{
    const std::lock_guard lock(runningLock);
    if (!running || running->path_ != path)
        return {};
    if (running->decoding_.joinable())
        running->decoding_.join();
    return std::exchange(running->picture_, QImage());
}

StandIn StartJpeg::takeStandIn(const QString &path)
{
    const std::lock_guard lock(runningLock);
    if (!running || running->path_ != path)
        return {};
    if (running->decoding_.joinable())
        running->decoding_.join();
    return std::exchange(running->standIn_, StandIn());
}

bool StartJpeg::mayStandIn(const QString &path)
{
    const std::lock_guard lock(runningLock);
    return running && running->path_ == path && running->fit_;
}
