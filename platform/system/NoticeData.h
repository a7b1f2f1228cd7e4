#pragma once

#include <QString>
#include <cstdint>
#include <string>

// The record one instance hands another with a path notice, laid out as the copy-data record
// of the original platform: an opaque tag, the byte size of the text with its terminator, and
// the text as UTF-16 code units ending in one 0 unit.
struct NoticeData {
    std::uintptr_t dwData = 0;
    std::uint32_t cbData = 0;
    std::u16string text;
};

// The record carrying `path` exactly as given: cbData is 2n + 2 for n UTF-16 code units.
NoticeData makeNoticeData(const QString &path);
