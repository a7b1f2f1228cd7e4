// RAR 4 and RAR 5, solid or not, list their files and folders (links left out) and read the
// data that 7z reads from them, whatever the file is named; what cannot be read whole is
// refused with its own text.
#include "ArchiveTestSupport.h"
#include "platform/runtime/archive/PictureArchive.h"
#include "platform/runtime/archive/RarVolumes.h"

#include <QHash>
#include <zlib.h>

namespace {

// The CRC-32 that 7z lists for each entry: Debian's 7z lists RAR archives but decodes only
// stored entries.
QHash<QString, QString> crcsListedBy7z(const ArchiveTest &test, const QString &archivePath)
{
    QHash<QString, QString> crcs;
    QString name;
    const QString listing =
        QString::fromUtf8(test.shell(QStringLiteral("7z l -ba -slt '%1'").arg(archivePath)));
    for (const QString &line : listing.split(u'\n')) {
        if (line.startsWith(u"Path = "))
            name = line.sliced(7);
        else if (line.startsWith(u"CRC = "))
            crcs.insert(name, line.sliced(6));
    }
    return crcs;
}

QString crcOf(const QByteArray &data)
{
    const auto crc = crc32_z(0, reinterpret_cast<const Bytef *>(data.constData()),
                             static_cast<std::size_t>(data.size()));
    return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')).toUpper();
}

struct RarListing {
    const char *fixture;
    const char *openedAs;
    QStringList names;
};

class RarArchives : public ArchiveTest, public ::testing::WithParamInterface<RarListing> {};

const RarListing listings[] = {
    {"rar.rar", "rar.rar", {"test.txt", "testdir/test.txt", "testdir/", "testemptydir/"}},
    {"rar5_stored.rar", "rar5_stored.rar", {"helloworld.txt"}},
    {"rar5_compressed.rar", "rar5_compressed.rar", {"test.bin"}},
    {"rar5_solid.rar",
     "book.cbz",
     {"test.bin", "test1.bin", "test2.bin", "test3.bin", "test4.bin", "test5.bin", "test6.bin"}},
    {"rar5_unicode.rar", "rar5_unicode.rar", {"👋🌎.txt"}},
    {"rar5_win32.rar",
     "rar5_win32.cbr",
     {"testdir/", "test.bin", "test1.bin", "test2.bin", "test3.bin", "test4.bin", "test5.bin",
      "test6.bin"}},
};

} // namespace

TEST_P(RarArchives, ListFilesAndFoldersAndReadWhat7zListsThem)
{
    const QString archivePath = rarFixture(GetParam().fixture, GetParam().openedAs);
    const std::unique_ptr<PictureArchive> archive = openArchive(archivePath);
    QStringList names;
    for (int i = 0; i < archive->count(); ++i)
        names << archive->name(i);
    EXPECT_EQ(names, GetParam().names);
    const QHash<QString, QString> crcs = crcsListedBy7z(*this, archivePath);

    // Backwards after forwards goes back over the solid ones.
    for (const bool backwards : {false, true}) {
        for (int n = 0; n < archive->count(); ++n) {
            const int i = backwards ? archive->count() - 1 - n : n;
            const QString name = archive->name(i);
            if (name.endsWith(u'/'))
                continue;
            SCOPED_TRACE(name.toStdString());
            ASSERT_TRUE(crcs.contains(name));
            EXPECT_EQ(crcOf(archive->read(i, 1 << 20)), crcs[name]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RarArchives, ::testing::ValuesIn(listings),
                         [](const auto &info) {
                             return QString(info.param.fixture).section(u'.', 0, 0).toStdString();
                         });

class RarRefusals : public ArchiveTest {};

TEST_F(RarRefusals, EncryptedEntriesFailAndTheOthersRead)
{
    const std::unique_ptr<PictureArchive> rar4 = openArchive(rarFixture("rar4_encrypted.rar"));
    EXPECT_EQ(crcOf(rar4->read(rar4->indexOf("a.txt"), 100)), "EE5A6E55");
    EXPECT_EQ(failureText([&] { rar4->read(rar4->indexOf("b.txt"), 100); }),
              "エントリ \"b.txt\" はパスワードで保護されているため読み取れません");

    // RAR 5 marks encrypted data only in a record libarchive does not report: its failure
    // names both causes.
    const std::unique_ptr<PictureArchive> rar5 = openArchive(rarFixture("rar5_encrypted.rar"));
    EXPECT_EQ(crcOf(rar5->read(rar5->indexOf("c.txt"), 100)), "949A3D35");
    EXPECT_TRUE(failureText([&] { rar5->read(rar5->indexOf("d.txt"), 100); })
                    .startsWith("エントリ \"d.txt\" を読み取れません。アーカイブが壊れているか、"
                                "パスワードで保護されています ("));
}

TEST_F(RarRefusals, ArchivesThatCannotBeListedWholeAreRefusedAtOnce)
{
    const struct {
        const char *fixture;
        const char *text;
    } rows[] = {
        {"rar4_solid_encrypted_filenames.rar",
         "アーカイブ %1 はパスワードで保護されているため開けません"},
        {"rar5_encrypted_filenames.rar",
         "アーカイブ %1 はパスワードで保護されているため開けません"},
        {"rar5_multiarchive_solid.part01.rar",
         "アーカイブ %1 は複数のファイルに分割されたアーカイブの一部です。"
         "すべての部分を同じフォルダーに置いて、最初の部分を開いてください"},
    };
    for (const auto &row : rows) {
        const QString archivePath = rarFixture(row.fixture);
        EXPECT_EQ(failureText([&] { openArchive(archivePath); }),
                  QString(row.text).arg(archivePath));
    }
}

// The first volume opens the whole set beside it, entries that cross volumes included; a later
// volume is refused as the first is when it stands alone.
TEST_F(RarRefusals, TheFirstVolumeOfASetOpensTheWholeSet)
{
    QString first;
    for (int part = 1; part <= 4; ++part) {
        const QString volume =
            rarFixture(QStringLiteral("rar5_multiarchive_solid.part0%1.rar").arg(part),
                       QStringLiteral("book.part%1.rar").arg(part));
        if (part == 1)
            first = volume;
    }
    const std::unique_ptr<PictureArchive> archive = openArchive(first);
    ASSERT_EQ(archive->count(), 9);
    const QHash<QString, QString> crcs = crcsListedBy7z(*this, first);
    for (int i = 0; i < archive->count(); ++i) {
        SCOPED_TRACE(archive->name(i).toStdString());
        EXPECT_EQ(crcOf(archive->read(i, 1 << 20)), crcs.value(archive->name(i)));
    }
    EXPECT_EQ(archive->name(8), "elf-Linux-ARMv7-ls");

    EXPECT_EQ(failureText([&] { openArchive(path("book.part2.rar")); }),
              QStringLiteral("アーカイブ %1 は複数のファイルに分割されたアーカイブの一部です。"
                             "すべての部分を同じフォルダーに置いて、最初の部分を開いてください")
                  .arg(path("book.part2.rar")));
}

TEST_F(RarRefusals, VolumesAreFoundUnderTheNamesRarGivesThem)
{
    for (const char *name : {"old.rar", "old.r00", "old.r01", "OLD.RAR", "OLD.R00", "n.part001.rar",
                             "n.part002.rar", "gap.part1.rar", "gap.part3.rar", "late.part2.rar"})
        writeFile(name, "");
    const struct {
        const char *first;
        QStringList set;
    } rows[] = {
        {"old.rar", {"old.rar", "old.r00", "old.r01"}},
        {"OLD.RAR", {"OLD.RAR", "OLD.R00"}},
        {"n.part001.rar", {"n.part001.rar", "n.part002.rar"}},
        {"gap.part1.rar", {"gap.part1.rar"}},
        {"late.part2.rar", {}},
        {"old.r00", {}},
    };
    for (const auto &row : rows) {
        QStringList expected;
        for (const QString &volume : row.set)
            expected << path(volume);
        EXPECT_EQ(archives::rarVolumeSet(path(row.first)), expected) << row.first;
    }
}
