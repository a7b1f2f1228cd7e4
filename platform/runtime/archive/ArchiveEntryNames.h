#pragma once

#include <QByteArrayView>
#include <QString>

namespace archives {

// The text of an entry name as libarchive hands it over, in UTF-8 where the format stores
// Unicode (7z, RAR, pax and Joliet names) and as stored bytes where it does not (tar, RAR 4
// without its Unicode name): UTF-8 when the bytes are valid UTF-8, else code page 932 as old
// Japanese archives are written, else the lossless rule of file names, so that no name is
// changed into another.
QString decodeEntryName(QByteArrayView raw);

} // namespace archives
