#include "platform/runtime/files/FileMask.h"

#include <gtest/gtest.h>

namespace {

const QString imageMasks = "*.jpg;*.jpeg;*.png;*.bmp;*.gif;*.webp;*.ico;*.tif;*.tiff";

// With the image masks a name is accepted when it ends in one of the nine extensions, ASCII
// letter case ignored.
TEST(FileMaskList, imageMasksAcceptTheNineExtensions)
{
    const FileMaskList masks(imageMasks);
    for (const char *name : {"IMG_01.JPG", "scan.TiFF", ".png", "a.jpeg", "写真.webp", "x.Ico",
                             "b.bmp", "c.GIF", "d.tif", "e.jpg.jpg"})
        EXPECT_TRUE(masks.accepts(name)) << name;
    for (const char *name :
         {"a.jpg.txt", "a.jpe", "a.tiff2", "jpg", "a.jp g", "a.jpg ", "", "a.ｊｐｇ"})
        EXPECT_FALSE(masks.accepts(name)) << name;
}

// "*" takes any run, the empty one too; every other character stands for itself, and only ASCII
// letters match their other case; the whole name must be used up.
TEST(FileMask, starsAndLiterals)
{
    const struct {
        const char *mask;
        const char *name;
        bool matches;
    } rows[] = {
        {"*", "", true},
        {"*", "anything.at.all", true},
        {"", "", true},
        {"", "a", false},
        {"abc", "ABC", true},
        {"abc", "abcd", false},
        {"a*b*c", "aXbYc", true},
        {"a*b*c", "abc", true},
        {"a*b*c", "acb", false},
        {"a*bc*bc", "abcbc", true},
        {"a*bc*bc", "abc", false},
        {"*.jpg", ".jpg", true},
        {"x?.jpg", "xa.jpg", false},
        {"x?.jpg", "x?.jpg", true},
        {"*.É", "x.é", false},
        {"*.é", "x.é", true},
        {"**.png", "a.png", true},
    };
    for (const auto &row : rows)
        EXPECT_EQ(FileMask(QString::fromUtf8(row.mask)).matches(row.name), row.matches)
            << row.mask << " / " << row.name;
}

// Splitting at ";" keeps empty pieces, and an empty mask matches no file name.
TEST(FileMaskList, emptyPiecesAcceptNothing)
{
    EXPECT_FALSE(FileMaskList(";;").accepts("a.jpg"));
    EXPECT_FALSE(FileMaskList("").accepts("a.jpg"));
    EXPECT_TRUE(FileMaskList(";*.jpg;").accepts("a.jpg"));
}

} // namespace
