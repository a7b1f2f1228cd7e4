#pragma once

#include <QByteArrayView>
#include <QImage>

namespace imaging {

// The JPEG thumbnail that cameras embed in the EXIF block, scaled to exactly target, when
// it shows the whole picture (its proportions those of pictureSize, within one pixel, so
// not letterboxed), is at least target in both sides and smaller than the picture. A null
// image otherwise: then the picture itself must be decoded.
QImage embeddedThumbnail(QByteArrayView thumbnailJpeg, QSize pictureSize, QSize target);

} // namespace imaging
