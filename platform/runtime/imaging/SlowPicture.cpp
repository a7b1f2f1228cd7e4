#include "SlowPicture.h"

#include <QImageReader>

namespace {
// About the size of a 12-megapixel photograph, which takes a tenth of a second or more here.
constexpr qint64 slowPixelCount = 12'000'000;
} // namespace

bool isSlowPicture(const QString &path)
{
    const QSize size = QImageReader(path).size();
    return size.isValid() && qint64(size.width()) * size.height() >= slowPixelCount;
}
