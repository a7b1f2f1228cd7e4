#include "ArchiveNames.h"

#include <algorithm>

namespace ArchiveNames {

const QStringList &suffixes()
{
    static const QStringList list = {
        ".zip", ".cbz",    ".rar", ".cbr",    ".7z",      ".cb7",     ".tar",
        ".cbt", ".tar.gz", ".tgz", ".tar.xz", ".tar.zst", ".tar.bz2",
    };
    return list;
}

bool isArchiveName(const QString &fileName)
{
    return std::any_of(suffixes().begin(), suffixes().end(), [&](const QString &suffix) {
        return fileName.endsWith(suffix, Qt::CaseInsensitive);
    });
}

} // namespace ArchiveNames
