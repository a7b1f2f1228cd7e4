#pragma once

#include "ProgramRunner.h"

#include <QString>

// The desktops whose own background settings the wallpaper goes through.
enum class Desktop { Gnome, Cinnamon, Mate, Plasma, Xfce, Lxqt, Other };

// The desktop named by XDG_CURRENT_DESKTOP, a colon-separated list read from the front.
Desktop desktopNamed(const QString &currentDesktop);

// Hands a picture file to the desktop through that desktop's own settings, by running the
// desktop's tools through a runner. Each call makes the desktop load the file again, even when
// it names the same file as before: where the desktop would skip an unchanged setting, the
// path is handed over in a second spelling of the same file.
class DesktopWallpaper {
public:
    using Fallback = std::function<bool(const QString &picturePath)>;

    DesktopWallpaper(ProgramRunner runner, Fallback fallback);

    // Sets the picture on `desktop`; when that desktop's tools fail or there is no such desktop,
    // the fallback is used. Returns whether one of them succeeded.
    bool set(Desktop desktop, const QString &picturePath) const;

private:
    bool setGSettings(const QString &schema, const QStringList &keys, const QString &value,
                      const QString &alternate) const;
    bool setGnome(const QString &picturePath) const;
    bool setCinnamon(const QString &picturePath) const;
    bool setMate(const QString &picturePath) const;
    bool setPlasma(const QString &picturePath) const;
    bool setXfce(const QString &picturePath) const;
    bool setLxqt(const QString &picturePath) const;

    ProgramRunner run_;
    Fallback fallback_;
};

// Sets the wallpaper on the desktop the user runs (from XDG_CURRENT_DESKTOP), or on the X root
// window under a bare window manager or when the desktop refuses.
bool setDesktopBackground(const QString &picturePath);
