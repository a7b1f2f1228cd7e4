#pragma once

#include "platform/runtime/Failure.h"

#include <QString>

// The failures the ZIP reader reports, each with the exact text the user reads.
namespace zip {

Failure cannotOpenArchive(const QString &path, int error);
Failure streamReadError();
Failure zipReadError();
Failure badCentralHeaderSignature();
Failure badLocalHeaderSignature();
Failure unsupportedMethod(quint16 method);
Failure damagedDeflateData();
Failure encryptedEntry();
Failure cannotCreate(const QString &path, int error);
Failure invalidPathCharacters();
Failure noSuchEntry(const QString &name);

// The name APPNOTE gives a compression method, "Unknown" for unassigned numbers.
QString compressionMethodName(quint16 method);

} // namespace zip
