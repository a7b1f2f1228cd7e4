#include "CentralDirectory.h"

#include "EntryNames.h"
#include "ZipTexts.h"

#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <optional>

namespace zip {

namespace {

constexpr std::uint32_t EndSignature = 0x06054b50;
constexpr std::uint32_t Zip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t Zip64EndSignature = 0x06064b50;
constexpr std::uint32_t CentralSignature = 0x02014b50;
constexpr std::uint32_t LocalSignature = 0x04034b50;
constexpr std::size_t EndSize = 22;
constexpr std::size_t Zip64LocatorSize = 20;
constexpr std::size_t Zip64EndSize = 56;
constexpr std::size_t CentralSize = 46;
constexpr std::size_t LocalSize = 30;
constexpr std::size_t MaxCommentSize = 0xffff;
constexpr std::uint16_t Zip64ExtraId = 0x0001;
constexpr std::uint16_t UnicodePathExtraId = 0x7075;
constexpr std::uint16_t Utf8NameFlag = 0x0800;

std::uint16_t le16(const std::uint8_t *p)
{
    return qFromLittleEndian<std::uint16_t>(p);
}

std::uint32_t le32(const std::uint8_t *p)
{
    return qFromLittleEndian<std::uint32_t>(p);
}

std::uint64_t le64(const std::uint8_t *p)
{
    return qFromLittleEndian<std::uint64_t>(p);
}

struct DirectoryPlace {
    std::uint64_t count = 0;
    std::uint64_t offset = 0;
    std::uint64_t zip64EndOffset = UINT64_MAX;
};

std::uint64_t tailStart(const ArchiveReader &archive)
{
    return archive.size() - std::min<std::uint64_t>(archive.size(), EndSize + MaxCommentSize);
}

// The end record is the last thing in the file but for the archive comment;
// a record whose comment ends exactly at the end of the file wins over one
// that only fits.
std::uint64_t findEndRecord(const ArchiveReader &archive)
{
    if (archive.size() == 0)
        throw streamReadError();
    if (archive.size() < EndSize)
        throw zipReadError();
    const std::uint64_t start = tailStart(archive);
    const auto tailSize = static_cast<std::size_t>(archive.size() - start);
    std::vector<std::uint8_t> tail(tailSize);
    archive.readExact(start, tail.data(), tail.size());

    std::optional<std::size_t> fitting;
    for (std::size_t pos = tailSize - EndSize + 1; pos-- > 0;) {
        if (le32(&tail[pos]) != EndSignature)
            continue;
        const std::size_t end = pos + EndSize + le16(&tail[pos + 20]);
        if (end == tailSize)
            return start + pos;
        if (end < tailSize && !fitting)
            fitting = pos;
    }
    if (!fitting)
        throw zipReadError();
    return start + *fitting;
}

// A ZIP64 locator right before the end record points to the ZIP64 end record,
// whose values replace the 16- and 32-bit ones.
DirectoryPlace readDirectoryPlace(const ArchiveReader &archive, std::uint64_t endOffset)
{
    std::uint8_t end[EndSize];
    archive.readExact(endOffset, end, sizeof end);
    DirectoryPlace place{le16(end + 10), le32(end + 16)};
    if (endOffset < Zip64LocatorSize)
        return place;
    std::uint8_t locator[Zip64LocatorSize];
    archive.readExact(endOffset - Zip64LocatorSize, locator, sizeof locator);
    if (le32(locator) != Zip64LocatorSignature)
        return place;
    std::uint8_t end64[Zip64EndSize];
    const std::uint64_t end64Offset = le64(locator + 8);
    archive.readExact(end64Offset, end64, sizeof end64);
    if (le32(end64) != Zip64EndSignature)
        throw zipReadError();
    return {le64(end64 + 32), le64(end64 + 48), end64Offset};
}

// The data of the first extra field with the given id; empty when there is none.
std::optional<QByteArrayView> extraField(const QByteArray &extra, std::uint16_t wanted)
{
    const auto *p = reinterpret_cast<const std::uint8_t *>(extra.constData());
    std::size_t pos = 0;
    while (pos + 4 <= static_cast<std::size_t>(extra.size())) {
        const std::uint16_t id = le16(p + pos);
        const std::size_t length = le16(p + pos + 2);
        pos += 4;
        if (pos + length > static_cast<std::size_t>(extra.size()))
            return std::nullopt; // a torn trailing field carries nothing we rely on
        if (id == wanted)
            return QByteArrayView(extra).sliced(static_cast<qsizetype>(pos),
                                                static_cast<qsizetype>(length));
        pos += length;
    }
    return std::nullopt;
}

// Each 32-bit field that holds 0xffffffff is found, in this order, in the
// ZIP64 extra field.
void applyZip64Extra(const QByteArray &extra, ZipEntry &entry)
{
    const std::optional<QByteArrayView> field = extraField(extra, Zip64ExtraId);
    if (!field)
        return;
    const auto *p = reinterpret_cast<const std::uint8_t *>(field->data());
    std::size_t pos = 0;
    for (std::uint64_t *value : {&entry.size, &entry.compressedSize, &entry.localHeaderOffset}) {
        if (*value != 0xffffffff)
            continue;
        if (pos + 8 > static_cast<std::size_t>(field->size()))
            throw zipReadError();
        *value = le64(p + pos);
        pos += 8;
    }
}

ZipEntry readCentralHeader(SequentialReader &in)
{
    std::uint8_t header[CentralSize];
    in.readExact(header, sizeof header);
    if (le32(header) != CentralSignature)
        throw badCentralHeaderSignature();
    ZipEntry entry;
    entry.flags = le16(header + 8);
    entry.method = le16(header + 10);
    entry.crc = le32(header + 16);
    entry.compressedSize = le32(header + 20);
    entry.size = le32(header + 24);
    entry.localHeaderOffset = le32(header + 42);

    QByteArray name(le16(header + 28), Qt::Uninitialized);
    in.readExact(name.data(), static_cast<std::size_t>(name.size()));
    QByteArray extra(le16(header + 30), Qt::Uninitialized);
    in.readExact(extra.data(), static_cast<std::size_t>(extra.size()));
    in.skip(le16(header + 32));

    entry.name = decodeEntryName(name, entry.flags & Utf8NameFlag,
                                 extraField(extra, UnicodePathExtraId).value_or(QByteArrayView()));
    applyZip64Extra(extra, entry);
    return entry;
}

} // namespace

CentralDirectory readCentralDirectory(const ArchiveReader &archive)
{
    const DirectoryPlace place = readDirectoryPlace(archive, findEndRecord(archive));
    if (place.offset > archive.size())
        throw zipReadError();
    const std::uint64_t room = archive.size() - place.offset;
    if (place.count > room / CentralSize || place.count > INT_MAX)
        throw zipReadError();

    SequentialReader in(archive, place.offset, room);
    CentralDirectory directory;
    directory.entries.reserve(static_cast<std::size_t>(place.count));
    for (std::uint64_t i = 0; i < place.count; ++i)
        directory.entries.push_back(readCentralHeader(in));
    directory.readFrom = std::min({tailStart(archive), place.offset, place.zip64EndOffset});
    return directory;
}

std::uint64_t locateEntryData(const ArchiveReader &archive, const ZipEntry &entry)
{
    std::uint8_t header[LocalSize];
    archive.readExact(entry.localHeaderOffset, header, sizeof header);
    if (le32(header) != LocalSignature)
        throw badLocalHeaderSignature();
    return entry.localHeaderOffset + LocalSize + le16(header + 26) + le16(header + 28);
}

} // namespace zip
