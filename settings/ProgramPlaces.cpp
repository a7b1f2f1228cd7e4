#include "settings/ProgramPlaces.h"

#include "platform/runtime/files/PathFunctions.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
// The executable's path with its extension replaced by ".ini" (appended when it has none).
QString settingsBeside(const QString &executable)
{
    const QString name = QFileInfo(executable).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return executable + QStringLiteral(".ini");
    return executable.left(executable.size() - (name.size() - dot)) + QStringLiteral(".ini");
}
} // namespace

ProgramPlaces ProgramPlaces::besideExecutable()
{
    const QString executable = QCoreApplication::applicationFilePath();
    return ProgramPlaces{Path::folder(executable), settingsBeside(executable)};
}
