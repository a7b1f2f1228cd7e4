// A large JPEG is decoded in parts on several threads at once: whatever its coding, turn or
// end, it comes out as the decode of Qt's own reader, in one piece with the same libjpeg, makes
// it.
#include "PictureFixtures.h"
#include "platform/runtime/imaging/ImageDecoder.h"

#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <cstring>

namespace {

// A picture whose rows all differ from their neighbours, so that a row out of place shows.
QString writePattern(const PictureFixtures &fixtures, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb((x * 7 + y * 3) & 255, (x ^ y) & 255, (y * 5 + x / 16) & 255);
    }
    const QString file = fixtures.path("pattern.ppm");
    EXPECT_TRUE(picture.save(file));
    return file;
}

QImage decodedByQt(const QString &file)
{
    QImageReader reader(file);
    reader.setAutoTransform(true);
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The first row at which the two pictures differ by more than `levels` in a channel; their
// height where none does.
int firstDifferentRow(const QImage &actual, const QImage &expected, int levels = 0)
{
    const size_t bytes = size_t(actual.width()) * 4;
    for (int y = 0; y < actual.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(actual.constScanLine(y));
        const auto *expectedRow = reinterpret_cast<const QRgb *>(expected.constScanLine(y));
        if (levels == 0 && std::memcmp(row, expectedRow, bytes) != 0)
            return y;
        for (int x = 0; levels > 0 && x < actual.width(); ++x)
            if (!withinLevels(row[x], expectedRow[x], levels))
                return y;
    }
    return actual.height();
}

// The pattern coded by cjpeg with these options into `name`, turned by `orientation`.
QString codedPattern(const PictureFixtures &fixtures, const QString &pattern, const QString &name,
                     const QStringList &coding, int orientation)
{
    const QString file = fixtures.path(name);
    fixtures.run("cjpeg", coding + QStringList{"-outfile", file, pattern});
    if (orientation != 1)
        fixtures.tagOrientation(file, orientation);
    return file;
}

// The picture of `file` comes out as `expected`, each channel within `levels`.
void expectDecodedAs(const QString &file, const QImage &expected, int levels = 0)
{
    const QImage image = ImageDecoder::load(file);
    ASSERT_EQ(image.size(), expected.size());
    EXPECT_EQ(firstDifferentRow(image, expected, levels), image.height());
}

struct PartsCase {
    const char *name;
    QSize size;
    QStringList coding; // cjpeg's options
    int orientation;
};

class JpegParts : public ::testing::TestWithParam<PartsCase> {};

TEST_P(JpegParts, DecodeAsInOnePiece)
{
    const PartsCase &c = GetParam();
    PictureFixtures fixtures;
    const QString file = codedPattern(fixtures, writePattern(fixtures, c.size), "picture.jpg",
                                      c.coding, c.orientation);
    expectDecodedAs(file, decodedByQt(file));
}

INSTANTIATE_TEST_SUITE_P(
    Codings, JpegParts,
    ::testing::Values(PartsCase{"Chroma420", {2400, 1600}, {"-sample", "2x2"}, 1},
                      PartsCase{"Chroma422", {2400, 1600}, {"-sample", "2x1"}, 1},
                      PartsCase{"Chroma440", {2400, 1600}, {"-sample", "1x2"}, 1},
                      PartsCase{"Chroma444", {2400, 1600}, {"-sample", "1x1"}, 1},
                      PartsCase{"Chroma411", {2400, 1600}, {"-sample", "4x1"}, 1},
                      PartsCase{"RestartEveryRow", {2400, 1600}, {"-restart", "1"}, 1},
                      PartsCase{"OddHeight", {1500, 2411}, {"-sample", "2x2"}, 1},
                      PartsCase{"Progressive", {2400, 1600}, {"-progressive"}, 1},
                      PartsCase{"Mirrored", {2400, 1600}, {}, 2},
                      PartsCase{"UpsideDown", {2400, 1600}, {}, 3},
                      PartsCase{"TurnedRight", {2400, 1611}, {}, 6},
                      PartsCase{"TurnedLeft", {2400, 1600}, {}, 8}),
    [](const auto &info) { return std::string(info.param.name); });

// A large picture with a colour profile comes out in sRGB, whether its rows keep their places
// (converted as they come) or are turned (converted once decoded in parts).
TEST(JpegParts, ProfileConvertedWhereverTheRowsGo)
{
    PictureFixtures fixtures;
    const QString pattern = writePattern(fixtures, {2400, 1600});
    fixtures.write("p3.icc", QColorSpace(QColorSpace::DisplayP3).iccProfile());
    for (const int orientation : {1, 2, 6}) {
        SCOPED_TRACE(orientation);
        const QString file = codedPattern(
            fixtures, pattern, QStringLiteral("p3-%1.jpg").arg(orientation), {}, orientation);
        fixtures.run("exiftool", {"-q", "-overwrite_original",
                                  "-ICC_Profile<=" + fixtures.path("p3.icc"), file});
        // Qt's reader forgets the space of a picture it turns.
        QImage expected = decodedByQt(file);
        expected.setColorSpace(QColorSpace::DisplayP3);
        expected.convertToColorSpace(QColorSpace::SRgb);
        expectDecodedAs(file, expected, 1);
    }
}

// Four inks are converted by each part on its own.
TEST(JpegParts, InksAsInOnePiece)
{
    PictureFixtures fixtures;
    const QString pattern = writePattern(fixtures, {2400, 1600});
    const QString file = fixtures.path("inks.jpg");
    fixtures.run("convert", {pattern, "-colorspace", "CMYK", file});
    // Qt's reader rounds the inks' product its own way.
    expectDecodedAs(file, decodedByQt(file), 1);
}

// Where the data ends, in the first part or a later one, the rows above it are as the whole
// file gives them and the rows below are grey.
TEST(JpegParts, DataEndingEarlyLeavesTheRestGrey)
{
    PictureFixtures fixtures;
    const QString pattern = writePattern(fixtures, {2400, 1600});
    const QString file = fixtures.path("whole.jpg");
    fixtures.run("cjpeg", {"-outfile", file, pattern});
    const QImage whole = ImageDecoder::load(file);
    const QByteArray bytes = fixtures.read("whole.jpg");
    for (const double kept : {0.2, 0.5, 0.9}) {
        SCOPED_TRACE(kept);
        fixtures.write("cut.jpg", bytes.left(qsizetype(bytes.size() * kept)));
        const QImage cut = ImageDecoder::load(fixtures.path("cut.jpg"));
        ASSERT_EQ(cut.size(), whole.size());
        int grey = cut.height();
        while (grey > 0 && cut.pixel(0, grey - 1) == qRgb(128, 128, 128) &&
               cut.pixel(cut.width() - 1, grey - 1) == qRgb(128, 128, 128))
            --grey;
        EXPECT_NEAR(grey, whole.height() * kept, whole.height() * 0.1);
        // The last rows decoded may come from the end of the data.
        EXPECT_GE(firstDifferentRow(cut, whole), grey - 32);
        bool greyBelow = true;
        for (int y = grey; y < cut.height() && greyBelow; ++y)
            for (int x = 0; x < cut.width() && greyBelow; ++x)
                greyBelow = cut.pixel(x, y) == qRgb(128, 128, 128);
        EXPECT_TRUE(greyBelow);
    }
}

} // namespace
