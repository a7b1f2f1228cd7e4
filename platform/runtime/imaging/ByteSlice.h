#pragma once

#include <QByteArrayView>
#include <algorithm>
#include <limits>

namespace imaging {

// The bytes from at, at most length of them, clipped to what the view holds. Offsets read
// from files may point anywhere.
inline QByteArrayView slice(QByteArrayView bytes, qsizetype at,
                            qsizetype length = std::numeric_limits<qsizetype>::max())
{
    if (at < 0 || at >= bytes.size() || length <= 0)
        return {};
    return bytes.sliced(at, std::min(length, bytes.size() - at));
}

} // namespace imaging
