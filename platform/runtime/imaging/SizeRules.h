#pragma once

#include <QSize>

namespace imaging {

// The most memory one decode may take for its pictures and buffers: a 32768 x 32768 picture at
// 4 bytes a pixel, or half as many pixels where a decoder works at 8 (16-bit PNG). Qt's own
// default (128 MB in 6.4) refuses a 6000 x 6000 photo.
inline constexpr qint64 DecoderMemoryLimit = qint64(4096) << 20;

// The most pixels a picture may have for the decoders that need the whole picture at once, beside
// their own planes, before it can be reduced (AVIF, HEIF, JPEG XL): a 16384 x 16384 picture, so
// that planes and bitmap stay within DecoderMemoryLimit. Their headers tell the size before any
// pixel is decoded, and a larger claim is refused there.
inline constexpr qint64 WholePictureLimit = qint64(16384) * 16384;

// The longest side such a decoder is asked to take, as long as the picture is within
// WholePictureLimit: a panorama may be far wider than high.
inline constexpr int WholePictureSideLimit = 32768;

// Whether a size told by a header is one such a decoder may decode: not empty, and no more
// pixels than WholePictureLimit.
bool decodableWhole(QSize size);

// The thumbnail size of a picture: scaled down to fit a box x box square with its
// proportions kept, never enlarged. With r = max(width, height) / box, each side is divided
// by r and truncated. The division is done in whole numbers, so the longer side comes out
// at exactly box; a side that would truncate to nothing keeps one pixel.
QSize thumbnailSize(QSize size, int box);

// The size a picture is decoded at so that neither side exceeds limit: unchanged when it
// fits, otherwise scaled down with its proportions kept (sides truncated, at least 1).
QSize sizeWithinLimit(QSize size, int limit);

} // namespace imaging
