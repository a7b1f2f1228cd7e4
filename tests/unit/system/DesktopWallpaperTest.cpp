// The wallpaper handed to each desktop through its own tools: the desktop's choice, the calls
// made (recorded, never run), the second spelling that makes a desktop load the same file
// again, the fallback, and GNOME's setting for real through the gsettings tool.

#include "platform/system/DesktopWallpaper.h"

#include "EnvironmentGuard.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString picture = QStringLiteral("/home/u/.local/share/sorabel/dmybmpfile.bmp");
const QString second = QStringLiteral("/home/u/.local/share/sorabel/./dmybmpfile.bmp");
const QString uri = QStringLiteral("'file:///home/u/.local/share/sorabel/dmybmpfile.bmp'");
const QString secondUri = QStringLiteral("'file:///home/u/.local/share/sorabel/./dmybmpfile.bmp'");
const QString xfceProperty = QStringLiteral("/backdrop/screen0/monitor0/workspace0/last-image");

// Stands in for the desktop's tools: records each call as one line and answers from a script
// of outputs and failures keyed by that line.
struct Recorder {
    QStringList calls;
    QHash<QString, ProgramResult> answers;
    QStringList fallbackCalls;

    DesktopWallpaper wallpaper()
    {
        return DesktopWallpaper(
            [this](const QString &program, const QStringList &arguments) {
                const QString line = (QStringList{program} + arguments).join(QLatin1Char(' '));
                calls.append(line);
                return answers.value(line, ProgramResult{0, {}});
            },
            [this](const QString &path) {
                fallbackCalls.append(path);
                return true;
            });
    }
};

TEST(DesktopWallpaperTest, DesktopIsTheFirstKnownNameOfTheList)
{
    const std::pair<const char *, Desktop> cases[] = {
        {"GNOME", Desktop::Gnome},
        {"ubuntu:GNOME", Desktop::Gnome},
        {"Budgie:GNOME", Desktop::Gnome},
        {"GNOME-Flashback:GNOME", Desktop::Gnome},
        {"pop:GNOME", Desktop::Gnome},
        {"X-Cinnamon", Desktop::Cinnamon},
        {"MATE", Desktop::Mate},
        {"KDE", Desktop::Plasma},
        {"XFCE", Desktop::Xfce},
        {"LXQt", Desktop::Lxqt},
        {"lxqt", Desktop::Lxqt},
        {"i3", Desktop::Other},
        {"", Desktop::Other},
        {"::", Desktop::Other},
    };
    for (const auto &[name, desktop] : cases)
        EXPECT_EQ(desktopNamed(QString::fromUtf8(name)), desktop) << name;
}

TEST(DesktopWallpaperTest, EachDesktopIsCalledThroughItsOwnTools)
{
    const QString xfceSet = "xfconf-query -c xfce4-desktop -p %1 -n -t string -s " + picture;
    const std::pair<Desktop, QStringList> cases[] = {
        {Desktop::Gnome,
         {"gsettings get org.gnome.desktop.background picture-uri",
          "gsettings set org.gnome.desktop.background picture-uri " + uri,
          "gsettings set org.gnome.desktop.background picture-uri-dark " + uri}},
        {Desktop::Cinnamon,
         {"gsettings get org.cinnamon.desktop.background picture-uri",
          "gsettings set org.cinnamon.desktop.background picture-uri " + uri}},
        {Desktop::Mate,
         {"gsettings get org.mate.background picture-filename",
          "gsettings set org.mate.background picture-filename '" + picture + "'"}},
        {Desktop::Xfce,
         {"xfconf-query -c xfce4-desktop -l", "xfconf-query -c xfce4-desktop -p " + xfceProperty,
          xfceSet.arg(xfceProperty)}},
        {Desktop::Lxqt,
         {"pcmanfm-qt --set-wallpaper " + second, "pcmanfm-qt --set-wallpaper " + picture}},
    };
    for (const auto &[desktop, expected] : cases) {
        Recorder recorder;
        EXPECT_TRUE(recorder.wallpaper().set(desktop, picture));
        EXPECT_EQ(recorder.calls, expected) << int(desktop);
        EXPECT_TRUE(recorder.fallbackCalls.isEmpty());
    }
}

TEST(DesktopWallpaperTest, PlasmaRunsAShellScriptThatSwapsSpellingsWhenUnchanged)
{
    Recorder recorder;
    EXPECT_TRUE(recorder.wallpaper().set(Desktop::Plasma, picture));
    ASSERT_EQ(recorder.calls.size(), 1);
    const QString call = recorder.calls.front();
    EXPECT_TRUE(
        call.startsWith("dbus-send --session --print-reply --dest=org.kde.plasmashell "
                        "--type=method_call /PlasmaShell "
                        "org.kde.PlasmaShell.evaluateScript string:var first = "
                        "\"file:///home/u/.local/share/sorabel/dmybmpfile.bmp\", "
                        "second = \"file:///home/u/.local/share/sorabel/./dmybmpfile.bmp\";"))
        << call.toStdString();
    EXPECT_TRUE(call.contains(
        R"(d.writeConfig("Image", d.readConfig("Image") == first ? second : first);)"));
}

TEST(DesktopWallpaperTest, TheSameFileAgainIsHandedOverInItsSecondSpelling)
{
    Recorder gnome;
    gnome.answers["gsettings get org.gnome.desktop.background picture-uri"] = {0,
                                                                               uri.toUtf8() + "\n"};
    gnome.wallpaper().set(Desktop::Gnome, picture);
    EXPECT_EQ(
        gnome.calls.mid(1),
        (QStringList{"gsettings set org.gnome.desktop.background picture-uri " + secondUri,
                     "gsettings set org.gnome.desktop.background picture-uri-dark " + secondUri}));

    // Xfce keeps one picture per monitor and workspace; each one that already shows the file
    // is given the other spelling.
    Recorder xfce;
    const QString other = "/backdrop/screen0/monitorHDMI-1/workspace1/last-image";
    xfce.answers["xfconf-query -c xfce4-desktop -l"] = {
        0, "/backdrop/screen0/monitor0/workspace0/color-style\n" + xfceProperty.toUtf8() + "\n" +
               other.toUtf8() + "\n"};
    xfce.answers["xfconf-query -c xfce4-desktop -p " + xfceProperty] = {0, picture.toUtf8() + "\n"};
    xfce.wallpaper().set(Desktop::Xfce, picture);
    const QString set = "xfconf-query -c xfce4-desktop -p %1 -n -t string -s %2";
    EXPECT_TRUE(xfce.calls.contains(set.arg(xfceProperty, second)));
    EXPECT_TRUE(xfce.calls.contains(set.arg(other, picture)));
}

TEST(DesktopWallpaperTest, UnusualPathsReachTheSettingsIntact)
{
    Recorder recorder;
    const QString path = QStringLiteral("/tmp/a b'c\\/写真.bmp");
    recorder.wallpaper().set(Desktop::Gnome, path);
    EXPECT_EQ(recorder.calls.at(1), "gsettings set org.gnome.desktop.background picture-uri "
                                    "'file:///tmp/a%20b%27c%5C/%E5%86%99%E7%9C%9F.bmp'");

    Recorder mate;
    mate.wallpaper().set(Desktop::Mate, path);
    EXPECT_EQ(mate.calls.at(1),
              "gsettings set org.mate.background picture-filename '/tmp/a b\\'c\\\\/写真.bmp'");
}

TEST(DesktopWallpaperTest, FallsBackToTheRootWindowWhenTheDesktopRefusesOrIsUnknown)
{
    const std::pair<Desktop, QString> cases[] = {
        {Desktop::Gnome, "gsettings set org.gnome.desktop.background picture-uri " + uri},
        {Desktop::Xfce, "xfconf-query -c xfce4-desktop -l"},
        {Desktop::Lxqt, "pcmanfm-qt --set-wallpaper " + picture},
        {Desktop::Other, ""},
    };
    for (const auto &[desktop, failing] : cases) {
        Recorder recorder;
        recorder.answers[failing] = ProgramResult{};
        EXPECT_TRUE(recorder.wallpaper().set(desktop, picture));
        EXPECT_EQ(recorder.fallbackCalls, QStringList{picture}) << int(desktop);
    }
}

QString gsettingsGet(const QString &key)
{
    return QString::fromUtf8(
               runProgram("gsettings", {"get", "org.gnome.desktop.background", key}).output)
        .trimmed();
}

TEST(DesktopWallpaperTest, GnomeKeepsThePictureInItsSettings)
{
    if (!runProgram("gsettings", {"list-keys", "org.gnome.desktop.background"}).succeeded())
        GTEST_SKIP() << "gsettings or the desktop schemas are not installed";
    QTemporaryDir config;
    EnvironmentGuard backend("GSETTINGS_BACKEND"), home("XDG_CONFIG_HOME"),
        desktop("XDG_CURRENT_DESKTOP");
    ::setenv("GSETTINGS_BACKEND", "keyfile", 1);
    ::setenv("XDG_CONFIG_HOME", config.path().toUtf8().constData(), 1);
    ::setenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME", 1);
    const QString path = config.filePath("dmybmpfile.bmp");
    const QString first = "'file://" + path + "'";
    const QString again = "'file://" + config.path() + "/./dmybmpfile.bmp'";

    ASSERT_TRUE(setDesktopBackground(path));
    // Kept in the scratch settings, not the user's own.
    EXPECT_TRUE(QFileInfo::exists(config.filePath("glib-2.0/settings/keyfile")));
    EXPECT_EQ(gsettingsGet("picture-uri"), first);
    EXPECT_EQ(gsettingsGet("picture-uri-dark"), first);

    ASSERT_TRUE(setDesktopBackground(path));
    EXPECT_EQ(gsettingsGet("picture-uri"), again);
    EXPECT_EQ(gsettingsGet("picture-uri-dark"), again);

    ASSERT_TRUE(setDesktopBackground(path));
    EXPECT_EQ(gsettingsGet("picture-uri"), first);
}

} // namespace
