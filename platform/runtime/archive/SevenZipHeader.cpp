#include "SevenZipHeader.h"

#include "ArchiveTexts.h"
#include "platform/runtime/files/FileNames.h"

#include <QByteArray>
#include <QByteArrayView>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace archives {
namespace {

constexpr qsizetype StartHeaderSize = 32;
// The description of a packed header names its coders and sizes: a few dozen bytes.
constexpr qsizetype DescriptionLimit = 64 << 10;

const QByteArrayView Signature("7z\xbc\xaf\x27\x1c", 6);

enum Property : unsigned char {
    End = 0x00,
    Header = 0x01,
    ArchiveProperties = 0x02,
    AdditionalStreamsInfo = 0x03,
    MainStreamsInfo = 0x04,
    FilesInfo = 0x05,
    PackInfo = 0x06,
    UnpackInfo = 0x07,
    SubStreamsInfo = 0x08,
    Size = 0x09,
    Crc = 0x0a,
    Folder = 0x0b,
    CodersUnpackSize = 0x0c,
    NumUnpackStream = 0x0d,
    EncodedHeader = 0x17,
};

std::uint64_t littleEndian64(QByteArrayView bytes, qsizetype at)
{
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

QByteArray readAt(int fd, std::uint64_t offset, qsizetype length)
{
    QByteArray bytes(length, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < length) {
        const ssize_t got = ::pread(fd, bytes.data() + filled, std::size_t(length - filled),
                                    off_t(offset + filled));
        if (got <= 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    return bytes;
}

// Reads the bytes of a header one property at a time; every read past the end fails, so no
// count a header states can make a loop outrun its bytes.
class HeaderReader {
public:
    explicit HeaderReader(QByteArrayView bytes) : bytes_(bytes) {}

    std::optional<unsigned char> byte()
    {
        if (at_ >= bytes_.size())
            return std::nullopt;
        return static_cast<unsigned char>(bytes_[at_++]);
    }

    // The format's numbers: the leading one bits of the first byte count the bytes that
    // follow, low byte first; the first byte's remaining bits are the highest.
    std::optional<std::uint64_t> number()
    {
        const auto first = byte();
        if (!first)
            return std::nullopt;
        std::uint64_t value = 0;
        unsigned mask = 0x80;
        for (int i = 0; i < 8; ++i, mask >>= 1) {
            if (!(*first & mask))
                return value | std::uint64_t(*first & (mask - 1)) << (8 * i);
            const auto next = byte();
            if (!next)
                return std::nullopt;
            value |= std::uint64_t(*next) << (8 * i);
        }
        return value;
    }

    bool skip(std::uint64_t count)
    {
        if (count > std::uint64_t(bytes_.size() - at_))
            return false;
        at_ += qsizetype(count);
        return true;
    }

    bool skipNumbers(std::uint64_t count)
    {
        for (std::uint64_t i = 0; i < count; ++i)
            if (!number())
                return false;
        return true;
    }

private:
    QByteArrayView bytes_;
    qsizetype at_ = 0;
};

// A digest list: a byte saying whether all are present, else one bit each, then four bytes
// for each present one. `defined`, when given, learns which are present.
bool skipDigests(HeaderReader &reader, std::uint64_t count, std::vector<bool> *defined = nullptr)
{
    const auto allDefined = reader.byte();
    if (!allDefined)
        return false;
    std::uint64_t present = count;
    if (!*allDefined) {
        present = 0;
        for (std::uint64_t i = 0; i < count; i += 8) {
            const auto bits = reader.byte();
            if (!bits)
                return false;
            for (std::uint64_t bit = i; bit < count && bit < i + 8; ++bit) {
                const bool set = (*bits >> (7 - (bit - i))) & 1;
                present += set;
                if (defined)
                    defined->push_back(set);
            }
        }
    } else if (defined) {
        // As many as the folders read before, each of which took bytes of the header.
        defined->assign(std::size_t(count), true);
    }
    return present <= std::numeric_limits<std::uint64_t>::max() / 4 && reader.skip(present * 4);
}

bool skipPackInfo(HeaderReader &reader)
{
    const auto position = reader.number();
    const auto streams = reader.number();
    if (!position || !streams)
        return false;
    for (;;) {
        const auto property = reader.byte();
        if (!property)
            return false;
        if (*property == End)
            return true;
        if (*property == Size) {
            if (!reader.skipNumbers(*streams))
                return false;
        } else if (*property == Crc) {
            if (!skipDigests(reader, *streams))
                return false;
        } else {
            return false;
        }
    }
}

// Reads one folder's coders and returns how many streams it unpacks to.
std::optional<std::uint64_t> folderOutputs(HeaderReader &reader)
{
    const auto coders = reader.number();
    if (!coders || *coders == 0)
        return std::nullopt;
    std::uint64_t inputs = 0;
    std::uint64_t outputs = 0;
    for (std::uint64_t i = 0; i < *coders; ++i) {
        const auto flags = reader.byte();
        // 0x80 announces alternative methods, which no writer uses and no reader accepts.
        if (!flags || (*flags & 0x80) || !reader.skip(*flags & 0x0f))
            return std::nullopt;
        std::uint64_t in = 1;
        std::uint64_t out = 1;
        if (*flags & 0x10) {
            const auto streamsIn = reader.number();
            const auto streamsOut = reader.number();
            if (!streamsIn || !streamsOut)
                return std::nullopt;
            in = *streamsIn;
            out = *streamsOut;
        }
        if (*flags & 0x20) {
            const auto properties = reader.number();
            if (!properties || !reader.skip(*properties))
                return std::nullopt;
        }
        if (in > DescriptionLimit || out > DescriptionLimit)
            return std::nullopt;
        inputs += in;
        outputs += out;
    }
    if (outputs == 0 || inputs < outputs - 1)
        return std::nullopt;
    const std::uint64_t bindPairs = outputs - 1;
    if (!reader.skipNumbers(2 * bindPairs))
        return std::nullopt;
    const std::uint64_t packed = inputs - bindPairs;
    if (packed > 1 && !reader.skipNumbers(packed))
        return std::nullopt;
    return outputs;
}

// The unpacked sizes of every stream of the folders that hold the packed header, added up.
std::optional<std::uint64_t> unpackedSize(HeaderReader &reader)
{
    if (reader.byte() != Folder)
        return std::nullopt;
    const auto folders = reader.number();
    if (!folders || reader.byte() != 0) // folders listed here, not elsewhere
        return std::nullopt;
    std::uint64_t streams = 0;
    for (std::uint64_t i = 0; i < *folders; ++i) {
        const auto outputs = folderOutputs(reader);
        if (!outputs)
            return std::nullopt;
        streams += *outputs;
    }
    if (reader.byte() != CodersUnpackSize)
        return std::nullopt;
    std::uint64_t total = 0;
    for (std::uint64_t i = 0; i < streams; ++i) {
        const auto size = reader.number();
        if (!size)
            return std::nullopt;
        total = *size > std::numeric_limits<std::uint64_t>::max() - total
                    ? std::numeric_limits<std::uint64_t>::max()
                    : total + *size;
    }
    return total;
}

// The folders of a streams description: how many streams each unpacks to (one unless the
// substreams say otherwise) and whether its digest is known.
struct Folders {
    std::uint64_t count = 0;
    std::vector<bool> digestKnown;
};

bool skipUnpackInfo(HeaderReader &reader, Folders &folders)
{
    if (reader.byte() != Folder)
        return false;
    const auto count = reader.number();
    if (!count || reader.byte() != 0)
        return false;
    std::uint64_t streams = 0;
    for (std::uint64_t i = 0; i < *count; ++i) {
        const auto outputs = folderOutputs(reader);
        if (!outputs)
            return false;
        streams += *outputs;
    }
    folders.count = *count;
    if (reader.byte() != CodersUnpackSize || !reader.skipNumbers(streams))
        return false;
    auto property = reader.byte();
    if (property == Crc) {
        if (!skipDigests(reader, *count, &folders.digestKnown))
            return false;
        property = reader.byte();
    }
    return property == End;
}

bool skipSubStreamsInfo(HeaderReader &reader, const Folders &folders)
{
    std::vector<std::uint64_t> streams(std::size_t(folders.count), 1);
    auto property = reader.byte();
    if (property == NumUnpackStream) {
        for (std::uint64_t &count : streams) {
            const auto number = reader.number();
            if (!number)
                return false;
            count = *number;
        }
        property = reader.byte();
    }
    if (property == Size) {
        for (const std::uint64_t count : streams)
            if (count > 0 && !reader.skipNumbers(count - 1))
                return false;
        property = reader.byte();
    }
    std::uint64_t unknownDigests = 0;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        const bool known = i < folders.digestKnown.size() && folders.digestKnown[i];
        if (!(streams[i] == 1 && known))
            unknownDigests += streams[i];
    }
    if (property == Crc) {
        if (!skipDigests(reader, unknownDigests))
            return false;
        property = reader.byte();
    }
    return property == End;
}

bool skipStreamsInfo(HeaderReader &reader)
{
    Folders folders;
    auto property = reader.byte();
    if (property == PackInfo) {
        if (!skipPackInfo(reader))
            return false;
        property = reader.byte();
    }
    if (property == UnpackInfo) {
        if (!skipUnpackInfo(reader, folders))
            return false;
        property = reader.byte();
    }
    if (property == SubStreamsInfo) {
        if (!skipSubStreamsInfo(reader, folders))
            return false;
        property = reader.byte();
    }
    return property == End;
}

// How many entries a header stored as it is claims, when its bytes (`header`, perhaps cut
// short) lead that far.
std::optional<std::uint64_t> claimedEntries(QByteArrayView header)
{
    HeaderReader reader(header);
    if (reader.byte() != Header)
        return std::nullopt;
    auto property = reader.byte();
    if (property == ArchiveProperties) {
        for (;;) {
            const auto type = reader.byte();
            if (!type)
                return std::nullopt;
            if (*type == End)
                break;
            const auto size = reader.number();
            if (!size || !reader.skip(*size))
                return std::nullopt;
        }
        property = reader.byte();
    }
    if (property == AdditionalStreamsInfo) {
        if (!skipStreamsInfo(reader))
            return std::nullopt;
        property = reader.byte();
    }
    if (property == MainStreamsInfo) {
        if (!skipStreamsInfo(reader))
            return std::nullopt;
        property = reader.byte();
    }
    if (property != FilesInfo)
        return std::nullopt;
    return reader.number();
}

std::optional<std::uint64_t> packedHeaderSize(QByteArrayView description)
{
    HeaderReader reader(description);
    const auto kind = reader.byte();
    if (kind == Header)
        return 0;
    if (kind != EncodedHeader)
        return std::nullopt;
    auto property = reader.byte();
    if (property == PackInfo) {
        if (!skipPackInfo(reader))
            return std::nullopt;
        property = reader.byte();
    }
    if (property != UnpackInfo)
        return std::nullopt;
    return unpackedSize(reader);
}

bool isSevenZip(QByteArrayView start)
{
    return start.size() >= StartHeaderSize && start.first(Signature.size()) == Signature;
}

} // namespace

void checkSevenZipHeader(const QString &path)
{
    const int fd = ::open(FileNames::toBytes(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return; // the reader reports what keeps the file from opening
    const QByteArray start = readAt(fd, 0, StartHeaderSize);
    std::optional<std::uint64_t> size;
    bool entriesBeyondHeader = false;
    struct stat file {};
    if (isSevenZip(start) && ::fstat(fd, &file) == 0) {
        const std::uint64_t offset = littleEndian64(start, 12);
        const std::uint64_t length = littleEndian64(start, 20);
        const auto after = std::uint64_t(file.st_size) - StartHeaderSize;
        // libarchive takes the stated length of a header stored as it is for granted too, and
        // reserves room for its names by what the header says before it reads them.
        if (length == 0)
            size = 0;
        else if (offset <= after && length <= after - offset) {
            const QByteArray header =
                readAt(fd, StartHeaderSize + offset,
                       qsizetype(std::min<std::uint64_t>(length, DescriptionLimit)));
            size = packedHeaderSize(header);
            // libarchive reserves an entry for every one the header claims before it reads
            // them; each takes at least a byte of a real header (its name takes two).
            const std::optional<std::uint64_t> entries = claimedEntries(header);
            if (entries && *entries > length)
                entriesBeyondHeader = true;
        }
    }
    ::close(fd);
    if (!isSevenZip(start))
        return;
    if (!size || entriesBeyondHeader)
        throw damagedArchive(path, QStringLiteral("ヘッダーを読み取れません"));
    if (*size > MaxSevenZipHeader)
        throw damagedArchive(path, QStringLiteral("ヘッダーが大きすぎます (%1 バイト)").arg(*size));
}

} // namespace archives
