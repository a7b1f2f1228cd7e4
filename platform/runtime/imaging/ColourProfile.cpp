#include "ColourProfile.h"

#include "ShaperTransform.h"

#include <QColorSpace>
#include <QColorTransform>
#include <algorithm>
#include <cmath>
#include <optional>
#include <thread>
#include <vector>

namespace imaging {
namespace {

// Compared under sRGB's own curve, so that only the primaries tell, on colours inside every
// gamut: pure primaries would be clipped to sRGB's by any wider space (Adobe RGB's, for one).
bool primariesOfSrgb(const QColorSpace &space)
{
    const QColorTransform toSrgb = space.withTransferFunction(QColorSpace::TransferFunction::SRgb)
                                       .transformationToColorSpace(QColorSpace::SRgb);
    for (const QRgb colour : {qRgb(200, 100, 50), qRgb(50, 200, 100), qRgb(100, 50, 200)}) {
        const QRgb mapped = toSrgb.map(colour);
        if (std::abs(qRed(mapped) - qRed(colour)) > 1 ||
            std::abs(qGreen(mapped) - qGreen(colour)) > 1 ||
            std::abs(qBlue(mapped) - qBlue(colour)) > 1)
            return false;
    }
    return true;
}

// sRGB's primaries (as rounded in a PNG's cHRM) with a plain 2.2 gamma are how writers without
// a profile (ImageMagick, for one, through gAMA and cHRM) say sRGB; converting would only shift
// values by a few levels, at the cost of a pass over the whole picture.
bool meansSrgb(const QColorSpace &space)
{
    if (space == QColorSpace(QColorSpace::SRgb))
        return true;
    return space.transferFunction() == QColorSpace::TransferFunction::Gamma &&
           std::abs(space.gamma() - 2.2f) < 0.05f && primariesOfSrgb(space);
}

struct Primaries {
    QPointF red, green, blue;
};

std::optional<Primaries> cicpPrimaries(int code)
{
    switch (code) {
    case 1: // BT.709, sRGB
    case 2: // unspecified
        return Primaries{{0.640, 0.330}, {0.300, 0.600}, {0.150, 0.060}};
    case 5: // BT.470 B/G
        return Primaries{{0.640, 0.330}, {0.290, 0.600}, {0.150, 0.060}};
    case 6: // BT.601
    case 7: // SMPTE 240M
        return Primaries{{0.630, 0.340}, {0.310, 0.595}, {0.155, 0.070}};
    case 9: // BT.2020
        return Primaries{{0.708, 0.292}, {0.170, 0.797}, {0.131, 0.046}};
    case 12: // Display P3
        return Primaries{{0.680, 0.320}, {0.265, 0.690}, {0.150, 0.060}};
    default:
        return std::nullopt;
    }
}

// A picture decoded whole is converted on every core: the thread that decoded it has nothing
// else to do meanwhile.
void convertOnEveryCore(const ShaperTransform &shaper, QImage &image)
{
    constexpr int SmallestShare = 256; // rows; fewer are not worth a thread
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1,
                                   std::max(1, image.height() / SmallestShare));
    uchar *pixels = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const auto convertShare = [&](int share) {
        const int first = image.height() * qint64(share) / threads;
        const int end = image.height() * qint64(share + 1) / threads;
        shaper.convertRows(pixels + first * bytesPerLine, bytesPerLine, image.width(), end - first);
    };
    std::vector<std::thread> others;
    for (int share = 1; share < threads; ++share)
        others.emplace_back(convertShare, share);
    convertShare(0);
    for (std::thread &other : others)
        other.join();
}

} // namespace

bool needsSrgbConversion(const QColorSpace &space)
{
    return space.isValid() && !meansSrgb(space);
}

QColorSpace colourSpaceFromCicp(int primaries, int transfer)
{
    const std::optional<Primaries> points = cicpPrimaries(primaries);
    if (!points)
        return {};
    const QPointF d65(0.3127, 0.3290);
    const auto space = [&](QColorSpace::TransferFunction function, float gamma = 0.0f) {
        return QColorSpace(d65, points->red, points->green, points->blue, function, gamma);
    };
    switch (transfer) {
    case 1:  // BT.709
    case 2:  // unspecified
    case 6:  // BT.601
    case 13: // sRGB
    case 14: // BT.2020, 10 bits
    case 15: // BT.2020, 12 bits
        // sRGB itself, which convertToSrgb() leaves alone.
        if (primaries == 1 || primaries == 2)
            return QColorSpace::SRgb;
        return space(QColorSpace::TransferFunction::SRgb);
    case 4:
        return space(QColorSpace::TransferFunction::Gamma, 2.2f);
    case 5:
        return space(QColorSpace::TransferFunction::Gamma, 2.8f);
    case 8:
        return space(QColorSpace::TransferFunction::Linear);
    default:
        return {};
    }
}

void convertToSrgb(QImage &image)
{
    const QColorSpace space = image.colorSpace();
    if (!needsSrgbConversion(space))
        return;
    // A thumbnail converts through Qt in less time than a transform of our own takes to learn.
    constexpr qsizetype SmallPicture = 256 * 256;
    if (ShaperTransform::converts(image.format()) &&
        qsizetype(image.width()) * image.height() >= SmallPicture) {
        if (const std::optional<ShaperTransform> shaper = ShaperTransform::toSrgb(space)) {
            convertOnEveryCore(*shaper, image);
            image.setColorSpace(QColorSpace::SRgb);
            return;
        }
    }
    image.convertToColorSpace(QColorSpace::SRgb);
}

SrgbRows::SrgbRows(QImage &image, const QColorSpace &space) : image_(image)
{
    if (!needsSrgbConversion(space))
        return;
    space_ = space;
    // Taken once here: each call of the non-const accessors on the decoding thread would race
    // with the converter over the image's own bookkeeping.
    pixels_ = image.bits();
    bytesPerLine_ = image.bytesPerLine();
    width_ = image.width();
    height_ = image.height();
    format_ = image.format();
    converter_ = std::thread([this] { convert(); });
}

SrgbRows::~SrgbRows()
{
    if (!converter_.joinable())
        return;
    {
        const std::lock_guard lock(lock_);
        finished_ = true;
    }
    wake_.notify_one();
    converter_.join();
}

void SrgbRows::rowsWritten(int rows)
{
    if (!converts())
        return;
    {
        const std::lock_guard lock(lock_);
        written_ = std::max(written_, rows);
    }
    wake_.notify_one();
}

void SrgbRows::finish()
{
    if (!converts())
        return;
    rowsWritten(height_);
    {
        const std::lock_guard lock(lock_);
        finished_ = true;
    }
    wake_.notify_one();
    converter_.join();
    image_.setColorSpace(QColorSpace::SRgb);
}

void SrgbRows::convert()
{
    // Learned here, while the first rows are decoded.
    std::optional<ShaperTransform> shaper;
    if (ShaperTransform::converts(format_))
        shaper = ShaperTransform::toSrgb(space_);
    QColorTransform qtTransform;
    if (!shaper)
        qtTransform = space_.transformationToColorSpace(QColorSpace::SRgb);
    // Qt's transform spends more on setting up a band of fewer rows than on converting it; ours
    // sets up nothing, and the smaller its bands, the less of it is left once the decode ends.
    const int smallestBand = shaper ? 64 : 512;
    int converted = 0;
    for (;;) {
        int written = 0;
        {
            std::unique_lock lock(lock_);
            wake_.wait(lock, [&] { return finished_ || written_ - converted >= smallestBand; });
            written = written_;
            if (written == converted && finished_)
                return;
        }
        uchar *rows = pixels_ + converted * bytesPerLine_;
        if (shaper) {
            shaper->convertRows(rows, bytesPerLine_, width_, written - converted);
        } else {
            QImage band(rows, width_, written - converted, bytesPerLine_, format_);
            band.applyColorTransform(qtTransform);
        }
        converted = written;
    }
}

} // namespace imaging
