#pragma once

#include <QString>

// Whether decoding the picture file at `path` is likely to take long enough for a user to wait
// on it: judged from the picture's stored size alone, read from the file's header. A file whose
// size cannot be read is not judged slow.
bool isSlowPicture(const QString &path);
