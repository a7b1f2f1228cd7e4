#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace imaging {

// Whether the bytes start as a gzip stream does (0x1F 0x8B).
bool isGzip(QByteArrayView bytes);

// The unpacked content of a gzip stream, or nothing when the stream is damaged or unpacks to
// more than limit bytes: a few hundred kilobytes of gzip can unpack to gigabytes, so unpacking
// stops at the limit instead of taking the memory.
std::optional<QByteArray> gunzipWithin(QByteArrayView bytes, qsizetype limit);

} // namespace imaging
