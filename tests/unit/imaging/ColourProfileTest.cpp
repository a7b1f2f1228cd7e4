// Pictures are shown as sRGB: one with an embedded colour profile is converted, in the view and
// in the strip alike; one without is taken as sRGB and keeps its values (CmykJpegTest has the
// four-colour JPEGs). Colours are checked within 3 levels.
#include "PictureFixtures.h"
#include "platform/runtime/imaging/ImageDecoder.h"

#include <QColorSpace>
#include <QColorTransform>
#include <QtEndian>
#include <optional>
#include <zlib.h>

namespace {

const QColor Stored{200, 100, 50};

QColor centre(const QImage &image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

struct ProfileCase {
    const char *name;
    const char *file;
    std::optional<QColorSpace::NamedColorSpace> profile; // none: no profile embedded
};

class ColourProfile : public ::testing::TestWithParam<ProfileCase> {};

// The same stored values mean a different colour in Display P3 and in Adobe RGB (whose gamma
// is a plain 2.2, as some sRGB stand-ins' is), which Qt's own transform tells independently of
// the decoders. The picture is large enough to be converted on every core, so its first and
// last rows are looked at as well.
TEST_P(ColourProfile, ConvertedToSrgb)
{
    const ProfileCase &c = GetParam();
    PictureFixtures fixtures;
    QStringList arguments{"-size", "200x600", "xc:" + Stored.name()};
    QColor expected = Stored;
    if (c.profile) {
        fixtures.write("embedded.icc", QColorSpace(*c.profile).iccProfile());
        arguments << "-profile" << fixtures.path("embedded.icc");
        expected =
            QColorSpace(*c.profile).transformationToColorSpace(QColorSpace::SRgb).map(Stored);
    }
    const QString file = fixtures.path(c.file);
    fixtures.run("convert", arguments << "-quality"
                                      << "100" << file);
    const QImage view = ImageDecoder::load(file);
    EXPECT_TRUE(within3(view.pixelColor(0, 0), expected)) << "view's first row";
    EXPECT_TRUE(within3(centre(view), expected)) << "view";
    EXPECT_TRUE(within3(view.pixelColor(199, 599), expected)) << "view's last row";
    EXPECT_TRUE(within3(centre(ImageDecoder::loadThumbnail(file)), expected)) << "thumbnail";
}

INSTANTIATE_TEST_SUITE_P(
    Files, ColourProfile,
    ::testing::Values(ProfileCase{"JpegDisplayP3", "a.jpg", QColorSpace::DisplayP3},
                      ProfileCase{"PngDisplayP3", "a.png", QColorSpace::DisplayP3},
                      ProfileCase{"WebpDisplayP3", "a.webp", QColorSpace::DisplayP3},
                      ProfileCase{"TiffDisplayP3", "a.tif", QColorSpace::DisplayP3},
                      ProfileCase{"JpegAdobeRgb", "a.jpg", QColorSpace::AdobeRgb},
                      ProfileCase{"PngAdobeRgb", "a.png", QColorSpace::AdobeRgb},
                      ProfileCase{"JpegWithout", "a.jpg", std::nullopt},
                      ProfileCase{"PngWithout", "a.png", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

struct CodePointsCase {
    const char *name;
    const char *profile; // embedded beside the chunk: "p3", "srgb" or none
    QByteArray points;   // primaries, transfer, matrix, full range
    bool afterData;
    bool damaged;
    bool displayP3; // false: shown as stored
};

class PngCodePoints : public ::testing::TestWithParam<CodePointsCase> {};

QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, 0);
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A PNG chunk with its length and CRC.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data, bool damaged)
{
    const QByteArray body = type + data;
    const quint32 crc =
        crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()));
    return bigEndian32(quint32(data.size())) + body + bigEndian32(damaged ? ~crc : crc);
}

// A PNG's cICP chunk names its colour space over an embedded profile, Display P3 (12, 13) here
// as Qt's own transform tells it. One after the picture data, one whose CRC does not match and
// one not coded as RGB are not taken.
TEST_P(PngCodePoints, NameTheColourSpace)
{
    const CodePointsCase &c = GetParam();
    PictureFixtures fixtures;
    fixtures.write("p3.icc", QColorSpace(QColorSpace::DisplayP3).iccProfile());
    fixtures.write("srgb.icc", QColorSpace(QColorSpace::SRgb).iccProfile());
    QStringList arguments{"-size", "120x90", "xc:" + Stored.name()};
    if (c.profile)
        arguments << "-profile" << fixtures.path(QStringLiteral("%1.icc").arg(c.profile));
    fixtures.run("convert", arguments << fixtures.path("made.png"));
    QByteArray png = fixtures.read("made.png");
    const QByteArray chunk = pngChunk("cICP", c.points, c.damaged);
    constexpr qsizetype AfterHeader = 8 + 12 + 13;
    png.insert(c.afterData ? png.size() - 12 : AfterHeader, chunk);
    fixtures.write("a.png", png);

    QColor expected = Stored;
    if (c.displayP3)
        expected = QColorSpace(QColorSpace::DisplayP3)
                       .transformationToColorSpace(QColorSpace::SRgb)
                       .map(Stored);
    const QString file = fixtures.path("a.png");
    EXPECT_TRUE(within3(centre(ImageDecoder::load(file)), expected)) << "view";
    EXPECT_TRUE(within3(centre(ImageDecoder::loadThumbnail(file)), expected)) << "thumbnail";
}

const QByteArray DisplayP3Points("\x0C\x0D\x00\x01", 4);

INSTANTIATE_TEST_SUITE_P(
    Chunks, PngCodePoints,
    ::testing::Values(
        CodePointsCase{"Alone", nullptr, DisplayP3Points, false, false, true},
        CodePointsCase{"OverAnSrgbProfile", "srgb", DisplayP3Points, false, false, true},
        CodePointsCase{"SrgbOverADisplayP3Profile", "p3", QByteArray("\x01\x0D\x00\x01", 4), false,
                       false, false},
        CodePointsCase{"AfterThePictureData", nullptr, DisplayP3Points, true, false, false},
        CodePointsCase{"DamagedCrc", nullptr, DisplayP3Points, false, true, false},
        CodePointsCase{"NotRgb", nullptr, QByteArray("\x0C\x0D\x01\x01", 4), false, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

// A JPEG is converted as its rows are decoded where they keep their place, and whole once
// decoded where a turn moves them: either way every row comes out within a level of Qt's
// conversion of the whole picture, the last band of rows and a turned picture included.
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
                differing += !withinLevels(converted.pixel(x, y), expected.pixel(x, y), 1);
        EXPECT_EQ(differing, 0);
    }
}

// The fixtures' profiles must really differ, or the tests above prove nothing.
TEST(ColourProfileFixture, ProfilesMoveTheColour)
{
    for (const auto profile : {QColorSpace::DisplayP3, QColorSpace::AdobeRgb}) {
        const QColor converted =
            QColorSpace(profile).transformationToColorSpace(QColorSpace::SRgb).map(Stored);
        EXPECT_FALSE(within3(converted, Stored)) << profile;
    }
}

} // namespace
