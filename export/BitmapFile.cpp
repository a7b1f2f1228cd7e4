#include "BitmapFile.h"

#include "platform/runtime/Failure.h"
#include "platform/runtime/files/WholeFile.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

namespace {
// A bitmap file has no transparency; laying the picture over black keeps soft edges soft.
QImage overBlack(const QImage &image)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::black);
    QPainter(&flat).drawImage(0, 0, image);
    return flat;
}
} // namespace

void saveBitmapFile(const QImage &image, const QString &path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool encoded = QImageWriter(&buffer, "bmp").write(overBlack(image));
    if (!encoded || !WholeFile::replace(path, bytes))
        throw Failure(path + QStringLiteral(" に書き込めません"));
}
