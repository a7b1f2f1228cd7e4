#include "NoticeData.h"

NoticeData makeNoticeData(const QString &path)
{
    NoticeData data;
    data.text.assign(reinterpret_cast<const char16_t *>(path.utf16()), path.size());
    data.text.push_back(u'\0');
    data.cbData = static_cast<std::uint32_t>(data.text.size() * sizeof(char16_t));
    return data;
}
