#include "ExclusiveLock.h"

#include "LockFiles.h"
#include "NamedMutex.h"

#include <sys/file.h>
#include <unistd.h>

ExclusiveLock ExclusiveLock::tryTake(const QString &name)
{
    const QString folder = userRuntimeFolder();
    return folder.isEmpty() ? ExclusiveLock() : tryTakeIn(folder, name);
}

ExclusiveLock ExclusiveLock::tryTakeIn(const QString &folder, const QString &name)
{
    if (!isPlainLockName(name))
        return ExclusiveLock();
    const int fd = openLockFile(folder + u'/' + name + QStringLiteral(".lock"));
    if (fd < 0)
        return ExclusiveLock();
    if (lockRetrying(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return ExclusiveLock();
    }
    return ExclusiveLock(fd);
}

ExclusiveLock::ExclusiveLock(ExclusiveLock &&other) noexcept : fd_(other.fd_)
{
    other.fd_ = -1;
}

ExclusiveLock &ExclusiveLock::operator=(ExclusiveLock &&other) noexcept
{
    if (this != &other) {
        release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

ExclusiveLock::~ExclusiveLock()
{
    release();
}

void ExclusiveLock::release()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}
