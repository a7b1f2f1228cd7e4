#include "X11Desktop.h"
#include "X11Support.h"

#include <X11/Xatom.h>
#include <algorithm>

namespace {

// How far below a top-level window a window manager's frame may hold the client window.
constexpr int maxFrameDepth = 3;

// Looks for a client window by its exact UTF-8 title: first among the window manager's list of
// managed clients, then by walking the tree, where a client is either a child of the root
// (nobody reparented it) or a window carrying WM_STATE inside a frame.
class WindowSearch {
public:
    WindowSearch(Display *display, const QString &title)
        : display_(display), title_(title.toStdString()),
          netWmName_(internAtom(display, "_NET_WM_NAME")),
          utf8String_(internAtom(display, "UTF8_STRING")), wmState_(internAtom(display, "WM_STATE"))
    {}

    Window find() const
    {
        const Window root = DefaultRootWindow(display_);
        for (Window client : readLongsProperty(
                 display_, root, internAtom(display_, "_NET_CLIENT_LIST"), XA_WINDOW)) {
            if (hasTitle(client))
                return client;
        }
        for (Window top : childrenTopFirst(root)) {
            if (hasTitle(top))
                return top;
            if (const Window client = findClientBelow(top, maxFrameDepth))
                return client;
        }
        return None;
    }

private:
    bool hasTitle(Window window) const
    {
        return readBytesProperty(display_, window, netWmName_, utf8String_) == title_;
    }

    bool isClient(Window window) const
    {
        return readLongsProperty(display_, window, wmState_, wmState_).size() > 0;
    }

    Window findClientBelow(Window window, int depth) const
    {
        for (Window child : childrenTopFirst(window)) {
            if (isClient(child) && hasTitle(child))
                return child;
            if (depth > 1) {
                if (const Window client = findClientBelow(child, depth - 1))
                    return client;
            }
        }
        return None;
    }

    std::vector<Window> childrenTopFirst(Window window) const
    {
        Window root = None;
        Window parent = None;
        Window *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_, window, &root, &parent, &children, &count))
            return {};
        // XQueryTree lists bottom first; the topmost match is the one a user would mean.
        std::vector<Window> result(children, children + count);
        std::reverse(result.begin(), result.end());
        if (children)
            XFree(children);
        return result;
    }

    Display *display_;
    std::string title_;
    Atom netWmName_;
    Atom utf8String_;
    Atom wmState_;
};

} // namespace

bool X11Desktop::hasTitle(WindowHandle window, const QString &title) const
{
    if (!display_ || window == noWindow)
        return false;
    X11ErrorTrap trap(display_);
    return readBytesProperty(display_, window, internAtom(display_, "_NET_WM_NAME"),
                             internAtom(display_, "UTF8_STRING")) == title.toStdString();
}

long X11Desktop::windowProcess(WindowHandle window) const
{
    if (!display_ || window == noWindow)
        return 0;
    X11ErrorTrap trap(display_);
    const auto pid =
        readLongsProperty(display_, window, internAtom(display_, "_NET_WM_PID"), XA_CARDINAL);
    return pid.size() == 1 ? long(pid.front()) : 0;
}

WindowHandle X11Desktop::findWindowByTitle(const QString &title) const
{
    if (!display_)
        return noWindow;
    X11ErrorTrap trap(display_);
    return WindowSearch(display_, title).find();
}
