#pragma once

#include <QByteArray>
#include <QFile>

namespace imaging {

// A picture file's bytes, read as far as they are needed: a thumbnail can often be made
// from the head alone. Throws Failure when the file cannot be opened or read.
class FileBytes {
public:
    explicit FileBytes(const QString &path);

    // At least the first size bytes, or the whole file when it is shorter. The reference
    // stays valid until the next call.
    const QByteArray &head(qint64 size);

    // The whole file.
    const QByteArray &all();

private:
    void readUpTo(qint64 size);
    [[noreturn]] void failRead() const;

    QString path_;
    QFile file_;
    QByteArray bytes_;
    bool complete_ = false;
};

} // namespace imaging
