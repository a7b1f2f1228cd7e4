#include "JpegDecoder.h"

#include "Bitmap.h"
#include "CmykRows.h"
#include "ColourProfile.h"
#include "JpegParts.h"
#include "JpegRows.h"
#include "RowShrinker.h"
#include "SizeRules.h"
#include "UprightRows.h"
#include "platform/runtime/Failure.h"

#include <QColorSpace>
#include <QSysInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace imaging {
namespace {

enum class Outcome { Decoded, OtherKind, Failed };

// The smallest M for which an M/8 DCT scale still gives at least the wanted size, so the
// final smooth scale only ever shrinks.
unsigned int scaleEighths(QSize stored, QSize wanted)
{
    for (unsigned int eighths = 1; eighths < 8; ++eighths) {
        const qint64 width = (qint64(stored.width()) * eighths + 7) / 8;
        const qint64 height = (qint64(stored.height()) * eighths + 7) / 8;
        if (width >= wanted.width() && height >= wanted.height())
            return eighths;
    }
    return 8;
}

// The ICC profile, which a JPEG splits over APP2 markers of at most 64 KiB; empty without one.
QByteArray iccProfile(jpeg_decompress_struct *info)
{
    JOCTET *data = nullptr;
    unsigned int length = 0;
    if (!jpeg_read_icc_profile(info, &data, &length))
        return {};
    QByteArray profile(reinterpret_cast<const char *>(data), qsizetype(length));
    std::free(data);
    return profile;
}

// What a decode makes on its way, kept by its caller: decompress() may be left by longjmp.
struct Decoding {
    QImage *image = nullptr;
    QByteArray profile;
    std::vector<uchar> strip;
    std::optional<UprightRows> out;
    std::optional<RowShrinker> shrinker;
    std::optional<SrgbRows> converted;
    std::optional<CmykRows> inks;
    JpegParts parts;
    // The row the first part reached, where it stopped.
    int reached = 0;
};

// libjpeg leaves this function by longjmp on an error, so everything it changes lives behind
// its pointers and its own locals need no destructor.
Outcome decompress(jpeg_decompress_struct *info, JpegErrors *errors, QByteArrayView bytes,
                   JpegKinds kinds, int maxSide, int halvings, int orientation, Decoding *decoding)
{
    if (setjmp(errors->jump))
        return Outcome::Failed;
    jpeg_create_decompress(info);
    // libjpeg's own buffers (whole-picture coefficients of a progressive file) stay within the
    // limit the other decoders have; beyond it decoding fails instead of taking the memory.
    info->mem->max_memory_to_use = long(DecoderMemoryLimit);
    jpeg_mem_src(info, reinterpret_cast<const unsigned char *>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_save_markers(info, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(info, TRUE);
    const bool colour = info->num_components == 3 &&
                        (info->jpeg_color_space == JCS_YCbCr || info->jpeg_color_space == JCS_RGB);
    const bool fourColour = info->num_components == 4 && (info->jpeg_color_space == JCS_CMYK ||
                                                          info->jpeg_color_space == JCS_YCCK);
    if (!(fourColour || (colour && kinds == JpegKinds::ColourAndCmyk)) ||
        QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return Outcome::OtherKind;
    // BGRA rather than BGRX: libjpeg may leave the X byte undefined, and the caller relies on
    // an opaque alpha byte. Four inks take as many bytes as BGRA, so they are decoded into the
    // bitmap's rows and converted there.
    info->out_color_space = fourColour ? JCS_CMYK : JCS_EXT_BGRA;
    decoding->profile = iccProfile(info);
    const QSize stored(int(info->image_width), int(info->image_height));
    QSize wanted = sizeWithinLimit(stored, maxSide);
    if (halvings > 0 && wanted == stored) {
        // libjpeg rounds scaled sides up, as the view's reduced copies do.
        const int block = 1 << halvings;
        wanted = QSize((stored.width() + block - 1) / block, (stored.height() + block - 1) / block);
        info->scale_num = 1;
        info->scale_denom = unsigned(block);
    } else {
        info->scale_num = scaleEighths(stored, wanted);
        info->scale_denom = 8;
    }
    jpeg_start_decompress(info);
    if (fourColour) {
        decoding->inks.emplace(int(info->output_width), bool(info->saw_Adobe_marker),
                               decoding->profile);
    }
    const QSize upright = orientation >= 5 && orientation <= 8 ? wanted.transposed() : wanted;
    QImage *const image = decoding->image;
    if (image->isNull()) {
        *image = newBitmap(upright);
    } else if (image->size() != upright) {
        std::snprintf(errors->message, sizeof errors->message, "the picture is %dx%d, not %dx%d",
                      upright.width(), upright.height(), image->width(), image->height());
        return Outcome::Failed;
    }
    if (image->isNull()) {
        std::snprintf(errors->message, sizeof errors->message, "not enough memory for %dx%d",
                      wanted.width(), wanted.height());
        return Outcome::Failed;
    }
    UprightRows *const out = &decoding->out.emplace(image, orientation);
    const QSize decoded(int(info->output_width), int(info->output_height));
    int end = decoded.height();
    if (decoded != wanted) {
        decoding->shrinker.emplace(decoded, wanted, out);
    } else {
        // Rows that stay rows of the bitmap, in their order, are converted as they come, on a
        // core of their own beside the decode, which then stays in one piece: in parts, the
        // conversion would have no core left and take longer than the parts save.
        if (!fourColour && !decoding->profile.isEmpty() && (orientation == 1 || orientation == 2))
            decoding->converted.emplace(*image, QColorSpace::fromIccProfile(decoding->profile));
        if (!(decoding->converted && decoding->converted->converts()))
            end = decoding->parts.start(info, bytes, decoding->profile, out);
    }
    // A CMYK profile is spent on the inks; the picture is sRGB once they are converted.
    if (fourColour)
        decoding->profile.clear();
    decoding->reached = readRows(info, errors, end, out, &decoding->strip,
                                 decoding->shrinker ? &*decoding->shrinker : nullptr,
                                 decoding->converted ? &*decoding->converted : nullptr,
                                 decoding->inks ? &*decoding->inks : nullptr);
    if (errors->dataEnded || info->output_scanline < info->output_height)
        jpeg_abort_decompress(info);
    else
        jpeg_finish_decompress(info);
    return Outcome::Decoded;
}

// As decompress(), for the head alone: the stored size of a JPEG of the kinds asked for, or an
// invalid size.
void readSize(jpeg_decompress_struct *info, JpegErrors *errors, QByteArrayView bytes,
              bool colourOnly, QSize *size)
{
    if (setjmp(errors->jump))
        return;
    jpeg_create_decompress(info);
    jpeg_mem_src(info, reinterpret_cast<const unsigned char *>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(info, TRUE);
    const bool colour = info->num_components == 3 &&
                        (info->jpeg_color_space == JCS_YCbCr || info->jpeg_color_space == JCS_RGB);
    if ((colour || !colourOnly) && !errors->dataEnded)
        *size = QSize(int(info->image_width), int(info->image_height));
}

QSize headerSize(QByteArrayView head, bool colourOnly)
{
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    watchErrors(info, errors);
    QSize size;
    readSize(&info, &errors, head, colourOnly, &size);
    jpeg_destroy_decompress(&info);
    return size;
}

[[noreturn]] void fail(const QString &path, const JpegErrors &errors)
{
    throw Failure(
        QStringLiteral("Cannot decode %1: %2").arg(path, QString::fromLocal8Bit(errors.message)));
}

} // namespace

QSize colourJpegSize(QByteArrayView head, int orientation)
{
    const QSize size = headerSize(head, true);
    return orientation >= 5 && orientation <= 8 ? size.transposed() : size;
}

QSize jpegStoredSize(QByteArrayView head)
{
    return headerSize(head, false);
}

QImage decodeJpeg(QByteArrayView bytes, const QString &path, JpegKinds kinds, int maxSide,
                  int orientation, QImage *into, int halvings)
{
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    watchErrors(info, errors);
    QImage own;
    Decoding decoding;
    decoding.image = into ? into : &own;
    const Outcome outcome = decompress(&info, &errors, bytes, kinds, maxSide,
                                       std::clamp(halvings, 0, 3), orientation, &decoding);
    jpeg_destroy_decompress(&info);
    const JpegParts::Outcome parts =
        decoding.parts.finish(decoding.reached, outcome == Outcome::Decoded && !errors.dataEnded);
    switch (outcome) {
    case Outcome::OtherKind:
        return {};
    case Outcome::Failed:
        fail(path, errors);
    case Outcome::Decoded:
        break;
    }
    if (parts.failed)
        fail(path, *parts.failed);
    decoding.out->fillFrom(parts.reached);
    if (decoding.converted && decoding.converted->converts())
        decoding.converted->finish();
    else if (!decoding.profile.isEmpty())
        decoding.image->setColorSpace(QColorSpace::fromIccProfile(decoding.profile));
    return *decoding.image;
}

} // namespace imaging
