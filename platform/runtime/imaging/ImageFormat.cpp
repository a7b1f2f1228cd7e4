#include "ImageFormat.h"

#include <QByteArray>

namespace imaging {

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
    return ImageFormat::Unknown;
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
    case ImageFormat::Unknown:
        break;
    }
    return {};
}

} // namespace imaging
