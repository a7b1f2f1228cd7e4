#include "X11Desktop.h"

#include "X11Support.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <algorithm>

namespace {

// The source indication of an activation request that comes from a pager or similar tool,
// which window managers honour without focus-stealing checks.
constexpr long activationFromTool = 2;

bool isMinimised(Display *display, Window window)
{
    const Atom wmState = internAtom(display, "WM_STATE");
    const auto state = readLongsProperty(display, window, wmState, wmState);
    if (!state.empty() && state.front() == IconicState)
        return true;
    const auto netState =
        readLongsProperty(display, window, internAtom(display, "_NET_WM_STATE"), XA_ATOM);
    return std::ranges::find(netState, internAtom(display, "_NET_WM_STATE_HIDDEN")) !=
           netState.end();
}

} // namespace

X11Desktop::X11Desktop() : display_(XOpenDisplay(nullptr)) {}

X11Desktop::~X11Desktop()
{
    if (display_)
        XCloseDisplay(display_);
}

void X11Desktop::postCloseRequest(WindowHandle window)
{
    if (!display_)
        return;
    X11ErrorTrap trap(display_);
    XEvent event = clientMessage(window, internAtom(display_, "WM_PROTOCOLS"));
    event.xclient.data.l[0] = static_cast<long>(internAtom(display_, "WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
}

void X11Desktop::sendNotice(WindowHandle window, std::uint32_t message, const NoticeData &data)
{
    if (!display_)
        return;
    X11ErrorTrap trap(display_);
    const Atom copyData = internAtom(display_, "_SORABEL_COPYDATA");
    XChangeProperty(display_, window, copyData, copyData, 16, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(data.text.data()),
                    static_cast<int>(data.cbData / sizeof(char16_t)));
    XEvent event = clientMessage(window, copyData);
    event.xclient.data.l[0] = static_cast<long>(message);
    event.xclient.data.l[1] = static_cast<long>(data.dwData);
    event.xclient.data.l[2] = static_cast<long>(data.cbData);
    event.xclient.data.l[3] = static_cast<long>(copyData);
    XSendEvent(display_, window, False, NoEventMask, &event);
}

void X11Desktop::bringToFront(WindowHandle window)
{
    if (!display_)
        return;
    X11ErrorTrap trap(display_);
    // A user who starts the program again wants its window, also when it is minimised or on
    // another workspace: mapping an iconic window restores it under any window manager, and the
    // activation request makes an EWMH window manager restore it and switch to its workspace.
    if (isMinimised(display_, window))
        XMapWindow(display_, window);
    const Window root = DefaultRootWindow(display_);
    XEvent event = clientMessage(window, internAtom(display_, "_NET_ACTIVE_WINDOW"));
    event.xclient.data.l[0] = activationFromTool;
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XRaiseWindow(display_, window);
}
