#pragma once

#include <QColorSpace>
#include <QImage>
#include <array>
#include <cstdint>
#include <optional>

namespace imaging {

// The conversion of a colour space to sRGB as the three steps a matrix and curves profile (the
// profiles of phones, cameras and displays) describes: each channel's curve to linear light, one
// 3 x 3 matrix, sRGB's curve back, the curves as tables. Qt converts such a space through general
// code at several times the cost; this does the same steps with eight pixels at a time where the
// processor can.
//
// It is learned from Qt's own transform of the space, and checked against it on a lattice of
// colours: a space of another kind (a profile of lookup tables) gives none, and Qt converts it.
class ShaperTransform {
public:
    static std::optional<ShaperTransform> toSrgb(const QColorSpace &space);

    // Converts rows of 32-bit pixels (QImage's RGB32 or unpremultiplied ARGB32) in place, alpha
    // kept.
    void convertRows(uchar *pixels, qsizetype bytesPerLine, int width, int rows) const;
    // Whether convertRows() takes pictures of `format`.
    static bool converts(QImage::Format format);

    // Linear light in [0, 1] reaches sRGB's curve as one of this many steps: near black, where
    // the curve is steepest, a step moves the result by a fifth of a level.
    static constexpr int LinearSteps = 16384;

private:
    ShaperTransform() = default;
    bool matchesQt(const QColorSpace &space) const;

    std::array<std::array<float, 256>, 3> toLinear_{};
    std::array<float, 9> matrix_{}; // row by row: sRGB's red, green and blue
};

} // namespace imaging
