#include "TreeFixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {
// A one-pixel picture for the formats Qt can write, so that showing the opened entry goes
// quietly; other image names stay empty files, which the scan takes all the same.
QByteArray pictureBytes(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    const char *format = suffix == u"jpg" || suffix == u"jpeg" ? "JPEG"
                         : suffix == u"png"                    ? "PNG"
                         : suffix == u"bmp"                    ? "BMP"
                                                               : nullptr;
    if (!format)
        return {};
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pixel.save(&buffer, format);
    return bytes;
}
} // namespace

TreeFixture::TreeFixture() : WindowFixture({{}, QStringLiteral("settings.ini"), {}}) {}

void TreeFixture::make(const QStringList &relatives) const
{
    for (const QString &relative : relatives) {
        const QString full = path(relative);
        if (relative.endsWith(u'/')) {
            QDir().mkpath(full);
            continue;
        }
        QDir().mkpath(QFileInfo(full).path());
        QFile file(full);
        if (!file.open(QIODevice::WriteOnly) || file.write(pictureBytes(relative)) < 0)
            qFatal("cannot make %s", qPrintable(full));
    }
}

QStringList TreeFixture::paths(const QStringList &relatives) const
{
    QStringList result;
    for (const QString &relative : relatives)
        result.append(path(relative));
    return result;
}
