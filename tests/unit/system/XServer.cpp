#include "XServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

bool onPath(const char *program)
{
    const char *path = std::getenv("PATH");
    const std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        if (::access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

bool XServer::isInstalled()
{
    return onPath("Xvfb");
}

XServer::XServer(WindowManager manager, const std::string &screen)
{
    if (startServer(screen) && manager == WindowManager::Openbox)
        managed_ = startOpenbox();
}

XServer::~XServer()
{
    if (display_)
        XCloseDisplay(display_);
    windowManager_.reset();
    server_.reset();
}

bool XServer::startServer(const std::string &screen)
{
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) {
        error_ = "no pipe";
        return false;
    }
    // -displayfd lets the server pick a free display number itself, race-free against other
    // servers starting on this machine at the same time.
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
                                 screen, "-nolisten", "tcp", "-noreset"},
        ready[1], true);
    ::close(ready[1]);
    std::string pending;
    const std::string number = readLineFrom(ready[0], pending, 20000);
    ::close(ready[0]);
    if (number.empty()) {
        error_ = "Xvfb did not start";
        return false;
    }
    const std::string name = ":" + number;
    ::setenv("DISPLAY", name.c_str(), 1);
    display_ = XOpenDisplay(name.c_str());
    if (!display_) {
        error_ = "cannot connect to " + name;
        return false;
    }
    XSelectInput(display_, root(), PropertyChangeMask);
    return true;
}

bool XServer::startOpenbox()
{
    windowManager_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"openbox", "--sm-disable"}, -1, true);
    // openbox announces itself a moment before it takes over mapping, and a window mapped in
    // between stays unmanaged; a probe window that it manages shows it is ready.
    const Window probe = XCreateSimpleWindow(display_, root(), 0, 0, 10, 10, 0, 0, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool managed = false;
    while (!managed && std::chrono::steady_clock::now() < deadline) {
        XMapWindow(display_, probe);
        managed = waitUntil([&] { return property(probe, "WM_STATE").has_value(); }, 500);
        if (!managed)
            XUnmapWindow(display_, probe);
    }
    XDestroyWindow(display_, probe);
    XSync(display_, False);
    if (!managed)
        error_ = "openbox did not take over the screen";
    return managed;
}

XWindow XServer::openWindow(const std::string &utf8Title)
{
    const Window window = XCreateSimpleWindow(display_, root(), 10, 10, 100, 80, 0, 0, 0xffffff);
    XChangeProperty(display_, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(utf8Title.data()),
                    static_cast<int>(utf8Title.size()));
    Atom deleteWindow = atom("WM_DELETE_WINDOW");
    XSetWMProtocols(display_, window, &deleteWindow, 1);
    XSelectInput(display_, window, StructureNotifyMask | PropertyChangeMask);
    XMapWindow(display_, window);
    waitUntil([&] {
        return managed_ ? property(window, "WM_STATE") == normalState
                        : std::ranges::find(mapped_, window) != mapped_.end();
    });
    return window;
}

void XServer::unmap(XWindow window)
{
    XUnmapWindow(display_, window);
    // A withdrawn window goes back to the root; under a window manager that takes a moment.
    waitUntil([&] { return parentOf(window) == root(); });
}

void XServer::destroy(XWindow window)
{
    XDestroyWindow(display_, window);
    XSync(display_, False);
}

void XServer::iconify(XWindow window)
{
    XIconifyWindow(display_, window, DefaultScreen(display_));
    waitUntil([&] { return property(window, "WM_STATE") == iconicState; });
}

void XServer::deleteProperty(XWindow window, const std::string &name)
{
    XDeleteProperty(display_, window, atom(name));
    XSync(display_, False);
}

void XServer::takeEvents()
{
    XSync(display_, False);
    while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == MapNotify)
            mapped_.push_back(event.xmap.window);
        if (event.type == ClientMessage) {
            char *name = XGetAtomName(display_, event.xclient.message_type);
            ReceivedMessage message{name ? name : "", event.xclient.format, {}};
            std::copy(event.xclient.data.l, event.xclient.data.l + 5, message.data);
            if (name)
                XFree(name);
            messages_.push_back(message);
            messageWindows_.push_back(event.xclient.window);
        }
    }
}

bool XServer::waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        takeEvents();
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // Woken by the next event; the short limit covers changes no event announces to us.
        pollfd ready{ConnectionNumber(display_), POLLIN, 0};
        ::poll(&ready, 1, 50);
    }
}

std::optional<ReceivedMessage> XServer::awaitClientMessage(XWindow window, const std::string &type)
{
    std::optional<ReceivedMessage> found;
    waitUntil([&] {
        for (std::size_t i = 0; i < messages_.size() && !found; ++i) {
            if (messageWindows_[i] == window && messages_[i].type == type)
                found = messages_[i];
        }
        return found.has_value();
    });
    return found;
}

XWindow XServer::root() const
{
    return DefaultRootWindow(display_);
}

XWindow XServer::parentOf(XWindow window) const
{
    Window rootWindow = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, window, &rootWindow, &parent, &children, &count))
        return None;
    if (children)
        XFree(children);
    return parent;
}

XWindow XServer::topmostWindow() const
{
    Window rootWindow = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, root(), &rootWindow, &parent, &children, &count))
        return None;
    const Window top = count ? children[count - 1] : None;
    if (children)
        XFree(children);
    return top;
}

std::optional<unsigned long> XServer::property(XWindow window, const std::string &name) const
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display_, window, atom(name), 0, 1, False, AnyPropertyType, &type,
                           &format, &items, &after, &data) != Success ||
        !data)
        return std::nullopt;
    std::optional<unsigned long> value;
    if (format == 32 && items > 0)
        value = *reinterpret_cast<unsigned long *>(data);
    XFree(data);
    return value;
}

std::optional<std::u16string> XServer::property16(XWindow window, unsigned long atom) const
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display_, window, atom, 0, 1 << 16, False, AnyPropertyType, &type,
                           &format, &items, &after, &data) != Success ||
        !data)
        return std::nullopt;
    std::optional<std::u16string> value;
    // Xlib hands 16-bit items back as shorts.
    const auto *units = reinterpret_cast<const unsigned short *>(data);
    if (format == 16)
        value = std::u16string(units, units + items);
    XFree(data);
    return value;
}

unsigned long XServer::atom(const std::string &name) const
{
    return XInternAtom(display_, name.c_str(), False);
}

bool XServer::pixmapExists(unsigned long pixmap) const
{
    const auto previous = XSetErrorHandler(ignoreErrors);
    Window rootWindow = None;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    const Status found =
        XGetGeometry(display_, pixmap, &rootWindow, &x, &y, &width, &height, &border, &depth);
    XSync(display_, False);
    XSetErrorHandler(previous);
    return found != 0;
}
