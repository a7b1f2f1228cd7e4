#include "NamedMutex.h"

#include "LockFiles.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Holds the creation gate for its lifetime; the kernel drops it if the process dies inside.
class Gate {
public:
    explicit Gate(const QString &path) : fd_(openLockFile(path))
    {
        if (fd_ >= 0 && lockRetrying(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~Gate()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Gate(const Gate &) = delete;
    Gate &operator=(const Gate &) = delete;
    bool isHeld() const { return fd_ >= 0; }

private:
    int fd_;
};

} // namespace

NamedMutex NamedMutex::create(const QString &name)
{
    const QString folder = userRuntimeFolder();
    if (folder.isEmpty())
        return NamedMutex(-1, Outcome::Failed);
    return createIn(folder, name);
}

NamedMutex NamedMutex::createIn(const QString &folder, const QString &name)
{
    if (!isPlainLockName(name))
        return NamedMutex(-1, Outcome::Failed);
    const Gate gate(folder + u'/' + name + QStringLiteral(".gate"));
    if (!gate.isHeld())
        return NamedMutex(-1, Outcome::Failed);
    const int fd = openLockFile(folder + u'/' + name + QStringLiteral(".lock"));
    if (fd < 0)
        return NamedMutex(-1, Outcome::Failed);

    Outcome outcome = Outcome::Created;
    if (lockRetrying(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) {
            ::close(fd);
            return NamedMutex(-1, Outcome::Failed);
        }
        outcome = Outcome::AlreadyExists;
    }
    // Holders only ever keep shared locks, so this succeeds at once in both cases.
    if (lockRetrying(fd, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd);
        return NamedMutex(-1, Outcome::Failed);
    }
    return NamedMutex(fd, outcome);
}

NamedMutex::NamedMutex(NamedMutex &&other) noexcept : fd_(other.fd_), outcome_(other.outcome_)
{
    other.fd_ = -1;
}

NamedMutex &NamedMutex::operator=(NamedMutex &&other) noexcept
{
    if (this != &other) {
        close();
        fd_ = other.fd_;
        outcome_ = other.outcome_;
        other.fd_ = -1;
    }
    return *this;
}

NamedMutex::~NamedMutex()
{
    close();
}

void NamedMutex::release() {}

void NamedMutex::close()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}
