#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace zip {
class ArchiveReader;
struct ZipEntry;
} // namespace zip

// A ZIP archive opened read-only: its central directory and the extraction of
// single entries. The archive file stays open from open() to close() or the
// end of the object, and no longer. Every failure throws Failure with the text
// the user reads.
class ZipFile {
public:
    ZipFile();
    // Opens the archive at once; see open().
    explicit ZipFile(const QString &archivePath);
    ~ZipFile();
    ZipFile(ZipFile &&) noexcept;
    ZipFile &operator=(ZipFile &&) noexcept;

    // Reads the central directory, ZIP64 records included. Closes any archive
    // opened before.
    void open(const QString &archivePath);
    // Releases the archive file; the entry table goes with it.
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
    // folder entry only creates its folder. Returns the written file's path,
    // `destination` + "/" + name, or an empty string for a folder entry. A
    // failed extraction leaves no file behind.
    QString extract(int index, const QString &destination);
    // The same for the entry that indexOf(name) finds.
    QString extract(const QString &name, const QString &destination);

private:
    const zip::ZipEntry &entry(int index) const;

    std::unique_ptr<zip::ArchiveReader> archive_;
    std::vector<zip::ZipEntry> entries_;
};
