#include "ParsedArchive.h"

#include "EntryNames.h"
#include "platform/runtime/files/PathFunctions.h"

#include <mutex>

namespace zip {

namespace {

// A directory region larger than this is read again at every open instead of being kept.
constexpr std::uint64_t MaxFingerprint = 64 * 1024 * 1024;

struct LastArchive {
    std::mutex mutex;
    QString path;
    std::shared_ptr<const ParsedArchive> archive;
};

LastArchive &lastArchive()
{
    static LastArchive last;
    return last;
}

} // namespace

std::shared_ptr<const ParsedArchive> ParsedArchive::open(const QString &path)
{
    LastArchive &last = lastArchive();
    const std::lock_guard lock(last.mutex);
    if (last.archive && last.path == path && last.archive->isUnchanged(path))
        return last.archive;
    last.archive.reset(); // a file that fails to open now is not kept open either
    last.archive = std::make_shared<const ParsedArchive>(path);
    last.path = path;
    return last.archive;
}

ParsedArchive::ParsedArchive(const QString &path) : reader_(path)
{
    CentralDirectory directory = readCentralDirectory(reader_);
    entries_ = std::move(directory.entries);
    firstByFoldedName_.reserve(static_cast<qsizetype>(entries_.size()));
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const QString folded = Path::asciiLower(entries_[i].name);
        if (!firstByFoldedName_.contains(folded))
            firstByFoldedName_.insert(folded, static_cast<int>(i));
    }
    fingerprintFrom_ = directory.readFrom;
    const std::uint64_t length = reader_.size() - fingerprintFrom_;
    if (length <= MaxFingerprint) {
        fingerprint_.resize(static_cast<qsizetype>(length));
        reader_.readExact(fingerprintFrom_, fingerprint_.data(), static_cast<std::size_t>(length));
    }
}

int ParsedArchive::indexOf(const QString &name) const
{
    return firstByFoldedName_.value(Path::asciiLower(name), -1);
}

// Holding the file open keeps its inode from being reused, so the same device and inode mean
// the same file; what may have changed in place is compared byte for byte.
bool ParsedArchive::isUnchanged(const QString &path) const
{
    if (fingerprint_.isNull() || !reader_.isStillAt(path))
        return false;
    QByteArray now(fingerprint_.size(), Qt::Uninitialized);
    try {
        reader_.readExact(fingerprintFrom_, now.data(), static_cast<std::size_t>(now.size()));
    } catch (...) {
        return false;
    }
    return now == fingerprint_;
}

} // namespace zip
