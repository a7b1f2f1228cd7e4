#include "WallpaperPixels.h"

#include "platform/runtime/files/WholeFile.h"

#include <QImage>
#include <bit>

namespace {

unsigned long placeChannel(unsigned int value8, unsigned long mask)
{
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long max = mask >> shift;
    return ((value8 * max + 127) / 255) << shift;
}

QImage cover(const QImage &picture, int width, int height)
{
    const QImage scaled =
        picture.scaled(width, height, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return scaled.copy((scaled.width() - width) / 2, (scaled.height() - height) / 2, width, height)
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

std::vector<std::uint32_t> coverPixels(const QString &picturePath, int width, int height,
                                       const PixelLayout &layout)
{
    QByteArray bytes;
    QImage picture;
    if (WholeFile::read(picturePath, bytes))
        picture.loadFromData(bytes);
    if (picture.isNull() || width <= 0 || height <= 0)
        return {};
    const QImage image = cover(picture, width, height);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            pixels.push_back(static_cast<std::uint32_t>(
                placeChannel(qRed(line[x]), layout.redMask) |
                placeChannel(qGreen(line[x]), layout.greenMask) |
                placeChannel(qBlue(line[x]), layout.blueMask) | layout.unusedBits));
        }
    }
    return pixels;
}
