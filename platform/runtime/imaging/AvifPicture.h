#pragma once

#include "PictureReader.h"

#include <QByteArray>
#include <QString>

struct avifDecoder;

namespace imaging {

// An AVIF file read with libavif. Opening parses the container only: the size (from its "ispe"
// property, turned by "irot") is known before any pixel is decoded, and a size beyond
// WholePictureLimit is refused there, as libavif's own limit does in the codec. read() decodes the
// next frame, the first on the first call, turned upright by the "irot" and "imir" properties
// (libavif only reports them), with its ICC profile or its "nclx" colour space attached,
// unconverted. Decoding uses every core.
class AvifPicture : public PictureReader {
public:
    AvifPicture(const QByteArray &bytes, const QString &path);
    ~AvifPicture() override;

    QSize size() override;
    QImage read(QSize wanted) override;

    // How many frames the file holds: more than one for an image sequence.
    int frameCount() const;
    // How long the file asks for the frame read last to stay, in milliseconds.
    int frameDelayMs() const;

private:
    QByteArray bytes_; // libavif reads from it without a copy
    QString path_;
    avifDecoder *decoder_;
    QSize size_;
};

} // namespace imaging
