// The folder scan: the image masks, the recursive search and the two listings of a folder tree.
#include "collection/Collection.h"
#include "collection/CountTexts.h"
#include "collection/ListBatch.h"
#include "platform/runtime/files/DirectorySearch.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/runtime/places/ProgramPlaces.h"
#include "platform/toolkit/TLabel.h"
#include "platform/toolkit/TListBox.h"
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
int entryIndexOf(const TListBox &list, const QString &path)
{
    const QString wanted = Path::asciiLower(path);
    for (int i = 0; i < list.count(); ++i) {
        const QString &entry = list.items().at(i);
        if (entry.size() == wanted.size() && Path::asciiLower(entry) == wanted)
            return i;
    }
    return 0;
}
} // namespace

Collection::Collection(const Controls &controls, const ProgramPlaces &places,
                       DialogService &dialogs)
    : controls_(controls), places_(places), dialogs_(dialogs)
{}

const QStringList &Collection::imageExtensions()
{
    static const QStringList extensions{".jpg",  ".jpeg", ".png", ".bmp", ".gif",
                                        ".webp", ".ico",  ".tif", ".tiff"};
    return extensions;
}

void Collection::makeMasks()
{
    const QStringList &extensions = imageExtensions();
    masks_.clear();
    for (qsizetype i = 0; i + 1 < extensions.size(); ++i)
        masks_ += u'*' + extensions.at(i) + u';';
    masks_ += u'*' + extensions.back();

    filter_ = QStringLiteral("ALL|*.*|");
    for (const QString &extension : extensions)
        filter_ += extension + u'|' + u'*' + extension + u'|';
}

QStringList Collection::findFiles(const QString &path, const QString &masks) const
{
    return searchFiles(path, masks,
                       searchAllFolders_ ? SearchDepth::AllFolders : SearchDepth::TopFolderOnly);
}

void Collection::listFileTree(const QString &pathMei, const QString &filmei)
{
    TListBox &list = controls_.list;
    if (pathMei.isEmpty())
        folder_ = Path::folder(filmei);
    else if (filmei.isEmpty())
        folder_ = pathMei;
    searchAllFolders_ = true;
    {
        ListBatch batch(list);
        list.clear();
        const QStringList found = findFiles(folder_, masks_);
        int listed = 0;
        for (const QString &path : found) {
            list.add(path);
            if (++listed == fileTreeLimit) {
                dialogs_.messageOk(fileTreeLimitNotice());
                break;
            }
        }
    }
    startIndex_ = entryIndexOf(list, filmei);
    controls_.fullPath.setText(Path::folder(filmei));
    controls_.fileCount.setText(fileCountText(list.count()));
    controls_.page.setText(pageNumberText(shownIndex_));
}

void Collection::listFolderTree(const QString &folder)
{
    TListBox &list = controls_.list;
    list.clear();
    folder_ = folder;
    searchAllFolders_ = true;
    {
        ListBatch batch(list);
        const QStringList found = findFiles(folder_, masks_);
        for (const QString &path : found)
            list.add(path);
    }
    if (list.count() > 0) {
        controls_.fullPath.setText(folder);
        controls_.fileCount.setText(fileCountText(list.count()));
    }
}
