#pragma once

#include <QString>
#include <cstdint>

// The values by which running instances of the program find and address each other.

// The named mutex whose existence means an instance is running.
inline const QString instanceMutexName = QStringLiteral("MyUniqueAppMutex_Sorabel");

// The mutex of the instance on one X display: every display has an instance of its own, and
// the screens of one display share it (":0.1" is display ":0").
inline QString displayMutexName(QString display)
{
    const qsizetype colon = display.lastIndexOf(u':');
    const qsizetype dot = display.lastIndexOf(u'.');
    if (colon >= 0 && dot > colon)
        display.truncate(dot);
    if (display.isEmpty())
        return instanceMutexName;
    return instanceMutexName + u'_' + display.replace(u'/', u'_');
}

// The lock that the process showing the instance's window holds: a copy that replaces the
// running instance waits for it, so that copies started at once take turns.
inline QString windowLockName(const QString &mutexName)
{
    return mutexName + QStringLiteral("_window");
}

// The main window's fixed caption: any top-level window with exactly this title counts as a
// running instance's main window.
inline const QString instanceCaption = QStringLiteral(
    "Sorabel ※大きな画面や大量の画像、特にZIP圧縮ファイルを開くときはかなり時間がかかります。");

// The notice by which a replacing instance hands its path to the instance it replaced.
inline constexpr std::uint32_t openPathNotice = 0x465;
