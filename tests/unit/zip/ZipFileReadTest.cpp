// Opening archives: the central directory in order, names, ZIP64 and the
// failures of opening.
#include "ZipTestSupport.h"
#include "platform/runtime/zip/ZipFile.h"

#include <QFile>
#include <QJsonArray>
#include <cerrno>
#include <gtest/gtest.h>
#include <optional>

namespace {

QStringList names(const ZipFile &zip)
{
    QStringList result;
    for (int i = 0; i < zip.count(); ++i)
        result << zip.name(i);
    return result;
}

QJsonObject entry(const QString &name, const QString &data)
{
    return {{"name", name}, {"data", data}};
}

} // namespace

class ZipFileRead : public ZipTest {};

TEST_F(ZipFileRead, ListsEntriesInCentralDirectoryOrderFoldersIncluded)
{
    writeFile("in/a.jpg", "a");
    writeFile("in/b.JPG", "b");
    writeFile("in/notes.txt", "n");
    writeFile("in/pics/c.png", "c");
    shell("cd in && zip -q ../a.zip notes.txt b.JPG pics/ pics/c.png a.jpg");

    const ZipFile zip(path("a.zip"));
    EXPECT_EQ(names(zip), QStringList({"notes.txt", "b.JPG", "pics/", "pics/c.png", "a.jpg"}));
}

TEST_F(ZipFileRead, FindsTheEndRecordBehindAnArchiveComment)
{
    const std::vector<std::pair<const char *, QString>> comments = {
        {"plain", "made for a test"},
        {"holding a false end record", QString::fromLatin1("PK\x05\x06 and more")},
        {"longest possible", QString(65535, 'c')},
    };
    for (const auto &[label, comment] : comments) {
        SCOPED_TRACE(label);
        pythonArchive("c.zip",
                      {{"comment", comment},
                       {"entries", QJsonArray{entry("one.txt", "1"), entry("two.txt", "2")}}});
        const ZipFile zip(path("c.zip"));
        EXPECT_EQ(names(zip), QStringList({"one.txt", "two.txt"}));
    }
}

TEST_F(ZipFileRead, ReadsZip64RecordsAndExtraFields)
{
    pythonArchive("z.zip", {{"zip64", true},
                            {"entries", QJsonArray{entry("first.txt", "one"),
                                                   QJsonObject{{"name", "sub/second.jpg"},
                                                               {"data", "two"},
                                                               {"repeat", 500},
                                                               {"method", "deflated"}}}}});
    // Leave the 16- and 32-bit fields of the end record escaped, so only the
    // ZIP64 end record can tell where the directory is.
    patchFile("z.zip", [](QByteArray &bytes) {
        const qsizetype end = endRecord(bytes);
        putLe16(bytes, end + 8, 0xffff);
        putLe16(bytes, end + 10, 0xffff);
        putLe32(bytes, end + 12, 0xffffffff);
        putLe32(bytes, end + 16, 0xffffffff);
    });

    ZipFile zip(path("z.zip"));
    ASSERT_EQ(names(zip), QStringList({"first.txt", "sub/second.jpg"}));
    EXPECT_EQ(zip.read("sub/second.jpg"), QByteArray("two").repeated(500));
}

// In this order: the UTF-8 flag, a Unicode Path field made for these very bytes, bytes that
// are valid UTF-8 and not ASCII, code page 932, code page 437.
TEST_F(ZipFileRead, DecodesNamesInTheOrderFlagUnicodePathUtf8Cp932Cp437)
{
    const QString cp932 = "93fa967b2f8eca905e2e6a7067"; // 日本/写真.jpg
    pythonArchive(
        "n.zip",
        {{"entries",
          QJsonArray{
              entry("日本/写真.jpg", "utf-8 with the flag"),
              QJsonObject{{"raw_name", cp932}, {"data", "932"}},
              QJsonObject{{"raw_name", "636166822e747874"}, {"data", "437"}},
              QJsonObject{{"raw_name", "e697a5e69cac2e6a7067"}, {"data", "utf-8, no flag"}},
              QJsonObject{{"raw_name", cp932}, {"unicode_path", "ユニコード.jpg"}},
              QJsonObject{{"raw_name", "3f2e6a7067"}, {"unicode_path", "ascii placeholder.jpg"}},
              QJsonObject{
                  {"raw_name", cp932}, {"unicode_path", "stale.jpg"}, {"unicode_path_for", "78"}},
          }}});
    const ZipFile zip(path("n.zip"));
    EXPECT_EQ(names(zip),
              QStringList({"日本/写真.jpg", "日本/写真.jpg", "café.txt", "日本.jpg",
                           "ユニコード.jpg", "ascii placeholder.jpg", "日本/写真.jpg"}));
}

// Archives made on Linux store UTF-8 names mostly without the flag, whatever the locale they
// were made in; 7z sets it; Japanese Windows stores code page 932.
TEST_F(ZipFileRead, DecodesNamesOfArchivesMadeByRealTools)
{
    writeFile("in/写真/夕焼け.jpg", "jpg");
    shell(R"sh(mkdir in932 && cd in932 && python3 -c "
import os
os.makedirs('写真'.encode('cp932'))
open('写真/夕焼け.jpg'.encode('cp932'), 'wb').write(b'jpg')")sh");
    const QString python = R"sh(python3 -c "
import zipfile
with zipfile.ZipFile('../a.zip', 'w') as z:
    z.write('写真')
    z.write('写真/夕焼け.jpg')")sh";
    struct Row {
        const char *label;
        QString command;
    };
    const std::vector<Row> rows = {
        {"Info-ZIP zip, C locale", "cd in && LC_ALL=C zip -q -r ../a.zip 写真"},
        {"Info-ZIP zip, UTF-8 locale", "cd in && LC_ALL=C.UTF-8 zip -q -r ../a.zip 写真"},
        {"Python zipfile", "cd in && " + python},
        {"7z", "cd in && LC_ALL=C.UTF-8 7z a -bd -bso0 -tzip ../a.zip 写真"},
        {"7z -mcu", "cd in && LC_ALL=C.UTF-8 7z a -bd -bso0 -tzip -mcu=on ../a.zip 写真"},
        {"code page 932 names", "cd in932 && LC_ALL=C zip -q -r ../a.zip *"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.label);
        QFile::remove(path("a.zip"));
        shell(row.command);
        QStringList found = names(ZipFile(path("a.zip")));
        found.sort();
        EXPECT_EQ(found, QStringList({"写真/", "写真/夕焼け.jpg"}));
    }
    shell("rm -r in932"); // names that are not UTF-8, which the temporary folder cannot remove
}

// The directory read once is used again only while the file on disk is the same, byte for byte
// where the directory came from; an archive already open keeps reading the file it opened.
TEST_F(ZipFileRead, OpeningAgainSeesTheArchiveAsItIsNowOnDisk)
{
    pythonArchive("a.zip", {{"entries", QJsonArray{entry("a.txt", "first")}}});
    pythonArchive("other.zip", {{"entries", QJsonArray{entry("c.txt", "other")}}});
    const ZipFile first(path("a.zip"));
    EXPECT_EQ(names(ZipFile(path("a.zip"))), QStringList({"a.txt"}));

    patchFile("a.zip", [](QByteArray &bytes) { bytes.replace("a.txt", "b.txt"); });
    EXPECT_EQ(names(ZipFile(path("a.zip"))), QStringList({"b.txt"}));

    shell("mv other.zip a.zip");
    EXPECT_EQ(names(ZipFile(path("a.zip"))), QStringList({"c.txt"}));
    EXPECT_EQ(first.read("a.txt"), "first"); // the file it opened, replaced by rename since

    ASSERT_TRUE(QFile::remove(path("a.zip")));
    EXPECT_TRUE(failureText([&] { ZipFile(path("a.zip")); }).startsWith("ファイル "));
}

TEST_F(ZipFileRead, OpensAnArchiveWithoutEntries)
{
    pythonArchive("empty.zip", {{"entries", QJsonArray{}}});
    const ZipFile zip(path("empty.zip"));
    EXPECT_EQ(zip.count(), 0);
}

TEST_F(ZipFileRead, CloseReleasesTheArchive)
{
    pythonArchive("a.zip", {{"entries", QJsonArray{entry("a.txt", "a")}}});
    ZipFile zip(path("a.zip"));
    zip.close();
    EXPECT_FALSE(zip.isOpen());
    EXPECT_EQ(zip.count(), 0);
}

TEST_F(ZipFileRead, FailuresOfOpening)
{
    const QString zipReadError = "zip ファイルを読み取る際にエラーが発生しました";
    pythonArchive("good.zip",
                  {{"entries", QJsonArray{entry("a.txt", "aaaa"), entry("b.txt", "b")}}});
    const QByteArray good = readFile("good.zip");
    pythonArchive("good64.zip", {{"zip64", true}, {"entries", QJsonArray{entry("a.txt", "a")}}});
    const QByteArray good64 = readFile("good64.zip");
    writeFile("folder/x", "");

    struct Row {
        const char *label;
        QString file;
        std::optional<QByteArray> bytes; // what to write to `file` first
        QString text;
    };
    QByteArray badCentral = good;
    badCentral[centralHeader(good, 1) + 3] = 9;
    QByteArray badZip64 = good64;
    badZip64[badZip64.indexOf(QByteArray("PK\6\6", 4)) + 2] = 0;
    const std::vector<Row> rows = {
        {"missing file",
         "missing.zip",
         {},
         QStringLiteral("ファイル %1 は開けません。 %2 ")
             .arg(path("missing.zip"), qt_error_string(ENOENT))},
        {"a folder",
         "folder",
         {},
         QStringLiteral("ファイル %1 は開けません。 %2 ")
             .arg(path("folder"), qt_error_string(EISDIR))},
        {"empty file", "empty.zip", "", "ストリームからの読み取りエラー"},
        {"shorter than an end record", "short.zip", "PK\5\6", zipReadError},
        {"not a ZIP", "text.zip", QByteArray("just some text\n").repeated(100), zipReadError},
        {"cut short", "cut.zip", good.left(good.size() - 5), zipReadError},
        {"damaged ZIP64 end record", "bad64.zip", badZip64, zipReadError},
        {"wrong central header signature", "central.zip", badCentral,
         "Zip セントラル ヘッダーのシグネチャが無効です"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.label);
        if (row.bytes)
            writeFile(row.file, *row.bytes);
        ZipFile zip;
        EXPECT_EQ(failureText([&] { zip.open(path(row.file)); }), row.text);
        EXPECT_FALSE(zip.isOpen());
    }
}
