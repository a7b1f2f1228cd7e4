// Reads the fuzz input as the head of a picture file the way every decode starts: the
// signature test, the check of declared lengths, the EXIF block and orientation of each
// container that keeps one, the code points of a PNG's cICP chunk, the bounded unpacking of a
// gzipped drawing, and the header readers of the formats decoded by their own libraries, which
// tell the size before any pixel. Any answer is fine; reads outside the input, output beyond
// the bound and a size beyond the limit are not.
#include "platform/runtime/Failure.h"
#include "platform/runtime/imaging/AvifPicture.h"
#include "platform/runtime/imaging/ContainerCheck.h"
#include "platform/runtime/imaging/ExifLocator.h"
#include "platform/runtime/imaging/ExifReader.h"
#include "platform/runtime/imaging/Gunzip.h"
#include "platform/runtime/imaging/HeifPicture.h"
#include "platform/runtime/imaging/ImageFormat.h"
#include "platform/runtime/imaging/JpegXlPicture.h"
#include "platform/runtime/imaging/PngCodePoints.h"
#include "platform/runtime/imaging/SizeRules.h"

#include <cstdint>
#include <cstdlib>

using namespace imaging;

// Opens the header as the decoder does, without decoding pixels.
template <class Reader> void readHeader(QByteArrayView file)
{
    try {
        Reader reader(file.toByteArray(), QStringLiteral("fuzz"));
        if (!decodableWhole(reader.size()))
            std::abort();
    } catch (const Failure &) {
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView file(reinterpret_cast<const char *>(data), qsizetype(size));
    const ImageFormat named =
        formatFromSignature(file.first(std::min(SignatureLength, file.size())));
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
    (void)pngCodePoints(file);
    for (const ImageFormat boxed : {ImageFormat::Avif, ImageFormat::Heif, ImageFormat::JpegXl})
        (void)declaredLengthsFit(boxed, file);
    if (named == ImageFormat::Avif && declaredLengthsFit(named, file))
        readHeader<AvifPicture>(file);
    if (named == ImageFormat::Heif && declaredLengthsFit(named, file))
        readHeader<HeifPicture>(file);
    if (named == ImageFormat::JpegXl && declaredLengthsFit(named, file))
        readHeader<JpegXlPicture>(file);
    if (isGzip(file)) {
        const std::optional<QByteArray> text = gunzipWithin(file, 1 << 20);
        if (text && text->size() > (1 << 20))
            std::abort();
    }
    return 0;
}
