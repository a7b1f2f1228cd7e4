// The folder scan: the two listings of a folder tree.
#include "collection/Collection.h"
#include "collection/Listing.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/toolkit/services/DialogService.h"

#include <algorithm>

namespace {
// The listing of an opened file's tree stops here; a folder open lists everything.
constexpr int fileTreeLimit = 1000;

QString fileTreeLimitNotice()
{
    return QStringLiteral("フォルダ内のファイル数が") + QString::number(fileTreeLimit) +
           QStringLiteral("\r\n以上のため、検索を打ち切りました。");
}

// Position of path among the entries, ASCII letter case ignored; 0 when it is not there.
int entryIndexOf(const QStringList &entries, const QString &path)
{
    const QString wanted = Path::asciiLower(path);
    for (int i = 0; i < entries.size(); ++i) {
        const QString &entry = entries.at(i);
        if (entry.size() == wanted.size() && Path::asciiLower(entry) == wanted)
            return i;
    }
    return 0;
}
} // namespace

void Collection::listFileTree(const QString &file)
{
    folder_ = Path::folder(file);
    searchAllFolders_ = true;
    {
        const Listing listing(*this);
        clear();
        const QStringList found = inOrder(findFiles(folder_, masks_));
        // Past the limit the listing is the stretch of the walk that holds the opened file,
        // from half the limit before it, so that the file the user asked for is there.
        const int opened = std::max(0, entryIndexOf(found, file));
        const int first = std::clamp(opened - fileTreeLimit / 2, 0,
                                     std::max(0, int(found.size()) - fileTreeLimit));
        int listed = 0;
        for (qsizetype i = first; i < found.size(); ++i) {
            entries_.append(found.at(i));
            if (++listed == fileTreeLimit) {
                dialogs_.messageOk(fileTreeLimitNotice());
                break;
            }
        }
    }
    startIndex_ = entryIndexOf(entries(), file);
    emit locationChanged(Path::folder(file));
    emit countChanged(count());
    emit fileTreeListed();
}

void Collection::listFolderTree(const QString &folder)
{
    clear();
    folder_ = folder;
    startIndex_ = 0;
    searchAllFolders_ = true;
    {
        const Listing listing(*this);
        append(inOrder(findFiles(folder_, masks_)));
    }
    if (count() > 0) {
        emit locationChanged(folder);
        emit countChanged(count());
    }
}
