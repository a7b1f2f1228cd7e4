// Reads the fuzz input as the head of a picture file the way every decode starts: the
// signature test, the check of declared lengths, the EXIF block and orientation of each
// container that keeps one, and the bounded unpacking of a gzipped drawing. Any answer is fine;
// reads outside the input and output beyond the bound are not.
#include "platform/runtime/imaging/ContainerCheck.h"
#include "platform/runtime/imaging/ExifLocator.h"
#include "platform/runtime/imaging/ExifReader.h"
#include "platform/runtime/imaging/Gunzip.h"
#include "platform/runtime/imaging/ImageFormat.h"

#include <cstdint>
#include <cstdlib>

using namespace imaging;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView file(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)formatFromSignature(file.first(std::min<qsizetype>(4, file.size())));
    for (const ImageFormat format : {ImageFormat::Jpeg, ImageFormat::Png, ImageFormat::WebP}) {
        (void)declaredLengthsFit(format, file);
        const QByteArrayView block = exifBlock(format, file);
        // The block is a view into the input, never a copy.
        if (!block.isEmpty() &&
            (block.data() < file.data() || block.data() + block.size() > file.data() + file.size()))
            std::abort();
        const int orientation = ExifReader(block).orientation();
        if (orientation < 1 || orientation > 8)
            std::abort();
    }
    if (isGzip(file)) {
        const std::optional<QByteArray> text = gunzipWithin(file, 1 << 20);
        if (text && text->size() > (1 << 20))
            std::abort();
    }
    return 0;
}
