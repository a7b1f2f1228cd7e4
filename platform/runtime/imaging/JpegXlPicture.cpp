#include "JpegXlPicture.h"

#include "DecodeFailure.h"
#include "SizeRules.h"

#include <QColorSpace>
#include <cstdlib>
#include <jxl/decode.h>
#include <jxl/thread_parallel_runner.h>

namespace imaging {
namespace {

// Each block carries its length ahead of it, where the free function finds it; the header keeps
// the block aligned as malloc's are.
constexpr size_t BlockHeader = alignof(std::max_align_t);

void *allocate(void *opaque, size_t size)
{
    auto *held = static_cast<std::atomic<qint64> *>(opaque);
    if (held->fetch_add(qint64(size)) + qint64(size) > DecoderMemoryLimit) {
        held->fetch_sub(qint64(size));
        return nullptr;
    }
    auto *block = static_cast<char *>(std::malloc(size + BlockHeader));
    if (!block) {
        held->fetch_sub(qint64(size));
        return nullptr;
    }
    *reinterpret_cast<size_t *>(block) = size;
    return block + BlockHeader;
}

void release(void *opaque, void *address)
{
    if (!address)
        return;
    char *block = static_cast<char *>(address) - BlockHeader;
    static_cast<std::atomic<qint64> *>(opaque)->fetch_sub(
        qint64(*reinterpret_cast<size_t *>(block)));
    std::free(block);
}

const JxlPixelFormat Rgba8{4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};

bool isSrgb(const JxlColorEncoding &encoding)
{
    return encoding.color_space == JXL_COLOR_SPACE_RGB &&
           encoding.white_point == JXL_WHITE_POINT_D65 &&
           encoding.primaries == JXL_PRIMARIES_SRGB &&
           encoding.transfer_function == JXL_TRANSFER_FUNCTION_SRGB;
}

// The colour space of the decoded pixels: none (taken as sRGB) when they are sRGB, so that they
// are not converted needlessly.
QColorSpace colourSpaceOf(const JxlDecoder *decoder)
{
    JxlColorEncoding encoding;
    if (JxlDecoderGetColorAsEncodedProfile(decoder, &Rgba8, JXL_COLOR_PROFILE_TARGET_DATA,
                                           &encoding) == JXL_DEC_SUCCESS &&
        isSrgb(encoding))
        return {};
    size_t size = 0;
    if (JxlDecoderGetICCProfileSize(decoder, &Rgba8, JXL_COLOR_PROFILE_TARGET_DATA, &size) !=
        JXL_DEC_SUCCESS)
        return {};
    QByteArray profile(qsizetype(size), Qt::Uninitialized);
    if (JxlDecoderGetColorAsICCProfile(decoder, &Rgba8, JXL_COLOR_PROFILE_TARGET_DATA,
                                       reinterpret_cast<uint8_t *>(profile.data()),
                                       size) != JXL_DEC_SUCCESS)
        return {};
    return QColorSpace::fromIccProfile(profile);
}

} // namespace

JpegXlPicture::JpegXlPicture(const QByteArray &bytes, const QString &path)
    : bytes_(bytes), path_(path), runner_(JxlThreadParallelRunnerCreate(
                                      nullptr, JxlThreadParallelRunnerDefaultNumWorkerThreads()))
{
    const JxlMemoryManager memory{&held_, allocate, release};
    decoder_ = JxlDecoderCreate(&memory);
    if (!decoder_ || !runner_) {
        JxlThreadParallelRunnerDestroy(runner_);
        throw decodeFailure(path, QStringLiteral("not enough memory"));
    }
    JxlBasicInfo info;
    if (JxlDecoderSetParallelRunner(decoder_, JxlThreadParallelRunner, runner_) !=
            JXL_DEC_SUCCESS ||
        JxlDecoderSubscribeEvents(decoder_, JXL_DEC_BASIC_INFO | JXL_DEC_COLOR_ENCODING |
                                                JXL_DEC_FULL_IMAGE) != JXL_DEC_SUCCESS ||
        JxlDecoderSetInput(decoder_, reinterpret_cast<const uint8_t *>(bytes_.constData()),
                           size_t(bytes_.size())) != JXL_DEC_SUCCESS ||
        JxlDecoderProcessInput(decoder_) != JXL_DEC_BASIC_INFO ||
        JxlDecoderGetBasicInfo(decoder_, &info) != JXL_DEC_SUCCESS) {
        JxlDecoderDestroy(decoder_);
        JxlThreadParallelRunnerDestroy(runner_);
        throw decodeFailure(path, QStringLiteral("not a JPEG XL picture, or a damaged one"));
    }
    JxlDecoderCloseInput(decoder_);
    // Told as libjxl will give the picture: already turned by its orientation.
    size_ = QSize(int(std::min<uint32_t>(info.xsize, INT_MAX)),
                  int(std::min<uint32_t>(info.ysize, INT_MAX)));
    if (info.alpha_bits > 0)
        format_ = info.alpha_premultiplied ? QImage::Format_RGBA8888_Premultiplied
                                           : QImage::Format_RGBA8888;
    if (!decodableWhole(size_)) {
        JxlDecoderDestroy(decoder_);
        JxlThreadParallelRunnerDestroy(runner_);
        throw claimFailure(path);
    }
}

JpegXlPicture::~JpegXlPicture()
{
    JxlDecoderDestroy(decoder_);
    JxlThreadParallelRunnerDestroy(runner_);
}

QSize JpegXlPicture::size()
{
    return size_;
}

void JpegXlPicture::fail(const QString &reason) const
{
    throw decodeFailure(path_, reason);
}

QImage JpegXlPicture::read(QSize)
{
    QImage picture;
    QColorSpace colourSpace;
    for (;;) {
        switch (JxlDecoderProcessInput(decoder_)) {
        case JXL_DEC_COLOR_ENCODING:
            colourSpace = colourSpaceOf(decoder_);
            break;
        case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
            size_t length = 0;
            picture = QImage(size_, format_);
            if (picture.isNull())
                fail(QStringLiteral("not enough memory for %1x%2")
                         .arg(size_.width())
                         .arg(size_.height()));
            if (JxlDecoderImageOutBufferSize(decoder_, &Rgba8, &length) != JXL_DEC_SUCCESS ||
                length != size_t(picture.sizeInBytes()) ||
                JxlDecoderSetImageOutBuffer(decoder_, &Rgba8, picture.bits(), length) !=
                    JXL_DEC_SUCCESS)
                fail(QStringLiteral("the frame is not the size its header tells"));
            break;
        }
        case JXL_DEC_FULL_IMAGE:
            picture.setColorSpace(colourSpace);
            return picture;
        case JXL_DEC_NEED_MORE_INPUT:
            fail(QStringLiteral("the file ends early"));
        case JXL_DEC_SUCCESS:
            fail(QStringLiteral("it holds no picture"));
        default:
            fail(QStringLiteral("the picture data is damaged"));
        }
    }
}

} // namespace imaging
