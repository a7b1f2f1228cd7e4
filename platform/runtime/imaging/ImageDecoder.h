#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Decodes picture files for the image view and the thumbnail strip.
//
// Formats: JPEG, PNG, BMP, GIF, WebP, ICO, TIFF, SVG (plain or gzipped), AVIF, HEIF (HEIC) and
// JPEG XL, of a file holding several images only the first (of an icon, the largest; of a HEIF
// file, its primary picture). An SVG is drawn at its own size, within MaxSide. The format comes
// from the file's first bytes where they name one ("GIF", "BM", 0x89 "PNG", "II*" 0, "MM*" 0,
// 0xFF 0xD8 0xFF followed by 0xE0 or 0xE1, an ISO media file-type box with an AVIF or HEIF brand,
// or a JPEG XL codestream or container), otherwise from the extension. JPEG, PNG and WebP pictures
// are turned upright by their EXIF orientation, AVIF and HEIF by their container's rotation and
// mirroring, JPEG XL by its codestream's orientation; BMP, GIF, ICO, TIFF and SVG are kept as
// stored. AVIF, HEIF and JPEG XL pictures are decoded whole, and one whose header claims more
// than WholePictureLimit pixels is refused before decoding.
//
// Pictures with an embedded colour profile (JPEG APP2, PNG iCCP, WebP ICCP, TIFF, AVIF, HEIF,
// JPEG XL) or colour code points (AVIF, HEIF, PNG cICP, which outranks the PNG's profile) are
// converted to sRGB; those without are taken as sRGB as stored. CMYK and YCCK JPEGs are read as
// inverted where Adobe's marker says so and as plain inks where none does, through their own CMYK
// profile where they embed one.
//
// Results are QImage::Format_ARGB32_Premultiplied. Failures (a file that cannot be opened,
// an unknown format, data the decoder rejects) throw Failure. Every function is safe to call
// from any thread.
namespace ImageDecoder {

// The largest side a decoded picture may have. Larger pictures are scaled down at load,
// keeping their proportions; JPEGs are decoded at the smaller size directly, other formats
// are decoded whole and then scaled. A 32768 x 32768 picture (a gigapixel) takes 4 GiB.
inline constexpr int MaxSide = 32768;

// The square that thumbnails are fitted into.
inline constexpr int ThumbnailBox = 80;

// The picture at its own size (within MaxSide), for the image view.
QImage load(const QString &path);

// The picture as load() gives it when the file is a colour or four-colour JPEG, which libjpeg
// decodes on its own; a null image for any other file. It needs nothing of Qt's start, so it may
// run before the application object exists. With `halvings` of 1 to 3, a picture within MaxSide
// comes DCT-scaled to 1/2, 1/4 or 1/8 per side (sides rounded up), for a fraction of the work of
// the whole.
QImage loadColourJpeg(const QString &path, int halvings = 0);
// The size loadColourJpeg() gives the whole picture of a colour JPEG, from its header by libjpeg
// alone (so it too may run before the application object exists); invalid for any other file
// and for a picture beyond MaxSide.
QSize colourJpegSize(const QString &path);

// The text of an SVG drawing (unpacked when gzipped), from which the view draws it at any scale;
// empty for every other picture and for a drawing that cannot be read.
QByteArray drawingText(const QString &path);

// The size load() gives the picture, told without decoding it as storedSize() tells it;
// invalid when the decoder cannot tell before decoding.
QSize loadedSize(const QString &path);

// Decodes the picture as load() does into `into`, a premultiplied bitmap of loadedSize(path)
// that may be a window onto a larger one and must be the only reference to its pixels: a JPEG
// is decoded in place, other formats are decoded and copied in. A picture of another size
// throws Failure.
void loadInto(const QString &path, QImage &into);

// The picture's size as its file stores it, without decoding it: from the head of a JPEG, from
// the whole file of other formats once their declared lengths are found to fit. Invalid when
// the decoder cannot tell before decoding.
QSize storedSize(const QString &path);

// The picture fitted into a box x box square, never enlarged: with r = max(width, height) /
// box, each side divided by r and truncated (at least 1 pixel). The EXIF thumbnail of a JPEG
// stands in for the picture when it gives exactly that size.
QImage loadThumbnail(const QString &path, int box = ThumbnailBox);
// The same for a picture file's bytes held in memory; `name` stands in for the file's path.
QImage loadThumbnail(const QByteArray &bytes, const QString &name, int box = ThumbnailBox);

} // namespace ImageDecoder
