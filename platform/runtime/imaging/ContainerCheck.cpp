#include "ContainerCheck.h"

#include "JpegMarkers.h"

#include <QtEndian>

namespace imaging {
namespace {

bool jpegSegmentsFit(QByteArrayView file)
{
    qsizetype at = 2; // after SOI
    while (at + 2 <= file.size()) {
        const uchar marker = uchar(file[at + 1]);
        if (uchar(file[at]) != 0xFF || marker == 0xD9)
            return true; // not a marker here: the decoder reports what is wrong
        if (marker == 0xFF || isStandaloneMarker(marker)) {
            at += marker == 0xFF ? 1 : 2;
            continue;
        }
        if (at + 4 > file.size())
            return false;
        const qsizetype length = qFromBigEndian<quint16>(file.data() + at + 2);
        if (length < 2 || length > file.size() - at - 2)
            return false;
        if (marker == 0xDA) // the picture's data follows, without lengths
            return true;
        at += 2 + length;
    }
    return true;
}

bool pngChunksFit(QByteArrayView file)
{
    qsizetype at = 8; // after the signature
    while (at + 8 <= file.size()) {
        const quint32 length = qFromBigEndian<quint32>(file.data() + at);
        if (length > 0x7FFFFFFFu || qsizetype(length) > file.size() - at - 12)
            return false;
        if (file.sliced(at + 4, 4) == "IEND")
            return true;
        at += 12 + qsizetype(length);
    }
    return true;
}

bool webpChunksFit(QByteArrayView file)
{
    if (file.size() < 12)
        return false;
    const qsizetype riffSize = qFromLittleEndian<quint32>(file.data() + 4);
    if (riffSize > file.size() - 8)
        return false;
    qsizetype at = 12;
    while (at + 8 <= 8 + riffSize) {
        const qsizetype length = qFromLittleEndian<quint32>(file.data() + at + 4);
        if (length > file.size() - at - 8)
            return false;
        at += 8 + length + (length & 1); // chunks are padded to even sizes
    }
    return true;
}

// The top-level boxes of an ISO media file (AVIF, HEIF, a JPEG XL container). A box may claim
// a 64-bit size, or size 0 for "up to the end of the file".
bool isoBoxesFit(QByteArrayView file)
{
    qsizetype at = 0;
    while (at + 8 <= file.size()) {
        const quint32 size32 = qFromBigEndian<quint32>(file.data() + at);
        quint64 size = size32;
        qsizetype header = 8;
        if (size32 == 1) {
            if (at + 16 > file.size())
                return false;
            size = qFromBigEndian<quint64>(file.data() + at + 8);
            header = 16;
        } else if (size32 == 0) {
            return true;
        }
        if (size < quint64(header) || size > quint64(file.size() - at))
            return false;
        at += qsizetype(size);
    }
    return true;
}

} // namespace

bool declaredLengthsFit(ImageFormat format, QByteArrayView file)
{
    switch (format) {
    case ImageFormat::Jpeg:
        return jpegSegmentsFit(file);
    case ImageFormat::Png:
        return pngChunksFit(file);
    case ImageFormat::WebP:
        return webpChunksFit(file);
    case ImageFormat::Avif:
    case ImageFormat::Heif:
        return isoBoxesFit(file);
    case ImageFormat::JpegXl:
        // A bare codestream has no boxes; its header is read by the decoder alone.
        return file.startsWith("\xFF\x0A") || isoBoxesFit(file);
    default:
        return true;
    }
}

} // namespace imaging
