#pragma once

#include "PictureReader.h"

#include <QByteArray>
#include <QString>
#include <atomic>

struct JxlDecoderStruct;

namespace imaging {

// A JPEG XL file (a bare codestream or a box container) read with libjxl. Opening reads the
// codestream's header only: the size is known before any pixel is decoded, and a size beyond
// WholePictureLimit is refused there. read() decodes the next frame, the first on the first call,
// turned upright by libjxl itself from the header's orientation, with the colour space of its
// pixels attached, unconverted. libjxl's own memory is held within DecoderMemoryLimit, and
// decoding uses every core.
class JpegXlPicture : public PictureReader {
public:
    JpegXlPicture(const QByteArray &bytes, const QString &path);
    ~JpegXlPicture() override;

    QSize size() override;
    QImage read(QSize wanted) override;

private:
    [[noreturn]] void fail(const QString &reason) const;

    QByteArray bytes_; // libjxl reads from it without a copy
    QString path_;
    std::atomic<qint64> held_{0}; // what libjxl holds, counted by its allocator
    void *runner_;
    JxlDecoderStruct *decoder_;
    QSize size_;
    QImage::Format format_ = QImage::Format_RGBX8888;
};

} // namespace imaging
