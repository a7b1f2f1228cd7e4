#include "SlowPicture.h"

#include "ImageDecoder.h"

#include <exception>

namespace {
// About the size of a 12-megapixel photograph, which takes a tenth of a second or more here.
constexpr qint64 slowPixelCount = 12'000'000;
} // namespace

bool isSlowPicture(const QString &path)
{
    try {
        const QSize size = ImageDecoder::storedSize(path);
        return size.isValid() && qint64(size.width()) * size.height() >= slowPixelCount;
    } catch (const std::exception &) {
        // A file whose size cannot be read is no slow picture; showing it reports the failure.
        return false;
    }
}
