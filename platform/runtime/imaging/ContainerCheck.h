#pragma once

#include "ImageFormat.h"

#include <QByteArrayView>

namespace imaging {

// Whether every chunk (PNG, WebP), header segment (JPEG, up to the start of the picture data)
// or top-level box (AVIF, HEIF, a JPEG XL container) that the file declares lies within the
// file. A decoder trusts these lengths and may
// reserve what they claim, so a file claiming more than it holds is refused before decoding.
// Formats without such lengths pass.
bool declaredLengthsFit(ImageFormat format, QByteArrayView file);

} // namespace imaging
