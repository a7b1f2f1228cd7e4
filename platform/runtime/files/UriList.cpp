#include "UriList.h"

#include "FileNames.h"

#include <QByteArray>
#include <QByteArrayList>

namespace {

// The path of a file URI, or an empty array when the URI names no local file.
QByteArray localPathOf(const QByteArray &uri)
{
    constexpr QByteArrayView scheme = "file://";
    if (!uri.startsWith(scheme))
        return {};
    const QByteArray rest = uri.mid(scheme.size());
    const qsizetype slash = rest.indexOf('/');
    if (slash < 0)
        return {};
    const QByteArray host = rest.left(slash);
    if (!host.isEmpty() && host != "localhost")
        return {};
    return QByteArray::fromPercentEncoding(rest.mid(slash));
}

} // namespace

QStringList localPathsOfUriList(QByteArrayView list)
{
    QStringList paths;
    for (const QByteArray &line : list.toByteArray().split('\n')) {
        const QByteArray uri = line.trimmed();
        if (uri.isEmpty() || uri.startsWith('#'))
            continue;
        const QByteArray path = localPathOf(uri);
        if (!path.isEmpty())
            paths.append(FileNames::fromBytes(path));
    }
    return paths;
}
