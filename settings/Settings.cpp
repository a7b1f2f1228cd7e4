// The settings file: the window's placement and what was open.
#include "platform/runtime/Failure.h"
#include "platform/runtime/files/IniFile.h"
#include "platform/runtime/places/ProgramPlaces.h"
#include "platform/toolkit/TComboBox.h"
#include "ui/Unit1.h"

namespace {
namespace Key {
const QString form = QStringLiteral("form");
const QString top = QStringLiteral("top");
const QString left = QStringLiteral("left");
const QString height = QStringLiteral("height");
const QString width = QStringLiteral("width");
const QString mode = QStringLiteral("filOrZipMode");
const QString filOrZip = QStringLiteral("filOrZip");
const QString zipFilMei = QStringLiteral("zipFilMei");
const QString view = QStringLiteral("view");
const QString fitMode = QStringLiteral("fitMode");
} // namespace Key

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

QString TForm1::settingsPath() const
{
    if (!settingsFileOverride.isEmpty())
        return settingsFileOverride;
    return runningProgramPlaces().settingsFile;
}

// Reads the settings: each value is applied as soon as it is read, then the placement is checked.
void TForm1::iniYomu()
{
    const IniFile ini(settingsPath());
    const QMargins frame = services_.screens.frameMargins(*this);
    QRect outer = outerBounds(*this, frame);
    outer.moveTop(ini.ReadInteger(Key::form, Key::top, 10));
    outer.moveLeft(ini.ReadInteger(Key::form, Key::left, 10));
    outer.setHeight(ini.ReadInteger(Key::form, Key::height, 500));
    outer.setWidth(ini.ReadInteger(Key::form, Key::width, 700));
    placeOuterBounds(*this, outer, frame);
    st.filOrZip = ini.ReadInteger(Key::mode, Key::filOrZip, 0);
    st.zipFilMei = ini.ReadString(Key::mode, Key::zipFilMei, QString());
    const int fit = ini.ReadInteger(Key::view, Key::fitMode, 0);
    cbxFit->setItemIndex(fit >= 0 && fit < cbxFit->count() ? fit : 0);
    iniFormSet(*this);
}

// Writes the settings: placement first, then what is open.
void TForm1::iniKaku()
{
    const QString path = settingsPath();
    makeFolderFor(path);
    IniFile ini(path);
    const QRect outer = outerBounds(*this, services_.screens.frameMargins(*this));
    ini.WriteInteger(Key::form, Key::top, outer.y());
    ini.WriteInteger(Key::form, Key::left, outer.x());
    ini.WriteInteger(Key::form, Key::height, outer.height());
    ini.WriteInteger(Key::form, Key::width, outer.width());
    ini.WriteInteger(Key::mode, Key::filOrZip, st.filOrZip);
    ini.WriteString(Key::mode, Key::zipFilMei, st.zipFilMei);
    ini.WriteInteger(Key::view, Key::fitMode, cbxFit->itemIndex());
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
    const QMargins frame = services_.screens.frameMargins(fm);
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
