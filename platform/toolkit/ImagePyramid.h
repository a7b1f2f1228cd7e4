#pragma once

#include <QImage>
#include <vector>

// Successively halved copies of a picture, each made on first use. Drawing at a small scale
// reads the copy nearest above the drawn size, so a repaint never resamples the whole of a
// large picture and the reduction stays smooth (every step averages 2 x 2 pixels).
class ImagePyramid {
public:
    // Drops every reduced copy; level 0 becomes `source` (premultiplied ARGB32).
    void setSource(const QImage &source);

    // Level k is the picture halved k times (sides rounded up), built from level k - 1.
    const QImage &level(int k);
    int builtLevels() const { return int(levels_.size()); }

    // The deepest level whose pixels are still at least as fine as the drawing: the largest k
    // with 2^k <= 1 / scale, and 0 when not reducing.
    static int levelFor(double scale);
    // Each output pixel averages a 2 x 2 block; on odd sides the last row or column is
    // averaged with itself.
    static QImage halved(const QImage &source);

private:
    std::vector<QImage> levels_;
};
