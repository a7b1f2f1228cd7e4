#include "ExifLocator.h"

#include "ByteSlice.h"
#include "JpegMarkers.h"

#include <QtEndian>

namespace imaging {

QByteArrayView jpegExifBlock(QByteArrayView file)
{
    const QByteArrayView exifPrefix("Exif\0\0", 6);
    qsizetype at = 2; // after SOI
    while (at + 2 <= file.size()) {
        if (uchar(file[at]) != 0xFF)
            return {};
        const uchar marker = uchar(file[at + 1]);
        if (marker == 0xFF) { // fill byte before a marker
            ++at;
            continue;
        }
        if (isStandaloneMarker(marker)) {
            at += 2;
            continue;
        }
        // The picture's data starts at SOS; metadata never follows it.
        if (marker == 0xDA || marker == 0xD9 || at + 4 > file.size())
            return {};
        const qsizetype length = qFromBigEndian<quint16>(file.data() + at + 2);
        if (length < 2)
            return {};
        const QByteArrayView payload = slice(file, at + 4, length - 2);
        if (marker == 0xE1 && payload.startsWith(exifPrefix))
            return slice(payload, exifPrefix.size());
        at += 2 + length;
    }
    return {};
}

QByteArrayView pngExifBlock(QByteArrayView file)
{
    qsizetype at = 8; // after the signature
    while (at + 8 <= file.size()) {
        const qsizetype length = qFromBigEndian<quint32>(file.data() + at);
        const QByteArrayView type = slice(file, at + 4, 4);
        if (type == "IEND")
            return {};
        if (type == "eXIf")
            return slice(file, at + 8, length);
        if (length > file.size() - at - 12)
            return {};
        at += 12 + length;
    }
    return {};
}

QByteArrayView webpExifBlock(QByteArrayView file)
{
    if (file.size() < 12 || !file.startsWith("RIFF") || slice(file, 8, 4) != "WEBP")
        return {};
    qsizetype at = 12;
    while (at + 8 <= file.size()) {
        const qsizetype length = qFromLittleEndian<quint32>(file.data() + at + 4);
        if (slice(file, at, 4) == "EXIF")
            return slice(file, at + 8, length);
        if (length > file.size() - at - 8)
            return {};
        at += 8 + length + (length & 1); // chunks are padded to even sizes
    }
    return {};
}

QByteArrayView exifBlock(ImageFormat format, QByteArrayView file)
{
    switch (format) {
    case ImageFormat::Jpeg:
        return jpegExifBlock(file);
    case ImageFormat::Png:
        return pngExifBlock(file);
    case ImageFormat::WebP:
        return webpExifBlock(file);
    default:
        return {};
    }
}

} // namespace imaging
