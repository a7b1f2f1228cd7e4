// Reads the fuzz input as an EXIF block and makes a thumbnail from the JPEG it embeds, as a
// thumbnail of a camera JPEG is made. Any answer is fine; reads outside the input are not.
#include "platform/runtime/imaging/EmbeddedThumbnail.h"
#include "platform/runtime/imaging/ExifReader.h"

#include <QImage>
#include <cstdint>
#include <cstdlib>

using namespace imaging;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView block(reinterpret_cast<const char *>(data), qsizetype(size));
    const ExifReader reader(block);
    const QByteArrayView thumbnail = reader.thumbnailJpeg();
    if (!thumbnail.isEmpty() && (thumbnail.data() < block.data() ||
                                 thumbnail.data() + thumbnail.size() > block.data() + block.size()))
        std::abort();
    const QImage image = embeddedThumbnail(thumbnail, QSize(640, 480), QSize(80, 60));
    if (!image.isNull() && image.size() != QSize(80, 60))
        std::abort();
    return 0;
}
