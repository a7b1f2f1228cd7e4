#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

// Small helpers that lay out files for a test inside its own temporary folder.
inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline void makeLink(const QString &target, const QString &link)
{
    QDir().mkpath(link.left(link.lastIndexOf(u'/')));
    [[maybe_unused]] const int ignored =
        ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData());
}

// Removes a tree by walking it relative to open folders, so that even paths too long for a
// single call go away.
inline void removeTreeAt(int parentFd, const char *name)
{
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (DIR *folder = fd >= 0 ? ::fdopendir(fd) : nullptr) {
        while (const dirent *entry = ::readdir(folder)) {
            const std::string child = entry->d_name;
            if (child == "." || child == "..")
                continue;
            if (::unlinkat(fd, child.c_str(), 0) != 0)
                removeTreeAt(fd, child.c_str());
        }
        ::closedir(folder);
    }
    ::unlinkat(parentFd, name, AT_REMOVEDIR);
}

// A folder in which no new file can be made while this lives. Root ignores the folder's mode,
// so for root the folder is made immutable instead, where the file system allows it.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString &path) : path_(QFile::encodeName(path))
    {
        held_ = ::geteuid() == 0 ? setImmutable(true) : ::chmod(path_.constData(), 0555) == 0;
    }
    ~ReadOnlyFolder() { release(); }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    bool held() const { return held_; }

    void release()
    {
        if (held_ && ::geteuid() == 0)
            setImmutable(false);
        else if (held_)
            ::chmod(path_.constData(), 0755);
        held_ = false;
    }

private:
    bool setImmutable(bool on)
    {
        const int fd = ::open(path_.constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0)
            ::close(fd);
        return done;
    }

    QByteArray path_;
    bool held_ = false;
};
