#include "widgets/ImagePyramid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Column sums over the rows of a block, two channels to a 32-bit word: 16 bits a channel hold
// the sum of up to 257 rows.
constexpr int MaxStepsAtOnce = 8;
constexpr std::uint32_t LowChannels = 0x00FF00FF;

} // namespace

void ImagePyramid::setSource(const QImage &source, const QImage &madeAhead)
{
    levels_.clear();
    levels_.push_back(source.format() == QImage::Format_ARGB32_Premultiplied
                          ? source
                          : source.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    if (source.isNull() || madeAhead.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    for (int k = 1; k <= 30 && (source.width() >> (k - 1)) > 1; ++k) {
        const int block = 1 << k;
        const QSize size((source.width() + block - 1) >> k, (source.height() + block - 1) >> k);
        if (madeAhead.size() == size) {
            levels_.resize(std::size_t(k) + 1);
            levels_[std::size_t(k)] = madeAhead;
            return;
        }
    }
}

void ImagePyramid::setStandIn(const QImage &reduced, int depth)
{
    levels_.assign(std::size_t(std::max(0, depth)) + 1, QImage());
    levels_.back() = reduced.format() == QImage::Format_ARGB32_Premultiplied
                         ? reduced
                         : reduced.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

const QImage &ImagePyramid::level(int k)
{
    k = std::max(0, k);
    if (levels_.empty())
        levels_.emplace_back();
    if (int(levels_.size()) <= k)
        levels_.resize(std::size_t(k) + 1);
    if (levels_[std::size_t(k)].isNull()) {
        int above = k - 1;
        while (above > 0 && levels_[std::size_t(above)].isNull())
            --above;
        levels_[std::size_t(k)] = reduced(levels_[std::size_t(above)], k - above);
    }
    return levels_[std::size_t(k)];
}

int ImagePyramid::builtLevels() const
{
    return int(std::count_if(levels_.begin(), levels_.end(),
                             [](const QImage &level) { return !level.isNull(); }));
}

int ImagePyramid::levelFor(double scale)
{
    if (!(scale < 1) || !(scale > 0))
        return 0;
    return int(std::floor(std::log2(1 / scale)));
}

QImage ImagePyramid::reduced(const QImage &source, int steps)
{
    if (source.isNull() || steps <= 0)
        return source;
    if (source.format() != QImage::Format_ARGB32_Premultiplied)
        return reduced(source.convertToFormat(QImage::Format_ARGB32_Premultiplied), steps);
    if (steps > MaxStepsAtOnce)
        return reduced(reduced(source, MaxStepsAtOnce), steps - MaxStepsAtOnce);

    const int block = 1 << steps;
    const int w = source.width();
    const int h = source.height();
    QImage out((w + block - 1) >> steps, (h + block - 1) >> steps,
               QImage::Format_ARGB32_Premultiplied);
    std::vector<std::uint32_t> redBlue(std::size_t(w), 0);
    std::vector<std::uint32_t> alphaGreen(std::size_t(w), 0);
    for (int oy = 0; oy < out.height(); ++oy) {
        const int top = oy << steps;
        const int rows = std::min(block, h - top);
        std::fill(redBlue.begin(), redBlue.end(), 0);
        std::fill(alphaGreen.begin(), alphaGreen.end(), 0);
        for (int y = top; y < top + rows; ++y) {
            const auto *row = reinterpret_cast<const std::uint32_t *>(source.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                redBlue[std::size_t(x)] += row[x] & LowChannels;
                alphaGreen[std::size_t(x)] += (row[x] >> 8) & LowChannels;
            }
        }
        auto *outRow = reinterpret_cast<std::uint32_t *>(out.scanLine(oy));
        for (int ox = 0; ox < out.width(); ++ox) {
            const int left = ox << steps;
            const int right = std::min(w, left + block);
            std::uint32_t b = 0, r = 0, g = 0, a = 0;
            for (int x = left; x < right; ++x) {
                b += redBlue[std::size_t(x)] & 0xFFFF;
                r += redBlue[std::size_t(x)] >> 16;
                g += alphaGreen[std::size_t(x)] & 0xFFFF;
                a += alphaGreen[std::size_t(x)] >> 16;
            }
            const std::uint32_t count = std::uint32_t(rows * (right - left));
            const auto average = [count](std::uint32_t sum) { return (sum + count / 2) / count; };
            outRow[ox] = average(a) << 24 | average(r) << 16 | average(g) << 8 | average(b);
        }
    }
    return out;
}
