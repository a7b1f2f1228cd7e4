#pragma once

#include "ByteStreams.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <sys/types.h>

namespace zip {

// An archive file opened read-only for positioned reads. The descriptor is
// held only as long as this object lives.
class ArchiveReader {
public:
    // Throws the "cannot open" failure (missing, no access, a folder).
    explicit ArchiveReader(const QString &path);
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader &) = delete;
    ArchiveReader &operator=(const ArchiveReader &) = delete;

    std::uint64_t size() const { return size_; }
    // Whether `path` names this very file, still at the size it had when opened.
    bool isStillAt(const QString &path) const;

    // Reads exactly n bytes at offset. A range past the end of the file is a
    // damaged archive; a failing read is a stream read error.
    void readExact(std::uint64_t offset, void *buffer, std::size_t n) const;

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

// Reads a run of an archive front to back through a small buffer, so that a
// long central directory or entry costs constant memory.
class SequentialReader : public ByteSource {
public:
    SequentialReader(const ArchiveReader &archive, std::uint64_t offset, std::uint64_t length);

    // Up to `max` bytes at the current position, fewer only at the end of the run.
    std::size_t read(void *buffer, std::size_t max);
    // Exactly n bytes, or the damaged-archive failure.
    void readExact(void *buffer, std::size_t n);
    void skip(std::uint64_t n);
    std::span<const std::uint8_t> next() override;

private:
    void fill();

    const ArchiveReader &archive_;
    std::uint64_t next_;
    std::uint64_t end_;
    std::uint8_t buffer_[64 * 1024];
    std::size_t begin_ = 0;
    std::size_t filled_ = 0;
};

} // namespace zip
