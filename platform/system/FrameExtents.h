#pragma once

#include "WindowHandle.h"

#include <QMargins>
#include <optional>

// The frame a window manager draws around a top-level window (title bar and borders), as the
// window manager states it in _NET_FRAME_EXTENTS. When the window manager has not stated it yet
// (the window is not mapped yet), it is asked, and the answer waited for a moment at most, so
// that a window can be placed by its outer bounds from its first appearance. Without a window
// manager, or with one that does not answer such requests, the frame is empty. A window manager
// that answers them but has not stated this window's frame in time (some state it only once
// the window is mapped) leaves it unknown: nothing.
std::optional<QMargins> windowFrameExtents(WindowHandle window);
