// The window's share of the settings file: its placement and what was open.
#include "Unit1.h"
#include "collection/Collection.h"
#include "platform/runtime/Failure.h"
#include "platform/runtime/places/ProgramPlaces.h"
#include "settings/SettingsStore.h"

// Reads the settings: each value is applied as soon as it is read, then the placement is checked.
void TForm1::iniYomu()
{
    const SettingsStore settings(places_.settingsFile);
    move(x(), settings.read(Setting::top));
    move(settings.read(Setting::left), y());
    resize(width(), settings.read(Setting::height));
    resize(settings.read(Setting::width), height());
    collection_->setOpenMode(settings.read(Setting::openMode));
    collection_->setOpenedPath(settings.read(Setting::openPath));
    iniFormSet(*this);
}

// Writes the settings: placement first, then what is open.
void TForm1::iniKaku()
{
    makeFolderFor(places_.settingsFile);
    SettingsStore settings(places_.settingsFile);
    settings.write(Setting::top, y());
    settings.write(Setting::left, x());
    settings.write(Setting::height, height());
    settings.write(Setting::width, width());
    settings.write(Setting::openMode, collection_->openMode());
    settings.write(Setting::openPath, collection_->openedPath());
}

// Moves a restored window back from beyond the right edge of the last display's work area and
// from below the smallest work-area height. Nothing else is corrected.
void TForm1::iniFormSet(QWidget &fm)
{
    const QList<QRect> areas = services_.screens.workAreas();
    if (areas.isEmpty())
        return;
    double right = 0;
    double lowest = areas.front().height();
    for (const QRect &area : areas) {
        right = area.x() + area.width();
        lowest = std::min<double>(lowest, area.height());
    }
    const int left = fm.x(), top = fm.y(), width = fm.width(), height = fm.height();
    if (right < double(left) + width)
        fm.move(50, fm.y());
    if (lowest < double(top) + height)
        fm.move(fm.x(), 50);
}

// Writes the settings before the window closes. A failed write is shown, and the window still
// closes: a window that cannot be closed would be worse than settings that were not kept.
bool TForm1::FormCloseQuery()
{
    try {
        iniKaku();
    } catch (const Failure &failure) {
        services_.dialogs.failureBox(failure.text());
    }
    return true;
}
