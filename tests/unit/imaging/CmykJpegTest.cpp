// A four-colour JPEG shows the colours of its inks, however its writer stored them: YCCK or
// CMYK, inverted under Adobe's marker or plain without it; in the view and in the strip alike,
// and turned by its EXIF orientation. One with its own CMYK profile shows what Little CMS's
// own tool makes of it through that profile.
#include "PictureFixtures.h"
#include "platform/runtime/imaging/ImageDecoder.h"

#include <functional>
#include <iterator>

namespace {

// Patches of 32 x 32 pixels side by side: what they are printed with, and how they look.
struct Patch {
    const char *inks; // C,M,Y,K
    const char *colour;
    QColor seen;
};

const Patch Patches[] = {
    {"255,0,0,0", "cyan", QColor(0, 255, 255)},   {"0,255,0,0", "magenta", QColor(255, 0, 255)},
    {"0,0,255,0", "yellow", QColor(255, 255, 0)}, {"0,0,0,255", "black", QColor(0, 0, 0)},
    {"255,255,0,0", "blue", QColor(0, 0, 255)},   {"0,0,0,0", "white", QColor(255, 255, 255)}};
constexpr int PatchSide = 32;
constexpr int PatchCount = int(std::size(Patches));

// A CMYK printer profile that Debian ships (with Ghostscript).
const QString PrinterProfile = QStringLiteral("/usr/share/color/icc/ghostscript/default_cmyk.icc");

enum class Writer { ImageMagick, Ycck, Adobe, Plain };

QString writePatches(const PictureFixtures &fixtures, Writer writer, const QString &name)
{
    const QString file = fixtures.path(name);
    if (writer == Writer::ImageMagick) {
        QStringList arguments{"-size", QStringLiteral("%1x%1").arg(PatchSide)};
        for (const Patch &patch : Patches)
            arguments << QStringLiteral("xc:") + patch.colour;
        fixtures.run("convert", arguments << "+append"
                                          << "-colorspace"
                                          << "CMYK"
                                          << "-quality"
                                          << "100" << file);
        return file;
    }
    QStringList arguments{file, writer == Writer::Ycck    ? "ycck"
                                : writer == Writer::Adobe ? "adobe"
                                                          : "plain"};
    for (const Patch &patch : Patches)
        arguments << patch.inks;
    fixtures.run(CMYK_JPEG_WRITER, arguments);
    return file;
}

// The middle of each patch, at whatever width the picture of the patches has.
void expectPatches(const QImage &image, const std::function<QColor(int)> &expected)
{
    for (int i = 0; i < PatchCount; ++i) {
        const int x = (2 * i + 1) * image.width() / (2 * PatchCount);
        EXPECT_TRUE(within3(image.pixelColor(x, image.height() / 2), expected(i)))
            << Patches[i].colour << " at " << x;
    }
}

struct InkCase {
    const char *name;
    Writer writer;
};

class CmykJpeg : public ::testing::TestWithParam<InkCase> {};

TEST_P(CmykJpeg, ShowsItsInks)
{
    PictureFixtures fixtures;
    const QString file = writePatches(fixtures, GetParam().writer, "inks.jpg");
    const auto seen = [](int i) { return Patches[i].seen; };
    const QImage image = ImageDecoder::load(file);
    ASSERT_EQ(image.size(), QSize(PatchCount * PatchSide, PatchSide));
    expectPatches(image, seen);
    // Reduced as its rows are decoded.
    const QImage thumbnail = ImageDecoder::loadThumbnail(file);
    ASSERT_EQ(thumbnail.size(), QSize(80, 80 / PatchCount));
    expectPatches(thumbnail, seen);
}

TEST_P(CmykJpeg, FollowsItsOwnProfile)
{
    PictureFixtures fixtures;
    const QString bare = writePatches(fixtures, GetParam().writer, "bare.jpg");
    const QString file = fixtures.path("profiled.jpg");
    fixtures.run("exiftool", {"-q", "-ICC_Profile<=" + PrinterProfile, "-o", file, bare});
    const QString reference = fixtures.path("reference.jpg");
    fixtures.run("jpgicc", {"-q", "100", file, reference});
    const QImage expected = ImageDecoder::load(reference);
    const auto asLittleCms = [&](int i) {
        return expected.pixelColor((2 * i + 1) * PatchSide / 2, PatchSide / 2);
    };
    // The profile's cyan is no screen's cyan, or the test would prove nothing.
    ASSERT_FALSE(within3(asLittleCms(0), Patches[0].seen));
    expectPatches(ImageDecoder::load(file), asLittleCms);
    expectPatches(ImageDecoder::loadThumbnail(file), asLittleCms);
}

INSTANTIATE_TEST_SUITE_P(Writers, CmykJpeg,
                         ::testing::Values(InkCase{"ImageMagick", Writer::ImageMagick},
                                           InkCase{"YcckUnderAdobesMarker", Writer::Ycck},
                                           InkCase{"InvertedUnderAdobesMarker", Writer::Adobe},
                                           InkCase{"PlainWithoutMarker", Writer::Plain}),
                         [](const auto &info) { return std::string(info.param.name); });

// Turned upright as a colour JPEG is, in the view and in the strip.
TEST(CmykJpegTurn, TurnedByItsOrientation)
{
    PictureFixtures fixtures;
    const QString file = writePatches(fixtures, Writer::Plain, "inks.jpg");
    fixtures.tagOrientation(file, 6); // a quarter turn clockwise: the first patch on top
    const QImage image = ImageDecoder::load(file);
    ASSERT_EQ(image.size(), QSize(PatchSide, PatchCount * PatchSide));
    EXPECT_TRUE(within3(image.pixelColor(PatchSide / 2, PatchSide / 2), Patches[0].seen));
    const QImage thumbnail = ImageDecoder::loadThumbnail(file);
    ASSERT_EQ(thumbnail.size(), QSize(80 / PatchCount, 80));
    EXPECT_TRUE(within3(thumbnail.pixelColor(thumbnail.width() / 2, 80 / (2 * PatchCount)),
                        Patches[0].seen));
}

} // namespace
