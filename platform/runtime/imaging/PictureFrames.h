#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>

// One frame of a moving picture, and how long the file asks for it to stay.
struct PictureFrame {
    // Premultiplied ARGB32, as ImageDecoder::load() gives a picture; null after the last frame.
    QImage picture;
    int delayMs = 0;
};

// The frames of a moving picture (an animated GIF or WebP, an AVIF image sequence), decoded one at
// a time in the file's order, so that a long animation never holds more than the frame being read.
// Each frame is checked and finished as ImageDecoder::load() finishes a picture (the allocation
// limit, the size limit, sRGB, the EXIF orientation) and comes out at the size of the first.
//
// A format adds its frames by a class of its own behind this interface, chosen in
// openPictureFrames(). One thread at a time.
class PictureFrames {
public:
    virtual ~PictureFrames() = default;
    // The next frame; a null picture after the last. Throws Failure on damaged data.
    virtual PictureFrame next() = 0;
    // Back before the first frame, for another round.
    virtual void rewind() = 0;
    // How many rounds the file asks for after the first: 0 plays the frames once, -1 forever.
    virtual int repeats() const = 0;
};

// The whole picture file, for openPictureFrames(), when its format can hold several frames;
// otherwise empty, having read no more than its head. Throws Failure when the file cannot be read.
QByteArray framedPictureBytes(const QString &path);

// The frames of the picture file held in `bytes` (`name` stands in for its path); null when it
// holds a single frame or its format holds none. Throws Failure where ImageDecoder::load() would
// refuse the file.
std::unique_ptr<PictureFrames> openPictureFrames(const QByteArray &bytes, const QString &name);
