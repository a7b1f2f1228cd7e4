// What is open: the entries, the current one, and the masks.
#include "collection/Collection.h"

#include "platform/runtime/archive/ArchiveNames.h"
#include "platform/runtime/archive/PictureArchive.h"
#include "platform/runtime/files/DirectorySearch.h"
#include "platform/runtime/files/NameOrder.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/toolkit/EventDispatch.h"

#include <algorithm>

Collection::Collection(const ProgramPlaces &places, DialogService &dialogs)
    : places_(places), dialogs_(dialogs)
{}

Collection::~Collection() = default;

const QStringList &Collection::imageExtensions()
{
    static const QStringList extensions{".jpg",  ".jpeg", ".png",  ".bmp",  ".gif",
                                        ".webp", ".ico",  ".tif",  ".tiff", ".svg",
                                        ".svgz", ".avif", ".heic", ".heif", ".jxl"};
    return extensions;
}

bool Collection::isPictureName(const QString &name)
{
    return imageExtensions().contains(Path::asciiLower(Path::extension(name)));
}

void Collection::setCurrentIndex(int index)
{
    if (index == current_)
        return;
    current_ = index;
    if (isListing())
        return;
    emit highlightChanged(current_);
    emit currentChanged(current_);
    EventDispatch::rethrowHeld();
}

// Sorting whole paths by name keeps a walk depth-first and pre-order, each folder's entries in
// name order, and keeps an archive's folders together.
QStringList Collection::inOrder(QStringList found) const
{
    if (order_ == EntryOrder::Name)
        std::sort(found.begin(), found.end(), NameOrder::less);
    return found;
}

void Collection::append(const QStringList &found)
{
    for (const QString &entry : found)
        entries_.append(entry);
}

void Collection::startAtEntry(const QString &entry)
{
    startIndex_ = std::max(0, int(entries().indexOf(entry)));
}

void Collection::clear()
{
    entries_.clear();
    current_ = -1;
    if (!isListing())
        emit highlightChanged(current_);
}

void Collection::makeMasks()
{
    const QStringList &extensions = imageExtensions();
    masks_.clear();
    for (qsizetype i = 0; i + 1 < extensions.size(); ++i)
        masks_ += u'*' + extensions.at(i) + u';';
    masks_ += u'*' + extensions.back();

    QStringList picturePatterns;
    for (const QString &extension : extensions)
        picturePatterns.append(u'*' + extension);
    QStringList archivePatterns;
    for (const QString &suffix : ArchiveNames::suffixes())
        archivePatterns.append(u'*' + suffix);
    // "*", not "*.*": the dialog matches "*.*" only against names with a dot.
    filter_ = QStringLiteral("ALL|*|画像とアーカイブ|") +
              (picturePatterns + archivePatterns).join(u' ') + u'|';
    for (const QString &extension : extensions)
        filter_ += extension + u'|' + u'*' + extension + u'|';
    filter_ += QStringLiteral("アーカイブ|") + archivePatterns.join(u' ') + u'|';
}

QStringList Collection::findFiles(const QString &path, const QString &masks) const
{
    return searchFiles(path, masks,
                       searchAllFolders_ ? SearchDepth::AllFolders : SearchDepth::TopFolderOnly);
}
