// JPEG, PNG and WebP pictures are turned upright by their EXIF orientation; TIFF is kept as
// stored even though it carries the same tag. Stored quarters: red top left, lime top right,
// blue bottom left, white bottom right.
#include "PictureFixtures.h"
#include "platform/runtime/imaging/ImageDecoder.h"

#include <QFile>

namespace {

struct Seen {
    QColor topLeft, topRight, bottomLeft, bottomRight;
};

// Where the stored quarters are seen for each orientation value, from what the tag means:
// the side on which the stored first row and first column are seen.
const Seen seenFor[9] = {
    {},
    {Red, Lime, Blue, White}, // 1 row 0 top, column 0 left
    {Lime, Red, White, Blue}, // 2 row 0 top, column 0 right
    {White, Blue, Lime, Red}, // 3 row 0 bottom, column 0 right
    {Blue, White, Red, Lime}, // 4 row 0 bottom, column 0 left
    {Red, Blue, Lime, White}, // 5 row 0 left, column 0 top
    {Blue, Red, White, Lime}, // 6 row 0 right, column 0 top
    {White, Lime, Blue, Red}, // 7 row 0 right, column 0 bottom
    {Lime, White, Red, Blue}, // 8 row 0 left, column 0 bottom
};

void expectSeen(const QImage &image, const Seen &seen)
{
    EXPECT_TRUE(closeColour(quarterColour(image, Quarter::TopLeft), seen.topLeft));
    EXPECT_TRUE(closeColour(quarterColour(image, Quarter::TopRight), seen.topRight));
    EXPECT_TRUE(closeColour(quarterColour(image, Quarter::BottomLeft), seen.bottomLeft));
    EXPECT_TRUE(closeColour(quarterColour(image, Quarter::BottomRight), seen.bottomRight));
}

QSize seenSize(QSize stored, int orientation)
{
    return orientation >= 5 ? stored.transposed() : stored;
}

// One stored picture, copied once per orientation and tagged by a single exiftool run.
class JpegOrientation : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite()
    {
        fixtures = new PictureFixtures;
        const QString stored = fixtures->quarters("stored.jpg", 64, 32);
        QStringList arguments;
        for (int orientation = 1; orientation <= 8; ++orientation) {
            QFile::copy(stored, tagged(orientation));
            arguments << QStringLiteral("-Orientation=%1").arg(orientation) << tagged(orientation)
                      << "-execute";
        }
        fixtures->run("exiftool", arguments << "-common_args"
                                            << "-q"
                                            << "-overwrite_original"
                                            << "-n");
    }
    static void TearDownTestSuite() { delete fixtures; }
    static QString tagged(int orientation)
    {
        return fixtures->path(QStringLiteral("photo%1.jpg").arg(orientation));
    }
    static inline PictureFixtures *fixtures = nullptr;
};

TEST_P(JpegOrientation, TurnedUpright)
{
    const int orientation = GetParam();
    const QImage image = ImageDecoder::load(tagged(orientation));
    EXPECT_EQ(image.size(), seenSize({64, 32}, orientation));
    expectSeen(image, seenFor[orientation]);
}

INSTANTIATE_TEST_SUITE_P(Values, JpegOrientation, ::testing::Range(1, 9));

struct TaggedCase {
    const char *name;
    const char *file;
    bool turned;
};

class TaggedFormat : public ::testing::TestWithParam<TaggedCase> {};

TEST_P(TaggedFormat, TurnedOnlyWhereTheFormatIsTurned)
{
    const TaggedCase &c = GetParam();
    PictureFixtures fixtures;
    QString file = fixtures.path(c.file);
    if (file.endsWith(".webp"))
        fixtures.run("cwebp",
                     {"-quiet", "-lossless", fixtures.quarters("q.png", 64, 32), "-o", file});
    else
        fixtures.quarters(c.file, 64, 32);
    fixtures.tagOrientation(file, 6);
    const int seenAs = c.turned ? 6 : 1;
    const QImage image = ImageDecoder::load(file);
    EXPECT_EQ(image.size(), seenSize({64, 32}, seenAs));
    expectSeen(image, seenFor[seenAs]);
}

INSTANTIATE_TEST_SUITE_P(Formats, TaggedFormat,
                         ::testing::Values(TaggedCase{"PngExifChunk", "tagged.png", true},
                                           TaggedCase{"WebpExifChunk", "tagged.webp", true},
                                           TaggedCase{"TiffKeptAsStored", "tagged.tif", false}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
