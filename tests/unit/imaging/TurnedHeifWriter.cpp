// Writes a picture as a HEIC file whose container turns it by an EXIF orientation (1 to 8), as
// "irot" and "imir" properties: the fixtures of the HEIF orientation table, which heif-enc cannot
// write. usage: turned_heif_writer IN.png OUT.heic ORIENTATION
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <libheif/heif.h>

namespace {

bool ok(const heif_error &error)
{
    if (error.code == heif_error_Ok)
        return true;
    std::fprintf(stderr, "%s\n", error.message);
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    const QImage picture =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB888);
    if (picture.isNull())
        return 1;
    heif_image *image = nullptr;
    if (!ok(heif_image_create(picture.width(), picture.height(), heif_colorspace_RGB,
                              heif_chroma_interleaved_RGB, &image)) ||
        !ok(heif_image_add_plane(image, heif_channel_interleaved, picture.width(), picture.height(),
                                 8)))
        return 1;
    int stride = 0;
    uint8_t *plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(plane + y * stride, picture.constScanLine(y), size_t(picture.width()) * 3);

    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    if (!ok(heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder)))
        return 1;
    heif_encoder_set_lossy_quality(encoder, 95);
    heif_encoding_options *options = heif_encoding_options_alloc();
    options->image_orientation = heif_orientation(std::atoi(argv[3]));
    const bool written = ok(heif_context_encode_image(context, image, encoder, options, nullptr)) &&
                         ok(heif_context_write_to_file(context, argv[2]));
    heif_encoding_options_free(options);
    heif_encoder_release(encoder);
    heif_image_release(image);
    heif_context_free(context);
    return written ? 0 : 1;
}
