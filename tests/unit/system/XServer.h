#pragma once

// Kept free of Xlib's headers, whose macros (None, Status, Bool) clash with Qt and GoogleTest.

#include "ChildProcess.h"
#include "EnvironmentGuard.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

struct _XDisplay;
using XWindow = unsigned long;

// A client message as a window of the test received it.
struct ReceivedMessage {
    std::string type;
    int format = 0;
    long data[5] = {};
};

// An Xvfb server of the test's own, optionally managed by openbox (a reparenting window
// manager), with a connection of the test's own for making and watching windows. While it
// lives, DISPLAY names it, so the code under test connects to it.
class XServer {
public:
    enum class WindowManager { Bare, Openbox };

    static bool isInstalled();

    explicit XServer(WindowManager manager, const std::string &screen = "320x240x24");
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    // Empty when the server and its window manager came up.
    const std::string &error() const { return error_; }

    // A top-level window titled through _NET_WM_NAME that takes WM_DELETE_WINDOW, returned once
    // shown and, under a window manager, managed.
    XWindow openWindow(const std::string &utf8Title);
    void unmap(XWindow window);
    void destroy(XWindow window);
    void iconify(XWindow window);
    void deleteProperty(XWindow window, const std::string &name);

    // Waits until `condition` holds while taking in events; false on timeout.
    bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 10000);
    std::optional<ReceivedMessage> awaitClientMessage(XWindow window, const std::string &type);

    XWindow root() const;
    XWindow parentOf(XWindow window) const;
    XWindow topmostWindow() const;
    // The first 32-bit value of a property, or nothing.
    std::optional<unsigned long> property(XWindow window, const std::string &name) const;
    // A 16-bit property's values, or nothing when it is absent or of another format.
    std::optional<std::u16string> property16(XWindow window, unsigned long atom) const;
    unsigned long atom(const std::string &name) const;
    bool pixmapExists(unsigned long pixmap) const;

    static constexpr unsigned long normalState = 1;
    static constexpr unsigned long iconicState = 3;

private:
    bool startServer(const std::string &screen);
    bool startOpenbox();
    void takeEvents();

    // Declared first, so DISPLAY is put back only once the server is gone.
    EnvironmentGuard displayGuard_{"DISPLAY"};
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<ChildProcess> windowManager_;
    _XDisplay *display_ = nullptr;
    bool managed_ = false;
    std::vector<ReceivedMessage> messages_;
    std::vector<XWindow> mapped_;
    std::vector<XWindow> messageWindows_;
    std::string error_;
};
