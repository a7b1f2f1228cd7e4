#pragma once

#include <QByteArray>
#include <QString>

namespace zip {

// The stored name bytes as text: UTF-8 when the entry says so (flag bit 11),
// otherwise code page 932, or code page 437 for bytes that are not valid 932.
QString decodeEntryName(const QByteArray &raw, bool utf8Flag);

// Whether the name, used as a path below a destination folder, stays there:
// not absolute, no ".." component (with "/" or "\" as separator), no NUL.
bool isSafeEntryName(const QString &name);

// Name equality with only the ASCII letters compared without case.
bool sameNameIgnoringAsciiCase(const QString &a, const QString &b);

} // namespace zip
