#include "ArchiveSignature.h"

#include "platform/runtime/files/FileNames.h"

#include <cstdint>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {

bool hasAt(QByteArrayView head, qsizetype at, QByteArrayView magic)
{
    return head.size() >= at + magic.size() && head.sliced(at, magic.size()) == magic;
}

// RAR 5 numbers: seven bits a byte, low first, the high bit saying that more follow.
std::optional<std::uint64_t> readVarInt(QByteArrayView bytes, qsizetype &at)
{
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64 && at < bytes.size(); shift += 7) {
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        value |= std::uint64_t(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return value;
    }
    return std::nullopt;
}

const QByteArrayView Rar4Magic("Rar!\x1a\x07\x00", 7);
const QByteArrayView Rar5Magic("Rar!\x1a\x07\x01\x00", 8);

RarArchiveFlags rar4Flags(QByteArrayView head)
{
    // The main header follows the marker: CRC-16, type 0x73, then its flags.
    constexpr qsizetype Main = 7;
    if (head.size() < Main + 5 || static_cast<unsigned char>(head[Main + 2]) != 0x73)
        return {};
    const unsigned flags = static_cast<unsigned char>(head[Main + 3]) |
                           static_cast<unsigned char>(head[Main + 4]) << 8;
    return {.volume = (flags & 0x0001) != 0, .encryptedHeaders = (flags & 0x0080) != 0};
}

RarArchiveFlags rar5Flags(QByteArrayView head)
{
    constexpr int MainHeader = 1;
    constexpr int EncryptionHeader = 4;
    qsizetype at = Rar5Magic.size() + 4; // past the header's CRC-32
    const auto size = readVarInt(head, at);
    const auto type = readVarInt(head, at);
    if (!size || !type)
        return {};
    if (*type == EncryptionHeader) // comes first when every later header is encrypted
        return {.encryptedHeaders = true};
    const auto flags = readVarInt(head, at);
    if (*type != MainHeader || !flags)
        return {};
    if ((*flags & 0x0001) && !readVarInt(head, at)) // extra area size
        return {};
    if ((*flags & 0x0002) && !readVarInt(head, at)) // data size
        return {};
    const auto archiveFlags = readVarInt(head, at);
    return {.volume = archiveFlags && (*archiveFlags & 0x0001)};
}

} // namespace

ArchiveSignature archiveSignature(QByteArrayView head)
{
    if (hasAt(head, 0, "PK\x03\x04") || hasAt(head, 0, "PK\x05\x06"))
        return ArchiveSignature::Zip;
    if (hasAt(head, 0, "Rar!\x1a\x07"))
        return ArchiveSignature::Rar;
    if (hasAt(head, 0, "7z\xbc\xaf\x27\x1c"))
        return ArchiveSignature::SevenZip;
    if (hasAt(head, 257, "ustar"))
        return ArchiveSignature::Tar;
    if (hasAt(head, 0, "\x1f\x8b"))
        return ArchiveSignature::Gzip;
    if (hasAt(head, 0, "BZh"))
        return ArchiveSignature::Bzip2;
    if (hasAt(head, 0,
              QByteArrayView("\xfd"
                             "7zXZ\x00",
                             6)))
        return ArchiveSignature::Xz;
    if (hasAt(head, 0, "\x28\xb5\x2f\xfd"))
        return ArchiveSignature::Zstd;
    // The first volume descriptor, after 32 KiB the format leaves to the system.
    if (hasAt(head, 0x8001, "CD001"))
        return ArchiveSignature::Iso9660;
    return ArchiveSignature::Unknown;
}

QByteArray readArchiveHead(const QString &path)
{
    // Named by its bytes: QFile would encode the name in its own way and lose bytes that are not
    // UTF-8.
    const int fd = ::open(FileNames::toBytes(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray head(ArchiveSignatureLength, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < head.size()) {
        const ssize_t got = ::read(fd, head.data() + filled, std::size_t(head.size() - filled));
        if (got <= 0)
            break;
        filled += got;
    }
    ::close(fd);
    head.truncate(filled);
    return head;
}

RarArchiveFlags rarArchiveFlags(QByteArrayView head)
{
    if (hasAt(head, 0, Rar4Magic))
        return rar4Flags(head);
    if (hasAt(head, 0, Rar5Magic))
        return rar5Flags(head);
    return {};
}
