// The process start's order of calls for each instance role, over scripted system calls.

#include "app/ProcessStart.h"

#include "app/InstanceIdentity.h"
#include "platform/system/InstanceSystem.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr WindowHandle runningWindow = 0x2a00007;
constexpr WindowHandle copysWindow = 0x3c00003;

// Answers the start's questions as a row says and records every call in order.
class ScriptedSystem final : public InstanceSystem {
public:
    ScriptedSystem(NamedMutex::Outcome mutex, WindowHandle window, bool windowKept = true)
        : mutex_(mutex), window_(window), windowKept_(windowKept)
    {}

    QString displayName() override { return QStringLiteral(":5.0"); }
    NamedMutex::Outcome createMutex(const QString &name) override
    {
        log.push_back("create " + name.toStdString());
        return mutex_;
    }
    void releaseMutex() override { log.push_back("release"); }
    void closeMutex() override { log.push_back("close"); }
    bool takeWindowLock(const QString &name) override
    {
        log.push_back("take " + name.toStdString());
        if (lockAnswers.empty())
            return true;
        const bool taken = lockAnswers.front();
        lockAnswers.erase(lockAnswers.begin());
        return taken;
    }
    void releaseWindowLock() override { log.push_back("let go"); }
    void pause() override { log.push_back("pause"); }
    WindowHandle findWindow(const QString &title) override
    {
        log.push_back(title == instanceCaption ? "find caption" : "find other");
        if (windowAnswers.empty())
            return window_;
        const WindowHandle window = windowAnswers.front();
        windowAnswers.erase(windowAnswers.begin());
        return window;
    }
    bool hasTitle(WindowHandle window, const QString &title) override
    {
        log.push_back("check " + at(window) + (title == instanceCaption ? "" : " other"));
        return windowKept_;
    }
    long windowProcess(WindowHandle window) override
    {
        if (processAnswers.empty())
            return long(window);
        const long process = processAnswers.front();
        processAnswers.erase(processAnswers.begin());
        return process;
    }
    void postCloseRequest(WindowHandle window) override { log.push_back("post " + at(window)); }
    void sendNotice(WindowHandle window, std::uint32_t message, const NoticeData &data) override
    {
        log.push_back("notice " + at(window) + " " + std::to_string(message));
        notice = data;
    }
    void bringToFront(WindowHandle window) override { log.push_back("front " + at(window)); }

    std::vector<std::string> log;
    NoticeData notice;
    // What the window lock and the window search answer, call by call, before their default
    // (taken; the window of the row).
    std::vector<bool> lockAnswers;
    std::vector<WindowHandle> windowAnswers;
    std::vector<long> processAnswers;

private:
    static std::string at(WindowHandle window)
    {
        return window == runningWindow ? "running" : window == copysWindow ? "copy's" : "other";
    }

    NamedMutex::Outcome mutex_;
    WindowHandle window_;
    bool windowKept_;
};

struct StartCase {
    const char *name;
    NamedMutex::Outcome mutex;
    WindowHandle window;
    QStringList arguments;
    std::vector<std::string> calls;
    int exitCode;
    // Whether the window found still carries the caption when it is addressed again.
    bool windowKept = true;
};

const std::string create = "create MyUniqueAppMutex_Sorabel_:5";
const std::string take = "take MyUniqueAppMutex_Sorabel_:5_window";
const auto created = NamedMutex::Outcome::Created;
const auto exists = NamedMutex::Outcome::AlreadyExists;
const auto failed = NamedMutex::Outcome::Failed;

class ProcessStartTest : public testing::TestWithParam<StartCase> {};

TEST_P(ProcessStartTest, MakesTheRolesCallsInOrder)
{
    const StartCase &row = GetParam();
    ScriptedSystem system(row.mutex, row.window, row.windowKept);
    const int exitCode = startInstance(row.arguments, system, [&] {
        system.log.push_back("run");
        return 7;
    });
    EXPECT_EQ(system.log, row.calls);
    EXPECT_EQ(exitCode, row.exitCode);
}

INSTANTIATE_TEST_SUITE_P(
    Roles, ProcessStartTest,
    testing::Values(
        StartCase{
            "first", created, noWindow, {}, {create, take, "run", "let go", "release", "close"}, 7},
        StartCase{"first_with_path",
                  created,
                  runningWindow,
                  {"a.jpg"},
                  {create, take, "run", "let go", "release", "close"},
                  7},
        StartCase{
            "unguarded_when_mutex_fails", failed, runningWindow, {"a.jpg"}, {create, "run"}, 7},
        StartCase{"silent_exit", exists, noWindow, {"a.jpg"}, {create, "find caption", "close"}, 0},
        StartCase{"forwarding",
                  exists,
                  runningWindow,
                  {},
                  {create, "find caption", "check running", "front running", "close"},
                  0},
        StartCase{"forwarding_to_a_window_gone_meanwhile",
                  exists,
                  runningWindow,
                  {},
                  {create, "find caption", "check running", "close"},
                  0,
                  false},
        StartCase{"replacing",
                  exists,
                  runningWindow,
                  {"a.jpg", "ignored"},
                  {create, "find caption", "post running", take, "run", "let go", "check running",
                   "notice running 1125", "check running", "front running", "close"},
                  7},
        // X reuses window ids: a window that took the old id is neither sent the notice nor
        // raised.
        StartCase{"replacing_after_the_window_id_was_reused",
                  exists,
                  runningWindow,
                  {"a.jpg"},
                  {create, "find caption", "post running", take, "run", "let go", "check running",
                   "check running", "close"},
                  7,
                  false}),
    [](const testing::TestParamInfo<StartCase> &info) { return info.param.name; });

// Copies started at once: this one waits while the running instance ends; another copy gets the
// lock first and shows its window, which this one then asks to close, and it takes the lock
// once that copy has ended.
TEST(ProcessStart, ReplacingCopiesTakeTurns)
{
    ScriptedSystem system(exists, runningWindow);
    system.lockAnswers = {false, false, false};
    system.windowAnswers = {runningWindow, runningWindow, noWindow, copysWindow};
    EXPECT_EQ(startInstance({"a.jpg"}, system, [] { return 7; }), 7);
    EXPECT_EQ(system.log, (std::vector<std::string>{create,
                                                    "find caption",
                                                    "post running",
                                                    take,
                                                    "pause",
                                                    "find caption",
                                                    take,
                                                    "pause",
                                                    "find caption",
                                                    take,
                                                    "pause",
                                                    "find caption",
                                                    "post copy's",
                                                    take,
                                                    "let go",
                                                    "check running",
                                                    "notice running 1125",
                                                    "check running",
                                                    "front running",
                                                    "close"}));
}

// An instance that does not end holds this copy back for a while only; then it shows its own
// window as it did before copies took turns.
// The copy that got the lock first may have got the window id of the instance it followed.
TEST(ProcessStart, AWindowIdTakenOverByTheNextCopyIsAskedAgain)
{
    ScriptedSystem system(exists, runningWindow);
    system.lockAnswers = {false, false};
    system.windowAnswers = {runningWindow, runningWindow, runningWindow};
    system.processAnswers = {100, 100, 200};
    startInstance({"a.jpg"}, system, [] { return 0; });
    EXPECT_EQ(std::ranges::count(system.log, "post running"), 2);
}

TEST(ProcessStart, ReplacingCopyRunsAnywayWhenTheInstanceDoesNotEnd)
{
    ScriptedSystem system(exists, runningWindow);
    system.lockAnswers.assign(1000, false);
    bool ran = false;
    startInstance({"a.jpg"}, system, [&] {
        ran = true;
        return 0;
    });
    EXPECT_TRUE(ran);
    EXPECT_LT(std::ranges::count(system.log, "pause"), 1000);
}

TEST(ProcessStart, EachXDisplayHasAMutexOfItsOwn)
{
    const std::pair<const char *, const char *> rows[] = {
        {"", "MyUniqueAppMutex_Sorabel"},
        {":0", "MyUniqueAppMutex_Sorabel_:0"},
        {":0.1", "MyUniqueAppMutex_Sorabel_:0"},
        {"localhost:10.0", "MyUniqueAppMutex_Sorabel_localhost:10"},
        {"/tmp/launch-x/org.x:0", "MyUniqueAppMutex_Sorabel__tmp_launch-x_org.x:0"},
        {"host.example.org:1", "MyUniqueAppMutex_Sorabel_host.example.org:1"}};
    for (const auto &[display, name] : rows)
        EXPECT_EQ(displayMutexName(QString::fromUtf8(display)).toStdString(), name) << display;
}

TEST(ProcessStart, ReplacingInstanceSendsTheFirstArgumentExactlyAsGiven)
{
    ScriptedSystem system(exists, runningWindow);
    startInstance({QStringLiteral("../写真/𠮷.zip"), QStringLiteral("second")}, system,
                  [] { return 0; });
    EXPECT_EQ(system.notice.dwData, 0u);
    EXPECT_EQ(system.notice.cbData, 2u * (12 + 1));
    EXPECT_EQ(system.notice.text, std::u16string(u"../写真/𠮷.zip") + u'\0');
}

} // namespace
