// The named mutex seen from several real processes: it exists while any process holds it,
// whichever process created it, and vanishes with its last holder however that one ends.

#include "platform/system/NamedMutex.h"

#include "ChildProcess.h"
#include "EnvironmentGuard.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string mutexName = "TestMutex";

class NamedMutexTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        ::setenv("XDG_RUNTIME_DIR", folder_.path().toLocal8Bit().constData(), 1);
    }

    std::unique_ptr<ChildProcess> startHolder()
    {
        return std::make_unique<ChildProcess>(std::vector<std::string>{MUTEX_HOLDER, mutexName});
    }

    EnvironmentGuard runtime_{"XDG_RUNTIME_DIR"};
    QTemporaryDir folder_;
};

TEST_F(NamedMutexTest, ExistsWhileAnyHolderLivesAndVanishesWithTheLast)
{
    auto a = startHolder();
    EXPECT_EQ(a->readLine(), "created");
    auto b = startHolder();
    EXPECT_EQ(b->readLine(), "exists");

    a->finish();
    auto c = startHolder();
    EXPECT_EQ(c->readLine(), "exists") << "the second holder keeps the object alive";

    b->finish();
    c->finish();
    auto d = startHolder();
    EXPECT_EQ(d->readLine(), "created");
}

TEST_F(NamedMutexTest, KilledSoleHolderLeavesNothingBehind)
{
    auto a = startHolder();
    ASSERT_EQ(a->readLine(), "created");
    a->kill(SIGKILL);
    auto b = startHolder();
    EXPECT_EQ(b->readLine(), "created");
}

TEST_F(NamedMutexTest, OfProcessesStartingTogetherExactlyOneSeesItNew)
{
    for (int round = 0; round < 10; ++round) {
        std::vector<std::unique_ptr<ChildProcess>> holders;
        for (int i = 0; i < 4; ++i)
            holders.push_back(startHolder());
        int created = 0;
        for (auto &holder : holders) {
            const std::string outcome = holder->readLine();
            EXPECT_TRUE(outcome == "created" || outcome == "exists") << outcome;
            created += outcome == "created";
        }
        EXPECT_EQ(created, 1) << "round " << round;
    }
}

TEST_F(NamedMutexTest, ClosingTheHandleEndsTheObjectInTheSameProcess)
{
    NamedMutex first = NamedMutex::create(QString::fromStdString(mutexName));
    EXPECT_EQ(first.outcome(), NamedMutex::Outcome::Created);
    EXPECT_EQ(NamedMutex::create(QString::fromStdString(mutexName)).outcome(),
              NamedMutex::Outcome::AlreadyExists);
    first.release();
    EXPECT_EQ(NamedMutex::create(QString::fromStdString(mutexName)).outcome(),
              NamedMutex::Outcome::AlreadyExists)
        << "releasing keeps the handle";
    first.close();
    EXPECT_EQ(NamedMutex::create(QString::fromStdString(mutexName)).outcome(),
              NamedMutex::Outcome::Created);
}

TEST_F(NamedMutexTest, NamesThatAreNotPlainFileNamesFail)
{
    for (const char *name : {"", ".", "..", "../escape", "a/b"}) {
        const NamedMutex mutex = NamedMutex::create(QString::fromUtf8(name));
        EXPECT_EQ(mutex.outcome(), NamedMutex::Outcome::Failed) << name;
        EXPECT_FALSE(mutex.isOpen());
    }
    EXPECT_TRUE(QDir(folder_.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).empty());
}

// Where the lock file goes without a runtime folder: a private folder of the user under the
// temp folder, which must not be one that someone else prepared.
struct FallbackCase {
    const char *name;
    void (*prepare)(const QString &folder, const QString &tempRoot);
    bool works;
};

void nothing(const QString &, const QString &) {}
void ownPrivateFolder(const QString &folder, const QString &)
{
    ::mkdir(folder.toLocal8Bit().constData(), 0700);
}
void folderOpenToOthers(const QString &folder, const QString &)
{
    ::mkdir(folder.toLocal8Bit().constData(), 0700);
    ::chmod(folder.toLocal8Bit().constData(), 0777);
}
void folderOfAnotherUser(const QString &folder, const QString &)
{
    ::mkdir(folder.toLocal8Bit().constData(), 0700);
    ::chown(folder.toLocal8Bit().constData(), ::geteuid() + 1, ::getegid());
}
void symlinkToAnotherFolder(const QString &folder, const QString &tempRoot)
{
    const QString target = tempRoot + "/elsewhere";
    ::mkdir(target.toLocal8Bit().constData(), 0700);
    ::symlink(target.toLocal8Bit().constData(), folder.toLocal8Bit().constData());
}
void plainFile(const QString &folder, const QString &)
{
    QFile file(folder);
    file.open(QIODevice::WriteOnly);
}

class RuntimeFolderFallback : public testing::TestWithParam<FallbackCase> {};

TEST_P(RuntimeFolderFallback, UsesOnlyAPrivateFolderOfTheUser)
{
    const FallbackCase &row = GetParam();
    if (row.prepare == folderOfAnotherUser && ::geteuid() != 0)
        GTEST_SKIP() << "handing a folder to another user needs root";
    EnvironmentGuard runtime("XDG_RUNTIME_DIR");
    EnvironmentGuard temp("TMPDIR");
    QTemporaryDir tempRoot;
    ASSERT_TRUE(tempRoot.isValid());
    ::unsetenv("XDG_RUNTIME_DIR");
    ::setenv("TMPDIR", tempRoot.path().toLocal8Bit().constData(), 1);
    const QString folder = tempRoot.path() + "/sorabel-" + QString::number(::geteuid());
    row.prepare(folder, tempRoot.path());

    const NamedMutex mutex = NamedMutex::create(QString::fromStdString(mutexName));
    if (row.works) {
        EXPECT_EQ(mutex.outcome(), NamedMutex::Outcome::Created);
        EXPECT_EQ(userRuntimeFolder(), folder);
        EXPECT_TRUE(QFileInfo::exists(folder + "/" + QString::fromStdString(mutexName) + ".lock"));
        EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    } else {
        EXPECT_EQ(mutex.outcome(), NamedMutex::Outcome::Failed);
        EXPECT_EQ(userRuntimeFolder(), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RuntimeFolderFallback,
                         testing::Values(FallbackCase{"made_when_missing", nothing, true},
                                         FallbackCase{"own_private_folder", ownPrivateFolder, true},
                                         FallbackCase{"open_to_others", folderOpenToOthers, false},
                                         FallbackCase{"another_users", folderOfAnotherUser, false},
                                         FallbackCase{"symlink", symlinkToAnotherFolder, false},
                                         FallbackCase{"plain_file", plainFile, false}),
                         [](const testing::TestParamInfo<FallbackCase> &info) {
                             return info.param.name;
                         });

TEST(RuntimeFolder, PrefersTheSessionRuntimeFolderWhenItExists)
{
    EnvironmentGuard runtime("XDG_RUNTIME_DIR");
    EnvironmentGuard temp("TMPDIR");
    QTemporaryDir session;
    QTemporaryDir tempRoot;
    ::setenv("TMPDIR", tempRoot.path().toLocal8Bit().constData(), 1);
    ::setenv("XDG_RUNTIME_DIR", session.path().toLocal8Bit().constData(), 1);
    EXPECT_EQ(userRuntimeFolder(), session.path());
    ::setenv("XDG_RUNTIME_DIR", (session.path() + "/gone").toLocal8Bit().constData(), 1);
    EXPECT_EQ(userRuntimeFolder(), tempRoot.path() + "/sorabel-" + QString::number(::geteuid()));
}

} // namespace
