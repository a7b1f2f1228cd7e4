#pragma once

#include "ByteStreams.h"
#include "ExtractedFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>

namespace zip {

// An open folder at or below the extraction root.
class FolderHandle {
public:
    explicit FolderHandle(int fd) : fd_(fd) {}
    ~FolderHandle();
    FolderHandle(FolderHandle &&other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FolderHandle &operator=(FolderHandle &&other) noexcept;
    FolderHandle(const FolderHandle &) = delete;

    int fd() const { return fd_; }
    // Hands the descriptor over to the caller.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Opens `root`, creating it and its parents when missing, then walks down
// `components`, creating each missing folder. Below the root no symbolic link
// is followed: a link where a folder should be fails like any folder that
// cannot be created. Failures name `target`, the path being extracted.
FolderHandle openFolderBelow(const QString &root, const QStringList &components,
                             const QString &target);

// A new file in a folder, replacing whatever file had its name without
// writing through it (a symbolic link or a hard link is unlinked, not
// followed). Unless keep() is called the file is removed again, so a failed
// extraction leaves nothing behind; what keep() returns deletes it later.
class OutputFile : public ByteSink {
public:
    OutputFile(FolderHandle folder, const QString &leaf, const QString &path);
    ~OutputFile() override;
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    void write(std::span<const std::uint8_t> bytes) override;
    ExtractedFile keep();

private:
    FolderHandle folder_;
    QByteArray leaf_;
    QString path_;
    int fd_ = -1;
    bool kept_ = false;
};

} // namespace zip
