#pragma once

#include "NoticeData.h"
#include "WindowHandle.h"

#include <QString>
#include <cstdint>

struct _XDisplay;

// A connection of our own to the X server named by $DISPLAY, for the calls one instance makes
// on another instance's window. It works before, beside or without the toolkit's connection.
// Every call fails softly: without a server, or on a window that is gone, it does nothing.
class X11Desktop {
public:
    X11Desktop();
    ~X11Desktop();
    X11Desktop(const X11Desktop &) = delete;
    X11Desktop &operator=(const X11Desktop &) = delete;

    bool isConnected() const { return display_ != nullptr; }

    // The top-level client window whose _NET_WM_NAME is exactly `title`, or noWindow.
    WindowHandle findWindowByTitle(const QString &title) const;
    // Whether `window` exists and its _NET_WM_NAME is exactly `title`.
    bool hasTitle(WindowHandle window, const QString &title) const;
    // The process that says it owns the window (_NET_WM_PID); 0 when it does not say.
    long windowProcess(WindowHandle window) const;
    // Asks the window to close as a window manager's close box does (WM_DELETE_WINDOW).
    void postCloseRequest(WindowHandle window);
    // Delivers the notice `message` with its record: the text goes into the window's
    // _SORABEL_COPYDATA property, then a _SORABEL_COPYDATA client message carries `message`,
    // dwData and cbData. Returns once the server has handled both; the receiver owes no reply.
    void sendNotice(WindowHandle window, std::uint32_t message, const NoticeData &data);
    // Asks the window manager to activate the window and raises it; a minimised window is left
    // minimised, since activating it would restore it.
    void bringToFront(WindowHandle window);

private:
    _XDisplay *display_;
};
