#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

// File names on Linux are bytes, and names written in another encoding (Shift_JIS from old
// disks and archives, Latin-1) are not UTF-8. These two carry such names through QString
// without loss: UTF-8 sequences become their characters, and every byte that belongs to no
// well-formed sequence becomes the lone low surrogate U+DC00 + byte, which UTF-8 text never
// holds. Every call that names a file to the system encodes with toBytes; every name read
// from the system (a folder listing, the command line, a drop) is decoded with fromBytes.
namespace FileNames {

// The text of a name: fromBytes(b) turned back by toBytes gives b for every byte string.
QString fromBytes(QByteArrayView bytes);

// The bytes of a name: UTF-8, with U+DC80..U+DCFF turned back into the byte they carry. A
// surrogate that no name can have produced (of a broken UTF-16 text) becomes U+FFFD.
QByteArray toBytes(QStringView text);

// The command line's arguments after the program's own name, each decoded by fromBytes.
QStringList arguments(int argc, char **argv);

} // namespace FileNames
