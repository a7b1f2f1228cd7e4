// Every format lists its entries in the order the archive stores them, with Japanese names and
// folders whole, finds names with letter case ignored and reads each entry's data, whatever
// its name says the format is. The test process runs in the C locale, as a program does
// before it sets its own: names outside ASCII must come through all the same.
#include "ArchiveTestSupport.h"
#include "platform/runtime/Failure.h"
#include "platform/runtime/archive/PictureArchive.h"

#include <QFile>
#include <map>

namespace {

struct Format {
    const char *name;
    const char *archive;
    // Run in the folder of the pictures; writes ../<archive>.
    const char *make;
    // Prints the stored names one a line, as the tool that wrote the archive reads them.
    const char *list;
    // Whether check sums cover the data, so that data overwritten in place is found.
    bool checksData = true;
};

const Format formats[] = {
    {"SevenZipSolid", "book.7z", "7z a -bd -bso0 -t7z -ms=on ../book.7z a.jpg B.PNG 写真 notes.txt",
     "7z l -ba -slt book.7z | sed -n 's/^Path = //p'"},
    {"SevenZipNotSolid", "book.7z",
     "7z a -bd -bso0 -t7z -ms=off ../book.7z a.jpg B.PNG 写真 notes.txt",
     "7z l -ba -slt book.7z | sed -n 's/^Path = //p'"},
    {"Cb7ByBsdtar", "book.cb7", "bsdtar --format 7zip -cf ../book.cb7 a.jpg B.PNG 写真 notes.txt",
     "bsdtar -tf book.cb7"},
    {"CbrThatIsSevenZip", "book.cbr", "7z a -bd -bso0 -t7z ../book.cbr a.jpg B.PNG 写真 notes.txt",
     "7z l -ba -slt book.cbr | sed -n 's/^Path = //p'"},
    {"CbzThatIsSevenZip", "book.cbz", "7z a -bd -bso0 -t7z ../book.cbz a.jpg B.PNG 写真 notes.txt",
     "7z l -ba -slt book.cbz | sed -n 's/^Path = //p'"},
    {"Cbt", "book.cbt", "tar cf ../book.cbt a.jpg B.PNG 写真 notes.txt", "tar tf book.cbt", false},
    {"TarGz", "book.tar.gz", "tar czf ../book.tar.gz a.jpg B.PNG 写真 notes.txt",
     "tar tf book.tar.gz"},
    {"TarBz2", "book.tar.bz2", "tar cjf ../book.tar.bz2 a.jpg B.PNG 写真 notes.txt",
     "tar tf book.tar.bz2"},
    {"TarXz", "book.tar.xz", "tar cJf ../book.tar.xz a.jpg B.PNG 写真 notes.txt",
     "tar tf book.tar.xz"},
    {"TarZst", "book.tar.zst", "tar --zstd -cf ../book.tar.zst a.jpg B.PNG 写真 notes.txt",
     "tar --zstd -tf book.tar.zst"},
    {"PaxTar", "book.tar", "bsdtar --format pax -cf ../book.tar a.jpg B.PNG 写真 notes.txt",
     "bsdtar -tf book.tar", false},
    {"Iso9660", "book.iso",
     "bsdtar --format iso9660 --options '!pad' -cf ../book.iso a.jpg B.PNG 写真 notes.txt",
     "bsdtar -tf book.iso", false},
    {"CbzThatIsZip", "book.cbz", "zip -q -r ../book.cbz a.jpg B.PNG 写真 notes.txt",
     "unzip -Z1 book.cbz"},
};

const std::map<QString, QByteArray> contents = {
    {"a.jpg", "jpeg a"},
    {"B.PNG", "png B"},
    {"写真/夕焼け.JPG", "sunset in a folder"},
    {"notes.txt", QByteArray(100000, 'n')},
};

QString withoutSlash(QString name)
{
    if (name.endsWith(u'/'))
        name.chop(1);
    return name;
}

class ArchiveFormats : public ArchiveTest, public ::testing::WithParamInterface<Format> {
protected:
    void SetUp() override
    {
        for (const auto &[name, data] : contents)
            writeFile("in/" + name, data);
        shell(QStringLiteral("cd in && %1").arg(GetParam().make));
        archive_ = path(GetParam().archive);
    }

    // The names the writing tool lists, without the archive's root folder and with folders
    // written without their final "/" as some tools write them.
    QStringList storedNames() const
    {
        QStringList names;
        for (const QString &line : QString::fromUtf8(shell(GetParam().list)).split(u'\n')) {
            if (!line.isEmpty() && line != u".")
                names << withoutSlash(line);
        }
        return names;
    }

    QString archive_;
};

} // namespace

TEST_P(ArchiveFormats, ListsInStoredOrderAndReadsEveryEntry)
{
    const std::unique_ptr<PictureArchive> archive = openArchive(archive_);
    QStringList names;
    for (int i = 0; i < archive->count(); ++i) {
        names << withoutSlash(archive->name(i));
        EXPECT_TRUE(archive->isSafeName(i));
    }
    EXPECT_EQ(names, storedNames());
    EXPECT_TRUE(names.contains("写真"));
    EXPECT_EQ(archive->name(archive->indexOf("写真/")), "写真/");

    // Forwards, then backwards: the second pass goes back over a solid archive.
    for (const bool backwards : {false, true}) {
        for (int n = 0; n < archive->count(); ++n) {
            const int i = backwards ? archive->count() - 1 - n : n;
            const QString name = archive->name(i);
            SCOPED_TRACE(name.toStdString());
            const auto expected = contents.find(name);
            if (expected == contents.end())
                EXPECT_EQ(archive->read(i, 1 << 20), QByteArray());
            else
                EXPECT_EQ(archive->read(i, 1 << 20), expected->second);
        }
    }
}

TEST_P(ArchiveFormats, FindsNamesWithLetterCaseIgnored)
{
    const std::unique_ptr<PictureArchive> archive = openArchive(archive_);
    for (const char *asked : {"A.JPG", "b.png", "写真/夕焼け.jpg"}) {
        const int index = archive->indexOf(asked);
        ASSERT_GE(index, 0) << asked;
        EXPECT_EQ(archive->name(index).toLower(), QString(asked).toLower());
    }
    EXPECT_EQ(archive->indexOf("夕焼け.jpg"), -1);
}

TEST_P(ArchiveFormats, ADamagedArchiveFailsAndNeverGivesWrongData)
{
    // Cut short (an end header gone, a stream or an entry that ends early), and where check
    // sums cover the data, with its middle overwritten.
    const QByteArray whole = [&] {
        QFile file(archive_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    for (const bool cut : {true, false}) {
        if (!cut && !GetParam().checksData)
            continue;
        SCOPED_TRACE(cut ? "cut short" : "overwritten");
        QByteArray damaged = whole;
        if (cut)
            damaged.truncate(whole.size() * 3 / 5);
        else
            damaged.replace(whole.size() / 2 - 8, 16, QByteArray(16, '\x5a'));
        writeFile(GetParam().archive, damaged);
        const QString text = failureText([&] {
            const std::unique_ptr<PictureArchive> archive = openArchive(archive_);
            for (int i = 0; i < archive->count(); ++i) {
                const QByteArray data = archive->read(i, 1 << 20);
                const auto expected = contents.find(archive->name(i));
                if (expected != contents.end() && data != expected->second)
                    ADD_FAILURE() << "wrong data for " << archive->name(i).toStdString();
            }
        });
        EXPECT_NE(text, "(no failure)");
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ArchiveFormats, ::testing::ValuesIn(formats),
                         [](const auto &info) { return std::string(info.param.name); });
