#pragma once

#include "EntryCache.h"
#include "PictureArchive.h"

#include <QHash>
#include <QStringList>
#include <memory>
#include <mutex>
#include <vector>

struct archive;

// RAR 4 and 5, 7z, tar (plain or compressed with gzip, bzip2, xz or zstd) and ISO 9660, read
// through libarchive. Solid archives decode only from their start, so the archive stays open
// between reads and a later entry is reached by reading on from the one read last; only an
// earlier entry that the cache no longer holds opens the archive again.
class LibArchiveFile final : public PictureArchive {
public:
    static constexpr qint64 DefaultCacheBudget = 64 << 20;

    // Lists the archive; headers only where the format allows it. The first volume of a RAR
    // set opens the whole set found beside it. Refuses at once what cannot be read as a whole:
    // a volume without the others or other than the first, an archive whose names are
    // encrypted, a damaged listing.
    explicit LibArchiveFile(const QString &path, qint64 cacheBudget = DefaultCacheBudget);
    ~LibArchiveFile() override;

    int count() const override;
    QString name(int index) const override;
    bool isSafeName(int index) const override;
    int indexOf(const QString &name) const override;
    QByteArray read(int index, qint64 limit) override;

private:
    struct Entry {
        QString name;
        int header;  // its place among all the archive's headers, links and devices included
        qint64 size; // -1 where the header does not say
        bool folder;
        bool encrypted;
    };
    struct Closer {
        void operator()(archive *reader) const;
    };
    using Reader = std::unique_ptr<archive, Closer>;

    Reader openReader() const;
    void list();
    void moveTo(const Entry &e);
    QByteArray readData(const Entry &e, qint64 limit);
    const Entry &entry(int index) const;

    QString path_;
    QStringList volumes_; // the path alone, or every volume of a RAR set from the first on
    std::vector<Entry> entries_;
    QHash<QString, int> firstByFoldedName_;

    std::mutex readMutex_;
    Reader reader_;
    int readerHeader_ = -1; // the header reader_ has read last; its data is still unread
    archives::EntryCache cache_;
};
