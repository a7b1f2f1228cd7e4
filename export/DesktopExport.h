#pragma once

#include "platform/system/DesktopWallpaper.h"
#include "platform/toolkit/services/Services.h"

#include <QString>
#include <functional>

class ImageView;
struct ProgramPlaces;

// Hands the picture on show (of a moving picture, its first frame) to the desktop: as the wallpaper
// (written as a bitmap file in the program's places first) and on the clipboard. It reads the view
// and owns nothing but the way the wallpaper is set, which tests replace with a recorder.
class DesktopExport {
public:
    DesktopExport(const ImageView &viewer, const ProgramPlaces &places, Services services);

    // After a Yes, writes the picture as the wallpaper file and makes it the background.
    void setAsWallpaper();
    // Puts the picture on the clipboard and says so.
    void copyToClipboard();

    // Makes a picture file the desktop wallpaper; false when the desktop refused it.
    std::function<bool(const QString &)> setDesktopWallpaper = setDesktopBackground;

private:
    const ImageView &viewer_;
    const ProgramPlaces &places_;
    Services services_;
};
