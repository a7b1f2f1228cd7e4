// Pictures are shown as sRGB: one with an embedded colour profile is converted, in the view and
// in the strip alike; one without is taken as sRGB and keeps its values (CmykJpegTest has the
// four-colour JPEGs). Colours are checked within 3 levels.
#include "PictureFixtures.h"
#include "platform/runtime/imaging/ImageDecoder.h"

#include <QColorSpace>
#include <QColorTransform>

namespace {

const QColor Stored{200, 100, 50};

QColor centre(const QImage &image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

struct ProfileCase {
    const char *name;
    const char *file;
    bool displayP3; // false: no profile embedded
};

class ColourProfile : public ::testing::TestWithParam<ProfileCase> {};

// The same stored values mean a different colour in Display P3, which Qt's own transform
// tells independently of the decoders.
TEST_P(ColourProfile, ConvertedToSrgb)
{
    const ProfileCase &c = GetParam();
    PictureFixtures fixtures;
    QStringList arguments{"-size", "120x90", "xc:" + Stored.name()};
    QColor expected = Stored;
    if (c.displayP3) {
        fixtures.write("p3.icc", QColorSpace(QColorSpace::DisplayP3).iccProfile());
        arguments << "-profile" << fixtures.path("p3.icc");
        expected = QColorSpace(QColorSpace::DisplayP3)
                       .transformationToColorSpace(QColorSpace::SRgb)
                       .map(Stored);
    }
    const QString file = fixtures.path(c.file);
    fixtures.run("convert", arguments << "-quality"
                                      << "100" << file);
    EXPECT_TRUE(within3(centre(ImageDecoder::load(file)), expected)) << "view";
    EXPECT_TRUE(within3(centre(ImageDecoder::loadThumbnail(file)), expected)) << "thumbnail";
}

INSTANTIATE_TEST_SUITE_P(Files, ColourProfile,
                         ::testing::Values(ProfileCase{"JpegDisplayP3", "a.jpg", true},
                                           ProfileCase{"PngDisplayP3", "a.png", true},
                                           ProfileCase{"WebpDisplayP3", "a.webp", true},
                                           ProfileCase{"TiffDisplayP3", "a.tif", true},
                                           ProfileCase{"JpegWithout", "a.jpg", false},
                                           ProfileCase{"PngWithout", "a.png", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// A JPEG is converted as its rows are decoded where they keep their place, and whole once
// decoded where a turn moves them: either way every row comes out as Qt converts the whole
// picture, the last band of rows and a turned picture included.
TEST(ColourProfile, JpegRowsAreConvertedAsTheWholePicture)
{
    PictureFixtures fixtures;
    fixtures.write("p3.icc", QColorSpace(QColorSpace::DisplayP3).iccProfile());
    fixtures.run("convert",
                 {"-size", "150x1000", "gradient:#c86432-#3264c8", "-profile",
                  fixtures.path("p3.icc"), "-quality", "95", fixtures.path("profiled.jpg")});
    for (const int orientation : {1, 2, 6}) {
        SCOPED_TRACE(orientation);
        const QString profiled = fixtures.path(QStringLiteral("p%1.jpg").arg(orientation));
        const QString plain = fixtures.path(QStringLiteral("plain%1.jpg").arg(orientation));
        fixtures.write(profiled.section('/', -1), fixtures.read("profiled.jpg"));
        fixtures.tagOrientation(profiled, orientation);
        // The same compressed rows without the profile.
        fixtures.run("exiftool", {"-q", "-icc_profile=", "-o", plain, profiled});
        // Converted as decoded, before it is marked premultiplied.
        QImage expected = ImageDecoder::load(plain).convertToFormat(QImage::Format_RGB32);
        expected.setColorSpace(QColorSpace::fromIccProfile(fixtures.read("p3.icc")));
        expected.convertToColorSpace(QColorSpace::SRgb);
        const QImage converted = ImageDecoder::load(profiled);
        ASSERT_EQ(converted.size(), expected.size());
        int differing = 0;
        for (int y = 0; y < converted.height(); ++y)
            for (int x = 0; x < converted.width(); ++x)
                differing += converted.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

// The fixture's profile must really differ, or the test above proves nothing.
TEST(ColourProfileFixture, DisplayP3MovesTheColour)
{
    const QColor converted = QColorSpace(QColorSpace::DisplayP3)
                                 .transformationToColorSpace(QColorSpace::SRgb)
                                 .map(Stored);
    EXPECT_FALSE(within3(converted, Stored));
}

} // namespace
