#include "platform/runtime/files/DirectorySearch.h"

#include "TestFiles.h"
#include "platform/runtime/Failure.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QString imageMasks = "*.jpg;*.jpeg;*.png;*.bmp;*.gif;*.webp;*.ico;*.tif;*.tiff";

class DirectorySearch : public testing::Test {
protected:
    void files(std::initializer_list<const char *> names)
    {
        for (const char *name : names)
            writeBytes(root + "/" + QString::fromUtf8(name), "x");
    }

    // The search's result with the root taken off, for short expectations.
    QStringList found(const QString &from, SearchDepth depth = SearchDepth::AllFolders)
    {
        QStringList paths = searchFiles(from, imageMasks, depth);
        for (QString &path : paths) {
            EXPECT_TRUE(path.startsWith(from)) << path.toStdString();
            path.remove(0, from.size());
        }
        return paths;
    }

    QTemporaryDir dir;
    QString root = dir.path();
};

// Names compare after upper-casing, with no regard for numbers, so "_" (after "Z") sorts last
// and 10 before 2; a subfolder's files stand at the subfolder's place; hidden entries count.
TEST_F(DirectorySearch, walksSortedDepthFirstInPreOrder)
{
    files({"z.jpg", "2.jpg", "10.JPG", "b.png", "A.gif", "_x.jpg", "notes.txt", "sub/b.jpg",
           "sub/deeper/c.tif", "sub/a.webp", "sub/readme", ".hidden.jpg", ".cache/thumb.png",
           "empty/none.txt", "ä.jpg", "Ö.bmp"});
    EXPECT_EQ(found(root),
              QStringList({"/.cache/thumb.png", "/.hidden.jpg", "/10.JPG", "/2.jpg", "/A.gif",
                           "/b.png", "/sub/a.webp", "/sub/b.jpg", "/sub/deeper/c.tif", "/z.jpg",
                           "/_x.jpg", "/ä.jpg", "/Ö.bmp"}));
}

TEST_F(DirectorySearch, folderOnlyMaskMatchesAreNoFiles)
{
    files({"album.jpg/inside.png", "top.jpg"});
    EXPECT_EQ(found(root), QStringList({"/album.jpg/inside.png", "/top.jpg"}));
    EXPECT_EQ(found(root, SearchDepth::TopFolderOnly), QStringList({"/top.jpg"}));
}

TEST_F(DirectorySearch, joinsWithOneSeparator)
{
    files({"a.jpg", "sub/b.jpg"});
    EXPECT_EQ(searchFiles(root + "/", imageMasks),
              QStringList({root + "/a.jpg", root + "/sub/b.jpg"}));
    EXPECT_EQ(searchFiles(root + "/sub", imageMasks), QStringList({root + "/sub/b.jpg"}));
}

// One folder's own entries: subfolders marked by a trailing "/", files that match, nothing below.
TEST_F(DirectorySearch, listsOneFolderWithoutWalking)
{
    files({"vol2.zip", "vol1/a.jpg", "notes.txt", "Vol3.CBZ", "empty/x.txt"});
    EXPECT_EQ(
        listFolder(root + "/", "*.zip;*.cbz"),
        QStringList({root + "/empty/", root + "/vol1/", root + "/vol2.zip", root + "/Vol3.CBZ"}));
    EXPECT_THROW(listFolder(root + "/missing", "*.zip"), Failure);
}

// Links are followed, to files and to folders, but a link back to a folder that is being walked
// adds nothing, and links that lead nowhere are left out.
TEST_F(DirectorySearch, followsLinksWithoutWalkingInCircles)
{
    files({"real/a.jpg", "real/inner/b.png", "elsewhere/c.gif"});
    makeLink(root + "/elsewhere", root + "/real/inner/to-elsewhere");
    makeLink(root + "/real", root + "/real/inner/up");
    makeLink(".", root + "/real/self");
    makeLink(root + "/real/a.jpg", root + "/real/alias.JPG");
    makeLink(root + "/real/nowhere", root + "/real/dangling.jpg");
    makeLink(root + "/real/loop2.jpg", root + "/real/loop1.jpg");
    makeLink(root + "/real/loop1.jpg", root + "/real/loop2.jpg");
    EXPECT_EQ(found(root + "/real"),
              QStringList({"/a.jpg", "/alias.JPG", "/inner/b.png", "/inner/to-elsewhere/c.gif"}));
}

// Root reads every folder, so the rows it can run are folders whose path is too long to open
// and a link to a folder that vanishes; mode 000 is tried only for other users.
TEST_F(DirectorySearch, skipsFoldersThatCannotBeRead)
{
    files({"a.jpg", "gone/x.jpg", "z.jpg"});
    makeLink(root + "/gone", root + "/m-link");
    QDir(root + "/gone").removeRecursively();

    const std::string segment(250, 'd');
    int fd = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY);
    for (int level = 0; level < 20 && fd >= 0; ++level) {
        ::mkdirat(fd, segment.c_str(), 0755);
        const int inner = ::openat(fd, segment.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = inner;
        if (level == 3 || level == 19)
            ::close(::openat(fd, "deep.jpg", O_WRONLY | O_CREAT, 0644));
    }
    ::close(fd);
    QString shallow;
    for (int level = 0; level <= 3; ++level)
        shallow += "/" + QString::fromStdString(segment);
    shallow += "/deep.jpg";
    EXPECT_EQ(found(root), QStringList({"/a.jpg", shallow, "/z.jpg"}));
    removeTreeAt(AT_FDCWD, QFile::encodeName(root + "/" + QString::fromStdString(segment)));

    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root, which reads folders of mode 000";
    files({"locked/hidden.jpg"});
    ::chmod(QFile::encodeName(root + "/locked").constData(), 0);
    EXPECT_EQ(found(root), QStringList({"/a.jpg", "/z.jpg"}));
    ::chmod(QFile::encodeName(root + "/locked").constData(), 0755);
}

TEST_F(DirectorySearch, failsOnRootsThatNameNoFolder)
{
    files({"file.jpg"});
    const struct {
        QString root;
        QString text;
    } rows[] = {
        {"", "パスが空です"},
        {root + QChar(0) + "x", "パスに無効な文字が含まれています"},
        {root + "/missing", "指定されたパスが見つかりません"},
        {root + "/file.jpg", "指定されたパスが見つかりません"},
    };
    for (const auto &row : rows) {
        try {
            searchFiles(row.root, imageMasks);
            ADD_FAILURE() << "no failure for " << row.root.toStdString();
        } catch (const Failure &failure) {
            EXPECT_EQ(failure.text(), row.text);
        }
    }
}

} // namespace
