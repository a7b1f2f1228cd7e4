#pragma once

#include <QString>
#include <QStringList>

namespace archives {

// The files of a RAR volume set in order, found beside its first volume under the names RAR
// gives them: NAME.part1.rar, NAME.part2.rar, ... (the numbers of one width), or NAME.rar,
// NAME.r00, NAME.r01, ... The list starts with `firstVolume` and ends before the first number
// with no file; it is empty when `firstVolume` is named as neither or as a later volume.
QStringList rarVolumeSet(const QString &firstVolume);

} // namespace archives
