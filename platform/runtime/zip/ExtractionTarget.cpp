#include "ExtractionTarget.h"

#include "ZipTexts.h"
#include "platform/runtime/files/FileNames.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zip {

namespace {

constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// mkdir -p for the root, which the caller chose: links in it are followed.
void createPath(const QByteArray &path)
{
    for (qsizetype slash = path.indexOf('/', 1); slash != -1; slash = path.indexOf('/', slash + 1))
        ::mkdir(path.left(slash).constData(), 0777);
    ::mkdir(path.constData(), 0777);
}

int openRoot(const QString &root, const QString &target)
{
    const QByteArray path = FileNames::toBytes(root.isEmpty() ? QStringLiteral(".") : root);
    int fd = ::open(path.constData(), FolderFlags);
    if (fd < 0 && errno == ENOENT) {
        createPath(path);
        fd = ::open(path.constData(), FolderFlags);
    }
    if (fd < 0)
        throw cannotCreate(target, errno);
    return fd;
}

} // namespace

FolderHandle::~FolderHandle()
{
    if (fd_ >= 0)
        ::close(fd_);
}

FolderHandle &FolderHandle::operator=(FolderHandle &&other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FolderHandle openFolderBelow(const QString &root, const QStringList &components,
                             const QString &target)
{
    FolderHandle folder(openRoot(root, target));
    for (const QString &component : components) {
        if (component.isEmpty() || component == u".")
            continue;
        const QByteArray name = FileNames::toBytes(component);
        if (::mkdirat(folder.fd(), name.constData(), 0777) != 0 && errno != EEXIST)
            throw cannotCreate(target, errno);
        const int fd = ::openat(folder.fd(), name.constData(), FolderFlags | O_NOFOLLOW);
        if (fd < 0)
            throw cannotCreate(target, errno);
        folder = FolderHandle(fd);
    }
    return folder;
}

OutputFile::OutputFile(FolderHandle folder, const QString &leaf, const QString &path)
    : folder_(std::move(folder)), leaf_(FileNames::toBytes(leaf)), path_(path)
{
    if (::unlinkat(folder_.fd(), leaf_.constData(), 0) != 0 && errno != ENOENT)
        throw cannotCreate(path_, errno);
    fd_ = ::openat(folder_.fd(), leaf_.constData(),
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0)
        throw cannotCreate(path_, errno);
}

OutputFile::~OutputFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!kept_)
        ::unlinkat(folder_.fd(), leaf_.constData(), 0);
}

void OutputFile::write(std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd_, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            throw cannotCreate(path_, errno);
        bytes = bytes.subspan(static_cast<std::size_t>(done));
    }
}

ExtractedFile OutputFile::keep()
{
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0)
        throw cannotCreate(path_, errno);
    kept_ = true;
    return ExtractedFile(folder_.release(), leaf_, path_);
}

} // namespace zip
