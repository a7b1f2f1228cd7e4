#include "ui/StoredStartFit.h"

#include "settings/SettingsStore.h"

std::optional<StartFit> storedStartFit(const QString &settingsFile)
{
    const SettingsStore settings(settingsFile);
    const int mode = settings.read(Setting::fitMode);
    if (mode < int(FitMode::FitWidth) || mode > int(FitMode::FitInside))
        return std::nullopt;
    if (settings.read(Setting::maximized) != 0)
        return std::nullopt;
    return StartFit{FitMode(mode),
                    QSize(settings.read(Setting::width), settings.read(Setting::height))};
}
