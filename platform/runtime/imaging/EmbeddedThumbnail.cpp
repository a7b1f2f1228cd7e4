#include "EmbeddedThumbnail.h"

#include <QBuffer>
#include <QImageReader>
#include <cstdlib>

namespace imaging {

static bool showsWholePicture(QSize thumbnail, QSize picture)
{
    const qint64 crossDifference =
        qint64(thumbnail.height()) * picture.width() - qint64(thumbnail.width()) * picture.height();
    return std::abs(crossDifference) <= std::max(picture.width(), picture.height());
}

QImage embeddedThumbnail(QByteArrayView thumbnailJpeg, QSize pictureSize, QSize target)
{
    if (thumbnailJpeg.isEmpty() || pictureSize.isEmpty() || target.isEmpty())
        return {};
    QByteArray bytes = QByteArray::fromRawData(thumbnailJpeg.data(), thumbnailJpeg.size());
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, "jpeg");
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    const bool smallerThanPicture = size.width() < pictureSize.width();
    if (!smallerThanPicture || size.width() < target.width() || size.height() < target.height() ||
        !showsWholePicture(size, pictureSize))
        return {};
    if (size != target)
        reader.setScaledSize(target);
    QImage image = reader.read();
    return image.size() == target ? image : QImage();
}

} // namespace imaging
