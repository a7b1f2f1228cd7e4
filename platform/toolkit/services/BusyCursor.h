#pragma once

#include "DesktopServices.h"

// Shows the hourglass for its lifetime when asked to, and then puts back the cursor it found;
// an hourglass already shown (a thumbnail page loading) stays as it is.
class BusyCursor {
public:
    BusyCursor(CursorService &cursor, bool busy)
        : cursor_(cursor), previous_(cursor.cursor()),
          shown_(busy && previous_ != CursorService::Cursor::HourGlass)
    {
        if (shown_)
            cursor_.setCursor(CursorService::Cursor::HourGlass);
    }
    ~BusyCursor()
    {
        if (shown_)
            cursor_.setCursor(previous_);
    }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    CursorService &cursor_;
    CursorService::Cursor previous_;
    bool shown_;
};
