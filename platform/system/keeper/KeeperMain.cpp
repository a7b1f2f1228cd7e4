// sorabel-clipboard: keeps a copied picture on the X clipboard after the viewer has ended.
//
// Reads the picture from standard input (a 4-byte big-endian length and the PNG bytes, then
// the BMP bytes up to the end), takes the CLIPBOARD selection, writes one byte to standard
// output once it holds it, and serves the picture as image/png and image/bmp until another
// program takes the clipboard or the X server goes away.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <cerrno>
#include <list>
#include <string>
#include <unistd.h>

namespace {

struct Atoms {
    Atom clipboard, targets, timestamp, incr, png, bmp;
};

struct Transfer { // a reply too large for one request, sent in pieces
    Window requestor;
    Atom property, type;
    const std::string *data;
    size_t sent;
};

std::string readAll(int fd)
{
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0)
            bytes.append(buffer, size_t(got));
        else if (got == 0 || errno != EINTR)
            return bytes;
    }
}

int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

// The server's time now, read from the change of a property of our own window.
Time serverTime(Display *display, Window window)
{
    const unsigned char none = 0;
    XChangeProperty(display, window, XA_WM_NAME, XA_STRING, 8, PropModeAppend, &none, 0);
    XEvent event;
    XWindowEvent(display, window, PropertyChangeMask, &event);
    return event.xproperty.time;
}

class Keeper {
public:
    Keeper(Display *display, std::string png, std::string bmp)
        : display_(display), png_(std::move(png)), bmp_(std::move(bmp))
    {
        atoms_ = {
            XInternAtom(display, "CLIPBOARD", False), XInternAtom(display, "TARGETS", False),
            XInternAtom(display, "TIMESTAMP", False), XInternAtom(display, "INCR", False),
            XInternAtom(display, "image/png", False), XInternAtom(display, "image/bmp", False)};
        window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(display, window_, PropertyChangeMask);
        const long maxRequest =
            std::max(XExtendedMaxRequestSize(display), XMaxRequestSize(display));
        piece_ = std::min<size_t>(size_t(maxRequest) * 4 - 1024, size_t(1) << 18);
    }

    bool takeClipboard()
    {
        owned_ = serverTime(display_, window_);
        XSetSelectionOwner(display_, atoms_.clipboard, window_, owned_);
        return XGetSelectionOwner(display_, atoms_.clipboard) == window_;
    }

    // Serves requests until another program takes the clipboard.
    void serve()
    {
        for (;;) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == SelectionClear && event.xselectionclear.selection == atoms_.clipboard)
                return;
            if (event.type == SelectionRequest)
                answer(event.xselectionrequest);
            else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete)
                sendNextPiece(event.xproperty.window, event.xproperty.atom);
        }
    }

private:
    void answer(const XSelectionRequestEvent &request)
    {
        // Old clients leave the property out; they get the reply in the target's name.
        const Atom property = request.property == None ? request.target : request.property;
        bool given = true;
        if (request.selection != atoms_.clipboard) {
            given = false;
        } else if (request.target == atoms_.targets) {
            const Atom targets[] = {atoms_.targets, atoms_.timestamp, atoms_.png, atoms_.bmp};
            XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(targets), 4);
        } else if (request.target == atoms_.timestamp) {
            const long time = long(owned_);
            XChangeProperty(display_, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(&time), 1);
        } else if (request.target == atoms_.png || request.target == atoms_.bmp) {
            give(request.requestor, property, request.target,
                 request.target == atoms_.png ? png_ : bmp_);
        } else {
            given = false;
        }
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.display = display_;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.property = given ? property : None;
        reply.time = request.time;
        XSendEvent(display_, request.requestor, False, NoEventMask,
                   reinterpret_cast<XEvent *>(&reply));
        XFlush(display_);
    }

    void give(Window requestor, Atom property, Atom type, const std::string &data)
    {
        if (data.size() <= piece_) {
            XChangeProperty(display_, requestor, property, type, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(data.data()), int(data.size()));
            return;
        }
        // The requestor deletes the property to ask for each next piece.
        XSelectInput(display_, requestor, PropertyChangeMask);
        const long size = long(data.size());
        XChangeProperty(display_, requestor, property, atoms_.incr, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(&size), 1);
        transfers_.push_back({requestor, property, type, &data, 0});
    }

    void sendNextPiece(Window window, Atom property)
    {
        for (auto it = transfers_.begin(); it != transfers_.end(); ++it) {
            if (it->requestor != window || it->property != property)
                continue;
            const size_t length = std::min(piece_, it->data->size() - it->sent);
            XChangeProperty(display_, window, property, it->type, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(it->data->data() + it->sent),
                            int(length));
            it->sent += length;
            // The empty piece ends the transfer.
            if (length == 0) {
                XSelectInput(display_, window, NoEventMask);
                transfers_.erase(it);
            }
            XFlush(display_);
            return;
        }
    }

    Display *display_;
    std::string png_, bmp_;
    Atoms atoms_{};
    Window window_ = None;
    Time owned_ = CurrentTime;
    size_t piece_ = 0;
    std::list<Transfer> transfers_;
};

} // namespace

int main()
{
    const std::string input = readAll(STDIN_FILENO);
    ::close(STDIN_FILENO);
    if (input.size() < 4)
        return 2;
    const auto *head = reinterpret_cast<const unsigned char *>(input.data());
    const size_t pngSize =
        size_t(head[0]) << 24 | size_t(head[1]) << 16 | size_t(head[2]) << 8 | head[3];
    if (pngSize > input.size() - 4)
        return 2;

    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    // A requestor that goes away mid-transfer must not end the keeper.
    XSetErrorHandler(ignoreErrors);
    Keeper keeper(display, input.substr(4, pngSize), input.substr(4 + pngSize));
    if (!keeper.takeClipboard())
        return 1;
    const char ready = '1';
    const bool told = ::write(STDOUT_FILENO, &ready, 1) == 1;
    ::close(STDOUT_FILENO);
    if (!told)
        return 1;
    keeper.serve();
    XCloseDisplay(display);
    return 0;
}
