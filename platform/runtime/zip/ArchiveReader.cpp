#include "ArchiveReader.h"

#include "ZipTexts.h"
#include "platform/runtime/files/FileNames.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zip {

ArchiveReader::ArchiveReader(const QString &path)
{
    fd_ = ::open(FileNames::toBytes(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        throw cannotOpenArchive(path, errno);
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd_);
        throw cannotOpenArchive(path, error);
    }
    size_ = static_cast<std::uint64_t>(st.st_size);
    device_ = st.st_dev;
    inode_ = st.st_ino;
}

bool ArchiveReader::isStillAt(const QString &path) const
{
    struct stat st {};
    return ::stat(FileNames::toBytes(path).constData(), &st) == 0 && st.st_dev == device_ &&
           st.st_ino == inode_ && static_cast<std::uint64_t>(st.st_size) == size_;
}

ArchiveReader::~ArchiveReader()
{
    ::close(fd_);
}

void ArchiveReader::readExact(std::uint64_t offset, void *buffer, std::size_t n) const
{
    if (offset > size_ || n > size_ - offset)
        throw zipReadError();
    auto *out = static_cast<char *>(buffer);
    while (n > 0) {
        const ssize_t got = ::pread(fd_, out, n, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw streamReadError();
        if (got == 0)
            throw zipReadError(); // the file shrank under us
        out += got;
        offset += static_cast<std::uint64_t>(got);
        n -= static_cast<std::size_t>(got);
    }
}

SequentialReader::SequentialReader(const ArchiveReader &archive, std::uint64_t offset,
                                   std::uint64_t length)
    : archive_(archive), next_(offset), end_(offset + length)
{
    if (offset > archive.size() || length > archive.size() - offset)
        throw zipReadError();
}

void SequentialReader::fill()
{
    const std::uint64_t want = std::min<std::uint64_t>(sizeof buffer_, end_ - next_);
    archive_.readExact(next_, buffer_, static_cast<std::size_t>(want));
    next_ += want;
    begin_ = 0;
    filled_ = static_cast<std::size_t>(want);
}

std::size_t SequentialReader::read(void *buffer, std::size_t max)
{
    auto *out = static_cast<std::uint8_t *>(buffer);
    std::size_t done = 0;
    while (done < max) {
        if (begin_ == filled_) {
            if (next_ == end_)
                break;
            fill();
        }
        const std::size_t n = std::min(max - done, filled_ - begin_);
        std::memcpy(out + done, buffer_ + begin_, n);
        begin_ += n;
        done += n;
    }
    return done;
}

void SequentialReader::readExact(void *buffer, std::size_t n)
{
    if (read(buffer, n) != n)
        throw zipReadError();
}

std::span<const std::uint8_t> SequentialReader::next()
{
    if (begin_ == filled_) {
        if (next_ == end_)
            return {};
        fill();
    }
    const std::span<const std::uint8_t> run(buffer_ + begin_, filled_ - begin_);
    begin_ = filled_;
    return run;
}

void SequentialReader::skip(std::uint64_t n)
{
    const std::size_t buffered = filled_ - begin_;
    if (n <= buffered) {
        begin_ += static_cast<std::size_t>(n);
        return;
    }
    n -= buffered;
    begin_ = filled_ = 0;
    if (n > end_ - next_)
        throw zipReadError();
    next_ += n;
}

} // namespace zip
