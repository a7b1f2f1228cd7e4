// The folder scan: the two listings of a folder tree.
#include "collection/Collection.h"
#include "collection/Listing.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/toolkit/services/DialogService.h"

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
        const QStringList found = findFiles(folder_, masks_);
        int listed = 0;
        for (const QString &path : found) {
            entries_.append(path);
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
    searchAllFolders_ = true;
    {
        const Listing listing(*this);
        const QStringList found = findFiles(folder_, masks_);
        for (const QString &path : found)
            entries_.append(path);
    }
    if (count() > 0) {
        emit locationChanged(folder);
        emit countChanged(count());
    }
}
