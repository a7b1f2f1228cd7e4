#pragma once

#include <QImage>
#include <QString>

// Writes `image` to `path` as an uncompressed 24-bit Windows bitmap, the file the desktop reads
// as its wallpaper. Transparent parts come out as if laid over black. The file is replaced
// only once the new one is complete, so a failed write leaves what was there. Throws a Failure
// naming the path when the file cannot be written.
void saveBitmapFile(const QImage &image, const QString &path);
