#include "X11Support.h"

namespace {

bool errorSeen = false;

int recordError(Display *, XErrorEvent *)
{
    errorSeen = true;
    return 0;
}

// XGetWindowProperty counts in 32-bit units; titles and pixmap ids are far below this.
constexpr long maxPropertyLongs = 1 << 18;

struct PropertyData {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned char *data = nullptr;

    ~PropertyData()
    {
        if (data)
            XFree(data);
    }
};

bool readProperty(Display *display, Window window, Atom property, PropertyData &out)
{
    unsigned long bytesAfter = 0;
    return XGetWindowProperty(display, window, property, 0, maxPropertyLongs, False,
                              AnyPropertyType, &out.type, &out.format, &out.items, &bytesAfter,
                              &out.data) == Success &&
           out.data;
}

} // namespace

X11ErrorTrap::X11ErrorTrap(Display *display)
    : display_(display), previous_(XSetErrorHandler(recordError))
{
    errorSeen = false;
}

X11ErrorTrap::~X11ErrorTrap()
{
    XSync(display_, False);
    XSetErrorHandler(previous_);
}

bool X11ErrorTrap::hasFailed()
{
    XSync(display_, False);
    return errorSeen;
}

Atom internAtom(Display *display, const char *name)
{
    return XInternAtom(display, name, False);
}

XEvent clientMessage(Window window, Atom type)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    return event;
}

std::optional<std::string> readBytesProperty(Display *display, Window window, Atom property,
                                             Atom type)
{
    PropertyData value;
    if (!readProperty(display, window, property, value) || value.type != type || value.format != 8)
        return std::nullopt;
    return std::string(reinterpret_cast<const char *>(value.data), value.items);
}

std::vector<unsigned long> readLongsProperty(Display *display, Window window, Atom property,
                                             Atom type)
{
    PropertyData value;
    if (!readProperty(display, window, property, value) || value.type != type || value.format != 32)
        return {};
    // Xlib hands 32-bit items back as longs.
    const auto *items = reinterpret_cast<const unsigned long *>(value.data);
    return std::vector<unsigned long>(items, items + value.items);
}
