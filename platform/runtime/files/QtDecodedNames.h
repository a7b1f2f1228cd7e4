#pragma once

#include <QString>

// Qt decodes file names on its own (what its file dialogs hand back) and turns every byte that
// is not UTF-8 into U+FFFD, so such a name no longer reaches its file. These find the file
// again by its bytes.
namespace QtDecodedNames {

// The path as FileNames writes it: each part holding U+FFFD becomes the one name in its folder
// that Qt decodes to it. A part that matches no name, or several (two names that differ only
// in bytes Qt dropped), stays as it is and so names no file.
QString recovered(const QString &path);

// Whether Qt, encoding the path itself, reaches the same file as FileNames would: false for a
// name that is not UTF-8.
bool qtCanName(const QString &path);

} // namespace QtDecodedNames
