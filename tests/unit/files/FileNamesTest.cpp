#include "platform/runtime/files/FileNames.h"

#include "TestFiles.h"
#include "platform/runtime/files/DirectorySearch.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/runtime/files/QtDecodedNames.h"
#include "platform/runtime/files/UriList.h"
#include "platform/runtime/files/WholeFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

struct NameCase {
    const char *name;
    QByteArray bytes;
};

// Every byte string survives the way to text and back; well-formed UTF-8 reads as its
// characters, anything else keeps its bytes.
class FileNamesRoundTrip : public testing::TestWithParam<NameCase> {};

TEST_P(FileNamesRoundTrip, bytesComeBackUnchanged)
{
    const QByteArray &bytes = GetParam().bytes;
    const QString text = FileNames::fromBytes(bytes);
    EXPECT_EQ(FileNames::toBytes(text), bytes);
    if (QString::fromUtf8(bytes).toUtf8() == bytes)
        EXPECT_EQ(text, QString::fromUtf8(bytes));
    else
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
}

INSTANTIATE_TEST_SUITE_P(Names, FileNamesRoundTrip,
                         testing::Values(NameCase{"ascii", "/tmp/a b.jpg"}, NameCase{"empty", ""},
                                         NameCase{"japanese", "/写真/𠮷.png"},
                                         NameCase{"latin1", "/tmp/caf\xe9.jpg"},
                                         NameCase{"shiftJis", "/tmp/\x8e\xca\x90\x5e.png"},
                                         NameCase{"highBytes", "x\xff\xfe.png"},
                                         NameCase{"overlongSlash", "a\xc0\xaf"
                                                                   "b"},
                                         NameCase{"encodedSurrogate", "\xed\xa0\x80"},
                                         NameCase{"aboveUnicode", "\xf4\x90\x80\x80"},
                                         NameCase{"cutSequence", "\xe5\x86"},
                                         NameCase{"escapeAfterPair", "\xf0\xa0\xae\xb7\x80"},
                                         NameCase{"replacementCharacter", "\xef\xbf\xbd"}),
                         [](const auto &info) { return std::string(info.param.name); });

// A text no name decodes to (a lone surrogate of broken UTF-16) is written as U+FFFD rather
// than as bytes another name could have.
TEST(FileNames, strayHighSurrogateBecomesReplacement)
{
    const QString broken = QString(QChar(0xD800)) + u'a';
    EXPECT_EQ(FileNames::toBytes(broken), QByteArray("\xef\xbf\xbd"
                                                     "a"));
}

TEST(FileNames, argumentsSkipTheProgramName)
{
    char program[] = "sorabel", latin1[] = "caf\xe9.jpg";
    char *argv[] = {program, latin1, nullptr};
    const QStringList arguments = FileNames::arguments(2, argv);
    ASSERT_EQ(arguments.size(), 1);
    EXPECT_EQ(FileNames::toBytes(arguments.first()), QByteArray("caf\xe9.jpg"));
}

// Real files whose names hold Latin-1 and Shift_JIS bytes are found, tested, read and removed.
TEST(FileNames, oddNamesReachTheRightFiles)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/' + FileNames::fromBytes("\x8e\xca\x90\x5e");
    const QString latin1 = folder + u'/' + FileNames::fromBytes("caf\xe9.jpg");
    const QString sjis = folder + u'/' + FileNames::fromBytes("\x89\xe6\x91\x9c.png");
    ASSERT_EQ(::mkdir(FileNames::toBytes(folder).constData(), 0700), 0);
    ASSERT_TRUE(WholeFile::replace(latin1, "one"));
    ASSERT_TRUE(WholeFile::replace(sjis, "two"));

    EXPECT_EQ(searchFiles(dir.path(), "*.jpg;*.png"), QStringList({latin1, sjis}));
    EXPECT_TRUE(Path::folderExists(folder));
    EXPECT_TRUE(Path::fileExists(sjis));
    QByteArray content;
    EXPECT_TRUE(WholeFile::read(latin1, content));
    EXPECT_EQ(content, "one");
    EXPECT_TRUE(Path::deleteFile(latin1));
    EXPECT_FALSE(Path::fileExists(latin1));
}

// A path that Qt decoded itself, with U+FFFD for each byte that is not UTF-8, finds its file
// again; a part that two names decode to stays as it was.
TEST(QtDecodedNames, lossyPartsAreFoundByTheirBytes)
{
    QTemporaryDir dir;
    const QByteArray root = FileNames::toBytes(dir.path());
    const QByteArray folder = root + "/\x8e\xca\x90\x5e";
    const QByteArray file = folder + "/caf\xe9.jpg";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    for (const QByteArray &name : {file, root + "/a\xff.png", root + "/a\xfe.png"})
        ASSERT_TRUE(WholeFile::replace(FileNames::fromBytes(name), "x"));

    EXPECT_EQ(QtDecodedNames::recovered(QFile::decodeName(file)), FileNames::fromBytes(file));
    EXPECT_EQ(QtDecodedNames::recovered(QFile::decodeName(folder)), FileNames::fromBytes(folder));
    const QString twoMatch = QFile::decodeName(root + "/a\xff.png");
    EXPECT_EQ(QtDecodedNames::recovered(twoMatch), twoMatch);
    const QString none = QFile::decodeName(root + "/b\xff.png");
    EXPECT_EQ(QtDecodedNames::recovered(none), none);
    EXPECT_TRUE(QtDecodedNames::qtCanName(dir.path() + "/写真"));
    EXPECT_FALSE(QtDecodedNames::qtCanName(FileNames::fromBytes(file)));
}

TEST(UriList, localPathsKeepTheirBytes)
{
    const QByteArray list = "# comment\r\n"
                            "file:///tmp/caf%E9.jpg\r\n"
                            "file://localhost/tmp/a%20b.png\r\n"
                            "file://elsewhere/tmp/c.png\r\n"
                            "https://example.org/d.png\r\n"
                            "file:///%E5%86%99%E7%9C%9F/%8E%CA.png";
    const QStringList paths = localPathsOfUriList(list);
    ASSERT_EQ(paths.size(), 3);
    EXPECT_EQ(FileNames::toBytes(paths[0]), QByteArray("/tmp/caf\xe9.jpg"));
    EXPECT_EQ(paths[1], "/tmp/a b.png");
    EXPECT_EQ(FileNames::toBytes(paths[2]), QByteArray("/写真/\x8e\xca.png"));
}

} // namespace
