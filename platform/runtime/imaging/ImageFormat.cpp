#include "ImageFormat.h"

#include <QByteArray>
#include <QList>
#include <QtEndian>
#include <algorithm>

namespace imaging {

// The brands of an ISO media file's leading "ftyp" box within the head: the major brand, then
// the compatible ones; none when the head starts otherwise.
static QList<QByteArrayView> brandsOf(QByteArrayView head)
{
    QList<QByteArrayView> brands;
    if (head.size() < 16 || head.sliced(4, 4) != "ftyp")
        return brands;
    const qsizetype boxSize = qFromBigEndian<quint32>(head.data());
    const QByteArrayView box = head.first(std::clamp<qsizetype>(boxSize, 16, head.size()));
    // The minor version between the major brand and the compatible ones is skipped.
    for (qsizetype at = 8; at + 4 <= box.size(); at += at == 8 ? 8 : 4)
        brands.append(box.sliced(at, 4));
    return brands;
}

// AVIF where an AVIF brand is among the brands, HEIF where a HEIF still or sequence brand is,
// otherwise Unknown.
static ImageFormat formatFromBrands(QByteArrayView head)
{
    bool heif = false;
    for (const QByteArrayView brand : brandsOf(head)) {
        if (brand == "avif" || brand == "avis")
            return ImageFormat::Avif;
        for (const char *still : {"heic", "heix", "heim", "heis", "hevc", "hevx", "mif1", "msf1"})
            heif = heif || brand == still;
    }
    return heif ? ImageFormat::Heif : ImageFormat::Unknown;
}

bool namesAvifSequence(QByteArrayView head)
{
    return brandsOf(head).contains(QByteArrayView("avis"));
}

ImageFormat formatFromSignature(QByteArrayView head)
{
    if (head.startsWith("GIF"))
        return ImageFormat::Gif;
    if (head.startsWith("BM"))
        return ImageFormat::Bmp;
    if (head.startsWith("\x89PNG"))
        return ImageFormat::Png;
    if (head.startsWith(QByteArrayView("II*\0", 4)) || head.startsWith(QByteArrayView("MM*\0", 4)))
        return ImageFormat::Tiff;
    if (head.startsWith("\xFF\xD8\xFF\xE0") || head.startsWith("\xFF\xD8\xFF\xE1"))
        return ImageFormat::Jpeg;
    if (head.startsWith("\xFF\x0A") ||
        head.startsWith(QByteArrayView("\0\0\0\x0CJXL \x0D\x0A\x87\x0A", 12)))
        return ImageFormat::JpegXl;
    return formatFromBrands(head);
}

static QStringView lastComponent(QStringView path)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1);
}

ImageFormat formatFromExtension(QStringView path)
{
    const QStringView name = lastComponent(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return ImageFormat::Unknown;
    const QByteArray ext = name.mid(dot + 1).toLatin1().toLower();
    if (ext == "jpg" || ext == "jpeg")
        return ImageFormat::Jpeg;
    if (ext == "png")
        return ImageFormat::Png;
    if (ext == "bmp")
        return ImageFormat::Bmp;
    if (ext == "gif")
        return ImageFormat::Gif;
    if (ext == "webp")
        return ImageFormat::WebP;
    if (ext == "ico")
        return ImageFormat::Ico;
    if (ext == "tif" || ext == "tiff")
        return ImageFormat::Tiff;
    if (ext == "svg" || ext == "svgz")
        return ImageFormat::Svg;
    if (ext == "avif")
        return ImageFormat::Avif;
    if (ext == "heic" || ext == "heif")
        return ImageFormat::Heif;
    if (ext == "jxl")
        return ImageFormat::JpegXl;
    return ImageFormat::Unknown;
}

ImageFormat detectImageFormat(QByteArrayView head, QStringView path)
{
    const ImageFormat bySignature = formatFromSignature(head);
    return bySignature != ImageFormat::Unknown ? bySignature : formatFromExtension(path);
}

QByteArray qtFormatName(ImageFormat format)
{
    switch (format) {
    case ImageFormat::Jpeg:
        return "jpeg";
    case ImageFormat::Png:
        return "png";
    case ImageFormat::Bmp:
        return "bmp";
    case ImageFormat::Gif:
        return "gif";
    case ImageFormat::WebP:
        return "webp";
    case ImageFormat::Ico:
        return "ico";
    case ImageFormat::Tiff:
        return "tiff";
    // Qt's handler takes gzipped data under this name too.
    case ImageFormat::Svg:
        return "svg";
    // Decoded by their own libraries, not through Qt.
    case ImageFormat::Avif:
    case ImageFormat::Heif:
    case ImageFormat::JpegXl:
    case ImageFormat::Unknown:
        break;
    }
    return {};
}

} // namespace imaging
