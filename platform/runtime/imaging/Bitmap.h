#pragma once

#include <QImage>

namespace imaging {

// A bitmap for a decoded picture, Format_RGB32, its pixels undefined; null when the memory is
// refused. One of 2 MiB and more lives in a mapping of its own, and the mapping of the last such
// bitmap given back is reused for the next one of its length.
// Safe to call from any thread.
QImage newBitmap(QSize size);

// The picture as Format_ARGB32_Premultiplied, the format every decoder gives.
QImage premultiplied(QImage image);

} // namespace imaging
