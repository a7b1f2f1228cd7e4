#include "BitmapFile.h"

#include "platform/runtime/Failure.h"

#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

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
    QSaveFile file(path);
    bool written = false;
    if (file.open(QIODevice::WriteOnly)) {
        QImageWriter writer(&file, "bmp");
        written = writer.write(overBlack(image)) && file.commit();
    }
    if (!written)
        throw Failure(path + QStringLiteral(" に書き込めません"));
}
