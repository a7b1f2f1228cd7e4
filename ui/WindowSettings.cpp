// The window's share of the settings file: its placement and what was open.
#include "Unit1.h"
#include "collection/Collection.h"
#include "platform/runtime/Failure.h"
#include "platform/runtime/places/ProgramPlaces.h"
#include "platform/toolkit/TComboBox.h"
#include "settings/SettingsStore.h"

namespace {
// The stored placement is the window's outer bounds, frame included, so that what is read back
// puts the frame where it was; the toolkit places and measures the client area inside it.
QRect outerBounds(const QWidget &window, const QMargins &frame)
{
    return window.geometry().marginsAdded(frame);
}

void placeOuterBounds(QWidget &window, const QRect &outer, const QMargins &frame)
{
    window.setGeometry(outer.marginsRemoved(frame));
}
} // namespace

// Reads the settings: each value is applied as soon as it is read, then the placement is checked.
void TForm1::iniYomu()
{
    const SettingsStore settings(places_.settingsFile);
    const QMargins frame = services_.screens.frameMargins(*this);
    QRect outer = outerBounds(*this, frame);
    outer.moveTop(settings.read(Setting::top));
    outer.moveLeft(settings.read(Setting::left));
    outer.setHeight(settings.read(Setting::height));
    outer.setWidth(settings.read(Setting::width));
    placeOuterBounds(*this, outer, frame);
    collection_->setOpenMode(settings.read(Setting::openMode));
    collection_->setOpenedPath(settings.read(Setting::openPath));
    const int fit = settings.read(Setting::fitMode);
    cbxFit->setItemIndex(fit >= 0 && fit < cbxFit->count() ? fit : 0);
    iniFormSet(*this, frame);
}

// Writes the settings: placement first, then what is open, then how pictures are fitted.
void TForm1::iniKaku()
{
    makeFolderFor(places_.settingsFile);
    SettingsStore settings(places_.settingsFile);
    const QRect outer = outerBounds(*this, services_.screens.frameMargins(*this));
    settings.write(Setting::top, outer.y());
    settings.write(Setting::left, outer.x());
    settings.write(Setting::height, outer.height());
    settings.write(Setting::width, outer.width());
    settings.write(Setting::openMode, collection_->openMode());
    settings.write(Setting::openPath, collection_->openedPath());
    settings.write(Setting::fitMode, cbxFit->itemIndex());
}

// Moves a restored window back from beyond the right edge of the last display's work area and
// from below the smallest work-area height. Nothing else is corrected.
void TForm1::iniFormSet(QWidget &fm)
{
    iniFormSet(fm, services_.screens.frameMargins(fm));
}

// As above, with the frame the window manager puts round the window already asked for: the
// question can cost the start a wait for the window manager.
void TForm1::iniFormSet(QWidget &fm, const QMargins &frame)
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
    QRect outer = outerBounds(fm, frame);
    const int left = outer.x(), top = outer.y(), width = outer.width(), height = outer.height();
    if (right < double(left) + width)
        outer.moveLeft(50);
    if (lowest < double(top) + height)
        outer.moveTop(50);
    placeOuterBounds(fm, outer, frame);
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
