// The books beside the open one: the folders and archives of its parent folder, for the next
// and the previous volume.
#include "collection/Collection.h"
#include "platform/runtime/archive/ArchiveNames.h"
#include "platform/runtime/archive/PictureArchive.h"
#include "platform/runtime/files/DirectorySearch.h"
#include "platform/runtime/files/NameOrder.h"
#include "platform/runtime/files/PathFunctions.h"

#include <algorithm>
#include <exception>

namespace {

QString withoutTrailingSlashes(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

QString archiveMasks()
{
    QStringList masks;
    for (const QString &suffix : ArchiveNames::suffixes())
        masks.append(u'*' + suffix);
    return masks.join(u';');
}

} // namespace

bool Collection::holdsPictures(const QString &book) const
{
    try {
        if (book.endsWith(u'/'))
            return !searchFiles(book, masks_).isEmpty();
        const std::unique_ptr<PictureArchive> archive = openArchive(book);
        for (int i = 0; i < archive->count(); ++i) {
            const QString name = archive->name(i);
            if (archive->isSafeName(i) && !name.isEmpty() && !name.endsWith(u'/') &&
                isPictureName(name))
                return true;
        }
    } catch (const std::exception &) {
        // A book that cannot be read is passed over like an empty one.
    }
    return false;
}

// The books are compared by their own names, so a volume that has gone still has a place
// between its neighbours.
QString Collection::neighbourBook(int step) const
{
    if (openedPath_.isEmpty() || step == 0)
        return {};
    const QString current =
        withoutTrailingSlashes(openMode_ == OpenMode::ImageFile ? folder_ : openedPath_);
    const QString parent = Path::folder(current);
    if (parent == current)
        return {};
    QStringList books;
    try {
        books = listFolder(parent, archiveMasks());
    } catch (const std::exception &) {
        return {};
    }
    const QString currentName = Path::fileName(current);
    auto nameOf = [](const QString &book) { return Path::fileName(withoutTrailingSlashes(book)); };
    std::sort(books.begin(), books.end(), [&](const QString &a, const QString &b) {
        return NameOrder::less(nameOf(a), nameOf(b));
    });
    if (step < 0)
        std::reverse(books.begin(), books.end());
    for (const QString &book : books) {
        const int order = NameOrder::compare(nameOf(book), currentName);
        if ((step > 0 ? order > 0 : order < 0) && holdsPictures(book))
            return withoutTrailingSlashes(book);
    }
    return {};
}
