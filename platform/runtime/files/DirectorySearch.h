#pragma once

#include <QString>
#include <QStringList>

enum class SearchDepth { TopFolderOnly, AllFolders };

// The run-time library's recursive file search: the full paths of the files below root whose
// names match one of the ";"-separated masks. Each folder's entries are taken in NTFS order and
// a subfolder is walked where it stands among them (depth first, pre-order). Hidden entries
// count; folders that cannot be read add nothing; folders reached through links are walked,
// except one that is already being walked above. Every path begins with root exactly as given.
// Throws Failure when root is empty, holds a NUL, or names no folder.
QStringList searchFiles(const QString &root, const QString &masks,
                        SearchDepth depth = SearchDepth::AllFolders);

// The entries of one folder that a search would take, without walking further: the paths of its
// subfolders, each ending in "/", and of its files that match the masks, in NTFS order. Throws
// as searchFiles does.
QStringList listFolder(const QString &root, const QString &masks);
