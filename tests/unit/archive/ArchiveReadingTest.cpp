// How entries are read: a solid archive is read on from where the last read stopped and opened
// again only to go back past what the cache keeps; every entry is bounded by the caller's limit;
// what cannot be read gets its own text; names are decoded without loss.
#include "ArchiveTestSupport.h"
#include "platform/runtime/Failure.h"
#include "platform/runtime/archive/LibArchiveFile.h"
#include "platform/runtime/archive/PictureArchive.h"
#include "platform/runtime/files/FileNames.h"

#include <QFile>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr int Pages = 6;

QByteArray page(int n)
{
    return QByteArray(1000 + n, char('a' + n));
}

class ArchiveReading : public ArchiveTest {
protected:
    // A solid 7z of Pages entries, p0.jpg to p5.jpg, stored in that order.
    QString solidBook()
    {
        QString names;
        for (int n = 0; n < Pages; ++n) {
            writeFile(QStringLiteral("in/p%1.jpg").arg(n), page(n));
            names += QStringLiteral(" p%1.jpg").arg(n);
        }
        shell("cd in && 7z a -bd -bso0 -t7z -ms=on ../book.7z" + names);
        return path("book.7z");
    }
};

} // namespace

// The archive is read on through the file handle kept open: with the file gone, later entries
// still read, and only going back needs the file again.
TEST_F(ArchiveReading, ReadingOnKeepsTheArchiveOpenAndGoingBackOpensItAgain)
{
    const QString book = solidBook();
    LibArchiveFile archive(book, 0);
    ASSERT_EQ(archive.count(), Pages);
    EXPECT_EQ(archive.read(0, 1 << 20), page(0));
    ASSERT_TRUE(QFile::remove(book));
    for (int n = 2; n < Pages; n += 2)
        EXPECT_EQ(archive.read(n, 1 << 20), page(n));
    EXPECT_TRUE(failureText([&] {
                    archive.read(1, 1 << 20);
                }).startsWith(QStringLiteral("ファイル %1 は開けません。").arg(book)));
}

TEST_F(ArchiveReading, EntriesReadBeforeAreKeptWithinTheCacheBudget)
{
    const QString book = solidBook();
    // Room for the two entries read last; an entry above a quarter of it is never kept.
    LibArchiveFile archive(book, 4 * page(Pages - 1).size());
    for (int n = 0; n < Pages; ++n)
        EXPECT_EQ(archive.read(n, 1 << 20), page(n));
    ASSERT_TRUE(QFile::remove(book));
    EXPECT_EQ(archive.read(Pages - 2, 1 << 20), page(Pages - 2));
    EXPECT_EQ(archive.read(Pages - 1, 1 << 20), page(Pages - 1));
    EXPECT_NE(failureText([&] { archive.read(0, 1 << 20); }), "(no failure)");
}

TEST_F(ArchiveReading, ThreadsReadingAtOnceEachGetTheirEntries)
{
    const QString book = solidBook();
    LibArchiveFile archive(book, 0);
    std::vector<QByteArray> got(2 * Pages);
    std::vector<std::thread> readers;
    for (int t = 0; t < 2; ++t) {
        readers.emplace_back([&, t] {
            for (int n = 0; n < Pages; ++n) {
                const int entry = t == 0 ? n : Pages - 1 - n;
                got[t * Pages + entry] = archive.read(entry, 1 << 20);
            }
        });
    }
    for (std::thread &reader : readers)
        reader.join();
    for (int n = 0; n < 2 * Pages; ++n)
        EXPECT_EQ(got[n], page(n % Pages)) << n;
}

TEST_F(ArchiveReading, AnEntryLargerThanTheLimitIsRefused)
{
    writeFile("in/big.jpg", QByteArray(5000, 'b'));
    const struct {
        const char *name;
        const char *make;
    } rows[] = {{"book.7z", "7z a -bd -bso0 ../book.7z big.jpg"},
                {"book.zip", "zip -q ../book.zip big.jpg"},
                {"book.tar.gz", "tar czf ../book.tar.gz big.jpg"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        shell(QStringLiteral("cd in && %1").arg(row.make));
        const std::unique_ptr<PictureArchive> archive = openArchive(path(row.name));
        EXPECT_EQ(failureText([&] { archive->read(0, 4999); }),
                  "エントリ \"big.jpg\" は大きすぎるため読み取れません (上限 4999 バイト)");
        EXPECT_EQ(archive->read(0, 5000).size(), 5000);
    }
}

TEST_F(ArchiveReading, EncryptedSevenZipIsRefusedWithItsText)
{
    writeFile("in/a.jpg", "secret picture");
    shell("cd in && 7z a -bd -bso0 -psecret ../data.7z a.jpg && "
          "7z a -bd -bso0 -psecret -mhe=on ../names.7z a.jpg");
    const std::unique_ptr<PictureArchive> data = openArchive(path("data.7z"));
    ASSERT_EQ(data->count(), 1);
    EXPECT_EQ(failureText([&] { data->read(0, 1 << 20); }),
              "エントリ \"a.jpg\" はパスワードで保護されているため読み取れません");
    EXPECT_EQ(failureText([&] { openArchive(path("names.7z")); }),
              QStringLiteral("アーカイブ %1 はパスワードで保護されているため開けません")
                  .arg(path("names.7z")));
}

TEST_F(ArchiveReading, FilesThatAreNoArchiveFailWithTheirText)
{
    writeFile("picture.jpg", "\xff\xd8\xff\xe0 not really");
    shell("gzip -k picture.jpg && mv picture.jpg.gz picture.tar.gz");
    EXPECT_EQ(failureText([&] { openArchive(path("picture.tar.gz")); }),
              QStringLiteral("ファイル %1 は対応している形式のアーカイブではありません")
                  .arg(path("picture.tar.gz")));
    EXPECT_TRUE(
        failureText([&] {
            LibArchiveFile(path("missing.7z"));
        }).startsWith(QStringLiteral("ファイル %1 は開けません。").arg(path("missing.7z"))));
}

// Tar stores names as bytes: code page 932 names come out as text, and bytes that are neither
// UTF-8 nor 932 survive the way back to bytes. Names that would leave a folder are told apart.
TEST_F(ArchiveReading, TarNamesAreDecodedWithoutLossAndUnsafeOnesToldApart)
{
    shell(R"(python3 - <<'PY'
import io, tarfile
names = [b"\x8e\xca\x90\x5e/\x97\x5b\x8f\xc4\x82\xaf.jpg", b"bad\xff.jpg", b"../evil.jpg",
         b"/absolute.jpg", b"a/../../evil.jpg", b"..a/b..jpg"]
with tarfile.open("names.tar", "w", format=tarfile.GNU_FORMAT, encoding="latin-1") as tar:
    for raw in names:
        info = tarfile.TarInfo(raw.decode("latin-1"))
        info.size = 1
        tar.addfile(info, io.BytesIO(b"x"))
PY)");
    const std::unique_ptr<PictureArchive> archive = openArchive(path("names.tar"));
    ASSERT_EQ(archive->count(), 6);
    EXPECT_EQ(archive->name(0), "写真/夕焼け.jpg");
    EXPECT_EQ(FileNames::toBytes(archive->name(1)), "bad\xff.jpg");
    const bool safe[] = {true, true, false, false, false, true};
    for (int i = 0; i < archive->count(); ++i)
        EXPECT_EQ(archive->isSafeName(i), safe[i]) << archive->name(i).toStdString();
}

// Entries are read by their place, so two names that differ only in letter case each give
// their own data, though indexOf() finds only the first.
TEST_F(ArchiveReading, NamesDifferingOnlyInLetterCaseReadTheirOwnData)
{
    writeFile("in/a.jpg", "lower");
    writeFile("in/A.jpg", "upper");
    for (const char *name : {"book.zip", "book.7z", "book.tar"}) {
        SCOPED_TRACE(name);
        shell(QStringLiteral("cd in && bsdtar -a -cf ../%1 a.jpg A.jpg").arg(name));
        const std::unique_ptr<PictureArchive> archive = openArchive(path(name));
        ASSERT_EQ(archive->count(), 2);
        EXPECT_EQ(archive->indexOf("A.JPG"), 0);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(archive->read(i, 100), archive->name(i) == "a.jpg" ? "lower" : "upper");
    }
}

TEST_F(ArchiveReading, AnArchiveReplacedSinceItsListingIsNotReadAsTheListingSays)
{
    const QString book = solidBook();
    LibArchiveFile archive(book, 0);
    writeFile("other/q.jpg", "another book");
    ASSERT_TRUE(QFile::remove(book));
    shell("cd other && 7z a -bd -bso0 -t7z ../book.7z q.jpg");
    EXPECT_EQ(failureText([&] { archive.read(0, 1 << 20); }),
              QStringLiteral("アーカイブ %1 は開いた後に変更されました。もう一度開いてください")
                  .arg(book));
}

// Reading ahead changes nothing that the caller sees: in order, skipping, going back or asking
// twice, with room ahead for every entry, for one or for none, each entry reads as stored.
// Each archive goes while its thread may still be reading.
TEST_F(ArchiveReading, EveryOrderOfReadingGivesEachEntryItsOwnData)
{
    const QString book = solidBook();
    const std::vector<int> orders[] = {
        {0, 1, 2, 3, 4, 5}, {0, 2, 5}, {4, 1, 3, 0}, {3, 3, 4, 2, 5, 5}};
    for (const qint64 budget :
         {LibArchiveFile::DefaultReadAheadBudget, qint64(page(Pages - 1).size()), qint64(0)}) {
        for (const std::vector<int> &order : orders) {
            SCOPED_TRACE(testing::Message() << "budget " << budget << ", from " << order.front());
            LibArchiveFile archive(book, 0, budget);
            for (int n : order)
                EXPECT_EQ(archive.read(n, 1 << 20), page(n)) << n;
        }
    }
}

// A damaged archive gives, entry by entry, the same data and the same failures whether its
// entries are read ahead or not. Its entries do not compress, so the damage, near the end of
// the data, leaves the first entries whole and is met while reading ahead.
TEST_F(ArchiveReading, ADamagedArchiveFailsAtTheSameEntriesWithOrWithoutReadingAhead)
{
    constexpr int Size = 20000;
    const auto noise = [](int n) {
        std::minstd_rand random(n + 1);
        QByteArray bytes(Size, Qt::Uninitialized);
        for (char &byte : bytes)
            byte = char(random());
        return bytes;
    };
    for (int n = 0; n < Pages; ++n)
        writeFile(QStringLiteral("in/n%1.jpg").arg(n), noise(n));
    shell("cd in && 7z a -bd -bso0 -t7z -ms=on ../book.7z n0.jpg n1.jpg n2.jpg n3.jpg n4.jpg "
          "n5.jpg");
    QByteArray bytes = readFile("book.7z");
    for (qsizetype at = (Pages - 1) * Size; at < (Pages - 1) * Size + 64; ++at)
        bytes[at] = char(~bytes[at]);
    writeFile("book.7z", bytes);
    const auto outcomes = [&](qint64 budget) {
        LibArchiveFile archive(path("book.7z"), 0, budget);
        QStringList seen;
        for (int n = 0; n < Pages; ++n)
            seen << failureText([&] {
                if (archive.read(n, 1 << 20) != noise(n))
                    throw Failure("wrong data");
            });
        return seen;
    };
    const QStringList direct = outcomes(0);
    EXPECT_EQ(direct.front(), "(no failure)");
    EXPECT_NE(direct.back(), "(no failure)");
    EXPECT_EQ(outcomes(LibArchiveFile::DefaultReadAheadBudget), direct);
}
