// Thumbnails fit an 80 x 80 square, never enlarged: with r = max(w, h) / 80 each side is
// divided by r and truncated. A JPEG's embedded EXIF thumbnail may stand in, only when it
// gives exactly that size.
#include "PictureFixtures.h"
#include "platform/runtime/imaging/ImageDecoder.h"
#include "platform/runtime/imaging/SizeRules.h"

#include <thread>

namespace {

struct SizeCase {
    QSize picture;
    QSize thumbnail;
};

class ThumbnailSizeRule : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ThumbnailSizeRule, FitsBoxTruncated)
{
    EXPECT_EQ(imaging::thumbnailSize(GetParam().picture, 80), GetParam().thumbnail);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ThumbnailSizeRule,
    ::testing::Values(SizeCase{{6000, 4000}, {80, 53}}, SizeCase{{4000, 6000}, {53, 80}},
                      SizeCase{{241, 161}, {80, 53}}, SizeCase{{81, 81}, {80, 80}},
                      SizeCase{{80, 80}, {80, 80}}, SizeCase{{80, 20}, {80, 20}},
                      SizeCase{{79, 10}, {79, 10}}, SizeCase{{1, 1}, {1, 1}},
                      SizeCase{{160, 119}, {80, 59}}, SizeCase{{8000, 20}, {80, 1}}));

// The size limit of the full load follows the same pattern at 16384.
TEST(SizeWithinLimit, ScalesOnlyBeyondLimit)
{
    EXPECT_EQ(imaging::sizeWithinLimit({16384, 100}, 16384), QSize(16384, 100));
    EXPECT_EQ(imaging::sizeWithinLimit({20000, 10000}, 16384), QSize(16384, 8192));
    EXPECT_EQ(imaging::sizeWithinLimit({100000, 1}, 16384), QSize(16384, 1));
}

struct FileCase {
    const char *name;
    const char *file;
    QSize stored;
    int orientation; // 0: no tag written
    QSize thumbnail;
    QColor topLeft;
};

class ThumbnailLoad : public ::testing::TestWithParam<FileCase> {};

TEST_P(ThumbnailLoad, SmallBitmapUpright)
{
    const FileCase &c = GetParam();
    PictureFixtures fixtures;
    const QString file = fixtures.quarters(c.file, c.stored.width(), c.stored.height());
    if (c.orientation)
        fixtures.tagOrientation(file, c.orientation);
    const QImage image = ImageDecoder::loadThumbnail(file);
    EXPECT_EQ(image.size(), c.thumbnail);
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE(closeColour(quarterColour(image, Quarter::TopLeft), c.topLeft));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ThumbnailLoad,
    ::testing::Values(FileCase{"Jpeg", "a.jpg", {600, 400}, 0, {80, 53}, Red},
                      FileCase{"JpegTurned", "a.jpg", {600, 400}, 6, {53, 80}, Blue},
                      FileCase{"PngTurned", "a.png", {300, 200}, 8, {53, 80}, Lime},
                      FileCase{"TiffNotTurned", "a.tif", {100, 300}, 6, {26, 80}, Red},
                      FileCase{"GifNeverEnlarged", "a.gif", {50, 30}, 0, {50, 30}, Red},
                      FileCase{"BmpAtBoxSize", "a.bmp", {80, 40}, 0, {80, 40}, Red}),
    [](const auto &info) { return std::string(info.param.name); });

// The picture is red and its embedded thumbnail blue, so the colour tells which was used.
struct EmbeddedCase {
    const char *name;
    QSize picture;
    QSize embedded;
    int orientation;
    QSize thumbnail;
    QColor colour;
};

class EmbeddedThumbnail : public ::testing::TestWithParam<EmbeddedCase> {};

TEST_P(EmbeddedThumbnail, UsedOnlyWhenItGivesTheSameSize)
{
    const EmbeddedCase &c = GetParam();
    PictureFixtures fixtures;
    const QString file = fixtures.plain("photo.jpg", c.picture.width(), c.picture.height(), "red");
    const QString embedded =
        fixtures.plain("small.jpg", c.embedded.width(), c.embedded.height(), "blue");
    fixtures.run("exiftool", {"-q", "-overwrite_original", "-ThumbnailImage<=" + embedded, file});
    if (c.orientation)
        fixtures.tagOrientation(file, c.orientation);
    const QImage image = ImageDecoder::loadThumbnail(file);
    EXPECT_EQ(image.size(), c.thumbnail);
    EXPECT_TRUE(closeColour(image.pixelColor(image.width() / 2, image.height() / 2), c.colour));
}

INSTANTIATE_TEST_SUITE_P(
    Files, EmbeddedThumbnail,
    ::testing::Values(EmbeddedCase{"LargerSameShape", {640, 480}, {160, 120}, 0, {80, 60}, Blue},
                      EmbeddedCase{"ExactSize", {640, 480}, {80, 60}, 0, {80, 60}, Blue},
                      EmbeddedCase{"TurnedWithPicture", {640, 480}, {160, 120}, 6, {60, 80}, Blue},
                      EmbeddedCase{"ShortSideRounded", {600, 400}, {160, 107}, 0, {80, 53}, Blue},
                      EmbeddedCase{"Letterboxed", {600, 400}, {160, 120}, 0, {80, 53}, Red},
                      EmbeddedCase{"TooSmall", {640, 480}, {40, 30}, 0, {80, 60}, Red},
                      EmbeddedCase{
                          "PictureNoLargerThanEmbedded", {60, 40}, {160, 107}, 0, {60, 40}, Red}),
    [](const auto &info) { return std::string(info.param.name); });

// Palette PNGs of every bit depth keep their colours when reduced: each row of the thumbnail
// inside a band has the band's colour as the view decodes it (reducing a one-bit palette in its
// own format once turned a plain colour into black-and-white dots).
class PaletteThumbnail : public ::testing::TestWithParam<int> {};

TEST_P(PaletteThumbnail, SameColoursAsTheView)
{
    const int depth = GetParam();
    PictureFixtures fixtures;
    const QString name = QStringLiteral("palette%1.png").arg(depth);
    const QString file = fixtures.path(name);
    fixtures.run("convert", {"-size", "300x60", "xc:blue", "xc:red", "-append", "-type", "Palette",
                             "-define", QStringLiteral("png:bit-depth=%1").arg(depth), "-define",
                             "png:color-type=3", "PNG8:" + file});
    ASSERT_EQ(quint8(fixtures.read(name).at(24)), depth) << "the fixture's bit depth";
    const QImage view = ImageDecoder::load(file);
    const QImage thumbnail = ImageDecoder::loadThumbnail(file);
    ASSERT_EQ(thumbnail.size(), QSize(80, 32));
    const QColor bands[] = {view.pixelColor(150, 30), view.pixelColor(150, 90)};
    EXPECT_TRUE(closeColour(bands[0], Blue));
    EXPECT_TRUE(closeColour(bands[1], Red));
    // Rows next to the border between the bands may mix both colours.
    for (int y : {0, 1, 2, 3, 12, 13, 19, 20, 28, 29, 30, 31})
        for (int x = 0; x < thumbnail.width(); ++x)
            ASSERT_TRUE(closeColour(thumbnail.pixelColor(x, y), bands[y < 16 ? 0 : 1]))
                << "at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Depths, PaletteThumbnail, ::testing::Values(1, 2, 4, 8),
                         [](const auto &info) { return "Bits" + std::to_string(info.param); });

// The strip decodes its slots on worker threads.
TEST(ThumbnailThreads, ConcurrentLoadsAgree)
{
    PictureFixtures fixtures;
    const QStringList files{fixtures.quarters("a.jpg", 300, 200),
                            fixtures.quarters("b.png", 200, 300),
                            fixtures.quarters("c.webp", 120, 90)};
    std::vector<std::thread> workers;
    std::vector<QSize> sizes(4 * files.size());
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&, w] {
            for (int i = 0; i < files.size(); ++i) {
                try {
                    sizes[w * files.size() + i] = ImageDecoder::loadThumbnail(files[i]).size();
                } catch (const std::exception &) {
                    // left invalid, which the checks below report
                }
            }
        });
    for (auto &worker : workers)
        worker.join();
    for (int w = 0; w < 4; ++w) {
        EXPECT_EQ(sizes[w * files.size() + 0], QSize(80, 53));
        EXPECT_EQ(sizes[w * files.size() + 1], QSize(53, 80));
        EXPECT_EQ(sizes[w * files.size() + 2], QSize(80, 60));
    }
}

} // namespace
