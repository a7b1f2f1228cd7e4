#pragma once

#include "EntryCache.h"
#include "EntryStream.h"
#include "PictureArchive.h"
#include "ReadAhead.h"

#include <QHash>
#include <memory>
#include <mutex>
#include <vector>

// RAR 4 and 5, 7z, tar (plain or compressed with gzip, bzip2, xz or zstd) and ISO 9660, read
// through libarchive. Solid archives decode only from their start, so the archive stays open
// between reads and a later entry is reached by reading on from the one read last; only an
// earlier entry that the cache no longer holds opens the archive again. After each entry read,
// the entries that follow it are read ahead on a thread of their own, within a byte budget of
// their own: entries read in order are then decompressed while the caller decodes the one
// before.
class LibArchiveFile final : public PictureArchive {
public:
    static constexpr qint64 DefaultCacheBudget = 64 << 20;
    static constexpr qint64 DefaultReadAheadBudget = 32 << 20;

    // Lists the archive; headers only where the format allows it. The first volume of a RAR
    // set opens the whole set found beside it. Refuses at once what cannot be read as a whole:
    // a volume without the others or other than the first, an archive whose names are
    // encrypted, a damaged listing.
    explicit LibArchiveFile(const QString &path, qint64 cacheBudget = DefaultCacheBudget,
                            qint64 readAheadBudget = DefaultReadAheadBudget);
    // The same for a file whose first bytes (readArchiveHead) have been read already.
    LibArchiveFile(const QByteArray &head, const QString &path);
    ~LibArchiveFile() override;

    int count() const override;
    QString name(int index) const override;
    bool isSafeName(int index) const override;
    int indexOf(const QString &name) const override;
    QByteArray read(int index, qint64 limit) override;

private:
    LibArchiveFile(const QByteArray &head, const QString &path, qint64 cacheBudget,
                   qint64 readAheadBudget);
    void list();
    void startReadAhead(int after);
    const archives::ListedEntry &entry(int index) const;

    archives::ArchiveFiles files_;
    std::vector<archives::ListedEntry> entries_;
    QHash<QString, int> firstByFoldedName_;

    std::mutex readMutex_;
    archives::EntryCache cache_;
    const qint64 readAheadBudget_;
    archives::EntryStream stream_{files_, entries_};
    // While this lives the stream is its thread's; it goes before the stream.
    std::unique_ptr<archives::ReadAhead> readAhead_;
};
