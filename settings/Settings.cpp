// The settings file: the window's placement and what was open, kept beside the executable.
#include "platform/runtime/Failure.h"
#include "platform/runtime/files/IniFile.h"
#include "platform/runtime/files/PathFunctions.h"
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
} // namespace Key
} // namespace

// The executable's path with its extension replaced by ".ini" (appended when it has none).
QString TForm1::settingsPath() const
{
    if (!settingsFileOverride.isEmpty())
        return settingsFileOverride;
    const QString executable = Path::executable();
    const QString name = Path::fileName(executable);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return executable + QStringLiteral(".ini");
    return executable.left(executable.size() - (name.size() - dot)) + QStringLiteral(".ini");
}

// Reads the settings: each value is applied as soon as it is read, then the placement is checked.
void TForm1::iniYomu()
{
    const IniFile ini(settingsPath());
    move(x(), ini.ReadInteger(Key::form, Key::top, 10));
    move(ini.ReadInteger(Key::form, Key::left, 10), y());
    resize(width(), ini.ReadInteger(Key::form, Key::height, 500));
    resize(ini.ReadInteger(Key::form, Key::width, 700), height());
    st.filOrZip = ini.ReadInteger(Key::mode, Key::filOrZip, 0);
    st.zipFilMei = ini.ReadString(Key::mode, Key::zipFilMei, QString());
    iniFormSet(*this);
}

// Writes the settings: placement first, then what is open.
void TForm1::iniKaku()
{
    IniFile ini(settingsPath());
    ini.WriteInteger(Key::form, Key::top, y());
    ini.WriteInteger(Key::form, Key::left, x());
    ini.WriteInteger(Key::form, Key::height, height());
    ini.WriteInteger(Key::form, Key::width, width());
    ini.WriteInteger(Key::mode, Key::filOrZip, st.filOrZip);
    ini.WriteString(Key::mode, Key::zipFilMei, st.zipFilMei);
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
