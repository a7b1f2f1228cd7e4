#pragma once

#include "view/StartJpeg.h"

#include <QString>
#include <optional>

// The fit the window that last closed left in the settings file, with its size as the bound of
// the view, for the start's own decode of the first picture. None while the window opens
// maximised, at a size that only the screen tells, and none for a mode that is no fit.
std::optional<StartFit> storedStartFit(const QString &settingsFile);
