#include "UprightRows.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace imaging {

UprightRows::UprightRows(QImage *bitmap, int orientation)
    : bits_(bitmap->bits()), bytesPerLine_(bitmap->bytesPerLine())
{
    // Each orientation as three steps on the stored picture: its columns reversed, its rows
    // reversed, then rows and columns swapped.
    switch (orientation) {
    case 2:
        mirrored_ = true;
        break;
    case 3:
        mirrored_ = flipped_ = true;
        break;
    case 4:
        flipped_ = true;
        break;
    case 5:
        transposed_ = true;
        break;
    case 6:
        transposed_ = flipped_ = true;
        break;
    case 7:
        transposed_ = mirrored_ = flipped_ = true;
        break;
    case 8:
        transposed_ = mirrored_ = true;
        break;
    default:
        break;
    }
    width_ = transposed_ ? bitmap->height() : bitmap->width();
    height_ = transposed_ ? bitmap->width() : bitmap->height();
}

uchar *UprightRows::directRow(int y) const
{
    if (transposed_ || mirrored_)
        return nullptr;
    return line(flipped_ ? height_ - 1 - y : y);
}

void UprightRows::put(const uchar *rows, qsizetype stride, int first, int count)
{
    const auto row = [&](int i) { return reinterpret_cast<const quint32 *>(rows + i * stride); };
    const auto turnedY = [&](int y) { return flipped_ ? height_ - 1 - y : y; };
    if (!transposed_) {
        for (int i = 0; i < count; ++i) {
            auto *pixels = reinterpret_cast<quint32 *>(line(turnedY(first + i)));
            if (mirrored_)
                std::reverse_copy(row(i), row(i) + width_, pixels);
            else
                std::memcpy(pixels, row(i), size_t(width_) * 4);
        }
        return;
    }
    // A stored column becomes a bitmap row, and the rows given become a run along it, written
    // in the order the bitmap holds it.
    const int lowest = flipped_ ? height_ - first - count : first;
    std::vector<const quint32 *> runs(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        runs[size_t(flipped_ ? count - 1 - i : i)] = row(i);
    for (int x = 0; x < width_; ++x) {
        auto *run = reinterpret_cast<quint32 *>(line(mirrored_ ? width_ - 1 - x : x)) + lowest;
        for (int i = 0; i < count; ++i)
            run[i] = runs[size_t(i)][x];
    }
}

void UprightRows::fillFrom(int first)
{
    if (first >= height_)
        return;
    const std::vector<quint32> grey(size_t(width_), 0xFF808080u);
    put(reinterpret_cast<const uchar *>(grey.data()), 0, first, height_ - first);
}

} // namespace imaging
