#pragma once

#include "PictureReader.h"

#include <QByteArray>
#include <QString>

struct heif_context;
struct heif_image_handle;

namespace imaging {

// A HEIF file's primary picture (HEIC, its HEVC pictures decoded by libheif through libde265),
// read with libheif. Opening parses the container only: the size (from its "ispe" property, as
// turned by "irot" and cropped) is known before any pixel is decoded, and a size beyond
// WholePictureLimit is refused there, as libheif's own limits do. read() decodes the picture,
// turned upright by libheif itself from the "irot" and "imir" properties (its EXIF orientation,
// which a HEIF reader must not apply, is left alone), with its ICC profile or its "nclx" colour
// space attached, unconverted. The tiles of a grid picture are decoded on every core.
class HeifPicture : public PictureReader {
public:
    HeifPicture(const QByteArray &bytes, const QString &path);
    ~HeifPicture() override;

    QSize size() override;
    QImage read(QSize wanted) override;

private:
    QByteArray bytes_; // libheif reads from it without a copy
    QString path_;
    heif_context *context_;
    heif_image_handle *handle_ = nullptr;
    QSize size_;
};

} // namespace imaging
