#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// Where a 32-bit pixel of the screen keeps its colour channels.
struct PixelLayout {
    unsigned long redMask;
    unsigned long greenMask;
    unsigned long blueMask;
    unsigned long unusedBits; // set in every pixel, so that a 32-bit screen's alpha is opaque
};

// The picture file scaled to cover width x height with its proportions kept and its centre at
// the centre, as rows of 32-bit pixels in `layout`; empty when the file cannot be read.
std::vector<std::uint32_t> coverPixels(const QString &picturePath, int width, int height,
                                       const PixelLayout &layout);
