#pragma once

#include "platform/runtime/Failure.h"

#include <QString>

// The failures the archive readers other than ZIP report, each with the exact text the user
// reads. A missing or unreadable file gets the ZIP reader's text (zip::cannotOpenArchive).
namespace archives {

Failure notAnArchive(const QString &path);
Failure damagedArchive(const QString &path, const QString &detail);
Failure encryptedArchive(const QString &path);
Failure partOfVolumeSet(const QString &path);
Failure encryptedEntry(const QString &name);
Failure unreadableEntry(const QString &name, const QString &detail);
Failure entryTooLarge(const QString &name, qint64 limit);
Failure archiveChanged(const QString &path);

} // namespace archives
