#pragma once

// A top-level window of the desktop, as the window system names it; 0 names none.
using WindowHandle = unsigned long;
inline constexpr WindowHandle noWindow = 0;
