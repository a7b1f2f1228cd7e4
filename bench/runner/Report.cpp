#include "Report.h"

#include "platform/runtime/files/DirectorySearch.h"
#include "platform/runtime/files/FileNames.h"
#include "platform/runtime/files/PathFunctions.h"
#include "tests/doubles/ScriptedServices.h"
#include "widgets/ImageView.h"

#include <cstdio>

namespace Report {
namespace {
QString oneLine(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"))
        .replace(u'\n', QStringLiteral("\\n"))
        .replace(u'\r', QStringLiteral("\\n"));
}
} // namespace

void line(const char *key, const QString &value)
{
    // A file name that is not UTF-8 is printed as its own bytes.
    const QByteArray text = QByteArray(key) + ": " + FileNames::toBytes(value) + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
}

void line(const char *key, long long value)
{
    line(key, QString::number(value));
}

void shown(const ImageView &viewer)
{
    const QImage &picture = viewer.bitmap();
    line("shown", picture.isNull()
                      ? QStringLiteral("empty")
                      : QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height()));
}

void boxes(const ScriptedDialogService &dialogs)
{
    for (const QString &text : dialogs.notices)
        line("notice", oneLine(text));
    for (const QString &text : dialogs.errors)
        line("error", oneLine(text));
}

void tempFiles(const QString &tempDir)
{
    if (!Path::folderExists(tempDir))
        return;
    QStringList files = searchFiles(tempDir, QStringLiteral("*"));
    files.sort();
    for (const QString &file : files)
        line("temp", file.mid(tempDir.size() + 1));
}

void timeMs(double milliseconds)
{
    line("time_ms", QString::number(milliseconds, 'f', 2));
}

} // namespace Report
