#pragma once

#include <QImage>

namespace imaging {

// Puts the rows of a picture, in the order it is stored, into its bitmap turned upright by an
// EXIF orientation (1 to 8; other values leave it as stored), so that turning a photo needs no
// second bitmap of its size. Rows of a picture that is kept or only turned upside down are
// decoded straight into the bitmap; the others are copied in a few at a time, a quarter turn
// writing each bunch of rows as short runs down the bitmap's columns. Threads may put rows of
// their own at once.
class UprightRows {
public:
    // `bitmap` (32 bits a pixel) has the upright size: the stored one, transposed for
    // orientations 5 to 8.
    UprightRows(QImage *bitmap, int orientation);

    // The bitmap row that stored row y lands in unchanged, or null when rows must be put().
    uchar *directRow(int y) const;

    // Copies `count` stored rows from row `first` on, each `stride` bytes after the one before
    // (a stride of 0 repeats one row).
    void put(const uchar *rows, qsizetype stride, int first, int count);

    // Makes the stored rows from `first` to the bottom grey, the colour a picture whose data
    // ends early shows where it has none.
    void fillFrom(int first);

private:
    uchar *line(int y) const { return bits_ + y * bytesPerLine_; }

    // Taken once: every QImage call that writes pixels counts a detach, which threads must not.
    uchar *bits_;
    qsizetype bytesPerLine_;
    int width_;             // stored
    int height_;            // stored
    bool mirrored_ = false; // stored columns right to left
    bool flipped_ = false;  // stored rows bottom to top
    bool transposed_ = false;
};

} // namespace imaging
