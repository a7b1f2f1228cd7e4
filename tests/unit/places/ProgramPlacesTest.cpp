#include "platform/runtime/places/ProgramPlaces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/stat.h>

namespace {

class ProgramPlacesTest : public testing::Test {
protected:
    QString path(const QString &relative) const { return root_.filePath(relative); }

    void makeFile(const QString &relative)
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // An install prefix under `prefix` with the program and its desktop entry.
    QString installUnder(const QString &prefix)
    {
        makeFile(prefix + "/bin/sorabel");
        makeFile(prefix + "/share/applications/" + QLatin1String(desktopEntryId) + ".desktop");
        return path(prefix + "/bin/sorabel");
    }

    EnvironmentLookup environment(std::map<std::string, QString> values) const
    {
        return [values](const char *name) {
            const auto found = values.find(name);
            return found == values.end() ? QString() : found->second;
        };
    }

    static int modeOf(const QString &folder)
    {
        struct stat info {};
        ::lstat(QFile::encodeName(folder).constData(), &info);
        return info.st_mode & 0777;
    }

    QTemporaryDir root_;
};

TEST_F(ProgramPlacesTest, OutsideAnInstallLayoutEverythingStaysBesideTheExecutable)
{
    makeFile("build/sorabel");
    makeFile("bin/sorabel"); // a bin/ folder alone is no installation
    makeFile("named/viewer.run.x");
    const auto env = environment({{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/cfg"}});
    struct Case {
        QString executable, settings;
    };
    for (const Case &c :
         {Case{"build/sorabel", "build/sorabel.ini"}, Case{"bin/sorabel", "bin/sorabel.ini"},
          Case{"named/viewer.run.x", "named/viewer.run.ini"}}) {
        SCOPED_TRACE(c.executable.toStdString());
        const ProgramPlaces places = programPlaces(path(c.executable), env);
        const QString folder = QFileInfo(path(c.executable)).absolutePath();
        EXPECT_FALSE(places.installed);
        EXPECT_EQ(places.settingsFile, path(c.settings));
        EXPECT_EQ(places.tempFolder, folder + "/temp");
        EXPECT_EQ(places.wallpaperFile, folder + "/dmybmpfile.bmp");
        EXPECT_EQ(places.clipboardKeeper, folder + "/sorabel-clipboard");
    }
}

TEST_F(ProgramPlacesTest, InstalledTheUsersFoldersAreUsed)
{
    const QString executable = installUnder("usr");
    const ProgramPlaces places =
        programPlaces(executable, environment({{"HOME", "/home/u"},
                                               {"XDG_CONFIG_HOME", "/cfg/"},
                                               {"XDG_DATA_HOME", "/data"},
                                               {"XDG_RUNTIME_DIR", "/run/user/7"},
                                               {"XDG_CACHE_HOME", "/cache"}}));
    EXPECT_TRUE(places.installed);
    EXPECT_EQ(places.settingsFile, "/cfg/sorabel/sorabel.ini");
    EXPECT_EQ(places.tempFolder, "/run/user/7/sorabel");
    EXPECT_EQ(places.wallpaperFile, "/data/sorabel/dmybmpfile.bmp");
    EXPECT_EQ(places.clipboardKeeper, path("usr/libexec/sorabel/sorabel-clipboard"));
}

TEST_F(ProgramPlacesTest, InstalledUnsetOrRelativeVariablesFallBackToTheHomeDefaults)
{
    const QString executable = installUnder("opt/x");
    for (const QString &unusable : {QString(), QStringLiteral("relative/folder")}) {
        SCOPED_TRACE(unusable.toStdString());
        const ProgramPlaces places =
            programPlaces(executable, environment({{"HOME", "/home/u"},
                                                   {"XDG_CONFIG_HOME", unusable},
                                                   {"XDG_DATA_HOME", unusable},
                                                   {"XDG_RUNTIME_DIR", unusable},
                                                   {"XDG_CACHE_HOME", unusable}}));
        EXPECT_EQ(places.settingsFile, "/home/u/.config/sorabel/sorabel.ini");
        EXPECT_EQ(places.tempFolder, "/home/u/.cache/sorabel/temp");
        EXPECT_EQ(places.wallpaperFile, "/home/u/.local/share/sorabel/dmybmpfile.bmp");
    }
}

TEST_F(ProgramPlacesTest, PrivateFolderIsMadeOwnerOnlyWithItsParents)
{
    const QString folder = path("cache/sorabel/temp");
    ASSERT_TRUE(makePrivateFolder(folder));
    EXPECT_EQ(modeOf(folder), 0700);

    // A folder left open to others is closed rather than used as it is.
    ::chmod(QFile::encodeName(folder).constData(), 0777);
    ASSERT_TRUE(makePrivateFolder(folder));
    EXPECT_EQ(modeOf(folder), 0700);
}

TEST_F(ProgramPlacesTest, PrivateFolderRefusesALinkOrAFile)
{
    QDir().mkpath(path("elsewhere"));
    ASSERT_TRUE(QFile::link(path("elsewhere"), path("link")));
    makeFile("file");
    EXPECT_FALSE(makePrivateFolder(path("link")));
    EXPECT_FALSE(makePrivateFolder(path("file")));
}

} // namespace
