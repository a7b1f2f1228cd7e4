#pragma once

#include <QImage>
#include <vector>

// Successively halved copies of a picture, each made on first use. Drawing at a small scale
// reads the copy nearest above the drawn size, so a repaint never resamples the whole of a
// large picture and the reduction stays smooth (level k averages blocks of 2^k x 2^k pixels).
// A level is made straight from the nearest level above it that exists, without the levels
// between, which a photo shown fitted would otherwise keep at a third of its own size.
class ImagePyramid {
public:
    // Drops every reduced copy; level 0 becomes `source` (premultiplied ARGB32). A reduced
    // copy made ahead (by reduced()) is taken as the level whose size it has.
    void setSource(const QImage &source, const QImage &madeAhead = QImage());
    // Only level `depth` and those below it, all made from `reduced`, which stands in for a
    // picture not at hand: the levels above stay null.
    void setStandIn(const QImage &reduced, int depth);

    // Level k is the picture halved k times (sides rounded up).
    const QImage &level(int k);
    // How many levels exist, the picture itself included.
    int builtLevels() const;

    // The deepest level whose pixels are still at least as fine as the drawing: the largest k
    // with 2^k <= 1 / scale, and 0 when not reducing.
    static int levelFor(double scale);
    // Each output pixel averages a 2 x 2 block; on odd sides the last row or column is
    // averaged with itself.
    static QImage halved(const QImage &source) { return reduced(source, 1); }
    // Halved `steps` times in one pass: each output pixel averages a block of 2^steps x 2^steps
    // pixels, rounded to nearest; blocks cut by the picture's edge average the pixels they hold.
    static QImage reduced(const QImage &source, int steps);

private:
    // Null where a level has not been made.
    std::vector<QImage> levels_;
};
