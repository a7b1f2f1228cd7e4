// Which reader opens a file is decided by its first bytes; the names only decide what is
// offered as an archive.
#include "platform/runtime/archive/ArchiveSignature.h"

#include "platform/runtime/archive/ArchiveNames.h"

#include <gtest/gtest.h>

namespace {

QByteArray at(qsizetype offset, QByteArrayView magic)
{
    return QByteArray(offset, '\0') + magic.toByteArray() + QByteArray(16, 'x');
}

} // namespace

TEST(ArchiveSignature, TellsFormatsByTheirFirstBytes)
{
    const struct {
        QByteArray head;
        ArchiveSignature expected;
    } rows[] = {
        {at(0, "PK\x03\x04"), ArchiveSignature::Zip},
        {at(0, "PK\x05\x06"), ArchiveSignature::Zip}, // an empty ZIP
        {at(0, "PK\x01\x02"), ArchiveSignature::Unknown},
        {at(0, QByteArrayView("Rar!\x1a\x07\x00", 7)), ArchiveSignature::Rar},
        {at(0, QByteArrayView("Rar!\x1a\x07\x01\x00", 8)), ArchiveSignature::Rar},
        {at(0, "7z\xbc\xaf\x27\x1c"), ArchiveSignature::SevenZip},
        {at(257, "ustar"), ArchiveSignature::Tar},
        {at(256, "ustar"), ArchiveSignature::Unknown},
        {at(0, "\x1f\x8b"), ArchiveSignature::Gzip},
        {at(0, "BZh9"), ArchiveSignature::Bzip2},
        {at(0, QByteArrayView("\xfd"
                              "7zXZ\x00",
                              6)),
         ArchiveSignature::Xz},
        {at(0, "\x28\xb5\x2f\xfd"), ArchiveSignature::Zstd},
        {at(0x8001, "CD001"), ArchiveSignature::Iso9660},
        {at(0, "\xff\xd8\xff\xe0"), ArchiveSignature::Unknown}, // a JPEG named .cbz
        {QByteArray("PK"), ArchiveSignature::Unknown},
        {QByteArray(), ArchiveSignature::Unknown},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.head.left(8).toHex().toStdString());
        EXPECT_EQ(archiveSignature(row.head), row.expected);
    }
}

TEST(ArchiveNames, RecognisesEveryArchiveEndingInAnyLetterCase)
{
    for (const char *name :
         {"a.zip", "a.CBZ", "a.rar", "a.cbr", "a.7z", "a.Cb7", "a.tar", "a.cbt", "a.tar.gz",
          "a.TGZ", "a.tar.xz", "a.tar.zst", "a.tar.bz2", "写真/本.cbr"}) {
        EXPECT_TRUE(ArchiveNames::isArchiveName(name)) << name;
    }
    for (const char *name : {"a.jpg", "a.gz", "a.zip.jpg", "a.cbzz", "a.xz", "zip"})
        EXPECT_FALSE(ArchiveNames::isArchiveName(name)) << name;
}
