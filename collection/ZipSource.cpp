// The archive source: listing an archive's image entries and reading one of them, each entry
// extracted into the temporary folder only for as long as it is read.
#include "collection/Collection.h"
#include "collection/Listing.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/runtime/places/ProgramPlaces.h"
#include "platform/runtime/zip/ZipFile.h"

#include <QScopeGuard>

namespace {

// Letter case counts here, unlike in the archive test of the opened path: a.JPG is no image.
bool isImageEntry(const QString &name)
{
    return Collection::imageExtensions().contains(Path::extension(name));
}

} // namespace

// An entry that cannot be read ends the listing with its failure.
void Collection::listArchive(const QString &archivePath)
{
    const auto summary = qScopeGuard([this] {
        emit countChanged(count());
        startIndex_ = 0;
    });
    const Listing listing(*this);
    clear();

    ZipFile archive;
    const QString tempDir = places_.tempFolder;
    archive.open(archivePath);
    for (int i = 0; i < archive.count(); ++i) {
        // A name that would reach outside the temporary folder is left out altogether, so the
        // list, the extracted file and the shown path always name the same place.
        if (!archive.isSafeName(i))
            continue;
        const QString name = archive.name(i);
        // The file the reader wrote is deleted at the end of the step, whatever its name: a
        // second entry that differs only in letter case is extracted under the first one's.
        const ExtractedFile written = archive.extract(name, tempDir);
        if (isImageEntry(name))
            entries_.append(name);
        emit locationChanged(archivePath);
    }
}

void Collection::readArchiveEntry(const QString &archivePath, const QString &name,
                                  const std::function<void(const QString &)> &use) const
{
    ZipFile archive;
    archive.open(archivePath);
    const ExtractedFile extracted = archive.extract(name, places_.tempFolder);
    use(extracted.path());
}
