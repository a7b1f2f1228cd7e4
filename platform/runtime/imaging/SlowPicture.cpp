#include "SlowPicture.h"

#include "ContainerCheck.h"
#include "FileBytes.h"
#include "ImageFormat.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <exception>

using namespace imaging;

namespace {
// About the size of a 12-megapixel photograph, which takes a tenth of a second or more here.
constexpr qint64 slowPixelCount = 12'000'000;
// Where a JPEG keeps its frame header, behind the EXIF block and its preview.
constexpr qint64 jpegHeadSize = 256 * 1024;

// The stored size, read from the file's own bytes through our descriptor (so that any name can
// be read), and only once its declared lengths are known to fit: a reader asked for the size of a
// PNG allocates whatever its chunks claim. A JPEG's size is read from its head alone.
QSize storedSize(const QString &path)
{
    FileBytes file(path);
    const QByteArray &head = file.head(4);
    const ImageFormat format =
        detectImageFormat(QByteArrayView(head).first(std::min<qsizetype>(4, head.size())), path);
    if (format == ImageFormat::Unknown)
        return {};
    const QByteArray &bytes = format == ImageFormat::Jpeg ? file.head(jpegHeadSize) : file.all();
    if (format != ImageFormat::Jpeg && !declaredLengthsFit(format, bytes))
        return {};
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, qtFormatName(format));
    reader.setAutoDetectImageFormat(false);
    return reader.size();
}
} // namespace

bool isSlowPicture(const QString &path)
{
    try {
        const QSize size = storedSize(path);
        return size.isValid() && qint64(size.width()) * size.height() >= slowPixelCount;
    } catch (const std::exception &) {
        // A file that cannot be read is no slow picture; showing it reports the failure.
        return false;
    }
}
