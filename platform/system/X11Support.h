#pragma once

// Helpers shared by this folder's X11 calls; not part of the folder's interface.

#include <X11/Xlib.h>
#include <optional>
#include <string>
#include <vector>

// Swallows the X errors of the calls made during its lifetime, so that a window that vanished
// meanwhile costs an ignored call instead of the process. Xlib's handler is process-wide, so the
// previous one is put back, after a round trip that collects the errors still on their way.
// Traps are not nested.
class X11ErrorTrap {
public:
    explicit X11ErrorTrap(Display *display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap &) = delete;
    X11ErrorTrap &operator=(const X11ErrorTrap &) = delete;

    // Whether any request so far has failed; makes a round trip to be sure.
    bool hasFailed();

private:
    Display *display_;
    int (*previous_)(Display *, XErrorEvent *);
};

Atom internAtom(Display *display, const char *name);

// A 32-bit client message of `type` about `window`, its data still zero.
XEvent clientMessage(Window window, Atom type);

// The bytes of an 8-bit property of the given type, or nothing when absent or of another kind.
std::optional<std::string> readBytesProperty(Display *display, Window window, Atom property,
                                             Atom type);
// The values of a 32-bit property of the given type (empty when absent or of another kind).
std::vector<unsigned long> readLongsProperty(Display *display, Window window, Atom property,
                                             Atom type);
