#pragma once

#include "DesktopServices.h"
#include "DialogService.h"

// The platform services one window works with, handed to it when it is made.
struct Services {
    DialogService &dialogs;
    ClipboardService &clipboard;
    CursorService &cursor;
    ScreenService &screens;
};
