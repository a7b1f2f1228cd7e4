// A small X client for the instance tests, independent of the program's own X code.
//   open TITLE   shows a window titled TITLE (_NET_WM_NAME, UTF-8) that takes WM_DELETE_WINDOW;
//                prints "window ID", then one line per message it receives: "close" for a close
//                request, "notice MESSAGE DWDATA CBDATA TEXT" for a path notice; it ignores both
//                and ends when its standard input closes.
//   close ID     asks window ID to close, as a window manager's close box does.
//   top          prints the topmost child of the root window.

#include <QString>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

Atom atom(Display *display, const char *name)
{
    return XInternAtom(display, name, False);
}

std::string noticeText(Display *display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1 << 16, False, AnyPropertyType, &type,
                           &format, &items, &after, &data) != Success ||
        !data)
        return "<none>";
    std::string text = "<not 16-bit>";
    if (format == 16) {
        // Xlib hands 16-bit items back as shorts; the last one is the terminator.
        const auto *units = reinterpret_cast<const unsigned short *>(data);
        const bool terminated = items > 0 && units[items - 1] == 0;
        text = QString::fromUtf16(reinterpret_cast<const char16_t *>(units),
                                  terminated ? items - 1 : items)
                   .toStdString();
        if (!terminated)
            text += "<unterminated>";
    }
    XFree(data);
    return text;
}

void report(const XClientMessageEvent &message, Display *display)
{
    if (message.message_type == atom(display, "WM_PROTOCOLS") &&
        static_cast<Atom>(message.data.l[0]) == atom(display, "WM_DELETE_WINDOW")) {
        std::printf("close\n");
    } else if (message.message_type == atom(display, "_SORABEL_COPYDATA")) {
        std::printf(
            "notice %ld %ld %ld %s\n", message.data.l[0], message.data.l[1], message.data.l[2],
            noticeText(display, message.window, static_cast<Atom>(message.data.l[3])).c_str());
    }
    std::fflush(stdout);
}

int openWindow(Display *display, const std::string &title)
{
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 40, 40, 200, 120, 0, 0, 0x808080);
    XChangeProperty(display, window, atom(display, "_NET_WM_NAME"), atom(display, "UTF8_STRING"), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(title.data()),
                    static_cast<int>(title.size()));
    Atom deleteWindow = atom(display, "WM_DELETE_WINDOW");
    XSetWMProtocols(display, window, &deleteWindow, 1);
    XMapWindow(display, window);
    XSync(display, False);
    std::printf("window %lu\n", window);
    std::fflush(stdout);

    pollfd ready[2] = {{STDIN_FILENO, POLLIN, 0}, {ConnectionNumber(display), POLLIN, 0}};
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == ClientMessage)
                report(event.xclient, display);
        }
        if (::poll(ready, 2, -1) < 0)
            return 1;
        if (ready[0].revents) {
            char buffer[64];
            if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
                return 0;
        }
    }
}

void closeWindow(Display *display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom(display, "WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(atom(display, "WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

void printTopmost(Display *display)
{
    Window root = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    std::printf("%lu\n", count ? children[count - 1] : 0UL);
    if (children)
        XFree(children);
}

} // namespace

int main(int argc, char **argv)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display || argc < 2)
        return 2;
    const std::string mode = argv[1];
    int result = 0;
    if (mode == "open" && argc == 3)
        result = openWindow(display, argv[2]);
    else if (mode == "close" && argc == 3)
        closeWindow(display, std::strtoul(argv[2], nullptr, 0));
    else if (mode == "top")
        printTopmost(display);
    else
        result = 2;
    XCloseDisplay(display);
    return result;
}
