#include "ExifReader.h"

#include "ByteSlice.h"

#include <QtEndian>

namespace imaging {

namespace {
constexpr quint16 OrientationTag = 0x0112;
constexpr quint16 ThumbnailOffsetTag = 0x0201;
constexpr quint16 ThumbnailLengthTag = 0x0202;
constexpr quint16 ShortType = 3;
constexpr quint16 LongType = 4;
constexpr qsizetype EntrySize = 12;
} // namespace

ExifReader::ExifReader(QByteArrayView block)
{
    if (block.startsWith(QByteArrayView("Exif\0\0", 6)))
        block = slice(block, 6);
    tiff_ = block;
    if (block.startsWith(QByteArrayView("II*\0", 4)))
        valid_ = true;
    else if (block.startsWith(QByteArrayView("MM\0*", 4)))
        valid_ = bigEndian_ = true;
}

bool ExifReader::readable(qsizetype at, qsizetype length) const
{
    return at >= 0 && length >= 0 && at <= tiff_.size() && length <= tiff_.size() - at;
}

quint16 ExifReader::u16(qsizetype at) const
{
    const char *p = tiff_.data() + at;
    return bigEndian_ ? qFromBigEndian<quint16>(p) : qFromLittleEndian<quint16>(p);
}

quint32 ExifReader::u32(qsizetype at) const
{
    const char *p = tiff_.data() + at;
    return bigEndian_ ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
}

quint32 ExifReader::firstIfd() const
{
    return valid_ && readable(4, 4) ? u32(4) : 0;
}

quint32 ExifReader::nextIfd(quint32 ifd) const
{
    if (ifd == 0 || !readable(ifd, 2))
        return 0;
    const qsizetype linkAt = qsizetype(ifd) + 2 + qsizetype(u16(ifd)) * EntrySize;
    const quint32 next = readable(linkAt, 4) ? u32(linkAt) : 0;
    // A link back to or before this directory would loop.
    return next > ifd ? next : 0;
}

bool ExifReader::findEntry(quint32 ifd, quint16 tag, Entry &entry) const
{
    if (ifd == 0 || !readable(ifd, 2))
        return false;
    const int count = u16(ifd);
    for (int i = 0; i < count; ++i) {
        const qsizetype at = qsizetype(ifd) + 2 + qsizetype(i) * EntrySize;
        if (!readable(at, EntrySize))
            return false;
        if (u16(at) == tag) {
            entry = {u16(at + 2), u32(at + 4), at + 8};
            return true;
        }
    }
    return false;
}

quint32 ExifReader::unsignedValue(const Entry &entry) const
{
    if (entry.count != 1)
        return 0;
    if (entry.type == ShortType)
        return u16(entry.valueAt);
    if (entry.type == LongType)
        return u32(entry.valueAt);
    return 0;
}

int ExifReader::orientation() const
{
    Entry entry;
    if (!findEntry(firstIfd(), OrientationTag, entry))
        return 1;
    const quint32 value = unsignedValue(entry);
    return value >= 1 && value <= 8 ? int(value) : 1;
}

QByteArrayView ExifReader::thumbnailJpeg() const
{
    const quint32 ifd1 = nextIfd(firstIfd());
    Entry offsetEntry, lengthEntry;
    if (!findEntry(ifd1, ThumbnailOffsetTag, offsetEntry) ||
        !findEntry(ifd1, ThumbnailLengthTag, lengthEntry))
        return {};
    const qsizetype offset = unsignedValue(offsetEntry);
    const qsizetype length = unsignedValue(lengthEntry);
    if (offset == 0 || length == 0 || !readable(offset, length))
        return {};
    return slice(tiff_, offset, length);
}

} // namespace imaging
