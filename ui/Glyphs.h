#pragma once

#include <QIcon>

// The glyphs of the buttons and the popup menu, each a 16 x 16 icon.
enum class Glyph {
    Open,      // the open button: a folder
    Previous,  // two arrows to the left
    Next,      // two arrows to the right
    TurnLeft,  // an arrow turning left
    TurnRight, // an arrow turning right
    Play,      // the slideshow
    Clock,
    ArrowUp,
    ArrowDown,
    Computer, // the wallpaper
    Copy,
    NotePad, // the list
    Picture, // the thumbnail strip
    Help,
    OpenFile,
    OpenFolder,
    First,      // two arrows up
    Last,       // two arrows down
    FullScreen, // four corners
};
inline constexpr int GlyphCount = int(Glyph::FullScreen) + 1;

// The icon of a glyph; the same icon (same cache key) at every call.
QIcon glyphIcon(Glyph which);
