#include "SizeRules.h"

#include <algorithm>

namespace imaging {

static QSize scaledToLongSide(QSize size, qint64 longSide)
{
    const qint64 current = std::max(size.width(), size.height());
    const auto side = [&](int length) {
        return int(std::max<qint64>(1, length * longSide / current));
    };
    return {side(size.width()), side(size.height())};
}

QSize thumbnailSize(QSize size, int box)
{
    if (size.isEmpty() || std::max(size.width(), size.height()) < box)
        return size;
    return scaledToLongSide(size, box);
}

bool decodableWhole(QSize size)
{
    return !size.isEmpty() && qint64(size.width()) * size.height() <= WholePictureLimit;
}

QSize sizeWithinLimit(QSize size, int limit)
{
    if (size.isEmpty() || std::max(size.width(), size.height()) <= limit)
        return size;
    return scaledToLongSide(size, limit);
}

} // namespace imaging
