// The process start's order of calls for each instance role, over scripted system calls.

#include "app/ProcessStart.h"

#include "app/InstanceIdentity.h"
#include "platform/system/InstanceSystem.h"

#include <gtest/gtest.h>

namespace {

constexpr WindowHandle runningWindow = 0x2a00007;

// Answers the start's questions as a row says and records every call in order.
class ScriptedSystem final : public InstanceSystem {
public:
    ScriptedSystem(NamedMutex::Outcome mutex, WindowHandle window, bool windowKept = true)
        : mutex_(mutex), window_(window), windowKept_(windowKept)
    {}

    NamedMutex::Outcome createMutex(const QString &name) override
    {
        log.push_back("create " + name.toStdString());
        return mutex_;
    }
    void releaseMutex() override { log.push_back("release"); }
    void closeMutex() override { log.push_back("close"); }
    WindowHandle findWindow(const QString &title) override
    {
        log.push_back(title == instanceCaption ? "find caption" : "find other");
        return window_;
    }
    bool hasTitle(WindowHandle window, const QString &title) override
    {
        log.push_back("check " + at(window) + (title == instanceCaption ? "" : " other"));
        return windowKept_;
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

private:
    static std::string at(WindowHandle window)
    {
        return window == runningWindow ? "running" : "other";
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

const std::string create = "create MyUniqueAppMutex_Sorabel";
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
        StartCase{"first", created, noWindow, {}, {create, "run", "release", "close"}, 7},
        StartCase{"first_with_path",
                  created,
                  runningWindow,
                  {"a.jpg"},
                  {create, "run", "release", "close"},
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
                  {create, "find caption", "post running", "run", "check running",
                   "notice running 1125", "check running", "front running", "close"},
                  7},
        // X reuses window ids: a window that took the old id is neither sent the notice nor
        // raised.
        StartCase{"replacing_after_the_window_id_was_reused",
                  exists,
                  runningWindow,
                  {"a.jpg"},
                  {create, "find caption", "post running", "run", "check running", "check running",
                   "close"},
                  7,
                  false}),
    [](const testing::TestParamInfo<StartCase> &info) { return info.param.name; });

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
