#pragma once

#include "ImageFormat.h"

#include <QByteArrayView>

namespace imaging {

// The EXIF block stored in a file's bytes, or empty when the format keeps none or the file
// has none: the first "Exif" APP1 segment of a JPEG, the eXIf chunk of a PNG, the EXIF
// chunk of a WebP. Only the bytes present are looked at, so a file's head is enough when
// the block lies within it.
QByteArrayView exifBlock(ImageFormat format, QByteArrayView file);

QByteArrayView jpegExifBlock(QByteArrayView file);
QByteArrayView pngExifBlock(QByteArrayView file);
QByteArrayView webpExifBlock(QByteArrayView file);

} // namespace imaging
