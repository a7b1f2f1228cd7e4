#include "QtDecodedNames.h"

#include "FileNames.h"

#include <QFile>
#include <QStringList>
#include <dirent.h>
#include <optional>

namespace QtDecodedNames {
namespace {

std::optional<QString> onlyNameDecodingTo(const QString &folder, const QString &decoded)
{
    DIR *listing = ::opendir(FileNames::toBytes(folder).constData());
    if (!listing)
        return std::nullopt;
    std::optional<QString> found;
    int matches = 0;
    while (const dirent *entry = ::readdir(listing)) {
        if (QFile::decodeName(entry->d_name) == decoded) {
            found = FileNames::fromBytes(entry->d_name);
            ++matches;
        }
    }
    ::closedir(listing);
    return matches == 1 ? found : std::nullopt;
}

} // namespace

QString recovered(const QString &path)
{
    if (!path.contains(QChar::ReplacementCharacter))
        return path;
    const QStringList parts = path.split(u'/');
    QString result;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString part = parts[i];
        if (part.contains(QChar::ReplacementCharacter)) {
            const QString folder = i == 0             ? QStringLiteral(".")
                                   : result.isEmpty() ? QStringLiteral("/")
                                                      : result;
            part = onlyNameDecodingTo(folder, part).value_or(part);
        }
        result += i == 0 ? part : u'/' + part;
    }
    return result;
}

bool qtCanName(const QString &path)
{
    return QFile::encodeName(path) == FileNames::toBytes(path);
}

} // namespace QtDecodedNames
