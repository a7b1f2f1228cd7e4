#include "FrameExtents.h"
#include "X11Support.h"

#include <X11/Xatom.h>
#include <algorithm>
#include <chrono>
#include <memory>
#include <poll.h>

namespace {

// A window manager answers a frame request within a few milliseconds; one that has not answered
// by then is not going to, and the program's start must not wait on it.
constexpr std::chrono::milliseconds answerTime{500};

using Connection = std::unique_ptr<Display, int (*)(Display *)>;

Connection connect()
{
    return Connection(XOpenDisplay(nullptr), XCloseDisplay);
}

std::optional<QMargins> readExtents(Display *display, Window window)
{
    const auto values =
        readLongsProperty(display, window, internAtom(display, "_NET_FRAME_EXTENTS"), XA_CARDINAL);
    if (values.size() != 4)
        return std::nullopt;
    // The property's order is left, right, top, bottom.
    return QMargins(int(values[0]), int(values[2]), int(values[1]), int(values[3]));
}

bool windowManagerSupports(Display *display, const char *hint)
{
    const Window root = DefaultRootWindow(display);
    const auto check = readLongsProperty(
        display, root, internAtom(display, "_NET_SUPPORTING_WM_CHECK"), XA_WINDOW);
    if (check.empty())
        return false;
    const auto supported =
        readLongsProperty(display, root, internAtom(display, "_NET_SUPPORTED"), XA_ATOM);
    return std::ranges::find(supported, internAtom(display, hint)) != supported.end();
}

void sendFrameRequest(Display *display, Window window)
{
    XEvent event = clientMessage(window, internAtom(display, "_NET_REQUEST_FRAME_EXTENTS"));
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

// Waits for the next event on the connection until the deadline; false when none came.
bool waitForEvent(Display *display, std::chrono::steady_clock::time_point deadline)
{
    while (!XPending(display)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        if (poll(&connection, 1, int(left.count())) <= 0)
            return false;
    }
    XEvent event;
    XNextEvent(display, &event);
    return true;
}

} // namespace

std::optional<QMargins> windowFrameExtents(WindowHandle window)
{
    const Connection display = connect();
    if (!display || window == noWindow)
        return QMargins();
    X11ErrorTrap trap(display.get());
    if (const auto stated = readExtents(display.get(), window))
        return *stated;
    if (!windowManagerSupports(display.get(), "_NET_REQUEST_FRAME_EXTENTS"))
        return QMargins();
    XSelectInput(display.get(), window, PropertyChangeMask);
    sendFrameRequest(display.get(), window);
    const auto deadline = std::chrono::steady_clock::now() + answerTime;
    while (waitForEvent(display.get(), deadline)) {
        if (const auto extents = readExtents(display.get(), window))
            return *extents;
    }
    return readExtents(display.get(), window);
}
