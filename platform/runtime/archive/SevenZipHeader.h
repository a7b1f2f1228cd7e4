#pragma once

#include <QString>
#include <cstdint>

// A 7-Zip archive keeps its list of entries in a header that is usually packed, and the start
// of the file leads to a description that says how large it unpacks to. libarchive reserves that
// much before it unpacks a byte and fills it as far as the packed bytes reach, so a file of a few
// hundred bytes that claims a header of gigabytes takes gigabytes of memory. The claim is read here
// first.
namespace archives {

// Unpacked headers beyond this are refused: it holds the names and sizes of about a million
// entries.
constexpr std::uint64_t MaxSevenZipHeader = 64 << 20;

// Throws the damaged-archive failure when the file at `path` is a 7-Zip archive whose header
// lies beyond its end, or is packed and larger than MaxSevenZipHeader or cannot be described;
// other files pass.
void checkSevenZipHeader(const QString &path);

} // namespace archives
