#include "PathFunctions.h"

#include "FileNames.h"

#include <QStringList>
#include <algorithm>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace Path {

QString extension(const QString &path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        const QChar c = path.at(i);
        if (c == u'.')
            return path.mid(i);
        if (c == u'/' || c == u'\\')
            break;
    }
    return QString();
}

bool hasExtension(const QString &path)
{
    return !extension(path).isEmpty();
}

QString asciiLower(const QString &text)
{
    const auto upper = [](QChar c) { return c >= u'A' && c <= u'Z'; };
    if (std::none_of(text.cbegin(), text.cend(), upper))
        return text; // shares the text instead of copying it
    QString result = text;
    for (QChar &c : result) {
        if (upper(c))
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return result;
}

QString currentFolder()
{
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? FileNames::fromBytes(buffer) : QString();
}

QString executable()
{
    char buffer[PATH_MAX];
    const ssize_t size = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    return size > 0 ? FileNames::fromBytes(QByteArrayView(buffer, size)) : QString();
}

QString absolute(const QString &path)
{
    if (path.isEmpty())
        return path;
    const QString full = path.startsWith(u'/') ? path : currentFolder() + u'/' + path;
    QStringList kept;
    for (const QString &part : full.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".")
            continue;
        if (part == u"..") {
            if (!kept.isEmpty())
                kept.removeLast();
            continue;
        }
        kept.append(part);
    }
    QString result = u'/' + kept.join(u'/');
    if (path.endsWith(u'/') && !kept.isEmpty())
        result += u'/';
    return result;
}

QString fileName(const QString &path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString folder(const QString &path)
{
    qsizetype end = path.lastIndexOf(u'/');
    if (end < 0)
        return QString();
    while (end > 0 && path.at(end - 1) == u'/')
        --end;
    return end == 0 ? QStringLiteral("/") : path.left(end);
}

// A NUL would cut the encoded path short and name another file, so such a path names none.
static bool namesAFile(const QString &path)
{
    return !path.isEmpty() && !path.contains(QChar(0));
}

static bool statFollowing(const QString &path, struct stat &info)
{
    return namesAFile(path) && ::stat(FileNames::toBytes(path).constData(), &info) == 0;
}

bool fileExists(const QString &path)
{
    struct stat info;
    return statFollowing(path, info) && S_ISREG(info.st_mode);
}

bool folderExists(const QString &path)
{
    struct stat info;
    return statFollowing(path, info) && S_ISDIR(info.st_mode);
}

bool deleteFile(const QString &path)
{
    return namesAFile(path) && ::unlink(FileNames::toBytes(path).constData()) == 0;
}

} // namespace Path
