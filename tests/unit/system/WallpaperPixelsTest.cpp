// The wallpaper's pixels land in the channels the screen's visual names, whatever their order,
// with a 32-bit screen's spare bits set so the picture stays opaque.

#include "platform/system/WallpaperPixels.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct LayoutCase {
    const char *name;
    PixelLayout layout;
    std::uint32_t red;
    std::uint32_t blue;
};

class WallpaperPixelsTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(WallpaperPixelsTest, PlacesChannelsByTheVisualsMasks)
{
    QTemporaryDir folder;
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    const QString path = folder.filePath("red-blue.bmp");
    ASSERT_TRUE(picture.save(path));

    const LayoutCase &row = GetParam();
    EXPECT_EQ(coverPixels(path, 2, 1, row.layout), (std::vector<std::uint32_t>{row.red, row.blue}));
}

INSTANTIATE_TEST_SUITE_P(
    Visuals, WallpaperPixelsTest,
    testing::Values(
        LayoutCase{"rgb24", {0xff0000, 0x00ff00, 0x0000ff, 0}, 0xff0000, 0x0000ff},
        LayoutCase{"bgr24", {0x0000ff, 0x00ff00, 0xff0000, 0}, 0x0000ff, 0xff0000},
        LayoutCase{"argb32", {0xff0000, 0x00ff00, 0x0000ff, 0xff000000}, 0xffff0000, 0xff0000ff}),
    [](const testing::TestParamInfo<LayoutCase> &info) { return info.param.name; });

TEST(WallpaperPixels, UnreadablePictureGivesNothing)
{
    EXPECT_TRUE(coverPixels("/nonexistent/picture.bmp", 4, 4, {0xff0000, 0xff00, 0xff, 0}).empty());
}

} // namespace
