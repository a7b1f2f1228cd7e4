#include "platform/runtime/files/IniFile.h"

#include "TestFiles.h"
#include "platform/runtime/Failure.h"
#include "platform/runtime/files/FileNames.h"

#include <QTemporaryDir>
#include <climits>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

class IniFileTest : public testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.path() + "/Sorabel.ini";
};

const QByteArray readFixture = "; kept as it is\n"
                               "[Form]\n"
                               " top = 42 \n"
                               "left=+7\n"
                               "height=0x10\n"
                               "width=2147483648\n"
                               "low=-2147483648\n"
                               "lower=-2147483649\n"
                               "word=12abc\n"
                               "inner=- 5\n"
                               "empty=\n"
                               "spaced=\t hello world  \n"
                               "quoted=\" padded \"\n"
                               "[filOrZipMode]\n"
                               "ZIPFILMEI=/写真/a b.jpg\n"
                               "[form]\n"
                               "top=99\n";

// Sections and keys are found ignoring case (the first section wins), values are trimmed, and an
// integer is a signed 32-bit decimal number with nothing else on the line.
TEST_F(IniFileTest, readsLikeTheProfileFunctions)
{
    writeBytes(path, readFixture);
    const IniFile ini(path);
    const struct {
        const char *section, *key;
        int value;
    } integers[] = {
        {"form", "top", 42},     {"FORM", "LEFT", 7},      {"form", "height", -1},
        {"form", "width", -1},   {"form", "low", INT_MIN}, {"form", "lower", -1},
        {"form", "word", -1},    {"form", "inner", -1},    {"form", "empty", -1},
        {"form", "missing", -1}, {"nowhere", "top", -1},
    };
    for (const auto &row : integers)
        EXPECT_EQ(ini.ReadInteger(row.section, row.key, -1), row.value) << row.key;

    const struct {
        const char *section, *key, *value;
    } strings[] = {
        {"form", "spaced", "hello world"},
        {"form", "quoted", " padded "},
        {"form", "empty", ""},
        {"form", "missing", "default"},
        {"filOrZipMode", "zipFilMei", "/写真/a b.jpg"},
    };
    for (const auto &row : strings)
        EXPECT_EQ(ini.ReadString(row.section, row.key, "default"), QString::fromUtf8(row.value))
            << row.key;
}

TEST_F(IniFileTest, missingOrUnreadableFileGivesDefaults)
{
    EXPECT_EQ(IniFile(path).ReadInteger("form", "top", 10), 10);
    EXPECT_EQ(IniFile(dir.path()).ReadString("form", "top", "d"), "d");
}

// A write changes only its own line; every other byte stays as it was.
TEST_F(IniFileTest, writesTouchOnlyTheirKey)
{
    const struct {
        const char *name;
        QByteArray before;
        const char *section, *key, *value;
        QByteArray after;
    } rows[] = {
        {"replaced_in_place", "[a]\nk=1\nz=2\n", "A", "K", "5", "[a]\nk=5\nz=2\n"},
        {"spacing_kept", "[a]\n  k = 1 ; old\n", "a", "k", "5", "[a]\n  k = 5\n"},
        {"added_after_last_key", "[a]\nk=1\n\n; about b\n[b]\nx=1\n", "a", "new", "v",
         "[a]\nk=1\nnew=v\n\n; about b\n[b]\nx=1\n"},
        {"added_to_empty_section", "[a]\n[b]\n", "a", "k", "1", "[a]\nk=1\n[b]\n"},
        {"section_after_unended_line", "[a]\nk=1", "b", "x", "1", "[a]\nk=1\n[b]\nx=1\n"},
        {"key_after_unended_line", "[a]\nk=1", "a", "j", "2", "[a]\nk=1\nj=2"},
        {"crlf_kept", "[a]\r\nk=1\r\n", "a", "j", "2", "[a]\r\nk=1\r\nj=2\r\n"},
        {"bom_kept", "\xEF\xBB\xBF[a]\nk=1\n", "a", "k", "2", "\xEF\xBB\xBF[a]\nk=2\n"},
        {"empty_file", "", "form", "top", "10", "[form]\ntop=10\n"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        writeBytes(path, row.before);
        IniFile(path).WriteString(row.section, row.key, QString::fromUtf8(row.value));
        EXPECT_EQ(readBytes(path), row.after);
    }
}

// The close handler's six writes on a first run give the file in its documented form.
TEST_F(IniFileTest, sixWritesFromScratch)
{
    IniFile ini(path);
    ini.WriteInteger("form", "top", 10);
    ini.WriteInteger("form", "left", 10);
    ini.WriteInteger("form", "height", 500);
    ini.WriteInteger("form", "width", 700);
    ini.WriteInteger("filOrZipMode", "filOrZip", 0);
    ini.WriteString("filOrZipMode", "zipFilMei", "");
    EXPECT_EQ(readBytes(path), "[form]\ntop=10\nleft=10\nheight=500\nwidth=700\n"
                               "[filOrZipMode]\nfilOrZip=0\nzipFilMei=\n");
    ini.WriteInteger("form", "left", INT_MIN);
    EXPECT_EQ(ini.ReadInteger("form", "left", 0), INT_MIN);
}

// Any path a folder can hold comes back unchanged: blanks and quotes at its ends, line breaks
// and bytes that are not UTF-8 included.
TEST_F(IniFileTest, valuesRoundTrip)
{
    IniFile ini(path);
    for (const char *value :
         {"/写真/a b.jpg", "/tmp/trailing ", " lead", "\"quoted\"", "'q'", "a=b;c", "[x]", "\"", "",
          "/a\n[form]\ntop=1", "\r\n", " a\nb ", "\"a\nb\"", "'\n'", "C:\\new\n\\", "\\n\n",
          "/tmp/caf\xe9.jpg", "/tmp/\x8e\xca\n\x90\x5e.png"}) {
        const QString text = FileNames::fromBytes(value);
        ini.WriteString("filOrZipMode", "zipFilMei", text);
        EXPECT_EQ(FileNames::toBytes(ini.ReadString("filOrZipMode", "zipFilMei", "?")), value);
    }
    // The line breaks never split the line, so no key can be forged.
    ini.WriteString("filOrZipMode", "zipFilMei", "/a\n[form]\ntop=1");
    EXPECT_EQ(ini.ReadString("form", "top", "none"), "none");
}

// Only a value holding a line break is stored escaped; every other value keeps the plain form,
// and a quoted value that holds no escaped line break reads as before.
TEST_F(IniFileTest, escapesOnlyWhatNeedsIt)
{
    const struct {
        const char *value, *stored;
    } rows[] = {
        {"C:\\new", "C:\\new"},
        {" C:\\new", "\" C:\\new\""},
        {"/tmp/caf\xe9.jpg", "/tmp/caf\xe9.jpg"},
        {"/a\nb", "\"/a\\nb\""},
        {" \\\r\n\"", "\"\\s\\\\\\r\\n\\\"\""},
    };
    for (const auto &row : rows) {
        IniFile(path).WriteString("s", "k", FileNames::fromBytes(row.value));
        EXPECT_EQ(readBytes(path), "[s]\nk=" + QByteArray(row.stored) + "\n") << row.value;
    }
    writeBytes(path, "[s]\na=\" C:\\new\"\nb=\"x\\q\\n\"\nc=\"\\\\\"\n");
    EXPECT_EQ(IniFile(path).ReadString("s", "a", "?"), " C:\\new");
    EXPECT_EQ(IniFile(path).ReadString("s", "b", "?"), "x\\q\\n");
    EXPECT_EQ(IniFile(path).ReadString("s", "c", "?"), "\\\\");
}

TEST_F(IniFileTest, replacingKeepsModeAndLink)
{
    const QString target = dir.path() + "/real.ini";
    writeBytes(target, "[a]\nk=1\n");
    ::chmod(QFile::encodeName(target).constData(), 0640);
    makeLink(target, path);
    IniFile(path).WriteInteger("a", "k", 2);
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(readBytes(target), "[a]\nk=2\n");
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

void expectWriteFailure(const QString &path)
{
    try {
        IniFile(path).WriteInteger("form", "top", 123456789);
        ADD_FAILURE() << "the write succeeded";
    } catch (const Failure &failure) {
        EXPECT_EQ(failure.text(), path + " に書き込めません");
    }
}

TEST_F(IniFileTest, failedWriteReportsThePath)
{
    QDir().mkpath(path);
    expectWriteFailure(path);
    expectWriteFailure(dir.path() + "/missing/Sorabel.ini");
}

// A write that breaks off half way (here: the file-size limit, which binds root too) leaves the
// old file whole and no temporary file behind.
TEST_F(IniFileTest, failedWriteLeavesTheOldFileWhole)
{
    const QByteArray old = "[form]\ntop=1\n; " + QByteArray(100, 'c') + "\n";
    writeBytes(path, old);
    rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 64;
    const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    expectWriteFailure(path);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);

    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList("Sorabel.ini"));
}

// Nothing but a regular file is read or replaced: a FIFO is not waited on at start, and a link
// to a device is not turned into a file. Both read as defaults and fail to write with the text.
TEST_F(IniFileTest, specialFilesAreNeverReadOrReplaced)
{
    const QString fifo = dir.path() + "/fifo";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &target : {fifo, QString("/dev/null")}) {
        QFile::remove(path);
        makeLink(target, path);
        EXPECT_EQ(IniFile(path).ReadInteger("form", "top", 10), 10);
        expectWriteFailure(path);
        struct stat info;
        ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
        EXPECT_FALSE(S_ISREG(info.st_mode)) << target.toStdString();
    }
    QFile::remove(path);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(IniFile(path).ReadString("form", "top", "default"), "default");
    expectWriteFailure(path);
}

// A file the user may not write is reported, for root too, and stays as it was.
TEST_F(IniFileTest, readOnlyFileIsNotReplaced)
{
    writeBytes(path, "[form]\ntop=1\n");
    ::chmod(QFile::encodeName(path).constData(), 0444);
    expectWriteFailure(path);
    EXPECT_EQ(readBytes(path), "[form]\ntop=1\n");
}

// A folder that takes no new file (here made immutable, which binds root too) still lets the
// existing file be written, in place.
TEST_F(IniFileTest, fileInReadOnlyFolderIsWrittenInPlace)
{
    const QString folder = dir.path() + "/locked";
    const QString inside = folder + "/Sorabel.ini";
    writeBytes(inside,
               "[form]\ntop=1\nleft=2\n; a long comment that the new text is shorter than\n");
    ReadOnlyFolder locked(folder);
    if (!locked.held())
        GTEST_SKIP() << "this file system cannot lock a folder";
    IniFile(inside).WriteInteger("form", "top", 7);
    locked.release();
    EXPECT_EQ(readBytes(inside),
              "[form]\ntop=7\nleft=2\n; a long comment that the new text is shorter than\n");
    IniFile(inside).WriteInteger("form", "left", 3);
    EXPECT_EQ(IniFile(inside).ReadInteger("form", "left", 0), 3);
}

// The temporary file of a writer that was killed goes at the next write; that of a writer
// still running stays.
TEST_F(IniFileTest, staleTemporaryFilesAreRemoved)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const QString stale = dir.path() + "/.Sorabel.ini." + QString::number(child) + ".0.tmp";
    const QString running = dir.path() + "/.Sorabel.ini." + QString::number(::getppid()) + ".0.tmp";
    writeBytes(stale, "[form]\ntop=");
    writeBytes(running, "[form]\ntop=");
    IniFile(path).WriteInteger("form", "top", 5);
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(running));
    EXPECT_EQ(readBytes(path), "[form]\ntop=5\n");
}

} // namespace
