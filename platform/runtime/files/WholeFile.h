#pragma once

#include <QByteArray>
#include <QString>

// Reading and replacing a small file as one piece.
namespace WholeFile {

// The file's bytes; a missing file reads as empty. False when the file exists but cannot be read
// or is no regular file (a FIFO, a device), which is never waited on.
bool read(const QString &path, QByteArray &content);

// Writes content to a new file beside the old one, flushes it to the disk and renames it over
// the old one, so the file is at every moment either wholly old or wholly new. A link is
// written through to its target. False when any step fails; the old file is then untouched.
// Only a regular file that its mode lets the user write is replaced. Where the folder takes no
// new file, an existing file is rewritten in place instead. Temporary files that killed
// writers left beside the file are removed.
bool replace(const QString &path, const QByteArray &content);

} // namespace WholeFile
