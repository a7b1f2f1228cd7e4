#pragma once

#include "ImageFormat.h"
#include "PictureFrames.h"
#include "PictureReader.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace imaging {

// The decoders of AVIF, HEIF and JPEG XL live in a module of their own, loaded with the first
// picture of one of those formats: their libraries, and the codecs these bring, would otherwise
// be loaded by every start of the program, for about ten milliseconds and several megabytes.
// Where the module cannot be loaded, pictures of those formats fail with the reason.

// The reader of a picture of one of those formats. Throws Failure.
std::unique_ptr<PictureReader> openLibraryPicture(ImageFormat format, const QByteArray &bytes,
                                                  const QString &path);

// The frames of an AVIF image sequence; null for a single picture. Throws Failure.
std::unique_ptr<PictureFrames> openAvifFrames(const QByteArray &bytes, const QString &name);

} // namespace imaging
