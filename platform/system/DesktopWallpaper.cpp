#include "DesktopWallpaper.h"

#include "RootWallpaper.h"
#include "platform/runtime/files/FileNames.h"

#include <QHash>

namespace {

const QString gsettings = QStringLiteral("gsettings");
const QString xfconfQuery = QStringLiteral("xfconf-query");
const QString xfceChannel = QStringLiteral("xfce4-desktop");
// The property a fresh Xfce session reads before it has written any of its own.
const QString xfceFirstMonitor = QStringLiteral("/backdrop/screen0/monitor0/workspace0/last-image");

// The same file named with "./" before its name: a different text, so a desktop that compares
// its setting as text sees a change and loads the file again.
QString secondSpelling(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return path.left(slash + 1) + QStringLiteral("./") + path.mid(slash + 1);
}

// A file URI with every byte but letters, digits, "-._~" and "/" percent-encoded, so it holds
// no quote, space or byte that a setting's syntax could take for something else.
QString fileUri(const QString &path)
{
    return QString::fromLatin1("file://" + FileNames::toBytes(path).toPercentEncoding("/"));
}

// A GVariant text literal of a string, as `gsettings set` parses it.
QString gvariantString(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// A JavaScript string literal.
QString scriptString(const QString &text)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\') + c;
        else if (c.unicode() < 0x20)
            quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            quoted += c;
    }
    return quoted + QLatin1Char('"');
}

} // namespace

Desktop desktopNamed(const QString &currentDesktop)
{
    static const QHash<QString, Desktop> known{
        {QStringLiteral("gnome"), Desktop::Gnome},
        {QStringLiteral("gnome-classic"), Desktop::Gnome},
        {QStringLiteral("gnome-flashback"), Desktop::Gnome},
        {QStringLiteral("ubuntu"), Desktop::Gnome},
        {QStringLiteral("unity"), Desktop::Gnome},
        {QStringLiteral("budgie"), Desktop::Gnome},
        {QStringLiteral("pantheon"), Desktop::Gnome},
        {QStringLiteral("x-cinnamon"), Desktop::Cinnamon},
        {QStringLiteral("cinnamon"), Desktop::Cinnamon},
        {QStringLiteral("mate"), Desktop::Mate},
        {QStringLiteral("kde"), Desktop::Plasma},
        {QStringLiteral("xfce"), Desktop::Xfce},
        {QStringLiteral("lxqt"), Desktop::Lxqt},
    };
    for (const QString &name : currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const auto found = known.find(name.trimmed().toLower());
        if (found != known.end())
            return *found;
    }
    return Desktop::Other;
}

DesktopWallpaper::DesktopWallpaper(ProgramRunner runner, Fallback fallback)
    : run_(std::move(runner)), fallback_(std::move(fallback))
{}

bool DesktopWallpaper::set(Desktop desktop, const QString &picturePath) const
{
    bool done = false;
    switch (desktop) {
    case Desktop::Gnome:
        done = setGnome(picturePath);
        break;
    case Desktop::Cinnamon:
        done = setCinnamon(picturePath);
        break;
    case Desktop::Mate:
        done = setMate(picturePath);
        break;
    case Desktop::Plasma:
        done = setPlasma(picturePath);
        break;
    case Desktop::Xfce:
        done = setXfce(picturePath);
        break;
    case Desktop::Lxqt:
        done = setLxqt(picturePath);
        break;
    case Desktop::Other:
        break;
    }
    return done || fallback_(picturePath);
}

// Writes `value` to each key, or `alternate` when the first key holds `value` already. Only the
// first key must take it: the others are kept by some versions of the desktop only.
bool DesktopWallpaper::setGSettings(const QString &schema, const QStringList &keys,
                                    const QString &value, const QString &alternate) const
{
    const ProgramResult current = run_(gsettings, {QStringLiteral("get"), schema, keys.front()});
    const QString chosen = gvariantString(
        QString::fromUtf8(current.output).trimmed() == gvariantString(value) ? alternate : value);
    bool done = false;
    for (const QString &key : keys) {
        const bool taken =
            run_(gsettings, {QStringLiteral("set"), schema, key, chosen}).succeeded();
        if (key == keys.front())
            done = taken;
    }
    return done;
}

bool DesktopWallpaper::setGnome(const QString &picturePath) const
{
    return setGSettings(QStringLiteral("org.gnome.desktop.background"),
                        {QStringLiteral("picture-uri"), QStringLiteral("picture-uri-dark")},
                        fileUri(picturePath), fileUri(secondSpelling(picturePath)));
}

bool DesktopWallpaper::setCinnamon(const QString &picturePath) const
{
    return setGSettings(QStringLiteral("org.cinnamon.desktop.background"),
                        {QStringLiteral("picture-uri")}, fileUri(picturePath),
                        fileUri(secondSpelling(picturePath)));
}

bool DesktopWallpaper::setMate(const QString &picturePath) const
{
    return setGSettings(QStringLiteral("org.mate.background"), {QStringLiteral("picture-filename")},
                        picturePath, secondSpelling(picturePath));
}

// The shell's own scripting: every desktop shows the picture, and the script itself picks the
// other spelling when a desktop holds the same one.
bool DesktopWallpaper::setPlasma(const QString &picturePath) const
{
    const QString script =
        QStringLiteral(
            "var first = %1, second = %2;\n"
            "desktops().forEach(function (d) {\n"
            "    d.wallpaperPlugin = \"org.kde.image\";\n"
            "    d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
            "    d.writeConfig(\"Image\", d.readConfig(\"Image\") == first ? second : first);\n"
            "});\n")
            .arg(scriptString(fileUri(picturePath)),
                 scriptString(fileUri(secondSpelling(picturePath))));
    return run_(QStringLiteral("dbus-send"),
                {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                 QStringLiteral("--dest=org.kde.plasmashell"), QStringLiteral("--type=method_call"),
                 QStringLiteral("/PlasmaShell"),
                 QStringLiteral("org.kde.PlasmaShell.evaluateScript"),
                 QStringLiteral("string:") + script})
        .succeeded();
}

// Every monitor and workspace Xfce keeps a picture for gets this one.
bool DesktopWallpaper::setXfce(const QString &picturePath) const
{
    const ProgramResult listing =
        run_(xfconfQuery, {QStringLiteral("-c"), xfceChannel, QStringLiteral("-l")});
    if (!listing.succeeded())
        return false;
    QStringList properties;
    for (const QByteArray &line : listing.output.split('\n')) {
        const QString property = QString::fromUtf8(line).trimmed();
        if (property.endsWith(QStringLiteral("/last-image")))
            properties.append(property);
    }
    if (properties.isEmpty())
        properties.append(xfceFirstMonitor);
    bool done = false;
    for (const QString &property : properties) {
        const ProgramResult current =
            run_(xfconfQuery, {QStringLiteral("-c"), xfceChannel, QStringLiteral("-p"), property});
        const QString value = QString::fromUtf8(current.output).trimmed() == picturePath
                                  ? secondSpelling(picturePath)
                                  : picturePath;
        done |= run_(xfconfQuery, {QStringLiteral("-c"), xfceChannel, QStringLiteral("-p"),
                                   property, QStringLiteral("-n"), QStringLiteral("-t"),
                                   QStringLiteral("string"), QStringLiteral("-s"), value})
                    .succeeded();
    }
    return done;
}

// The desktop's file manager skips a path it shows already and offers no way to read it back:
// it is handed the second spelling first, then the path itself, one after the other.
bool DesktopWallpaper::setLxqt(const QString &picturePath) const
{
    const QString program = QStringLiteral("pcmanfm-qt");
    const QString option = QStringLiteral("--set-wallpaper");
    return run_(program, {option, secondSpelling(picturePath)}).succeeded() &&
           run_(program, {option, picturePath}).succeeded();
}

bool setDesktopBackground(const QString &picturePath)
{
    const DesktopWallpaper wallpaper(runProgram, setRootWallpaper);
    return wallpaper.set(desktopNamed(qEnvironmentVariable("XDG_CURRENT_DESKTOP")), picturePath);
}
