#pragma once

#include "ReadAhead.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct archive;
struct archive_entry;

namespace archives {

// The files an archive is read from.
struct ArchiveFiles {
    QString path;        // named in the texts
    QStringList volumes; // the path alone, or every volume of a RAR set from the first on
};

// An entry as the listing found it.
struct ListedEntry {
    QString name;
    int header;  // its place among all the archive's headers, links and devices included
    qint64 size; // -1 where the header does not say
    bool folder;
    bool encrypted;
};

struct ReaderCloser {
    void operator()(archive *reader) const;
};
using Reader = std::unique_ptr<archive, ReaderCloser>;

// A libarchive reader opened at the start of the archive, reading `block` bytes of the file at
// a time.
Reader openReader(const ArchiveFiles &files, std::size_t block);

// The entry's name as listed, a folder's ending in "/" as in ZIP; empty when libarchive could
// not make one of it.
QString entryName(archive_entry *e);

// libarchive's text for its last failure.
QString errorText(archive *reader);

// The listed entries' data read through one reader kept open: a later entry is reached by
// reading on from the one read last, an earlier one by opening the archive again. A failed read
// leaves the reader where libarchive cannot say, so the next read starts afresh.
class EntryStream final : public EntrySequence {
public:
    EntryStream(const ArchiveFiles &files, const std::vector<ListedEntry> &entries)
        : files_(files), entries_(entries)
    {}

    // The entry's data, refused beyond `limit` bytes before more are held.
    QByteArray read(const ListedEntry &e, qint64 limit, std::stop_token stop = {});
    QByteArray readOn(int index, std::stop_token stop) override;

private:
    void moveTo(const ListedEntry &e);
    QByteArray readData(const ListedEntry &e, qint64 limit, std::stop_token stop);

    const ArchiveFiles &files_;
    const std::vector<ListedEntry> &entries_;
    Reader reader_;
    int readerHeader_ = -1; // the header reader_ has read last; its data not read or part read
};

} // namespace archives
