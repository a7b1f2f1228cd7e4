#pragma once

#include "ExtractedFile.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace zip {
class ParsedArchive;
struct ZipEntry;
class ByteSink;
class SequentialReader;
} // namespace zip

// A ZIP archive opened read-only: its central directory and the extraction of
// single entries. Opening the same unchanged file again reuses the directory
// read before and the file held open for it, so listing an archive, showing an
// entry and loading thumbnails read the directory once between them. Every
// failure throws Failure with the text the user reads.
class ZipFile {
public:
    ZipFile();
    // Opens the archive at once; see open().
    explicit ZipFile(const QString &archivePath);
    ~ZipFile();
    ZipFile(ZipFile &&) noexcept;
    ZipFile &operator=(ZipFile &&) noexcept;

    // Reads the central directory, ZIP64 records included, unless the file is
    // the one read last and unchanged since. Closes any archive opened before.
    void open(const QString &archivePath);
    // Drops this object's hold on the archive; the entry table goes with it.
    void close();
    bool isOpen() const;

    // Central-directory entries, folder entries included, numbered from 0 in stored order.
    int count() const;
    // The entry's name as decoded: "/" separates folders, a folder entry ends in "/".
    QString name(int index) const;
    // False for a name that would reach outside the destination folder (absolute,
    // ".." components, also with "\" as separator) or holds NUL. Such an entry
    // is never extracted; callers skip it.
    bool isSafeName(int index) const;
    // The first entry whose name equals `name` with ASCII letter case ignored, or -1.
    int indexOf(const QString &name) const;

    // Extracts the entry below `destination`, creating every missing folder on
    // the way (the destination included) and replacing an existing file. A
    // folder entry only creates its folder. The file, at `destination` + "/" +
    // name, is deleted again when the returned object goes; a folder entry
    // returns an empty one. A failed extraction leaves no file behind.
    [[nodiscard]] ExtractedFile extract(int index, const QString &destination) const;
    // The same for the entry that indexOf(name) finds.
    [[nodiscard]] ExtractedFile extract(const QString &name, const QString &destination) const;

    // The data of the entry that indexOf(name) finds, decoded and checked as
    // extract() does, in memory; empty for a folder entry.
    QByteArray read(const QString &name) const;
    // The same for the entry at `index`, which also reaches the second of two
    // entries whose names differ only in letter case.
    QByteArray read(int index) const;
    // The entry's size as its directory gives it; reading refuses any more data.
    std::uint64_t size(int index) const;

private:
    const zip::ZipEntry &entry(int index) const;
    int indexOfExisting(const QString &name) const;
    std::uint64_t dataOffset(const zip::ZipEntry &e) const;
    zip::SequentialReader dataOf(const zip::ZipEntry &e, std::uint64_t dataOffset) const;
    static void decode(const zip::ZipEntry &e, zip::SequentialReader &data, zip::ByteSink &out);

    std::shared_ptr<const zip::ParsedArchive> archive_;
};
