#pragma once

#include <QString>
#include <QStringList>

// The names under which archives are offered and recognised: for the open dialog's filter, the
// dropped and command-line paths, and the next volume. Which reader opens a file is decided by
// its content (archiveSignature), never by these.
namespace ArchiveNames {

// Every recognised ending with its leading dot, in lower case, the longer compound endings
// (".tar.gz") listed as well as the single ones they end in.
const QStringList &suffixes();

// Whether the file name ends in one of suffixes(), letter case ignored.
bool isArchiveName(const QString &fileName);

} // namespace ArchiveNames
