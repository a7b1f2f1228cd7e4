#include "LibArchiveFile.h"

#include "ArchiveSignature.h"
#include "ArchiveTexts.h"
#include "RarVolumes.h"
#include "Utf8NamesScope.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/runtime/zip/EntryNames.h"
#include "platform/runtime/zip/ZipTexts.h"

#include <algorithm>
#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace {

// The listing reads headers only where the format allows it: a small block spares reading data
// it never looks at.
constexpr std::size_t ListingBlock = 64 << 10;

// Files and folders carry what the viewer shows; links, devices and hard-link entries (whose
// data belongs to another entry) carry nothing of their own.
bool isListed(archive_entry *e)
{
    const auto type = archive_entry_filetype(e);
    return type == AE_IFDIR || (type == AE_IFREG && !archive_entry_hardlink(e));
}

} // namespace

LibArchiveFile::LibArchiveFile(const QString &path, qint64 cacheBudget, qint64 readAheadBudget)
    : LibArchiveFile(readArchiveHead(path), path, cacheBudget, readAheadBudget)
{}

LibArchiveFile::LibArchiveFile(const QByteArray &head, const QString &path)
    : LibArchiveFile(head, path, DefaultCacheBudget, DefaultReadAheadBudget)
{}

LibArchiveFile::LibArchiveFile(const QByteArray &head, const QString &path, qint64 cacheBudget,
                               qint64 readAheadBudget)
    : files_{path, {path}}, cache_(cacheBudget), readAheadBudget_(readAheadBudget)
{
    if (head.isNull())
        throw zip::cannotOpenArchive(path, errno);
    const RarArchiveFlags rar = rarArchiveFlags(head);
    if (rar.volume) {
        files_.volumes = archives::rarVolumeSet(path);
        if (files_.volumes.size() < 2)
            throw archives::partOfVolumeSet(path);
    }
    if (rar.encryptedHeaders)
        throw archives::encryptedArchive(path);
    const archives::Utf8NamesScope utf8Names;
    list();
}

LibArchiveFile::~LibArchiveFile() = default;

void LibArchiveFile::list()
{
    const archives::Reader reader = archives::openReader(files_, ListingBlock);
    archive *a = reader.get();
    archive_entry *e = nullptr;
    for (int header = 0;; ++header) {
        const int result = archive_read_next_header(a, &e);
        if (result == ARCHIVE_EOF)
            break;
        if (result < ARCHIVE_WARN) {
            if (archive_read_has_encrypted_entries(a) > 0)
                throw archives::encryptedArchive(files_.path);
            throw archives::damagedArchive(files_.path, archives::errorText(a));
        }
        QString name = archives::entryName(e);
        // An ISO 9660 image lists its root folder as ".", which holds nothing of its own.
        if (isListed(e) && !name.isEmpty() && name != u"./") {
            const bool folder = archive_entry_filetype(e) == AE_IFDIR;
            const qint64 size = archive_entry_size_is_set(e) ? archive_entry_size(e) : -1;
            const QString folded = Path::asciiLower(name);
            if (!firstByFoldedName_.contains(folded))
                firstByFoldedName_.insert(folded, int(entries_.size()));
            entries_.push_back(
                {std::move(name), header, size, folder, archive_entry_is_encrypted(e) != 0});
        }
        if (archive_read_data_skip(a) < ARCHIVE_WARN)
            throw archives::damagedArchive(files_.path, archives::errorText(a));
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
    const archives::ListedEntry &e = entry(index);
    if (e.folder)
        return {};
    if (e.encrypted)
        throw archives::encryptedEntry(e.name);
    if (e.size > limit)
        throw archives::entryTooLarge(e.name, limit);

    const std::lock_guard lock(readMutex_);
    std::optional<QByteArray> data = cache_.find(index);
    if (!data && readAhead_)
        data = readAhead_->take(index);
    if (!data) {
        readAhead_.reset();
        data = stream_.read(e, limit);
        try {
            startReadAhead(index);
        } catch (const std::system_error &) {
            // A thread the system refuses costs only the overlap: the next entry is read here.
        }
    }
    if (data->size() > limit) // kept from a read under a higher limit, its size not given
        throw archives::entryTooLarge(e.name, limit);
    cache_.keep(index, *data);
    return *data;
}

// The entries after `after` are planned up to the first that the reading ahead leaves to the
// caller: one whose size is not given or does not fit the budget.
void LibArchiveFile::startReadAhead(int after)
{
    std::vector<archives::ReadAhead::Planned> plan;
    for (std::size_t i = std::size_t(after) + 1; i < entries_.size(); ++i) {
        const archives::ListedEntry &e = entries_[i];
        if (e.folder || e.encrypted)
            continue;
        if (e.size < 0 || e.size > readAheadBudget_)
            break;
        plan.push_back({int(i), e.size});
    }
    if (!plan.empty())
        readAhead_ =
            std::make_unique<archives::ReadAhead>(stream_, std::move(plan), readAheadBudget_);
}

const archives::ListedEntry &LibArchiveFile::entry(int index) const
{
    if (index < 0 || std::size_t(index) >= entries_.size())
        throw std::out_of_range("LibArchiveFile: entry index out of range");
    return entries_[std::size_t(index)];
}
