#include "platform/runtime/files/PathFunctions.h"

#include "TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

struct ExtensionRow {
    const char *name;
    QString path;
    QString extension;
};

class ExtensionRule : public testing::TestWithParam<ExtensionRow> {};

// The extension is found scanning back from the end: a dot before any "\" or "/".
TEST_P(ExtensionRule, findsTheLastComponentsDot)
{
    EXPECT_EQ(Path::extension(GetParam().path), GetParam().extension);
    EXPECT_EQ(Path::hasExtension(GetParam().path), !GetParam().extension.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Paths, ExtensionRule,
                         testing::Values(ExtensionRow{"plain", "/p/photo.jpg", ".jpg"},
                                         ExtensionRow{"capitals_kept", "/p/photo.JPG", ".JPG"},
                                         ExtensionRow{"last_dot_wins", "/p/a.tar.gz", ".gz"},
                                         ExtensionRow{"trailing_dot", "/p/name.", "."},
                                         ExtensionRow{"leading_dot_is_all", "/p/.png", ".png"},
                                         ExtensionRow{"dot_only_in_folder", "/p.d/photo", ""},
                                         ExtensionRow{"trailing_slash", "/p/photo.jpg/", ""},
                                         ExtensionRow{"backslash_separates", "C:\\p.d\\photo", ""},
                                         ExtensionRow{"backslash_then_dot", "C:\\p\\a.Zip", ".Zip"},
                                         ExtensionRow{"bare_name", "photo.webp", ".webp"},
                                         ExtensionRow{"no_dot", "photo", ""},
                                         ExtensionRow{"empty", "", ""}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AsciiLower, changesOnlyAToZ)
{
    EXPECT_EQ(Path::asciiLower(QStringLiteral(".ZIP")), QStringLiteral(".zip"));
    EXPECT_EQ(Path::asciiLower(QStringLiteral(".ZİP.ÄÖ")), QStringLiteral(".zİp.ÄÖ"));
}

TEST(PathParts, fileNameAndFolder)
{
    const struct {
        QString path, fileName, folder;
    } rows[] = {
        {"/a/b.jpg", "b.jpg", "/a"},           {"/b.jpg", "b.jpg", "/"}, {"b.jpg", "b.jpg", ""},
        {"/a//b.jpg", "b.jpg", "/a"},          {"/a/b/", "", "/a/b"},    {"/", "", "/"},
        {"/x.d/写真.png", "写真.png", "/x.d"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        EXPECT_EQ(Path::fileName(row.path), row.fileName);
        EXPECT_EQ(Path::folder(row.path), row.folder);
    }
}

// Made absolute by text alone: nothing needs to exist.
TEST(AbsolutePath, resolvesAgainstTheCurrentFolder)
{
    QTemporaryDir dir;
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString here = QDir::currentPath();
    const struct {
        QString given, expected;
    } rows[] = {
        {"a.jpg", here + "/a.jpg"},
        {"missing/x.d", here + "/missing/x.d"},
        {"sub/../b.png", here + "/b.png"},
        {"./sub/", here + "/sub/"},
        {"/x/./y//z/", "/x/y/z/"},
        {"/../x", "/x"},
        {"/", "/"},
        {"", ""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(Path::absolute(row.given), row.expected) << row.given.toStdString();
    QDir::setCurrent(saved);
}

TEST(Existence, fileAndFolderTestsFollowLinks)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    writeBytes(root + "/file.jpg", "x");
    QDir().mkpath(root + "/folder.d");
    makeLink(root + "/file.jpg", root + "/file-link");
    makeLink(root + "/folder.d", root + "/folder-link");
    makeLink(root + "/nowhere", root + "/dangling");
    ::mkfifo(QFile::encodeName(root + "/pipe").constData(), 0600);
    const struct {
        const char *name;
        bool file, folder;
    } rows[] = {
        {"file.jpg", true, false},    {"folder.d", false, true},  {"file-link", true, false},
        {"folder-link", false, true}, {"dangling", false, false}, {"missing", false, false},
        {"pipe", false, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Path::fileExists(root + "/" + row.name), row.file);
        EXPECT_EQ(Path::folderExists(root + "/" + row.name), row.folder);
    }
    EXPECT_FALSE(Path::fileExists(""));
    EXPECT_FALSE(Path::fileExists(root + "/file.jpg" + QChar(0) + "x"));
}

TEST(DeleteFile, removesFilesOnly)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    writeBytes(root + "/a.jpg", "x");
    writeBytes(root + "/b.jpg", "x");
    QDir().mkpath(root + "/folder");

    EXPECT_TRUE(Path::deleteFile(root + "/a.jpg"));
    EXPECT_FALSE(QFile::exists(root + "/a.jpg"));
    EXPECT_FALSE(Path::deleteFile(root + "/a.jpg"));
    EXPECT_FALSE(Path::deleteFile(root + "/folder"));
    EXPECT_TRUE(QFileInfo(root + "/folder").isDir());
    // A NUL must not cut the path short and remove b.jpg instead.
    EXPECT_FALSE(Path::deleteFile(root + "/b.jpg" + QChar(0) + "/c.jpg"));
    EXPECT_TRUE(QFile::exists(root + "/b.jpg"));
}

} // namespace
