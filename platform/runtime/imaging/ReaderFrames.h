#pragma once

#include "ImageFormat.h"
#include "PictureFrames.h"

#include <QBuffer>
#include <QImageReader>
#include <QSize>

namespace imaging {

// The frames of a picture that Qt's own reader decodes frame by frame (GIF, WebP). The reader
// reads from a device of its own over the file's bytes, so that frames never depend on what
// another reader of the same file does; a new round starts a new reader.
class ReaderFrames final : public PictureFrames {
public:
    // Null when the reader finds fewer than two frames.
    static std::unique_ptr<ReaderFrames> open(const QByteArray &bytes, ImageFormat format,
                                              const QString &name);

    PictureFrame next() override;
    void rewind() override;
    int repeats() const override { return repeats_; }

private:
    ReaderFrames(const QByteArray &bytes, ImageFormat format, const QString &name);

    QByteArray bytes_;
    ImageFormat format_;
    QString name_;
    QBuffer device_;
    std::unique_ptr<QImageReader> reader_;
    int frameCount_ = 0;
    int read_ = 0; // frames read this round
    int repeats_ = 0;
    int orientation_ = 1;
    QSize size_; // of the first frame once within the size limit; every frame is made so
};

} // namespace imaging
