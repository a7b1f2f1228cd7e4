#include "FileBytes.h"

#include "platform/runtime/Failure.h"
#include "platform/runtime/files/FileNames.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace imaging {

FileBytes::FileBytes(const QString &path) : path_(path)
{
    // QFile would name the file by its own encoding, which loses bytes that are no UTF-8.
    const int fd = ::open(FileNames::toBytes(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !file_.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        if (fd >= 0)
            ::close(fd);
        throw Failure(QStringLiteral("Cannot open %1: %2").arg(path, reason));
    }
}

void FileBytes::failRead() const
{
    throw Failure(QStringLiteral("Cannot read %1: %2").arg(path_, file_.errorString()));
}

void FileBytes::readUpTo(qint64 size)
{
    if (complete_ || bytes_.size() >= size)
        return;
    const qint64 start = bytes_.size();
    bytes_.resize(size);
    const qint64 got = file_.read(bytes_.data() + start, size - start);
    if (got < 0)
        failRead();
    bytes_.resize(start + got);
    complete_ = file_.atEnd();
}

const QByteArray &FileBytes::head(qint64 size)
{
    readUpTo(size);
    return bytes_;
}

const QByteArray &FileBytes::all()
{
    readUpTo(file_.size());
    if (!complete_) {
        // Files that report no size (or grew) are read on until they end.
        bytes_.append(file_.readAll());
        if (file_.error() != QFileDevice::NoError)
            failRead();
        complete_ = true;
    }
    return bytes_;
}

} // namespace imaging
