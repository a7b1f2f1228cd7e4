// Nothing an archive holds may create or write anything outside the
// destination folder: hostile names are told apart and refused, and links
// already in the destination are never written through.
#include "ZipTestSupport.h"
#include "platform/runtime/zip/ZipFile.h"

#include <QJsonArray>
#include <cerrno>
#include <gtest/gtest.h>
#include <unistd.h>

class ZipFileSafety : public ZipTest {};

TEST_F(ZipFileSafety, NamesReachingOutsideAreUnsafeAndNeverExtracted)
{
    struct Row {
        QString name;
        QString rawNameHex; // instead of name, for bytes Python will not store as given
        bool safe;
    };
    const std::vector<Row> rows = {
        {"../evil.txt", {}, false},  {"deep/../../evil.txt", {}, false},
        {"..", {}, false},           {path("outside/absolute.txt"), {}, false},
        {"..\\evil.txt", {}, false}, {"a\\..\\..\\evil.txt", {}, false},
        {"\\evil.txt", {}, false},   {{}, QByteArray("a.txt\0../../evil.txt", 21).toHex(), false},
        {"..a/b..txt", {}, true},    {"./dot/x.txt", {}, true},
        {"a\\b.txt", {}, true},
    };
    QJsonArray entries;
    for (const Row &row : rows) {
        entries.append(row.rawNameHex.isEmpty()
                           ? QJsonObject{{"name", row.name}, {"data", "x"}}
                           : QJsonObject{{"raw_name", row.rawNameHex}, {"data", "x"}});
    }
    pythonArchive("slip.zip", {{"entries", entries}});

    ZipFile zip(path("slip.zip"));
    ASSERT_EQ(zip.count(), static_cast<int>(rows.size()));
    std::vector<ExtractedFile> written;
    for (int i = 0; i < zip.count(); ++i) {
        SCOPED_TRACE(zip.name(i).toStdString());
        EXPECT_EQ(zip.isSafeName(i), rows[i].safe);
        if (rows[i].safe) {
            EXPECT_NO_THROW(written.push_back(zip.extract(i, path("dest/temp"))));
        } else {
            EXPECT_EQ(failureText([&] { (void)zip.extract(i, path("dest/temp")); }),
                      "パスに無効な文字が含まれています");
        }
    }
    EXPECT_EQ(tree(""), QStringList({"dest/", "dest/temp/", "dest/temp/..a/",
                                     "dest/temp/..a/b..txt", "dest/temp/a\\b.txt", "dest/temp/dot/",
                                     "dest/temp/dot/x.txt", "slip.zip", "slip.zip.json"}));
}

TEST_F(ZipFileSafety, AFolderLinkInTheDestinationIsNotFollowed)
{
    pythonArchive("a.zip",
                  {{"entries", QJsonArray{QJsonObject{{"name", "link/x.txt"}, {"data", "x"}},
                                          QJsonObject{{"name", "link/"}}}}});
    QDir().mkpath(path("outside"));
    QDir().mkpath(path("dest"));
    ASSERT_EQ(::symlink(qPrintable(path("outside")), qPrintable(path("dest/link"))), 0);

    ZipFile zip(path("a.zip"));
    for (int i = 0; i < zip.count(); ++i) {
        SCOPED_TRACE(i);
        const QString text = failureText([&] { (void)zip.extract(i, path("dest")); });
        EXPECT_TRUE(text.startsWith(QStringLiteral("ファイル \"%1").arg(path("dest/link"))))
            << text.toStdString();
    }
    EXPECT_EQ(tree("outside"), QStringList());
}

TEST_F(ZipFileSafety, AFileLinkInTheDestinationIsReplacedNotWrittenThrough)
{
    pythonArchive("a.zip",
                  {{"entries", QJsonArray{QJsonObject{{"name", "soft.txt"}, {"data", "new"}},
                                          QJsonObject{{"name", "hard.txt"}, {"data", "new"}}}}});
    writeFile("outside/soft.txt", "kept");
    writeFile("outside/hard.txt", "kept");
    QDir().mkpath(path("dest"));
    ASSERT_EQ(::symlink(qPrintable(path("outside/soft.txt")), qPrintable(path("dest/soft.txt"))),
              0);
    ASSERT_EQ(::link(qPrintable(path("outside/hard.txt")), qPrintable(path("dest/hard.txt"))), 0);

    ZipFile zip(path("a.zip"));
    const ExtractedFile soft = zip.extract(0, path("dest"));
    const ExtractedFile hard = zip.extract(1, path("dest"));
    EXPECT_EQ(readFile("dest/soft.txt"), "new");
    EXPECT_EQ(readFile("dest/hard.txt"), "new");
    EXPECT_FALSE(QFileInfo(path("dest/soft.txt")).isSymLink());
    EXPECT_EQ(readFile("outside/soft.txt"), "kept");
    EXPECT_EQ(readFile("outside/hard.txt"), "kept");
}
