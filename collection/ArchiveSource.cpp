// The archive source: listing an archive's image entries and reading one of them. A ZIP is read
// by our own reader, each entry extracted into the temporary folder for as long as it is read;
// the other formats stay open while they are current, and their entries are read into memory.
#include "collection/Collection.h"
#include "collection/Listing.h"
#include "platform/runtime/archive/ArchiveNames.h"
#include "platform/runtime/archive/PictureArchive.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/runtime/places/ProgramPlaces.h"
#include "platform/runtime/zip/ExtractionTarget.h"
#include "platform/runtime/zip/ZipFile.h"

#include <QScopeGuard>

namespace {

// No picture entry comes near this; a larger one is refused rather than held in memory.
constexpr qint64 entryLimit = qint64(1) << 30;

// ASCII letter case is ignored, as the folder scan ignores it: DSC_0001.JPG is a picture.
bool isImageEntry(const QString &name)
{
    return Collection::isPictureName(name);
}

// Writes an entry read into memory below the temporary folder, as extraction would.
ExtractedFile writeBelow(const QString &folder, const QString &name, const QByteArray &data)
{
    QStringList components = name.split(u'/', Qt::SkipEmptyParts);
    const QString leaf = components.takeLast();
    const QString path = folder + u'/' + name;
    zip::OutputFile file(zip::openFolderBelow(folder, components, path), leaf, path);
    file.write({reinterpret_cast<const std::uint8_t *>(data.constData()), size_t(data.size())});
    return file.keep();
}

} // namespace

bool Collection::isArchivePath(const QString &path)
{
    return ArchiveNames::isArchiveName(Path::fileName(path));
}

// An entry that cannot be read ends the listing with its failure.
void Collection::listArchive(const QString &archivePath)
{
    const auto summary = qScopeGuard([this] {
        emit countChanged(count());
        startIndex_ = 0;
    });
    const Listing listing(*this);
    clear();
    // The file may have changed since it was last read: its format is told afresh.
    archivePath_.clear();
    if (PictureArchive *other = otherArchive(archivePath))
        return listOtherArchive(*other, archivePath);
    ZipFile archive;
    const QString tempDir = places_.tempFolder;
    archive.open(archivePath);
    // What was found before an entry that fails stays listed.
    QStringList found;
    const auto listFound = qScopeGuard([&] { append(inOrder(found)); });
    for (int i = 0; i < archive.count(); ++i) {
        // A name that would reach outside the temporary folder is left out altogether, so the
        // list, the extracted file and the shown path always name the same place; so is an
        // empty name, which names the folder itself.
        const QString name = archive.name(i);
        if (!archive.isSafeName(i) || name.isEmpty())
            continue;
        // The file the reader wrote is deleted at the end of the step, whatever its name: a
        // second entry that differs only in letter case is extracted under the first one's.
        const ExtractedFile written = archive.extract(name, tempDir);
        if (isImageEntry(name))
            found.append(name);
        emit locationChanged(archivePath);
    }
}

// Only the headers are read: solid archives are read from their start, so each entry's data
// is read once, when it is shown.
void Collection::listOtherArchive(const PictureArchive &archive, const QString &archivePath)
{
    QStringList found;
    for (int i = 0; i < archive.count(); ++i) {
        if (!archive.isSafeName(i))
            continue;
        const QString name = archive.name(i);
        if (!name.endsWith(u'/') && isImageEntry(name))
            found.append(name);
    }
    append(inOrder(found));
    emit locationChanged(archivePath);
}

PictureArchive *Collection::otherArchive(const QString &archivePath) const
{
    if (archivePath_ != archivePath) {
        archive_ = openOtherArchive(archivePath);
        archivePath_ = archivePath;
    }
    return archive_.get();
}

QByteArray Collection::readArchiveBytes(const QString &archivePath, const QString &name) const
{
    if (PictureArchive *other = otherArchive(archivePath))
        return other->read(other->indexOf(name), entryLimit);
    return ZipFile(archivePath).read(name);
}

void Collection::readArchiveEntry(const QString &archivePath, const QString &name,
                                  const std::function<void(const QString &)> &use) const
{
    if (!otherArchive(archivePath)) {
        ZipFile archive;
        archive.open(archivePath);
        const ExtractedFile extracted = archive.extract(name, places_.tempFolder);
        use(extracted.path());
        return;
    }
    const ExtractedFile written =
        writeBelow(places_.tempFolder, name, readArchiveBytes(archivePath, name));
    use(written.path());
}
