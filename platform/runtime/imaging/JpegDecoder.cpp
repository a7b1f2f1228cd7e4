#include "JpegDecoder.h"

#include "SizeRules.h"
#include "platform/runtime/Failure.h"

#include <QSysInfo>
#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <utility>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <sys/mman.h>

namespace imaging {
namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void leaveDecoding(j_common_ptr info)
{
    auto *errors = reinterpret_cast<ErrorManager *>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings about damaged data are not failures: the picture is shown as far as it decodes.
void ignoreMessage(j_common_ptr) {}

// A fresh bitmap of a photo otherwise takes one page fault for every 4 KiB written; on huge
// pages the decoder writes it with a few dozen.
constexpr std::size_t HugePage = std::size_t(2) << 20;

struct Mapping {
    void *address;
    std::size_t length;
};

// The mapping of the last bitmap given back, kept for the next one of the same length: paging
// through photos of one size then decodes into memory already faulted in, instead of handing
// it back to the system and having it zeroed afresh for the next picture.
class SpareMapping {
public:
    void *take(std::size_t length)
    {
        const std::lock_guard lock(mutex_);
        if (!spare_.address || spare_.length != length)
            return nullptr;
        return std::exchange(spare_, Mapping{}).address;
    }

    void keep(Mapping mapping)
    {
        Mapping dropped{};
        {
            const std::lock_guard lock(mutex_);
            dropped = std::exchange(spare_, mapping);
        }
        if (dropped.address)
            munmap(dropped.address, dropped.length);
    }

private:
    std::mutex mutex_;
    Mapping spare_{};
};

SpareMapping &spareMapping()
{
    // Never destroyed: a bitmap may be given back while the program ends.
    static auto *spare = new SpareMapping;
    return *spare;
}

void unmapPixels(void *mapping)
{
    const auto *pixels = static_cast<Mapping *>(mapping);
    spareMapping().keep(*pixels);
    delete pixels;
}

// A huge-page aligned mapping of length bytes.
void *mapPixels(std::size_t length)
{
    if (void *spare = spareMapping().take(length))
        return spare;
    void *mapped = mmap(nullptr, length + HugePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    // Huge pages need an aligned start: the unaligned head and tail go back at once.
    auto *const base = static_cast<uchar *>(mapped);
    auto *const start = reinterpret_cast<uchar *>(
        (reinterpret_cast<std::uintptr_t>(base) + HugePage - 1) & ~(HugePage - 1));
    if (start != base)
        munmap(base, std::size_t(start - base));
    if (const std::size_t tail = std::size_t(base + length + HugePage - (start + length)))
        munmap(start + length, tail);
    madvise(start, length, MADV_HUGEPAGE);
    return start;
}

QImage bitmap(int width, int height)
{
    const qsizetype bytesPerLine = qsizetype(width) * 4;
    const std::size_t used = std::size_t(bytesPerLine) * std::size_t(height);
    if (used < HugePage)
        return QImage(width, height, QImage::Format_RGB32);
    const std::size_t length = (used + HugePage - 1) / HugePage * HugePage;
    void *const start = mapPixels(length);
    if (!start)
        return {};
    return QImage(static_cast<uchar *>(start), width, height, bytesPerLine, QImage::Format_RGB32,
                  unmapPixels, new Mapping{start, length});
}

enum class Outcome { Decoded, NotColour, Failed };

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

void readRows(jpeg_decompress_struct *info, QImage *image)
{
    constexpr int Batch = 16;
    JSAMPROW rows[Batch];
    while (info->output_scanline < info->output_height) {
        const int first = int(info->output_scanline);
        const int count = std::min<int>(Batch, int(info->output_height) - first);
        for (int i = 0; i < count; ++i)
            rows[i] = image->scanLine(first + i);
        jpeg_read_scanlines(info, rows, JDIMENSION(count));
    }
}

// libjpeg leaves this function by longjmp on an error, so everything it changes lives behind
// its pointers and its own locals need no destructor.
Outcome decompress(jpeg_decompress_struct *info, ErrorManager *errors, QByteArrayView bytes,
                   int maxSide, QImage *image, QSize *wanted)
{
    if (setjmp(errors->jump))
        return Outcome::Failed;
    jpeg_create_decompress(info);
    jpeg_mem_src(info, reinterpret_cast<const unsigned char *>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(info, TRUE);
    const bool colour = info->num_components == 3 &&
                        (info->jpeg_color_space == JCS_YCbCr || info->jpeg_color_space == JCS_RGB);
    if (!colour || QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return Outcome::NotColour;
    // BGRA rather than BGRX: libjpeg may leave the X byte undefined, and the caller relies on
    // an opaque alpha byte.
    info->out_color_space = JCS_EXT_BGRA;
    const QSize stored(int(info->image_width), int(info->image_height));
    *wanted = sizeWithinLimit(stored, maxSide);
    info->scale_num = scaleEighths(stored, *wanted);
    info->scale_denom = 8;
    jpeg_start_decompress(info);
    *image = bitmap(int(info->output_width), int(info->output_height));
    if (image->isNull()) {
        std::snprintf(errors->message, sizeof errors->message, "not enough memory for %dx%d",
                      int(info->output_width), int(info->output_height));
        return Outcome::Failed;
    }
    readRows(info, image);
    jpeg_finish_decompress(info);
    return Outcome::Decoded;
}

} // namespace

QImage decodeColourJpeg(QByteArrayView bytes, const QString &path, int maxSide)
{
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = leaveDecoding;
    errors.base.output_message = ignoreMessage;
    QImage image;
    QSize wanted;
    const Outcome outcome = decompress(&info, &errors, bytes, maxSide, &image, &wanted);
    jpeg_destroy_decompress(&info);
    switch (outcome) {
    case Outcome::NotColour:
        return {};
    case Outcome::Failed:
        throw Failure(QStringLiteral("Cannot decode %1: %2")
                          .arg(path, QString::fromLocal8Bit(errors.message)));
    case Outcome::Decoded:
        break;
    }
    if (image.size() != wanted)
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace imaging
