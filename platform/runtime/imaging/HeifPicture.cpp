#include "HeifPicture.h"

#include "ColourProfile.h"
#include "DecodeFailure.h"
#include "SizeRules.h"

#include <QColorSpace>
#include <QThread>
#include <algorithm>
#include <libheif/heif.h>
#include <memory>
#include <mutex>

namespace imaging {
namespace {

void initialiseOnce()
{
    // Never undone: decoders may run on any thread until the program ends.
    static std::once_flag once;
    std::call_once(once, [] { heif_init(nullptr); });
}

QString reasonOf(const heif_error &error)
{
    return QString::fromUtf8(error.message ? error.message : "unknown error");
}

bool refusedForSize(const heif_error &error)
{
    return error.subcode == heif_suberror_Security_limit_exceeded;
}

QColorSpace colourSpaceOf(const heif_image_handle *handle)
{
    switch (heif_image_handle_get_color_profile_type(handle)) {
    case heif_color_profile_type_prof:
    case heif_color_profile_type_rICC: {
        QByteArray profile(qsizetype(heif_image_handle_get_raw_color_profile_size(handle)),
                           Qt::Uninitialized);
        if (heif_image_handle_get_raw_color_profile(handle, profile.data()).code != heif_error_Ok)
            return {};
        return QColorSpace::fromIccProfile(profile);
    }
    case heif_color_profile_type_nclx: {
        heif_color_profile_nclx *nclx = nullptr;
        if (heif_image_handle_get_nclx_color_profile(handle, &nclx).code != heif_error_Ok)
            return {};
        const QColorSpace space =
            colourSpaceFromCicp(nclx->color_primaries, nclx->transfer_characteristics);
        heif_nclx_color_profile_free(nclx);
        return space;
    }
    default:
        return {};
    }
}

void releaseImage(void *image)
{
    heif_image_release(static_cast<heif_image *>(image));
}

} // namespace

HeifPicture::HeifPicture(const QByteArray &bytes, const QString &path) : bytes_(bytes), path_(path)
{
    initialiseOnce();
    context_ = heif_context_alloc();
    if (!context_)
        throw decodeFailure(path, QStringLiteral("not enough memory"));
    heif_context_set_maximum_image_size_limit(context_, WholePictureSideLimit);
    heif_context_set_max_decoding_threads(context_, std::max(1, QThread::idealThreadCount()));
    heif_error error = heif_context_read_from_memory_without_copy(context_, bytes_.constData(),
                                                                  size_t(bytes_.size()), nullptr);
    if (error.code == heif_error_Ok)
        error = heif_context_get_primary_image_handle(context_, &handle_);
    if (error.code != heif_error_Ok) {
        // The error's text belongs to the context.
        const Failure failure =
            refusedForSize(error) ? claimFailure(path) : decodeFailure(path, reasonOf(error));
        heif_context_free(context_);
        throw failure;
    }
    size_ = QSize(heif_image_handle_get_width(handle_), heif_image_handle_get_height(handle_));
    if (!decodableWhole(size_)) {
        heif_image_handle_release(handle_);
        heif_context_free(context_);
        throw claimFailure(path);
    }
}

HeifPicture::~HeifPicture()
{
    heif_image_handle_release(handle_);
    heif_context_free(context_);
}

QSize HeifPicture::size()
{
    return size_;
}

QImage HeifPicture::read(QSize)
{
    const std::unique_ptr<heif_decoding_options, void (*)(heif_decoding_options *)> options(
        heif_decoding_options_alloc(), heif_decoding_options_free);
    options->convert_hdr_to_8bit = 1;
    heif_image *image = nullptr;
    const heif_error error = heif_decode_image(handle_, &image, heif_colorspace_RGB,
                                               heif_chroma_interleaved_RGBA, options.get());
    if (error.code != heif_error_Ok)
        throw decodeFailure(path_, reasonOf(error));
    const QSize decoded(heif_image_get_width(image, heif_channel_interleaved),
                        heif_image_get_height(image, heif_channel_interleaved));
    int stride = 0;
    uchar *pixels = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    if (decoded != size_ || !pixels) {
        heif_image_release(image);
        throw claimFailure(path_);
    }
    // The picture keeps libheif's pixels, released with the last copy of the picture.
    QImage picture(pixels, decoded.width(), decoded.height(), stride, QImage::Format_RGBA8888,
                   releaseImage, image);
    picture.setColorSpace(colourSpaceOf(handle_));
    return picture;
}

} // namespace imaging
