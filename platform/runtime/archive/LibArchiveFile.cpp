#include "LibArchiveFile.h"

#include "ArchiveEntryNames.h"
#include "ArchiveSignature.h"
#include "ArchiveTexts.h"
#include "RarVolumes.h"
#include "Utf8NamesScope.h"
#include "platform/runtime/files/FileNames.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/runtime/zip/EntryNames.h"
#include "platform/runtime/zip/ZipTexts.h"

#include <algorithm>
#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <stdexcept>
#include <vector>

namespace {

constexpr std::size_t ReadBlock = 1 << 20;
constexpr qint64 FirstGrowth = 1 << 20;
constexpr qint64 TrustedSize = 64 << 20;

QString errorText(archive *reader)
{
    const char *text = archive_error_string(reader);
    return text ? QString::fromUtf8(text) : QStringLiteral("unknown error");
}

// The entry's name as listed, a folder's ending in "/" as in ZIP; empty when libarchive could
// not make one of it.
QString entryName(archive_entry *e)
{
    QString name;
    if (const char *bytes = archive_entry_pathname(e))
        name = archives::decodeEntryName(bytes);
    else if (const wchar_t *wide = archive_entry_pathname_w(e))
        name = QString::fromWCharArray(wide);
    if (!name.isEmpty() && archive_entry_filetype(e) == AE_IFDIR && !name.endsWith(u'/'))
        name += u'/';
    return name;
}

// Files and folders carry what the viewer shows; links, devices and hard-link entries (whose
// data belongs to another entry) carry nothing of their own.
bool isListed(archive_entry *e)
{
    const auto type = archive_entry_filetype(e);
    return type == AE_IFDIR || (type == AE_IFREG && !archive_entry_hardlink(e));
}

} // namespace

void LibArchiveFile::Closer::operator()(archive *reader) const
{
    archive_read_free(reader);
}

LibArchiveFile::LibArchiveFile(const QString &path, qint64 cacheBudget)
    : path_(path), cache_(cacheBudget)
{
    const QByteArray head = readArchiveHead(path);
    if (head.isNull())
        throw zip::cannotOpenArchive(path, errno);
    const RarArchiveFlags rar = rarArchiveFlags(head);
    if (rar.volume) {
        volumes_ = archives::rarVolumeSet(path);
        if (volumes_.size() < 2)
            throw archives::partOfVolumeSet(path);
    } else {
        volumes_ = {path};
    }
    if (rar.encryptedHeaders)
        throw archives::encryptedArchive(path);
    const archives::Utf8NamesScope utf8Names;
    list();
}

LibArchiveFile::~LibArchiveFile() = default;

LibArchiveFile::Reader LibArchiveFile::openReader() const
{
    Reader reader(archive_read_new());
    if (!reader)
        throw std::bad_alloc();
    archive *a = reader.get();
    // The formats and filters named here and no others: libarchive would otherwise also run
    // external programs for some filters.
    archive_read_support_format_7zip(a);
    archive_read_support_format_rar(a);
    archive_read_support_format_rar5(a);
    archive_read_support_format_tar(a);
    archive_read_support_format_iso9660(a);
    archive_read_support_filter_gzip(a);
    archive_read_support_filter_bzip2(a);
    archive_read_support_filter_xz(a);
    archive_read_support_filter_zstd(a);
    QByteArrayList volumeNames;
    std::vector<const char *> volumes;
    for (const QString &volume : volumes_)
        volumeNames << FileNames::toBytes(volume);
    for (const QByteArray &name : volumeNames)
        volumes.push_back(name.constData());
    volumes.push_back(nullptr);
    if (archive_read_open_filenames(a, volumes.data(), ReadBlock) != ARCHIVE_OK) {
        // libarchive gives EILSEQ for a format no reader recognises, the system's number when
        // the file cannot be opened, and -1 for the rest.
        const int error = archive_errno(a);
        if (error == EILSEQ)
            throw archives::notAnArchive(path_);
        if (error > 0)
            throw zip::cannotOpenArchive(path_, error);
        throw archives::damagedArchive(path_, errorText(a));
    }
    return reader;
}

void LibArchiveFile::list()
{
    Reader reader = openReader();
    archive *a = reader.get();
    archive_entry *e = nullptr;
    for (int header = 0;; ++header) {
        const int result = archive_read_next_header(a, &e);
        if (result == ARCHIVE_EOF)
            break;
        if (result < ARCHIVE_WARN) {
            if (archive_read_has_encrypted_entries(a) > 0)
                throw archives::encryptedArchive(path_);
            throw archives::damagedArchive(path_, errorText(a));
        }
        const QString name = entryName(e);
        // An ISO 9660 image lists its root folder as ".", which holds nothing of its own.
        if (isListed(e) && !name.isEmpty() && name != u"./") {
            const bool folder = archive_entry_filetype(e) == AE_IFDIR;
            const qint64 size = archive_entry_size_is_set(e) ? archive_entry_size(e) : -1;
            entries_.push_back({name, header, size, folder, archive_entry_is_encrypted(e) != 0});
            const QString folded = Path::asciiLower(name);
            if (!firstByFoldedName_.contains(folded))
                firstByFoldedName_.insert(folded, int(entries_.size()) - 1);
        }
        if (archive_read_data_skip(a) < ARCHIVE_WARN)
            throw archives::damagedArchive(path_, errorText(a));
    }
}

int LibArchiveFile::count() const
{
    return int(entries_.size());
}

QString LibArchiveFile::name(int index) const
{
    return entry(index).name;
}

bool LibArchiveFile::isSafeName(int index) const
{
    return zip::isSafeEntryName(entry(index).name);
}

int LibArchiveFile::indexOf(const QString &name) const
{
    return firstByFoldedName_.value(Path::asciiLower(name), -1);
}

QByteArray LibArchiveFile::read(int index, qint64 limit)
{
    const Entry &e = entry(index);
    if (e.folder)
        return {};
    if (e.encrypted)
        throw archives::encryptedEntry(e.name);
    if (e.size > limit)
        throw archives::entryTooLarge(e.name, limit);

    const std::lock_guard lock(readMutex_);
    if (std::optional<QByteArray> kept = cache_.find(index)) {
        if (kept->size() > limit) // read before under a higher limit, its size not given
            throw archives::entryTooLarge(e.name, limit);
        return *kept;
    }
    const archives::Utf8NamesScope utf8Names;
    try {
        moveTo(e);
        QByteArray data = readData(e, limit);
        cache_.keep(index, data);
        return data;
    } catch (...) {
        // Where a failed read left libarchive is not known; the next read starts afresh.
        reader_.reset();
        readerHeader_ = -1;
        throw;
    }
}

void LibArchiveFile::moveTo(const Entry &e)
{
    if (!reader_ || e.header <= readerHeader_) {
        reader_.reset();
        reader_ = openReader();
        readerHeader_ = -1;
    }
    archive_entry *header = nullptr;
    while (readerHeader_ < e.header) {
        const int result = archive_read_next_header(reader_.get(), &header);
        if (result == ARCHIVE_EOF)
            throw archives::archiveChanged(path_);
        if (result < ARCHIVE_WARN)
            throw archives::damagedArchive(path_, errorText(reader_.get()));
        ++readerHeader_;
    }
    if (entryName(header) != e.name)
        throw archives::archiveChanged(path_);
}

QByteArray LibArchiveFile::readData(const Entry &e, qint64 limit)
{
    archive *a = reader_.get();
    const auto readInto = [&](char *to, qint64 room) {
        const la_ssize_t got = archive_read_data(a, to, std::size_t(room));
        if (got < 0)
            throw archives::unreadableEntry(e.name, errorText(a));
        return qint64(got);
    };
    // What a damaged header claims is not taken on trust beyond a first step; the buffer grows
    // with the data up to the size given or, where none is, up to the limit.
    const qint64 bound = e.size >= 0 ? e.size : limit;
    QByteArray data(std::min(bound, e.size >= 0 ? TrustedSize : FirstGrowth), Qt::Uninitialized);
    qint64 filled = 0;
    for (;;) {
        if (filled == data.size()) {
            if (filled == bound) {
                char more = 0;
                if (readInto(&more, 1) == 0)
                    break;
                if (e.size >= 0)
                    throw archives::unreadableEntry(e.name, QStringLiteral("サイズが一致しません"));
                throw archives::entryTooLarge(e.name, limit);
            }
            data.resize(std::min(bound, filled * 2));
        }
        const qint64 got = readInto(data.data() + filled, data.size() - filled);
        if (got == 0)
            break;
        filled += got;
    }
    if (e.size >= 0 && filled != e.size)
        throw archives::unreadableEntry(e.name, QStringLiteral("データが途中で終わっています"));
    data.truncate(filled);
    return data;
}

const LibArchiveFile::Entry &LibArchiveFile::entry(int index) const
{
    if (index < 0 || std::size_t(index) >= entries_.size())
        throw std::out_of_range("LibArchiveFile: entry index out of range");
    return entries_[std::size_t(index)];
}
