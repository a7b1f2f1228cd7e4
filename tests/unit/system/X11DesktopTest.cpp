// The calls one instance makes on another's window, against a real X server with and without a
// reparenting window manager.

#include "platform/system/X11Desktop.h"

#include "EnvironmentGuard.h"
#include "XServer.h"
#include "app/InstanceIdentity.h"

#include <gtest/gtest.h>

namespace {

using WindowManager = XServer::WindowManager;

class X11DesktopTest : public testing::TestWithParam<WindowManager> {
protected:
    void SetUp() override
    {
        if (!XServer::isInstalled())
            GTEST_SKIP() << "Xvfb is not installed";
        x_ = std::make_unique<XServer>(GetParam());
        ASSERT_EQ(x_->error(), "");
    }

    bool managed() const { return GetParam() == WindowManager::Openbox; }

    std::unique_ptr<XServer> x_;
};

TEST_P(X11DesktopTest, FindsTheClientWindowWithExactlyTheTitle)
{
    const std::string caption = instanceCaption.toStdString();
    x_->openWindow("unrelated");
    const XWindow target = x_->openWindow(caption);
    x_->openWindow(caption + " (2)");
    if (managed()) {
        ASSERT_NE(x_->parentOf(target), x_->root()) << "openbox should have framed it";
    }

    X11Desktop desktop;
    ASSERT_TRUE(desktop.isConnected());
    EXPECT_EQ(desktop.findWindowByTitle(instanceCaption), target);
    EXPECT_EQ(desktop.findWindowByTitle(QStringLiteral("Sorabel")), noWindow);
    EXPECT_EQ(desktop.findWindowByTitle(QStringLiteral("missing")), noWindow);
    if (managed()) {
        // Without the manager's client list, the client is found inside its frame.
        x_->deleteProperty(x_->root(), "_NET_CLIENT_LIST");
        EXPECT_EQ(desktop.findWindowByTitle(instanceCaption), target);
    }
}

TEST_P(X11DesktopTest, FindsAnUnmappedWindowToo)
{
    const XWindow target = x_->openWindow("hidden one");
    x_->unmap(target);
    EXPECT_EQ(X11Desktop().findWindowByTitle(QStringLiteral("hidden one")), target);
}

TEST_P(X11DesktopTest, CloseRequestArrivesAsTheWindowManagersCloseBoxSendsIt)
{
    const XWindow target = x_->openWindow("to close");
    X11Desktop().postCloseRequest(target);
    const auto message = x_->awaitClientMessage(target, "WM_PROTOCOLS");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->format, 32);
    EXPECT_EQ(static_cast<unsigned long>(message->data[0]), x_->atom("WM_DELETE_WINDOW"));
}

TEST_P(X11DesktopTest, NoticeCarriesItsRecordAndText)
{
    const XWindow target = x_->openWindow("receiver");
    const NoticeData data = makeNoticeData(QStringLiteral("写真/𠮷.zip"));
    X11Desktop().sendNotice(target, openPathNotice, data);

    const auto message = x_->awaitClientMessage(target, "_SORABEL_COPYDATA");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->data[0], 0x465);
    EXPECT_EQ(message->data[1], 0);
    EXPECT_EQ(message->data[2], 2 * (9 + 1));
    EXPECT_EQ(x_->property16(target, static_cast<unsigned long>(message->data[3])), data.text);
}

TEST_P(X11DesktopTest, BringsAWindowToTheFront)
{
    const XWindow back = x_->openWindow("back");
    const XWindow front = x_->openWindow("front");
    X11Desktop desktop;
    desktop.bringToFront(front);
    desktop.bringToFront(back);
    if (managed())
        EXPECT_TRUE(
            x_->waitUntil([&] { return x_->property(x_->root(), "_NET_ACTIVE_WINDOW") == back; }));
    else
        EXPECT_TRUE(x_->waitUntil([&] { return x_->topmostWindow() == back; }));
}

TEST_P(X11DesktopTest, CallsOnAVanishedWindowAreIgnored)
{
    const XWindow gone = x_->openWindow("gone");
    x_->destroy(gone);

    // Xlib's default error handler would end the process here.
    X11Desktop desktop;
    desktop.postCloseRequest(gone);
    desktop.sendNotice(gone, openPathNotice, makeNoticeData(QStringLiteral("/x")));
    desktop.bringToFront(gone);
    EXPECT_EQ(desktop.findWindowByTitle(QStringLiteral("gone")), noWindow);
}

// A minimised window is restored and made active: a user who starts the program again wants
// its window back.
TEST_P(X11DesktopTest, MinimisedWindowIsRestored)
{
    if (!managed())
        GTEST_SKIP() << "minimising needs a window manager";
    const XWindow minimised = x_->openWindow("minimised");
    const XWindow active = x_->openWindow("active");
    x_->iconify(minimised);
    ASSERT_EQ(x_->property(minimised, "WM_STATE"), XServer::iconicState);

    X11Desktop desktop;
    const auto isActive = [&](XWindow window) {
        return x_->property(x_->root(), "_NET_ACTIVE_WINDOW") == window;
    };
    desktop.bringToFront(active);
    ASSERT_TRUE(x_->waitUntil([&] { return isActive(active); }));
    desktop.bringToFront(minimised);
    EXPECT_TRUE(x_->waitUntil([&] { return isActive(minimised); }));
    EXPECT_TRUE(
        x_->waitUntil([&] { return x_->property(minimised, "WM_STATE") == XServer::normalState; }));
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, X11DesktopTest,
                         testing::Values(WindowManager::Bare, WindowManager::Openbox),
                         [](const testing::TestParamInfo<WindowManager> &info) {
                             return info.param == WindowManager::Bare ? "bare_server" : "openbox";
                         });

TEST(X11DesktopWithoutServer, EveryCallIsANoOp)
{
    EnvironmentGuard display("DISPLAY");
    ::unsetenv("DISPLAY");
    X11Desktop desktop;
    EXPECT_FALSE(desktop.isConnected());
    EXPECT_EQ(desktop.findWindowByTitle(instanceCaption), noWindow);
    desktop.postCloseRequest(1);
    desktop.sendNotice(1, openPathNotice, makeNoticeData(QStringLiteral("/x")));
    desktop.bringToFront(1);
}

} // namespace
