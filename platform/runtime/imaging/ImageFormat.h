#pragma once

#include <QByteArrayView>
#include <QStringView>

namespace imaging {

// The picture formats the viewer decodes: those of its file extensions.
enum class ImageFormat { Unknown, Jpeg, Png, Bmp, Gif, WebP, Ico, Tiff, Svg, Avif, Heif, JpegXl };

// How many of a file's first bytes formatFromSignature() looks at: an AVIF or HEIF file names
// itself by the brands of its leading file-type box.
inline constexpr qsizetype SignatureLength = 64;

// The format named by the file's first bytes, or Unknown when they name none. Only the
// signatures the viewer has always trusted count: a JPEG must start with an APP0 or APP1
// marker, and a big-endian TIFF ("MM" 0 "*") is left to its extension. AVIF and HEIF share one
// container, told apart by its brands (an AVIF brand wins where both are listed); a JPEG XL
// file is a bare codestream (0xFF 0x0A) or a box container.
ImageFormat formatFromSignature(QByteArrayView head);

// Whether the head of an AVIF file names an image sequence (the "avis" brand), which may move;
// a still AVIF names none.
bool namesAvifSequence(QByteArrayView head);

// The format named by the extension of the path's last component, ASCII case ignored. SVG, a
// text format without a signature, is known by its extension alone (.svg, or .svgz gzipped).
ImageFormat formatFromExtension(QStringView path);

// The signature where it names a format, otherwise the extension.
ImageFormat detectImageFormat(QByteArrayView head, QStringView path);

// The key of Qt's image handler for the format; empty for Unknown.
QByteArray qtFormatName(ImageFormat format);

} // namespace imaging
