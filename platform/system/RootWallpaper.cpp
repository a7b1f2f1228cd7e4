#include "RootWallpaper.h"

#include "WallpaperPixels.h"
#include "X11Support.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <bit>
#include <memory>

namespace {

std::optional<PixelLayout> pixelLayout(Display *display, const XWindowAttributes &root)
{
    if (root.visual->c_class != TrueColor || (root.depth != 24 && root.depth != 32))
        return std::nullopt;
    int count = 0;
    std::unique_ptr<XPixmapFormatValues, int (*)(void *)> formats(
        XListPixmapFormats(display, &count), XFree);
    bool packedIn32Bits = false;
    for (int i = 0; i < count; ++i) {
        if (formats.get()[i].depth == root.depth)
            packedIn32Bits = formats.get()[i].bits_per_pixel == 32;
    }
    if (!packedIn32Bits)
        return std::nullopt;
    const Visual &visual = *root.visual;
    const unsigned long depthBits = root.depth == 32 ? 0xffffffffUL : (1UL << root.depth) - 1;
    return PixelLayout{visual.red_mask, visual.green_mask, visual.blue_mask,
                       depthBits & ~(visual.red_mask | visual.green_mask | visual.blue_mask)};
}

Pixmap paintPixmap(Display *display, const XWindowAttributes &root,
                   std::vector<std::uint32_t> &pixels)
{
    XImage *image = XCreateImage(display, root.visual, root.depth, ZPixmap, 0,
                                 reinterpret_cast<char *>(pixels.data()), root.width, root.height,
                                 32, root.width * 4);
    if (!image)
        return None;
    // The pixels are host-order words; Xlib swaps them if the server's order differs.
    image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    const Window rootWindow = DefaultRootWindow(display);
    const Pixmap pixmap = XCreatePixmap(display, rootWindow, root.width, root.height, root.depth);
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, root.width, root.height);
    XFreeGC(display, gc);
    image->data = nullptr; // owned by `pixels`
    XDestroyImage(image);
    return pixmap;
}

// The convention of root-pixmap setters: when both properties name the same pixmap, it was left
// behind by an earlier setter whose connection retained it, and killing that client frees it.
void freePreviousPixmap(Display *display, Atom rootPixmapId, Atom esetrootPixmapId)
{
    const Window root = DefaultRootWindow(display);
    const auto current = readLongsProperty(display, root, rootPixmapId, XA_PIXMAP);
    const auto esetroot = readLongsProperty(display, root, esetrootPixmapId, XA_PIXMAP);
    if (!current.empty() && !esetroot.empty() && current.front() == esetroot.front())
        XKillClient(display, esetroot.front());
}

void publish(Display *display, Pixmap pixmap)
{
    const Window root = DefaultRootWindow(display);
    const Atom rootPixmapId = internAtom(display, "_XROOTPMAP_ID");
    const Atom esetrootPixmapId = internAtom(display, "ESETROOT_PMAP_ID");
    freePreviousPixmap(display, rootPixmapId, esetrootPixmapId);
    const auto *data = reinterpret_cast<const unsigned char *>(&pixmap);
    XChangeProperty(display, root, rootPixmapId, XA_PIXMAP, 32, PropModeReplace, data, 1);
    XChangeProperty(display, root, esetrootPixmapId, XA_PIXMAP, 32, PropModeReplace, data, 1);
    XSetWindowBackgroundPixmap(display, root, pixmap);
    XClearWindow(display, root);
}

bool paintRoot(Display *display, const QString &picturePath)
{
    X11ErrorTrap trap(display);
    XWindowAttributes root{};
    if (!XGetWindowAttributes(display, DefaultRootWindow(display), &root))
        return false;
    const auto layout = pixelLayout(display, root);
    if (!layout)
        return false;
    std::vector<std::uint32_t> pixels = coverPixels(picturePath, root.width, root.height, *layout);
    if (pixels.empty())
        return false;
    const Pixmap pixmap = paintPixmap(display, root, pixels);
    if (pixmap == None || trap.hasFailed())
        return false;
    publish(display, pixmap);
    return !trap.hasFailed();
}

} // namespace

bool setRootWallpaper(const QString &picturePath)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const bool painted = paintRoot(display, picturePath);
    // The pixmap must outlive this connection: the root window and other programs use it.
    if (painted)
        XSetCloseDownMode(display, RetainPermanent);
    XCloseDisplay(display);
    return painted;
}
