#include "JpegDecoder.h"

#include "Bitmap.h"
#include "CmykRows.h"
#include "ColourProfile.h"
#include "SizeRules.h"
#include "UprightRows.h"
#include "platform/runtime/Failure.h"

#include <QColorSpace>
#include <QSysInfo>
#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>
// jpeglib.h needs size_t and FILE declared before it.
#include <jerror.h>
#include <jpeglib.h>

namespace imaging {
namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool dataEnded;
};

[[noreturn]] void leaveDecoding(j_common_ptr info)
{
    auto *errors = reinterpret_cast<ErrorManager *>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings about damaged data are not failures: the picture is shown as far as it decodes.
// Past the end of the picture's data (the file ends, or a marker cuts the data short)
// libjpeg would go on making rows from nothing, which for a small file claiming a huge
// picture takes minutes, so decoding stops there.
void noteWarning(j_common_ptr info, int level)
{
    auto *errors = reinterpret_cast<ErrorManager *>(info->err);
    const int code = info->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
        errors->dataEnded = true;
}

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

constexpr int Batch = 32;

// Averages decoded rows into a smaller picture as they come, so a picture above the size limit
// never exists at its decoded size: each target pixel is the mean of the source pixels that
// fall on it. The averaged rows go out Batch at a time.
class RowShrinker {
public:
    RowShrinker(QSize source, QSize target, UprightRows *out)
        : source_(source), target_(target), out_(out), columnOf_(size_t(source.width())),
          columnWeight_(size_t(target.width())), sums_(size_t(target.width()) * 3),
          block_(size_t(target.width()) * Batch)
    {
        for (int x = 0; x < source.width(); ++x) {
            columnOf_[size_t(x)] = int(qint64(x) * target.width() / source.width());
            ++columnWeight_[size_t(columnOf_[size_t(x)])];
        }
    }

    void add(const uchar *bgra, int y)
    {
        const int row = int(qint64(y) * target_.height() / source_.height());
        if (row != row_)
            average();
        row_ = row;
        ++rows_;
        for (int x = 0; x < source_.width(); ++x) {
            quint32 *sum = &sums_[size_t(columnOf_[size_t(x)]) * 3];
            sum[0] += bgra[4 * x];
            sum[1] += bgra[4 * x + 1];
            sum[2] += bgra[4 * x + 2];
        }
    }

    // Puts out every row averaged so far; returns how many target rows the picture has reached.
    int finish()
    {
        average();
        putBlock();
        return reached_;
    }

private:
    void average()
    {
        if (rows_ == 0)
            return;
        if (blocked_ == Batch || (blocked_ > 0 && row_ != blockFirst_ + blocked_))
            putBlock();
        if (blocked_ == 0)
            blockFirst_ = row_;
        quint32 *line = &block_[size_t(blocked_++) * size_t(target_.width())];
        for (int x = 0; x < target_.width(); ++x) {
            const quint32 count = columnWeight_[size_t(x)] * quint32(rows_);
            const quint32 *sum = &sums_[size_t(x) * 3];
            line[x] = 0xFF000000u | (sum[2] / count) << 16 | (sum[1] / count) << 8 | sum[0] / count;
        }
        std::fill(sums_.begin(), sums_.end(), 0);
        rows_ = 0;
    }

    void putBlock()
    {
        if (blocked_ == 0)
            return;
        out_->put(reinterpret_cast<const uchar *>(block_.data()), qsizetype(target_.width()) * 4,
                  blockFirst_, blocked_);
        reached_ = blockFirst_ + blocked_;
        blocked_ = 0;
    }

    QSize source_;
    QSize target_;
    UprightRows *out_;
    std::vector<int> columnOf_;
    std::vector<quint32> columnWeight_;
    std::vector<quint32> sums_;
    std::vector<quint32> block_;
    int row_ = 0;
    int rows_ = 0;
    int blockFirst_ = 0;
    int blocked_ = 0;
    int reached_ = 0;
};

// Decoded rows land in the bitmap itself where they can, else in a strip that the shrinker
// takes in, or that is put into the turned bitmap once it holds Batch rows: libjpeg hands out a
// row or two at a time, and a quarter turn writes each put as runs down the columns. libjpeg
// is asked for the same rows either way, so a picture whose data ends early ends on the same
// row whatever its orientation.
void readRows(jpeg_decompress_struct *info, const ErrorManager *errors, UprightRows *out,
              std::vector<uchar> *strip, RowShrinker *shrinker, SrgbRows *converted, CmykRows *inks)
{
    JSAMPROW rows[Batch];
    const size_t stride = size_t(info->output_width) * 4;
    const bool direct = !shrinker && out->directRow(0);
    if (!direct)
        strip->resize(stride * 2 * Batch);
    int held = 0;
    int heldFirst = 0;
    while (info->output_scanline < info->output_height && !errors->dataEnded) {
        const int first = int(info->output_scanline);
        const int count = std::min<int>(Batch, int(info->output_height) - first);
        for (int i = 0; i < count; ++i)
            rows[i] =
                direct ? out->directRow(first + i) : strip->data() + size_t(held + i) * stride;
        const int got = int(jpeg_read_scanlines(info, rows, JDIMENSION(count)));
        if (inks)
            for (int i = 0; i < got; ++i)
                inks->convert(rows[i]);
        if (shrinker) {
            for (int i = 0; i < got; ++i)
                shrinker->add(rows[i], first + i);
        } else if (!direct) {
            if (held == 0)
                heldFirst = first;
            held += got;
            if (held >= Batch) {
                out->put(strip->data(), qsizetype(stride), heldFirst, held);
                if (converted)
                    converted->rowsWritten(heldFirst + held);
                held = 0;
            }
        } else if (converted) {
            converted->rowsWritten(first + got);
        }
    }
    if (held > 0)
        out->put(strip->data(), qsizetype(stride), heldFirst, held);
    out->fillFrom(shrinker ? shrinker->finish() : int(info->output_scanline));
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

// libjpeg leaves this function by longjmp on an error, so everything it changes lives behind
// its pointers and its own locals need no destructor.
Outcome decompress(jpeg_decompress_struct *info, ErrorManager *errors, QByteArrayView bytes,
                   JpegKinds kinds, int maxSide, int halvings, int orientation, QImage *image,
                   QByteArray *profile, std::vector<uchar> *strip, std::optional<UprightRows> *out,
                   std::optional<RowShrinker> *shrinker, std::optional<SrgbRows> *converted,
                   std::optional<CmykRows> *inks)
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
    *profile = iccProfile(info);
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
        inks->emplace(int(info->output_width), bool(info->saw_Adobe_marker), *profile);
        // A CMYK profile is spent on the inks; the picture is sRGB once they are converted.
        profile->clear();
    }
    const QSize upright = orientation >= 5 && orientation <= 8 ? wanted.transposed() : wanted;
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
    out->emplace(image, orientation);
    const QSize decoded(int(info->output_width), int(info->output_height));
    if (decoded != wanted)
        shrinker->emplace(decoded, wanted, &**out);
    // Rows that stay rows of the bitmap, in their order, are converted as they come.
    else if (!profile->isEmpty() && (orientation == 1 || orientation == 2))
        converted->emplace(*image, QColorSpace::fromIccProfile(*profile));
    readRows(info, errors, &**out, strip, shrinker->has_value() ? &**shrinker : nullptr,
             converted->has_value() ? &**converted : nullptr,
             inks->has_value() ? &**inks : nullptr);
    if (errors->dataEnded)
        jpeg_abort_decompress(info);
    else
        jpeg_finish_decompress(info);
    return Outcome::Decoded;
}

// As decompress(), for the head alone: the stored size of a JPEG of the kinds asked for, or an
// invalid size.
void readSize(jpeg_decompress_struct *info, ErrorManager *errors, QByteArrayView bytes,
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

// Routes libjpeg's errors and warnings to the handlers above.
void watchErrors(jpeg_decompress_struct &info, ErrorManager &errors)
{
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = leaveDecoding;
    errors.base.emit_message = noteWarning;
}

QSize headerSize(QByteArrayView head, bool colourOnly)
{
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    watchErrors(info, errors);
    QSize size;
    readSize(&info, &errors, head, colourOnly, &size);
    jpeg_destroy_decompress(&info);
    return size;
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
    ErrorManager errors{};
    watchErrors(info, errors);
    QImage own;
    QImage *const image = into ? into : &own;
    QByteArray profile;
    std::vector<uchar> strip;
    std::optional<UprightRows> out;
    std::optional<RowShrinker> shrinker;
    std::optional<SrgbRows> converted;
    std::optional<CmykRows> inks;
    const Outcome outcome =
        decompress(&info, &errors, bytes, kinds, maxSide, std::clamp(halvings, 0, 3), orientation,
                   image, &profile, &strip, &out, &shrinker, &converted, &inks);
    jpeg_destroy_decompress(&info);
    switch (outcome) {
    case Outcome::OtherKind:
        return {};
    case Outcome::Failed:
        throw Failure(QStringLiteral("Cannot decode %1: %2")
                          .arg(path, QString::fromLocal8Bit(errors.message)));
    case Outcome::Decoded:
        break;
    }
    if (converted && converted->converts())
        converted->finish();
    else if (!profile.isEmpty())
        image->setColorSpace(QColorSpace::fromIccProfile(profile));
    return *image;
}

} // namespace imaging
