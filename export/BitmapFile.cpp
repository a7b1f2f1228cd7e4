#include "BitmapFile.h"

#include "platform/runtime/Failure.h"

#include <QImageWriter>
#include <QSaveFile>

void saveBitmapFile(const QImage &image, const QString &path)
{
    QSaveFile file(path);
    bool written = false;
    if (file.open(QIODevice::WriteOnly)) {
        QImageWriter writer(&file, "bmp");
        written = writer.write(image.convertToFormat(QImage::Format_RGB32)) && file.commit();
    }
    if (!written)
        throw Failure(path + QStringLiteral(" に書き込めません"));
}
