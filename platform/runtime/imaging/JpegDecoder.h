#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace imaging {

// Which JPEGs decodeJpeg() takes: colour (YCbCr or RGB) and four-colour (CMYK or YCCK) ones,
// or four-colour ones alone, which Qt's reader would show with the wrong inks.
enum class JpegKinds { ColourAndCmyk, Cmyk };

// Decodes a JPEG of the given kinds straight into Format_RGB32 with libjpeg, sparing the
// row-by-row conversion Qt's reader makes, and turns it upright by its EXIF orientation on the
// way. The picture is scaled down to fit maxSide per side by the same rule as the other
// formats: DCT scaling first, then the decoded rows are averaged into the exact size as they
// come, so no bitmap larger than the result, and no second one for the turn, is ever made. Where
// the data ends early, decoding stops and the rest is grey. Returns a null image for grayscale
// and other pictures, which the caller decodes another way. A colour picture with an embedded
// ICC profile whose rows keep their place is converted to sRGB on another thread as its rows
// come (the image is then sRGB); for the others the profile becomes the image's colour space,
// unconverted. A four-colour picture is converted to sRGB row by row as CmykRows tells. Data
// libjpeg rejects throws Failure. Safe to call from any thread. The picture goes into a
// newBitmap(), or into `into` when given: a bitmap of exactly the upright size (a window onto a
// larger bitmap writes the picture in place; it must be the only reference to its pixels), which
// a picture of another size fails. With `halvings` of 1 to 3, a picture within maxSide is decoded
// by DCT scaling alone at 1/2, 1/4 or 1/8 of its size per side, sides rounded up as when the
// whole is halved that many times, for a fraction of the whole decode's work. A large picture
// decodes in parts on several threads at once (JpegParts), with the same result.
QImage decodeJpeg(QByteArrayView bytes, const QString &path, JpegKinds kinds, int maxSide,
                  int orientation, QImage *into = nullptr, int halvings = 0);

// The upright size of the colour JPEG that `head` begins, read by libjpeg alone from its
// header; invalid for other pictures and for a header that `head` does not hold whole.
QSize colourJpegSize(QByteArrayView head, int orientation);

// The size, as stored, of the JPEG of any kind that `head` begins, read by libjpeg alone from its
// header; invalid for a header that `head` does not hold whole.
QSize jpegStoredSize(QByteArrayView head);

} // namespace imaging
