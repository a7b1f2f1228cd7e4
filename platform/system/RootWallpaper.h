#pragma once

#include <QString>

// Makes the picture in `picturePath` the desktop background: the X root window shows it scaled
// to cover the screen with its proportions kept and its centre at the screen's centre, and the
// pixmap is published as _XROOTPMAP_ID and ESETROOT_PMAP_ID for programs that draw
// pseudo-transparency. Returns false, having changed nothing, when the picture cannot be read,
// there is no X server, or the root window is not 24- or 32-bit TrueColor.
bool setRootWallpaper(const QString &picturePath);
