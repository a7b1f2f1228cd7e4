#pragma once

#include "ArchiveReader.h"
#include "CentralDirectory.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace zip {

// An archive file held open with its central directory read once and its
// names indexed. Immutable once made, so any thread may read from it.
class ParsedArchive {
public:
    // The archive at `path`. The one handed out last is handed out again while
    // `path` still names that very file, unchanged in every byte its directory
    // was read from; otherwise the file is opened and read anew. The last one
    // stays open until another archive is opened or this one fails to open.
    static std::shared_ptr<const ParsedArchive> open(const QString &path);

    // Opens and reads the archive; throws the failures of opening.
    explicit ParsedArchive(const QString &path);

    const ArchiveReader &reader() const { return reader_; }
    const std::vector<ZipEntry> &entries() const { return entries_; }
    // The first entry whose name equals `name` with ASCII letter case ignored, or -1.
    int indexOf(const QString &name) const;

private:
    bool isUnchanged(const QString &path) const;

    ArchiveReader reader_;
    std::vector<ZipEntry> entries_;
    QHash<QString, int> firstByFoldedName_;
    std::uint64_t fingerprintFrom_ = 0;
    // The bytes from fingerprintFrom_ to the end of the file; null when too many to keep.
    QByteArray fingerprint_;
};

} // namespace zip
