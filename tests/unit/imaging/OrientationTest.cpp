// JPEG, PNG and WebP pictures are turned upright by their EXIF orientation; TIFF is kept as
// stored even though it carries the same tag. Stored quarters: red top left, lime top right,
// blue bottom left, white bottom right.
#include "platform/runtime/imaging/Orientation.h"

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

// Copies of a stored JPEG, the one at index n tagged with orientation n (1 to 8), made by a
// single exiftool run.
QStringList taggedCopies(const PictureFixtures &fixtures, const QString &stored)
{
    QStringList copies{QString()};
    QStringList arguments;
    for (int orientation = 1; orientation <= 8; ++orientation) {
        copies << fixtures.path(QStringLiteral("photo%1.jpg").arg(orientation));
        QFile::copy(stored, copies.last());
        arguments << QStringLiteral("-Orientation=%1").arg(orientation) << copies.last()
                  << "-execute";
    }
    fixtures.run("exiftool", arguments << "-common_args"
                                       << "-q"
                                       << "-overwrite_original"
                                       << "-n");
    return copies;
}

// One stored picture, copied once per orientation.
class JpegOrientation : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite()
    {
        fixtures = new PictureFixtures;
        photos = taggedCopies(*fixtures, fixtures->quarters("stored.jpg", 64, 32));
    }
    static void TearDownTestSuite() { delete fixtures; }
    static QString tagged(int orientation) { return photos[orientation]; }
    static inline PictureFixtures *fixtures = nullptr;
    static inline QStringList photos;
};

TEST_P(JpegOrientation, TurnedUpright)
{
    const int orientation = GetParam();
    const QImage image = ImageDecoder::load(tagged(orientation));
    EXPECT_EQ(image.size(), seenSize({64, 32}, orientation));
    expectSeen(image, seenFor[orientation]);
}

INSTANTIATE_TEST_SUITE_P(Values, JpegOrientation, ::testing::Range(1, 9));

// The JPEG decoder turns the picture while it decodes. What it makes must be exactly the
// stored picture turned afterwards, for every orientation and on each of the decoder's paths:
// rows decoded in place or through its strip, rows averaged down to the size limit, and data
// that ends early (grey where it has none, wherever the turn takes those rows).
struct TurnCase {
    const char *name;
    QSize size;
    bool cut;
};

class JpegTurnedWhileDecoding : public ::testing::TestWithParam<TurnCase> {};

TEST_P(JpegTurnedWhileDecoding, SameAsTurnedAfterwards)
{
    const TurnCase &c = GetParam();
    PictureFixtures fixtures;
    QImage pattern(c.size, QImage::Format_RGB32);
    for (int y = 0; y < c.size.height(); ++y)
        for (int x = 0; x < c.size.width(); ++x)
            pattern.setPixel(x, y, qRgb((x * 7) & 255, (y * 13) & 255, (x ^ y) & 255));
    ASSERT_TRUE(pattern.save(fixtures.path("stored.jpg"), nullptr, 90));
    const QStringList tagged = taggedCopies(fixtures, fixtures.path("stored.jpg"));
    for (int orientation = 1; c.cut && orientation <= 8; ++orientation) {
        QFile file(tagged[orientation]);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(file.size() * 2 / 3));
    }
    const QImage asStored = ImageDecoder::load(tagged[1]);
    if (c.cut) {
        ASSERT_EQ(asStored.pixel(0, asStored.height() - 1), qRgb(128, 128, 128));
    }
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        EXPECT_TRUE(ImageDecoder::load(tagged[orientation]) ==
                    imaging::turnUpright(asStored, orientation));
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, JpegTurnedWhileDecoding,
                         ::testing::Values(TurnCase{"InPlace", {37, 23}, false},
                                           TurnCase{"AveragedToTheLimit", {16500, 40}, false},
                                           TurnCase{"CutShort", {64, 600}, true}),
                         [](const auto &info) { return std::string(info.param.name); });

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
