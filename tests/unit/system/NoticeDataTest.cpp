// The path notice's record: the text exactly as given, as UTF-16 with one terminating unit,
// and cbData its size in bytes, 2n + 2 for n code units.

#include "platform/system/NoticeData.h"

#include <gtest/gtest.h>

namespace {

struct NoticeCase {
    const char *name;
    QString path;
    std::uint32_t cbData;
};

class NoticeDataTest : public testing::TestWithParam<NoticeCase> {};

TEST_P(NoticeDataTest, CountsUtf16CodeUnitsWithTheTerminator)
{
    const NoticeCase &row = GetParam();
    const NoticeData data = makeNoticeData(row.path);
    EXPECT_EQ(data.dwData, 0u);
    EXPECT_EQ(data.cbData, row.cbData);
    ASSERT_EQ(data.text.size() * 2, data.cbData);
    EXPECT_EQ(data.text.back(), u'\0');
    EXPECT_EQ(QString::fromUtf16(data.text.data(), data.text.size() - 1), row.path);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, NoticeDataTest,
    testing::Values(NoticeCase{"empty", QString(), 2},
                    NoticeCase{"ascii", QStringLiteral("/tmp/a.zip"), 22},
                    NoticeCase{"japanese", QStringLiteral("画像/写真.jpg"), 20},
                    // U+20BB7 lies outside the basic plane: a surrogate pair, two code units.
                    NoticeCase{"outside_basic_plane", QStringLiteral("𠮷野家"), 10},
                    NoticeCase{"relative_as_given", QStringLiteral("./x"), 8}),
    [](const testing::TestParamInfo<NoticeCase> &info) { return info.param.name; });

} // namespace
