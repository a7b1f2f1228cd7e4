#include "Bitmap.h"

#include <mutex>
#include <sys/mman.h>
#include <utility>

namespace imaging {
namespace {

// Bitmaps of this size and more live in mappings of their own, so that one given back can be
// kept for the next (below). They are not advised onto huge pages: under the usual policy
// (defrag=madvise) a fault in an advised mapping waits for the kernel to compact memory when no
// huge page is free, and a start then waited up to a quarter of a second longer for its first
// picture, where faulting in 4 KiB pages costs a few dozen milliseconds at most.
constexpr std::size_t OwnMapping = std::size_t(2) << 20;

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
        Mapping dropped{};
        {
            const std::lock_guard lock(mutex_);
            if (spare_.address && spare_.length == length)
                return std::exchange(spare_, Mapping{}).address;
            dropped = std::exchange(spare_, Mapping{});
        }
        // A spare of another length would stay unused beside the new mapping.
        if (dropped.address)
            munmap(dropped.address, dropped.length);
        return nullptr;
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

// A mapping of length bytes.
void *mapPixels(std::size_t length)
{
    if (void *spare = spareMapping().take(length))
        return spare;
    void *mapped =
        mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return mapped == MAP_FAILED ? nullptr : mapped;
}

} // namespace

QImage newBitmap(QSize size)
{
    const int width = size.width();
    const int height = size.height();
    const qsizetype bytesPerLine = qsizetype(width) * 4;
    const std::size_t used = std::size_t(bytesPerLine) * std::size_t(height);
    if (used < OwnMapping)
        return QImage(size, QImage::Format_RGB32);
    const std::size_t length = (used + OwnMapping - 1) / OwnMapping * OwnMapping;
    void *const start = mapPixels(length);
    if (!start)
        return {};
    return QImage(static_cast<uchar *>(start), width, height, bytesPerLine, QImage::Format_RGB32,
                  unmapPixels, new Mapping{start, length});
}

QImage premultiplied(QImage image)
{
    // RGB32 pixels already carry an opaque alpha byte, so relabelling spares a pass over
    // the whole picture that Qt's conversion would make.
    if (image.format() == QImage::Format_RGB32)
        image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    else
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

} // namespace imaging
