#pragma once

#include <QString>

// The lock files under the program's named locks: flock on files in the user's runtime folder.

// A name that stays inside the folder it is joined to.
bool isPlainLockName(const QString &name);
// Opens (making it when missing) a lock file only its owner can read; -1 on failure.
int openLockFile(const QString &path);
// flock, again when a signal interrupts it.
int lockRetrying(int fd, int operation);
