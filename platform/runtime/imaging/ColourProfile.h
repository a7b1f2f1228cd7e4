#pragma once

#include <QColorSpace>
#include <QImage>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace imaging {

// The view, the strip, the wallpaper and the clipboard all take a picture as sRGB. A picture
// whose decoder found a colour profile of its own (QImage::colorSpace()) is converted to sRGB in
// place; one without a profile, or with one Qt cannot read, is taken as sRGB and not touched, so
// the common case costs nothing. Runs on the thread that decoded the picture.
void convertToSrgb(QImage &image);

// Whether convertToSrgb() converts a picture in `space`.
bool needsSrgbConversion(const QColorSpace &space);

// Converts a picture to sRGB a band of rows at a time, on a thread of its own, while the rows
// below are still being decoded: on a second core the conversion then costs hardly more than
// its last band. Converts nothing when `space` needs no conversion.
class SrgbRows {
public:
    // `image` (32 bits a pixel) is written row by row from the top by the caller's thread, which
    // tells rowsWritten(); rows below those told may be written by other threads that are done
    // with them before finish(). It must stay the only reference to its pixels until finish().
    SrgbRows(QImage &image, const QColorSpace &space);
    ~SrgbRows();
    SrgbRows(const SrgbRows &) = delete;
    SrgbRows &operator=(const SrgbRows &) = delete;

    bool converts() const { return converter_.joinable(); }
    // Rows above `rows` are written and will not change.
    void rowsWritten(int rows);
    // Every row is written: converts the rest, waits for the conversion and marks the picture
    // as sRGB.
    void finish();

private:
    void convert();

    QImage &image_;
    QColorSpace space_;
    uchar *pixels_ = nullptr;
    qsizetype bytesPerLine_ = 0;
    int width_ = 0;
    int height_ = 0;
    QImage::Format format_ = QImage::Format_Invalid;
    std::mutex lock_;
    std::condition_variable wake_;
    int written_ = 0;
    bool finished_ = false;
    std::thread converter_;
};

// The colour space that coding-independent code points (ITU-T H.273 colour primaries and
// transfer characteristics, as AVIF and HEIF "nclx" boxes give them) name; invalid for those Qt
// cannot convert from (PQ, HLG), which are then shown as stored. Unspecified values mean sRGB's,
// and the video transfer curves (BT.709, BT.601, BT.2020) are shown as sRGB's, as browsers do.
QColorSpace colourSpaceFromCicp(int primaries, int transfer);

} // namespace imaging
