// A 7-Zip archive whose header claims more than the file or the reader may hold (more bytes,
// or more entries than a header of its length can describe) is refused before libarchive
// reserves the claim; archives written by real tools pass, whatever their header.
#include "ArchiveTestSupport.h"
#include "platform/runtime/archive/PictureArchive.h"

#include <QtEndian>
#include <cstdint>
#include <memory>

namespace {

// A number as the format writes it: a first byte of 0xff, then eight bytes, low first.
QByteArray number(std::uint64_t value)
{
    QByteArray bytes(9, '\xff');
    qToLittleEndian(value, bytes.data() + 1);
    return bytes;
}

// A start header followed by the description of a packed header: one stored stream, one
// folder with one copying coder, and the given unpacked size. `cut` bytes are left off the
// end of the description.
QByteArray archiveClaiming(std::uint64_t unpacked, int cut = 0)
{
    QByteArray description("\x17"                 // packed header
                           "\x06\x00\x01\x09\x01" // one packed stream of one byte
                           "\x00"
                           "\x07\x0b\x01\x00" // one folder, listed here
                           "\x01\x01\x00"     // one coder: copy
                           "\x0c",
                           15);
    description += number(unpacked) + QByteArray(2, '\0');
    description.chop(cut);
    QByteArray start("7z\xbc\xaf\x27\x1c\x00\x04", 8);
    start += QByteArray(4, '\0'); // check sum, not looked at before the claim
    start += number(1).mid(1);    // the description follows one byte of packed data
    start += number(quint64(description.size())).mid(1);
    start += QByteArray(4, '\0');
    return start + 'p' + description;
}

// A header stored as it is that claims `entries` entries and describes none of them.
QByteArray plainHeaderClaiming(std::uint64_t entries)
{
    const QByteArray header = QByteArray("\x01\x05", 2) + number(entries) + QByteArray(2, '\0');
    QByteArray start("7z\xbc\xaf\x27\x1c\x00\x04", 8);
    start += QByteArray(4, '\0');
    start += number(0).mid(1);
    start += number(quint64(header.size())).mid(1);
    start += QByteArray(4, '\0');
    return start + header;
}

// The same archive with the length of its header, in the start header, stated as `length`.
QByteArray statingLength(QByteArray archive, std::uint64_t length)
{
    qToLittleEndian(length, archive.data() + 20);
    return archive;
}

QString damaged(const QString &path, const QString &detail)
{
    return QStringLiteral("アーカイブ %1 は壊れているため読み取れません (%2)").arg(path, detail);
}

class SevenZipHeader : public ArchiveTest {};

TEST_F(SevenZipHeader, ClaimsBeyondTheLimitOrUnreadableAreRefused)
{
    const struct {
        const char *name;
        QByteArray bytes;
        QString detail;
    } rows[] = {
        {"huge.7z", archiveClaiming(std::uint64_t(16) << 30),
         QStringLiteral("ヘッダーが大きすぎます (17179869184 バイト)")},
        {"just-over.cb7", archiveClaiming((64 << 20) + 1),
         QStringLiteral("ヘッダーが大きすぎます (67108865 バイト)")},
        {"cut.7z", archiveClaiming(100, 5), QStringLiteral("ヘッダーを読み取れません")},
        {"beyond-the-end.7z", statingLength(archiveClaiming(100), std::uint64_t(64) << 30),
         QStringLiteral("ヘッダーを読み取れません")},
        // libarchive would reserve 88 bytes for each of 84 million entries.
        {"many-entries.7z", plainHeaderClaiming(84606982),
         QStringLiteral("ヘッダーを読み取れません")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        writeFile(row.name, row.bytes);
        EXPECT_EQ(failureText([&] { openArchive(path(row.name)); }),
                  damaged(path(row.name), row.detail));
    }
}

TEST_F(SevenZipHeader, ArchivesOfRealToolsPass)
{
    writeFile("in/a.jpg", "picture");
    writeFile("in/写真/b.png", QByteArray(5000, 'b'));
    const struct {
        const char *name;
        const char *make;
    } rows[] = {
        {"packed.7z", "7z a -bd -bso0 -t7z ../packed.7z a.jpg 写真"},
        {"plain.7z", "7z a -bd -bso0 -t7z -mhc=off ../plain.7z a.jpg 写真"},
        {"bcj2.7z", "7z a -bd -bso0 -t7z -m0=BCJ2 -m1=LZMA -m2=LZMA -m3=LZMA -mb0:1 -mb0s1:2 "
                    "-mb0s2:3 ../bcj2.7z a.jpg 写真"},
        {"bsdtar.7z", "bsdtar --format 7zip -cf ../bsdtar.7z a.jpg 写真"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        shell(QStringLiteral("cd in && %1").arg(row.make));
        const std::unique_ptr<PictureArchive> archive = openArchive(path(row.name));
        EXPECT_EQ(archive->count(), 3);
        EXPECT_EQ(archive->read(archive->indexOf("a.jpg"), 1 << 20), "picture");
    }
}

} // namespace
