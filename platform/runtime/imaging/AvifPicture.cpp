#include "AvifPicture.h"

#include "ColourProfile.h"
#include "DecodeFailure.h"
#include "Orientation.h"
#include "SizeRules.h"

#include <QColorSpace>
#include <QSysInfo>
#include <QThread>
#include <algorithm>
#include <avif/avif.h>
#include <climits>
#include <cmath>
#include <cstring>

namespace imaging {
namespace {

int orientationOf(const avifImage *image)
{
    const int turns = image->transformFlags & AVIF_TRANSFORM_IROT ? image->irot.angle : 0;
    Mirror mirror = Mirror::None;
    if (image->transformFlags & AVIF_TRANSFORM_IMIR)
        mirror = image->imir.mode == 0 ? Mirror::TopToBottom : Mirror::LeftToRight;
    return orientationOfRotation(turns, mirror);
}

// libavif checks the size the container claims against its limits while parsing, before it
// tells the size, and says so only in its diagnostics.
bool claimsTooLarge(const avifDecoder *decoder)
{
    return std::strstr(decoder->diag.error, "too large") != nullptr;
}

QColorSpace colourSpaceOf(const avifImage *image)
{
    if (image->icc.size > 0)
        return QColorSpace::fromIccProfile(QByteArray::fromRawData(
            reinterpret_cast<const char *>(image->icc.data), qsizetype(image->icc.size)));
    return colourSpaceFromCicp(image->colorPrimaries, image->transferCharacteristics);
}

} // namespace

AvifPicture::AvifPicture(const QByteArray &bytes, const QString &path)
    : bytes_(bytes), path_(path), decoder_(avifDecoderCreate())
{
    if (!decoder_)
        throw decodeFailure(path, QStringLiteral("not enough memory"));
    decoder_->maxThreads = std::max(1, QThread::idealThreadCount());
    decoder_->imageSizeLimit = uint32_t(WholePictureLimit);
    decoder_->imageDimensionLimit = WholePictureSideLimit;
    // Pictures are shown as far as libavif can make them out, as browsers show them.
    decoder_->strictFlags = AVIF_STRICT_DISABLED;
    decoder_->ignoreExif = AVIF_TRUE;
    decoder_->ignoreXMP = AVIF_TRUE;
    avifResult result = avifDecoderSetIOMemory(
        decoder_, reinterpret_cast<const uint8_t *>(bytes_.constData()), size_t(bytes_.size()));
    if (result == AVIF_RESULT_OK)
        result = avifDecoderParse(decoder_);
    if (result != AVIF_RESULT_OK) {
        const bool tooLarge = claimsTooLarge(decoder_);
        avifDecoderDestroy(decoder_);
        if (tooLarge)
            throw claimFailure(path);
        throw decodeFailure(path, QString::fromUtf8(avifResultToString(result)));
    }
    const avifImage *image = decoder_->image;
    const QSize stored(int(std::min<uint32_t>(image->width, INT_MAX)),
                       int(std::min<uint32_t>(image->height, INT_MAX)));
    if (!decodableWhole(stored)) {
        avifDecoderDestroy(decoder_);
        throw claimFailure(path);
    }
    const int orientation = orientationOf(image);
    size_ = orientation >= 5 ? stored.transposed() : stored;
}

AvifPicture::~AvifPicture()
{
    avifDecoderDestroy(decoder_);
}

QSize AvifPicture::size()
{
    return size_;
}

int AvifPicture::frameCount() const
{
    return decoder_->imageCount;
}

int AvifPicture::frameDelayMs() const
{
    return int(std::lround(std::clamp(decoder_->imageTiming.duration, 0.0, 3600.0) * 1000));
}

QImage AvifPicture::read(QSize)
{
    const avifResult result = avifDecoderNextImage(decoder_);
    if (result != AVIF_RESULT_OK)
        throw decodeFailure(path_, QString::fromUtf8(avifResultToString(result)));
    const avifImage *image = decoder_->image;
    const int orientation = orientationOf(image);
    const QSize stored(int(image->width), int(image->height));
    // The codec's frame may differ from what the container promised, and only that was checked.
    if ((orientation >= 5 ? stored.transposed() : stored) != size_)
        throw claimFailure(path_);
    QImage picture(stored,
                   image->alphaPlane ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (picture.isNull())
        throw decodeFailure(
            path_,
            QStringLiteral("not enough memory for %1x%2").arg(stored.width()).arg(stored.height()));
    avifRGBImage rgb;
    avifRGBImageSetDefaults(&rgb, image);
    // Qt's 32-bit pixels are B, G, R, A in memory on little-endian machines.
    rgb.format =
        QSysInfo::ByteOrder == QSysInfo::LittleEndian ? AVIF_RGB_FORMAT_BGRA : AVIF_RGB_FORMAT_ARGB;
    rgb.depth = 8;
    rgb.alphaPremultiplied = AVIF_TRUE;
    rgb.pixels = picture.bits();
    rgb.rowBytes = uint32_t(picture.bytesPerLine());
    const avifResult converted = avifImageYUVToRGB(image, &rgb);
    if (converted != AVIF_RESULT_OK)
        throw decodeFailure(path_, QString::fromUtf8(avifResultToString(converted)));
    QImage upright = turnUpright(std::move(picture), orientation);
    upright.setColorSpace(colourSpaceOf(image));
    return upright;
}

} // namespace imaging
