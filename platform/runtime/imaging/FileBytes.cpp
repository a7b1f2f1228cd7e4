#include "FileBytes.h"

#include "platform/runtime/Failure.h"

namespace imaging {

FileBytes::FileBytes(const QString &path) : m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("Cannot open %1: %2").arg(path, m_file.errorString()));
}

void FileBytes::failRead() const
{
    throw Failure(
        QStringLiteral("Cannot read %1: %2").arg(m_file.fileName(), m_file.errorString()));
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
