#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <dirent.h>
#include <fcntl.h>
#include <string>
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
