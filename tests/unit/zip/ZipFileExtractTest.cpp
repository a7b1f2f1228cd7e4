// Extracting entries: the three methods, folders, replacement, lookup by
// name, and every failure of extraction leaving no file behind.
#include "ZipTestSupport.h"
#include "platform/runtime/zip/ZipFile.h"

#include <QDir>
#include <QJsonArray>
#include <cerrno>
#include <gtest/gtest.h>

class ZipFileExtract : public ZipTest {};

TEST_F(ZipFileExtract, DecodesStoredDeflateAndDeflate64)
{
    struct Row {
        const char *command;
        quint16 method;
    };
    writeFile("in/data.bin", farRepeatingData());
    for (const Row row :
         {Row{"zip -q -0 ../m.zip data.bin", 0}, Row{"zip -q -9 ../m.zip data.bin", 8},
          Row{"7z a -bd -bso0 -tzip -mm=Deflate64 -mx=9 ../m.zip data.bin", 9}}) {
        SCOPED_TRACE(row.command);
        QFile::remove(path("m.zip"));
        shell(QStringLiteral("cd in && ") + row.command);
        const QByteArray archive = readFile("m.zip");
        ASSERT_EQ(le16At(archive, centralHeader(archive) + 10), row.method);
        if (row.method == 9) { // the fixture must use matches more than 32 KiB back
            ASSERT_LT(archive.size(), farRepeatingData().size() / 2);
        }

        ZipFile zip(path("m.zip"));
        const ExtractedFile file = zip.extract(0, path("out"));
        EXPECT_EQ(file.path(), path("out/data.bin"));
        EXPECT_EQ(readFile("out/data.bin"), farRepeatingData());
    }
}

// The decoders hand out 64 KiB at a time; zeros shrink so far that all input is taken in while
// output is still pending, random bytes hardly shrink at all.
TEST_F(ZipFileExtract, DecodesEverySizeAroundTheOutputBufferForDeflateAndDeflate64)
{
    shell(R"(mkdir in && cd in && python3 - <<'PY'
import random
random.seed(7)
for size in (1, 65535, 65536, 65537, 131072, 196609, 262144, 262304, 262145):
    open("zeros-%d.bmp" % size, "wb").write(bytes(size))
    open("random-%d.bin" % size, "wb").write(random.randbytes(size))
    open("text-%d.txt" % size, "wb").write((b"abcdefgh" * (size // 8 + 1))[:size])
PY)");
    shell(R"(cd in && python3 - <<'PY'
import os, zipfile
with zipfile.ZipFile("../deflate.zip", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for name in sorted(os.listdir(".")):
        z.write(name)
PY)");
    shell("cd in && 7z a -bd -bso0 -tzip -mm=Deflate64 -mx=9 ../deflate64.zip .");
    const QStringList files = QDir(path("in")).entryList(QDir::Files, QDir::Name);
    for (const char *archive : {"deflate.zip", "deflate64.zip"}) {
        SCOPED_TRACE(archive);
        ZipFile zip(path(archive));
        ASSERT_EQ(zip.count(), files.size());
        for (const QString &file : files) {
            SCOPED_TRACE(file.toStdString());
            EXPECT_EQ(zip.read(file), readFile("in/" + file));
        }
    }
}

TEST_F(ZipFileExtract, UsesSizesAndCrcFromTheDirectoryWithDataDescriptors)
{
    writeFile("in/a.txt", QByteArray("streamed ").repeated(1000));
    shell(
        "cd in && zip -q - a.txt | cat > ../streamed.zip"); // a pipe, which zip cannot seek back in
    pythonArchive("py.zip", {{"descriptors", true},
                             {"entries", QJsonArray{QJsonObject{{"name", "a.txt"},
                                                                {"data", "streamed "},
                                                                {"repeat", 1000},
                                                                {"method", "deflated"}}}}});
    for (const char *archive : {"streamed.zip", "py.zip"}) {
        SCOPED_TRACE(archive);
        ASSERT_TRUE(le16At(readFile(archive), 6) & 0x0008) << "fixture without data descriptor";
        ZipFile zip(path(archive));
        EXPECT_EQ(zip.read("a.txt"), readFile("in/a.txt"));
    }
}

// As the listing does it: every entry extracted and deleted again when its object goes.
TEST_F(ZipFileExtract, FolderEntriesCreateFoldersAndFilesGoWithTheirObject)
{
    writeFile("in/a.jpg", "a");
    writeFile("in/notes.txt", "n");
    writeFile("in/pics/c.png", "c");
    shell("cd in && zip -q ../a.zip a.jpg notes.txt pics/ pics/c.png");

    ZipFile zip(path("a.zip"));
    const QString destination = path("missing/temp");
    EXPECT_TRUE(zip.extract(2, destination).isEmpty());
    EXPECT_EQ(tree("missing"), QStringList({"temp/", "temp/pics/"}));
    for (int i = 0; i < zip.count(); ++i) {
        const ExtractedFile written = zip.extract(i, destination);
        EXPECT_EQ(written.isEmpty(), zip.name(i).endsWith('/'));
        if (!written.isEmpty()) {
            EXPECT_EQ(readFile("missing/temp/" + zip.name(i)), zip.read(zip.name(i)));
        }
    }
    EXPECT_EQ(tree("missing"), QStringList({"temp/", "temp/pics/"}));
}

// Deletion goes through the folder held open since the file was written, so a path longer
// than the system takes is no obstacle.
TEST_F(ZipFileExtract, DeepEntriesAreDeletedToo)
{
    const QString deep = QString("level/").repeated(2100) + "x.jpg";
    pythonArchive("deep.zip",
                  {{"entries", QJsonArray{QJsonObject{{"name", deep}, {"data", "x"}}}}});
    {
        const ExtractedFile written = ZipFile(path("deep.zip")).extract(deep, path("out"));
        ASSERT_GT(written.path().size(), 4096);
        shell("test -n \"$(find out -type f)\"");
    }
    shell("test -z \"$(find out -type f)\"");
    shell("rm -r out"); // deeper than the temporary folder's own clean-up reaches
}

TEST_F(ZipFileExtract, ReplacesAnExistingFile)
{
    writeFile("in/a.txt", "new");
    shell("cd in && zip -q ../a.zip a.txt");
    writeFile("out/a.txt", "an older and longer content");
    const ExtractedFile written = ZipFile(path("a.zip")).extract(0, path("out"));
    EXPECT_EQ(readFile("out/a.txt"), "new");
}

TEST_F(ZipFileExtract, ExtractByNameTakesTheFirstMatchIgnoringAsciiCaseOnly)
{
    pythonArchive("a.zip",
                  {{"entries", QJsonArray{QJsonObject{{"name", "Pics/A.jpg"}, {"data", "first"}},
                                          QJsonObject{{"name", "pics/a.JPG"}, {"data", "second"}},
                                          QJsonObject{{"name", "ａ.jpg"}, {"data", "wide"}}}}});
    ZipFile zip(path("a.zip"));
    const ExtractedFile written = zip.extract("PICS/a.jpg", path("out"));
    EXPECT_EQ(written.path(), path("out/Pics/A.jpg"));
    EXPECT_EQ(readFile("out/Pics/A.jpg"), "first");
    EXPECT_EQ(zip.read("pics/A.JPG"), "first");
    EXPECT_EQ(zip.indexOf("Ａ.jpg"), -1);
    EXPECT_EQ(failureText([&] { (void)zip.extract("Ａ.jpg", path("out")); }),
              "アーカイブにエントリ \"Ａ.jpg\" がありません");
}

TEST_F(ZipFileExtract, FailuresOfExtractionLeaveNoFile)
{
    const QString zipReadError = "zip ファイルを読み取る際にエラーが発生しました";
    writeFile("in/a.txt", QByteArray("some text to compress ").repeated(200));
    writeFile("blocker", "a file where the destination folder should be");

    struct Row {
        const char *label;
        QString command;
        std::function<void(QByteArray &)> patch;
        QString destination;
        QString text;
    };
    const auto none = [](QByteArray &) {};
    const std::vector<Row> rows = {
        {"wrong local header signature", "zip -q ../x.zip a.txt",
         [](QByteArray &b) { b[localHeader(b) + 2] = 9; }, "out",
         "Zip ローカル ヘッダーのシグネチャが無効です"},
        {"BZIP2", "zip -q -Z bzip2 ../x.zip a.txt", none, "out",
         "解凍メソッドに対するサポートが登録されていません: BZIP2"},
        {"LZMA", "7z a -bd -bso0 -tzip -mm=LZMA ../x.zip a.txt", none, "out",
         "解凍メソッドに対するサポートが登録されていません: LZMA"},
        {"an unassigned method", "zip -q -0 ../x.zip a.txt",
         [](QByteArray &b) {
             putLe16(b, localHeader(b) + 8, 77);
             putLe16(b, centralHeader(b) + 10, 77);
         },
         "out", "解凍メソッドに対するサポートが登録されていません: Unknown"},
        {"damaged deflate data", "zip -q -9 ../x.zip a.txt",
         [](QByteArray &b) { b[entryData(b)] = char(0xff); }, "out", "data error"},
        {"CRC mismatch", "zip -q -9 ../x.zip a.txt",
         [](QByteArray &b) { b[centralHeader(b) + 16] ^= 1; }, "out", zipReadError},
        {"stored data shorter than declared", "zip -q -0 ../x.zip a.txt",
         [](QByteArray &b) { putLe32(b, centralHeader(b) + 24, 5000); }, "out", zipReadError},
        {"data longer than declared", "zip -q -9 ../x.zip a.txt",
         [](QByteArray &b) { putLe32(b, centralHeader(b) + 24, 10); }, "out", zipReadError},
        {"data past the end of the file", "zip -q -0 ../x.zip a.txt",
         [](QByteArray &b) { putLe32(b, centralHeader(b) + 20, 0x7fffffff); }, "out", zipReadError},
        {"encrypted", "zip -q -P secret ../x.zip a.txt", none, "out",
         "パスワードが誤っているか、ファイルが壊れています"},
        {"destination cannot be created", "zip -q ../x.zip a.txt", none, "blocker/out",
         QStringLiteral("ファイル \"%1\" を作成できません。%2")
             .arg(path("blocker/out/a.txt"), qt_error_string(ENOTDIR))},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.label);
        QFile::remove(path("x.zip"));
        shell("cd in && " + row.command);
        patchFile("x.zip", row.patch);
        ZipFile zip(path("x.zip"));
        EXPECT_EQ(failureText([&] { (void)zip.extract(0, path(row.destination)); }), row.text);
        EXPECT_FALSE(exists(row.destination + "/a.txt"));
    }
}
