#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace zip {

// The stored name bytes as text, tried in this order: UTF-8 when the entry says
// so (flag bit 11); the UTF-8 name of an Info-ZIP Unicode Path extra field
// (`unicodePath`, the field's data) written for exactly these bytes; the bytes
// as UTF-8 when they are valid UTF-8 and not plain ASCII, as tools on Linux and
// macOS write them without the flag; code page 932; code page 437 for bytes
// that are not valid 932.
QString decodeEntryName(const QByteArray &raw, bool utf8Flag, QByteArrayView unicodePath = {});

// Whether the name, used as a path below a destination folder, stays there:
// not absolute, no ".." component (with "/" or "\" as separator), no NUL.
bool isSafeEntryName(const QString &name);

} // namespace zip
