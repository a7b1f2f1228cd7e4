#include "ImageDecoder.h"

#include "ColourProfile.h"
#include "DecodeFailure.h"
#include "DecodeSteps.h"
#include "EmbeddedThumbnail.h"
#include "ExifLocator.h"
#include "ExifReader.h"
#include "FileBytes.h"
#include "Gunzip.h"
#include "ImageFormat.h"
#include "JpegDecoder.h"
#include "LibraryPictures.h"
#include "PictureReader.h"
#include "PngCodePoints.h"
#include "SizeRules.h"
#include "platform/runtime/Failure.h"

#include <QBuffer>
#include <QImageReader>
#include <cstring>
#include <memory>

using namespace imaging;

namespace {

// Where a camera JPEG keeps its EXIF block and frame header.
constexpr qint64 JpegHeadSize = 256 * 1024;

ImageFormat knownFormat(QByteArrayView bytes, const QString &path)
{
    const ImageFormat format =
        detectImageFormat(bytes.first(std::min(SignatureLength, bytes.size())), path);
    if (format == ImageFormat::Unknown)
        throw Failure(QStringLiteral("Unknown image format: %1").arg(path));
    return format;
}

// The most an SVG's text may take once unpacked.
constexpr qsizetype SvgTextLimit = qsizetype(64) << 20;

// Qt's SVG handler unpacks a gzipped drawing (.svgz) whole, whatever it grows to, so it is
// unpacked here within a bound and handed on as text. Other pictures pass unchanged.
QByteArray decodable(ImageFormat format, const QByteArray &bytes, const QString &path)
{
    if (format != ImageFormat::Svg || !isGzip(bytes))
        return bytes;
    std::optional<QByteArray> text = gunzipWithin(bytes, SvgTextLimit);
    if (!text)
        throw Failure(QStringLiteral("Cannot decode %1: it unpacks to more than %2 MiB or is "
                                     "damaged")
                          .arg(path)
                          .arg(SvgTextLimit >> 20));
    return *std::move(text);
}

// Reads the first picture of the formats Qt decodes exactly as stored: the orientation is
// applied by us, so that TIFF stays unturned and PNG and WebP are turned.
class StoredPicture : public PictureReader {
public:
    StoredPicture(const QByteArray &bytes, ImageFormat format, const QString &path)
        : reader_(&device_, qtFormatName(format)), format_(format), path_(path)
    {
        raiseAllocationLimit();
        device_.setData(bytes);
        device_.open(QIODevice::ReadOnly);
        reader_.setAutoDetectImageFormat(false);
        reader_.setAutoTransform(false);
        if (format == ImageFormat::Ico)
            jumpToLargestIcon();
    }

    // Invalid when the decoder cannot tell before decoding.
    QSize size() override { return reader_.size(); }

    QImage read(QSize wanted) override
    {
        // Only these decoders reduce while decoding (an SVG is drawn at the wanted size, so a
        // drawing that declares a huge size never gets a canvas beyond the limit); the others
        // decode whole and then reduce in the picture's own format, which turns a one-bit
        // palette into black-and-white dots.
        const bool reducesWhileDecoding = format_ == ImageFormat::Jpeg ||
                                          format_ == ImageFormat::WebP ||
                                          format_ == ImageFormat::Svg;
        const QSize stored = reader_.size();
        if (reducesWhileDecoding && wanted.isValid() && stored.isValid() && wanted != stored)
            reader_.setScaledSize(wanted);
        QImage image;
        if (!reader_.read(&image))
            throw decodeFailure(path_, reader_.errorString());
        if (format_ == ImageFormat::Png)
            takeCodePoints(image);
        return image;
    }

private:
    // A PNG's code points name its colour space over the profile, gamma and primaries Qt's
    // reader took from it. They are read from the bytes the reader decodes, which the file was
    // read into once. Only an RGB coding (matrix 0) is a PNG's; narrow-range values are shown
    // as stored, as Qt has no conversion for them.
    void takeCodePoints(QImage &image) const
    {
        const std::optional<CodePoints> points = pngCodePoints(device_.data());
        if (points && points->matrix == 0)
            image.setColorSpace(colourSpaceFromCicp(points->primaries, points->transfer));
    }

    // An icon holds one picture for each size a desktop may draw it at; the viewer shows the
    // largest, of those as large the one of most colours, and the first of those.
    void jumpToLargestIcon()
    {
        int largest = 0;
        std::pair<qint64, int> largestKey{-1, -1};
        for (int i = 0; i < reader_.imageCount(); ++i) {
            if (!reader_.jumpToImage(i))
                break;
            const QSize size = reader_.size();
            const std::pair<qint64, int> key{
                qint64(size.width()) * size.height(),
                QImage::toPixelFormat(reader_.imageFormat()).bitsPerPixel()};
            if (key > largestKey) {
                largest = i;
                largestKey = key;
            }
        }
        reader_.jumpToImage(largest);
    }

    QBuffer device_;
    QImageReader reader_;
    ImageFormat format_;
    QString path_;
};

// The reader of the format's own decoder.
std::unique_ptr<PictureReader> openPicture(const QByteArray &bytes, ImageFormat format,
                                           const QString &path)
{
    switch (format) {
    case ImageFormat::Avif:
    case ImageFormat::Heif:
    case ImageFormat::JpegXl:
        return openLibraryPicture(format, bytes, path);
    default:
        return std::make_unique<StoredPicture>(bytes, format, path);
    }
}

QImage thumbnailFromExif(const QByteArray &head, const QString &path, int box)
{
    const QByteArrayView exif = jpegExifBlock(head);
    const ExifReader reader(exif);
    const QByteArrayView thumbnailJpeg = reader.thumbnailJpeg();
    if (thumbnailJpeg.isEmpty())
        return {};
    const QSize pictureSize = StoredPicture(head, ImageFormat::Jpeg, path).size();
    const QImage thumbnail =
        embeddedThumbnail(thumbnailJpeg, pictureSize, thumbnailSize(pictureSize, box));
    return thumbnail.isNull() ? QImage() : upright(thumbnail, reader.orientation());
}

} // namespace

namespace {

// A colour or four-colour JPEG as load() gives it, by libjpeg alone; null for other JPEGs.
QImage colourJpeg(const QByteArray &bytes, const QString &path, int orientation, QImage *into,
                  int halvings = 0)
{
    QImage image = decodeJpeg(bytes, path, JpegKinds::ColourAndCmyk, ImageDecoder::MaxSide,
                              orientation, into, halvings);
    if (image.isNull())
        return image;
    // A picture with a profile is converted apart from `into`, and copied there.
    convertToSrgb(image);
    return premultiplied(std::move(image));
}

// The picture as load() gives it; into `into`, when given, as decodeJpeg() takes it.
QImage decode(const QString &path, QImage *into)
{
    FileBytes file(path);
    const QByteArray &bytes = file.all();
    const ImageFormat format = knownFormat(bytes, path);
    requireDeclaredLengthsFit(format, bytes, path);
    const int orientation = orientationOf(format, bytes);
    if (format == ImageFormat::Jpeg) {
        QImage image = colourJpeg(bytes, path, orientation, into);
        if (!image.isNull())
            return image;
    }
    const std::unique_ptr<PictureReader> picture =
        openPicture(decodable(format, bytes, path), format, path);
    QImage image = picture->read(sizeWithinLimit(picture->size(), ImageDecoder::MaxSide));
    convertToSrgb(image);
    // Some decoders only tell the size by decoding.
    image = scaledTo(std::move(image), sizeWithinLimit(image.size(), ImageDecoder::MaxSide));
    return upright(std::move(image), orientation);
}

} // namespace

QImage ImageDecoder::load(const QString &path)
{
    return decode(path, nullptr);
}

QImage ImageDecoder::loadColourJpeg(const QString &path, int halvings)
{
    FileBytes file(path);
    if (knownFormat(file.head(JpegHeadSize), path) != ImageFormat::Jpeg)
        return {};
    const QByteArray &bytes = file.all();
    requireDeclaredLengthsFit(ImageFormat::Jpeg, bytes, path);
    return colourJpeg(bytes, path, orientationOf(ImageFormat::Jpeg, bytes), nullptr, halvings);
}

QSize ImageDecoder::colourJpegSize(const QString &path)
{
    FileBytes file(path);
    const QByteArray &head = file.head(JpegHeadSize);
    if (knownFormat(head, path) != ImageFormat::Jpeg)
        return {};
    const QSize stored = imaging::colourJpegSize(head, orientationOf(ImageFormat::Jpeg, head));
    return stored == sizeWithinLimit(stored, MaxSide) ? stored : QSize();
}

QByteArray ImageDecoder::drawingText(const QString &path)
{
    // The name first: every other picture shown is spared a second read of its file.
    if (formatFromExtension(path) != ImageFormat::Svg)
        return {};
    try {
        FileBytes file(path);
        const QByteArray &bytes = file.all();
        if (knownFormat(bytes, path) != ImageFormat::Svg)
            return {};
        return decodable(ImageFormat::Svg, bytes, path);
    } catch (const Failure &) {
        return {};
    }
}

QSize ImageDecoder::loadedSize(const QString &path)
{
    FileBytes file(path);
    const ImageFormat format = knownFormat(file.head(JpegHeadSize), path);
    const QByteArray &bytes = format == ImageFormat::Jpeg ? file.head(JpegHeadSize) : file.all();
    if (format != ImageFormat::Jpeg)
        requireDeclaredLengthsFit(format, bytes, path);
    const QSize stored = openPicture(decodable(format, bytes, path), format, path)->size();
    if (!stored.isValid())
        return {};
    const QSize size = sizeWithinLimit(stored, MaxSide);
    const int orientation = orientationOf(format, bytes);
    return orientation >= 5 && orientation <= 8 ? size.transposed() : size;
}

void ImageDecoder::loadInto(const QString &path, QImage &into)
{
    const QImage image = decode(path, &into);
    if (image.size() != into.size())
        throw Failure(QStringLiteral("Cannot decode %1: the picture is %2x%3, not %4x%5")
                          .arg(path)
                          .arg(image.width())
                          .arg(image.height())
                          .arg(into.width())
                          .arg(into.height()));
    if (image.constBits() == into.constBits())
        return;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(into.scanLine(y), image.constScanLine(y), size_t(image.width()) * 4);
}

QSize ImageDecoder::storedSize(const QString &path)
{
    FileBytes file(path);
    const ImageFormat format = knownFormat(file.head(JpegHeadSize), path);
    if (format == ImageFormat::Jpeg) {
        // libjpeg reads the header without Qt's image plug-ins, whose first load takes longer
        // than many a decode; Qt's reader still tells what libjpeg cannot.
        const QSize size = jpegStoredSize(file.head(JpegHeadSize));
        return size.isValid() ? size : StoredPicture(file.head(JpegHeadSize), format, path).size();
    }
    const QByteArray &all = file.all();
    requireDeclaredLengthsFit(format, all, path);
    return openPicture(decodable(format, all, path), format, path)->size();
}

namespace {

// Works on FileBytes or anything else that offers its head and all its bytes the same way.
template <class Bytes> QImage thumbnailOf(Bytes &bytes, const QString &path, int box)
{
    const ImageFormat format = knownFormat(bytes.head(JpegHeadSize), path);
    if (format == ImageFormat::Jpeg) {
        QImage fromExif = thumbnailFromExif(bytes.head(JpegHeadSize), path, box);
        if (!fromExif.isNull())
            return fromExif;
    }
    const QByteArray &all = bytes.all();
    requireDeclaredLengthsFit(format, all, path);
    if (format == ImageFormat::Jpeg) {
        QImage inks = decodeJpeg(all, path, JpegKinds::Cmyk, box, orientationOf(format, all));
        if (!inks.isNull())
            return premultiplied(std::move(inks));
    }
    const std::unique_ptr<PictureReader> picture =
        openPicture(decodable(format, all, path), format, path);
    QImage image = picture->read(thumbnailSize(picture->size(), box));
    image = scaledTo(std::move(image), thumbnailSize(image.size(), box));
    // Converted once reduced, where it costs a few thousand pixels.
    convertToSrgb(image);
    return upright(std::move(image), orientationOf(format, all));
}

struct HeldBytes {
    const QByteArray &bytes;
    const QByteArray &head(qint64) const { return bytes; }
    const QByteArray &all() const { return bytes; }
};

} // namespace

QImage ImageDecoder::loadThumbnail(const QString &path, int box)
{
    FileBytes file(path);
    return thumbnailOf(file, path, box);
}

QImage ImageDecoder::loadThumbnail(const QByteArray &bytes, const QString &name, int box)
{
    HeldBytes held{bytes};
    return thumbnailOf(held, name, box);
}
