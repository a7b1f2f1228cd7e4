#include "WholeFile.h"

#include "FileNames.h"

#include <QByteArrayList>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace WholeFile {

namespace {

bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray resolvedTarget(const QByteArray &path)
{
    struct stat info;
    if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char resolved[PATH_MAX];
    return ::realpath(path.constData(), resolved) ? QByteArray(resolved) : path;
}

// A fresh name in the target's folder; O_EXCL makes sure no other writer holds it.
int createBeside(const QByteArray &target, QByteArray &tempPath)
{
    static std::atomic<unsigned> counter{0};
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray stem = target.left(slash + 1) + '.' + target.mid(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = stem + '.' + QByteArray::number(::getpid()) + '.' +
                   QByteArray::number(counter++) + ".tmp";
        const int fd = ::open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool isRegular(int fd)
{
    struct stat info;
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// Write permission as the file's mode gives it, for root too: a file the user made read-only
// is not replaced behind the user's back.
bool mayWrite(const QByteArray &path, const struct stat &info)
{
    return (info.st_mode & 0222) != 0 && ::access(path.constData(), W_OK) == 0;
}

// Removes the temporary files of writes that were killed before their rename: those of
// processes that no longer run. A running writer's file is left alone.
void removeStaleTemporaries(const QByteArray &target)
{
    const QByteArray folder = folderOf(target);
    const QByteArray prefix = '.' + target.mid(target.lastIndexOf('/') + 1) + '.';
    DIR *listing = ::opendir(folder.constData());
    if (!listing)
        return;
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix) || !name.endsWith(".tmp"))
            continue;
        const QByteArrayList parts = name.mid(prefix.size()).split('.');
        bool isNumber = false;
        const pid_t pid = pid_t(parts.first().toLong(&isNumber));
        if (parts.size() == 3 && isNumber && pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH)
            ::unlinkat(::dirfd(listing), entry->d_name, 0);
    }
    ::closedir(listing);
}

// Rewrites the file through its own descriptor, for a folder in which no new file can be made.
// Not atomic: a write that breaks off leaves the file cut short.
bool rewriteInPlace(const QByteArray &target, const QByteArray &content)
{
    const int fd = ::open(target.constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    bool ok = isRegular(fd) && writeAll(fd, content.constData(), content.size()) &&
              ::ftruncate(fd, content.size()) == 0 && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
}

void syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool read(const QString &path, QByteArray &content)
{
    content.clear();
    // Opening a FIFO for reading would wait for a writer; O_NONBLOCK returns at once, and only
    // a regular file is read (a device could give bytes without end).
    const int fd = ::open(FileNames::toBytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT;
    if (!isRegular(fd)) {
        ::close(fd);
        return false;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ::close(fd);
            return got == 0;
        }
        content.append(buffer, got);
    }
}

bool replace(const QString &path, const QByteArray &content)
{
    const QByteArray target = resolvedTarget(FileNames::toBytes(path));
    struct stat old;
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && (!S_ISREG(old.st_mode) || !mayWrite(target, old)))
        return false;
    removeStaleTemporaries(target);
    QByteArray tempPath;
    const int fd = createBeside(target, tempPath);
    if (fd < 0) {
        const bool folderRefused = errno == EACCES || errno == EPERM || errno == EROFS;
        return exists && folderRefused && rewriteInPlace(target, content);
    }
    bool ok = !exists || ::fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && writeAll(fd, content.constData(), content.size()) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(tempPath.constData(), target.constData()) == 0;
    if (!ok) {
        ::unlink(tempPath.constData());
        return false;
    }
    syncFolder(folderOf(target));
    return true;
}

} // namespace WholeFile
