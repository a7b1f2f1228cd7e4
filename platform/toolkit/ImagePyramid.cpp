#include "ImagePyramid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Averages four premultiplied pixels channel by channel, two channels per 32-bit lane pair,
// rounding to nearest.
inline std::uint32_t average4(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    constexpr std::uint32_t mask = 0x00FF00FF;
    const std::uint32_t redBlue = (a & mask) + (b & mask) + (c & mask) + (d & mask) + 0x00020002;
    const std::uint32_t alphaGreen =
        ((a >> 8) & mask) + ((b >> 8) & mask) + ((c >> 8) & mask) + ((d >> 8) & mask) + 0x00020002;
    return ((redBlue >> 2) & mask) | (((alphaGreen >> 2) & mask) << 8);
}

} // namespace

void ImagePyramid::setSource(const QImage &source)
{
    levels_.clear();
    levels_.push_back(source.format() == QImage::Format_ARGB32_Premultiplied
                          ? source
                          : source.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

const QImage &ImagePyramid::level(int k)
{
    if (levels_.empty())
        levels_.emplace_back();
    while (int(levels_.size()) <= k)
        levels_.push_back(halved(levels_.back()));
    return levels_[std::size_t(std::max(0, k))];
}

int ImagePyramid::levelFor(double scale)
{
    if (!(scale < 1) || !(scale > 0))
        return 0;
    return int(std::floor(std::log2(1 / scale)));
}

QImage ImagePyramid::halved(const QImage &source)
{
    if (source.isNull())
        return QImage();
    if (source.format() != QImage::Format_ARGB32_Premultiplied)
        return halved(source.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    const int w = source.width();
    const int h = source.height();
    QImage out((w + 1) / 2, (h + 1) / 2, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        const auto *top = reinterpret_cast<const std::uint32_t *>(source.constScanLine(2 * y));
        const auto *bottom = reinterpret_cast<const std::uint32_t *>(
            source.constScanLine(std::min(2 * y + 1, h - 1)));
        auto *row = reinterpret_cast<std::uint32_t *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int left = 2 * x;
            const int right = std::min(left + 1, w - 1);
            row[x] = average4(top[left], top[right], bottom[left], bottom[right]);
        }
    }
    return out;
}
