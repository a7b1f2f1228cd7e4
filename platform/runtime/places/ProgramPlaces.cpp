#include "ProgramPlaces.h"

#include "platform/runtime/files/FileNames.h"
#include "platform/runtime/files/PathFunctions.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString programFolderName = QStringLiteral("sorabel");
const QString settingsFileName = QStringLiteral("sorabel.ini");
const QString wallpaperFileName = QStringLiteral("dmybmpfile.bmp");
const QString keeperFileName = QStringLiteral("sorabel-clipboard");

// The executable's path with its extension replaced by ".ini" (appended when it has none).
QString settingsBeside(const QString &executablePath)
{
    return executablePath.chopped(Path::extension(executablePath).size()) + QStringLiteral(".ini");
}

// An XDG base folder: the variable when it holds an absolute path, else the default under home.
QString baseFolder(const EnvironmentLookup &environment, const char *variable,
                   const QString &homeDefault)
{
    const QString value = environment(variable);
    if (QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    QString home = environment("HOME");
    if (!QDir::isAbsolutePath(home))
        home = QDir::homePath();
    return QDir::cleanPath(home + QLatin1Char('/') + homeDefault);
}

QString userTempFolder(const EnvironmentLookup &environment)
{
    // The runtime folder is the user's own and emptied at sign-out, the right home for
    // extracted pictures; without one, the cache folder stands in.
    const QString runtime = environment("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime))
        return QDir::cleanPath(runtime) + QLatin1Char('/') + programFolderName;
    return baseFolder(environment, "XDG_CACHE_HOME", QStringLiteral(".cache")) + QLatin1Char('/') +
           programFolderName + QStringLiteral("/temp");
}

bool isOwnPrivateFolder(const QByteArray &path)
{
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::geteuid())
        return false;
    return (info.st_mode & 077) == 0 || ::chmod(path.constData(), 0700) == 0;
}

} // namespace

bool isInstalledLayout(const QString &executablePath)
{
    const QFileInfo executable(executablePath);
    const QDir bin = executable.absoluteDir();
    if (bin.dirName() != QStringLiteral("bin"))
        return false;
    const QString entry = bin.absoluteFilePath(QStringLiteral("../share/applications/")) +
                          QLatin1String(desktopEntryId) + QStringLiteral(".desktop");
    return QFileInfo(entry).isFile();
}

ProgramPlaces programPlaces(const QString &executablePath, const EnvironmentLookup &environment)
{
    ProgramPlaces places;
    places.installed = isInstalledLayout(executablePath);
    if (!places.installed) {
        const QString folder = QFileInfo(executablePath).absolutePath();
        places.settingsFile = settingsBeside(executablePath);
        places.tempFolder = folder + QStringLiteral("/temp");
        places.wallpaperFile = folder + QLatin1Char('/') + wallpaperFileName;
        places.clipboardKeeper = folder + QLatin1Char('/') + keeperFileName;
        return places;
    }
    const QString config = baseFolder(environment, "XDG_CONFIG_HOME", QStringLiteral(".config"));
    const QString data = baseFolder(environment, "XDG_DATA_HOME", QStringLiteral(".local/share"));
    places.settingsFile =
        config + QLatin1Char('/') + programFolderName + QLatin1Char('/') + settingsFileName;
    places.tempFolder = userTempFolder(environment);
    places.wallpaperFile =
        data + QLatin1Char('/') + programFolderName + QLatin1Char('/') + wallpaperFileName;
    places.clipboardKeeper =
        QDir::cleanPath(QFileInfo(executablePath).absolutePath() +
                        QStringLiteral("/" HELPERS_FROM_BIN "/") + keeperFileName);
    return places;
}

bool makePrivateFolder(const QString &folder)
{
    if (!makeFolderFor(folder))
        return false;
    const QByteArray path = FileNames::toBytes(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return isOwnPrivateFolder(path);
}

ProgramPlaces runningProgramPlaces()
{
    return programPlaces(Path::executable(),
                         [](const char *name) { return qEnvironmentVariable(name); });
}

bool makeFolderFor(const QString &file)
{
    return QDir().mkpath(QFileInfo(file).absolutePath());
}
