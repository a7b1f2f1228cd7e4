#pragma once

#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdlib>

// Writes the fuzzer's input to the file the reader under test opens; a write that fails ends
// the run, since every later finding would be about the wrong input.
inline void writeFuzzInput(const QString &path, const std::uint8_t *data, std::size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size)) !=
            static_cast<qint64>(size))
        std::abort();
}
