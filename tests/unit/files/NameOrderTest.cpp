#include "platform/runtime/files/NameOrder.h"

#include "platform/runtime/files/FileNames.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

struct OrderRow {
    const char *name;
    QString before;
    QString after;
};

class NameOrderRule : public testing::TestWithParam<OrderRow> {};

// Each row's first name sorts strictly before its second, and the order is antisymmetric.
TEST_P(NameOrderRule, firstNameComesFirst)
{
    EXPECT_LT(NameOrder::compare(GetParam().before, GetParam().after), 0);
    EXPECT_GT(NameOrder::compare(GetParam().after, GetParam().before), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameOrderRule,
    testing::Values(
        OrderRow{"digits_by_value", "2.jpg", "10.jpg"},
        OrderRow{"digits_inside_a_name", "page9b.jpg", "page10a.jpg"},
        OrderRow{"long_runs_by_value", "99999999999999999999.jpg", "100000000000000000000.jpg"},
        OrderRow{"leading_zeros_equal_value_shorter_first", "7.jpg", "007.jpg"},
        OrderRow{"leading_zeros_count_only_as_a_last_resort", "007a.jpg", "7b.jpg"},
        OrderRow{"zero_before_one", "0.jpg", "00001.jpg"},
        OrderRow{"case_ignored", "apple.jpg", "Banana.jpg"},
        OrderRow{"case_decides_only_a_tie", "A.jpg", "a.jpg"},
        OrderRow{"digit_before_letter", "1.jpg", "a.jpg"},
        OrderRow{"prefix_first", "page.jpg", "page1.jpg"},
        OrderRow{"full_width_letters_fold", QStringLiteral("ａ.jpg"), QStringLiteral("Ｂ.jpg")},
        OrderRow{"full_width_digits_by_code_point", QStringLiteral("１０.jpg"),
                 QStringLiteral("２.jpg")},
        OrderRow{"kana_by_code_point", QStringLiteral("あ.jpg"), QStringLiteral("ア.jpg")},
        OrderRow{"kanji_after_kana", QStringLiteral("ん.jpg"), QStringLiteral("一.jpg")},
        OrderRow{"japanese_with_numbers", QStringLiteral("第2話/1.jpg"),
                 QStringLiteral("第10話/1.jpg")},
        OrderRow{"astral_after_bmp", QStringLiteral("\uFFEE.jpg"), QStringLiteral("😀.jpg")},
        OrderRow{"folder_entries_together", "a/z.jpg", "a b/a.jpg"},
        OrderRow{"folder_before_a_longer_name", "a/b.jpg", "a.jpg"},
        OrderRow{"case_ties_per_folder", "A/2.jpg", "a/1.jpg"},
        OrderRow{"folder_numbers", "vol2/10.jpg", "vol10/1.jpg"},
        OrderRow{"path_ends_first", "a/b", "a/b/c.jpg"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(NameOrder, equalOnlyToItself)
{
    for (const char *name : {"", "a", "007.jpg", "a/b/c.jpg", "/"})
        EXPECT_EQ(NameOrder::compare(QString::fromUtf8(name), QString::fromUtf8(name)), 0) << name;
}

// A book zipped by a tool that stores pages as it finds them reads in page order once sorted;
// a name that is no UTF-8 (a lone byte, see FileNames) sorts like any other character.
TEST(NameOrder, sortsABookIntoPageOrder)
{
    QStringList names{"10.jpg",      "1.jpg",     "extra/2.jpg", "2.jpg",
                      "extra/1.jpg", "Cover.jpg", "cover.jpg",   FileNames::fromBytes("\x89.jpg")};
    std::sort(names.begin(), names.end(), NameOrder::less);
    EXPECT_EQ(names, (QStringList{"1.jpg", "2.jpg", "10.jpg", "Cover.jpg", "cover.jpg",
                                  "extra/1.jpg", "extra/2.jpg", FileNames::fromBytes("\x89.jpg")}));
}

} // namespace
