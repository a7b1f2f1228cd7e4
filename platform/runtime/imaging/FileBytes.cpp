#include "FileBytes.h"

#include "platform/runtime/Failure.h"
#include "platform/runtime/files/FileNames.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace imaging {

FileBytes::FileBytes(const QString &path) : m_path(path)
{
    // QFile would name the file by its own encoding, which loses bytes that are no UTF-8.
    const int fd = ::open(FileNames::toBytes(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !m_file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        if (fd >= 0)
            ::close(fd);
        throw Failure(QStringLiteral("Cannot open %1: %2").arg(path, reason));
    }
}

void FileBytes::failRead() const
{
    throw Failure(QStringLiteral("Cannot read %1: %2").arg(m_path, m_file.errorString()));
}

void FileBytes::readUpTo(qint64 size)
{
    if (m_complete || m_bytes.size() >= size)
        return;
    const qint64 start = m_bytes.size();
    m_bytes.resize(size);
    const qint64 got = m_file.read(m_bytes.data() + start, size - start);
    if (got < 0)
        failRead();
    m_bytes.resize(start + got);
    m_complete = m_file.atEnd();
}

const QByteArray &FileBytes::head(qint64 size)
{
    readUpTo(size);
    return m_bytes;
}

const QByteArray &FileBytes::all()
{
    readUpTo(m_file.size());
    if (!m_complete) {
        // Files that report no size (or grew) are read on until they end.
        m_bytes.append(m_file.readAll());
        if (m_file.error() != QFileDevice::NoError)
            failRead();
        m_complete = true;
    }
    return m_bytes;
}

} // namespace imaging
