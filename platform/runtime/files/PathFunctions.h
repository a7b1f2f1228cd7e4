#pragma once

#include <QString>

// The run-time library's path functions as the program relies on them. Paths use "/" as the
// separator; only the extension rule also treats "\" as one.
namespace Path {

// Extension of the last path component, dot included: ".jpg", "." or "" when there is none.
QString extension(const QString &path);

// Whether the last path component holds a dot.
bool hasExtension(const QString &path);

// Changes only the ASCII letters A to Z, as the archive test expects.
QString asciiLower(const QString &text);

// The current folder, its odd bytes kept (see FileNames).
QString currentFolder();

// The running program's own file, its odd bytes kept.
QString executable();

// The path made absolute against the current folder, "." and ".." resolved by text alone;
// nothing is looked up on disk, and a trailing "/" is kept.
QString absolute(const QString &path);

// Everything after the last "/".
QString fileName(const QString &path);

// Everything before the last "/" without trailing separators; the root keeps its "/".
QString folder(const QString &path);

// True only for an existing regular file, following links.
bool fileExists(const QString &path);

// True only for an existing folder, following links.
bool folderExists(const QString &path);

// Removes a file (never a folder); false when it could not be removed.
bool deleteFile(const QString &path);

} // namespace Path
