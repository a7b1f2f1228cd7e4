// The formats decoded by their own libraries (AVIF, JPEG XL, HEIC): turned upright once, by their
// containers' "irot" and "imir" properties or the codestream's orientation, shown in sRGB from
// their colour information, refused before decoding when their headers claim more than a decode
// may take or the file holds, and premultiplied where transparent. Pictures are made at test time
// by the formats' own encoders from ImageMagick pictures.
#include "PictureFixtures.h"
#include "platform/runtime/Failure.h"
#include "platform/runtime/imaging/ImageDecoder.h"
#include "platform/runtime/imaging/SlowPicture.h"

#include <QColorSpace>
#include <QColorTransform>
#include <QFileInfo>
#include <QtEndian>

namespace {

// Makes `file` from the 40 x 30 quarters picture: the command gets the PNG as $0 and the
// file as $1.
QString encodedQuarters(const PictureFixtures &fixtures, const QString &file,
                        const QString &command)
{
    fixtures.quarters("quarters.png", 40, 30);
    fixtures.run("sh", {"-c", command, fixtures.path("quarters.png"), fixtures.path(file)});
    return fixtures.path(file);
}

struct TurnCase {
    const char *name;
    const char *file;
    const char *command;
    QSize upright;
    QColor topLeft, topRight, bottomLeft, bottomRight;
};

class TurnedOnce : public ::testing::TestWithParam<TurnCase> {};

// The quarters picture red, lime / blue, white as stored; the rows say where each lands.
TEST_P(TurnedOnce, ByTheContainer)
{
    const TurnCase &c = GetParam();
    PictureFixtures fixtures;
    const QString file = encodedQuarters(fixtures, c.file, c.command);
    const QImage image = ImageDecoder::load(file);
    ASSERT_EQ(image.size(), c.upright);
    EXPECT_TRUE(closeColour(quarterColour(image, Quarter::TopLeft), c.topLeft));
    EXPECT_TRUE(closeColour(quarterColour(image, Quarter::TopRight), c.topRight));
    EXPECT_TRUE(closeColour(quarterColour(image, Quarter::BottomLeft), c.bottomLeft));
    EXPECT_TRUE(closeColour(quarterColour(image, Quarter::BottomRight), c.bottomRight));
    EXPECT_EQ(ImageDecoder::loadedSize(file), c.upright);
    const QImage thumbnail = ImageDecoder::loadThumbnail(file, 20);
    EXPECT_EQ(thumbnail.size(), c.upright.scaled(20, 20, Qt::KeepAspectRatio));
    EXPECT_TRUE(closeColour(quarterColour(thumbnail, Quarter::TopLeft), c.topLeft));
}

const QSize Wide{40, 30}, Tall{30, 40};

// heif-enc misreads palette PNGs, as ImageMagick writes pictures of few colours.
#define Heic(orientation) "convert $0 PNG24:$0 && '" TURNED_HEIF_WRITER "' $0 $1 " #orientation

#define Jxl(orientation)                                                                           \
    "exiftool -q -overwrite_original -n -Orientation=" #orientation " $0 && cjxl -d 0 $0 $1"

INSTANTIATE_TEST_SUITE_P(
    Pictures, TurnedOnce,
    ::testing::Values(
        TurnCase{"AvifAsStored", "a.avif", "avifenc -s 8 $0 $1", Wide, Red, Lime, Blue, White},
        TurnCase{"AvifQuarterTurnLeft", "a.avif", "avifenc -s 8 --irot 1 $0 $1", Tall, Lime, White,
                 Red, Blue},
        TurnCase{"AvifHalfTurn", "a.avif", "avifenc -s 8 --irot 2 $0 $1", Wide, White, Blue, Lime,
                 Red},
        TurnCase{"AvifQuarterTurnRight", "a.avif", "avifenc -s 8 --irot 3 $0 $1", Tall, Blue, Red,
                 White, Lime},
        TurnCase{"AvifTopToBottom", "a.avif", "avifenc -s 8 --imir 0 $0 $1", Wide, Blue, White, Red,
                 Lime},
        TurnCase{"AvifLeftToRight", "a.avif", "avifenc -s 8 --imir 1 $0 $1", Wide, Lime, Red, White,
                 Blue},
        TurnCase{"AvifTurnedThenTopToBottom", "a.avif", "avifenc -s 8 --irot 1 --imir 0 $0 $1",
                 Tall, Red, Blue, Lime, White},
        TurnCase{"AvifTurnedThenLeftToRight", "a.avif", "avifenc -s 8 --irot 3 --imir 1 $0 $1",
                 Tall, Red, Blue, Lime, White},
        // cjxl takes the orientation of the PNG's EXIF into the codestream's header.
        TurnCase{"JxlAsStored", "a.jxl", "cjxl -d 0 $0 $1", Wide, Red, Lime, Blue, White},
        TurnCase{"JxlOrientation2", "a.jxl", Jxl(2), Wide, Lime, Red, White, Blue},
        TurnCase{"JxlOrientation3", "a.jxl", Jxl(3), Wide, White, Blue, Lime, Red},
        TurnCase{"JxlOrientation4", "a.jxl", Jxl(4), Wide, Blue, White, Red, Lime},
        TurnCase{"JxlOrientation5", "a.jxl", Jxl(5), Tall, Red, Blue, Lime, White},
        TurnCase{"JxlOrientation6", "a.jxl", Jxl(6), Tall, Blue, Red, White, Lime},
        TurnCase{"JxlOrientation7", "a.jxl", Jxl(7), Tall, White, Lime, Blue, Red},
        TurnCase{"JxlOrientation8", "a.jxl", Jxl(8), Tall, Lime, White, Red, Blue},
        TurnCase{"HeicAsStored", "a.heic", Heic(1), Wide, Red, Lime, Blue, White},
        TurnCase{"HeicOrientation2", "a.heic", Heic(2), Wide, Lime, Red, White, Blue},
        TurnCase{"HeicOrientation3", "a.heic", Heic(3), Wide, White, Blue, Lime, Red},
        TurnCase{"HeicOrientation4", "a.heic", Heic(4), Wide, Blue, White, Red, Lime},
        TurnCase{"HeicOrientation5", "a.heic", Heic(5), Tall, Red, Blue, Lime, White},
        TurnCase{"HeicOrientation6", "a.heic", Heic(6), Tall, Blue, Red, White, Lime},
        TurnCase{"HeicOrientation7", "a.heic", Heic(7), Tall, White, Lime, Blue, Red},
        TurnCase{"HeicOrientation8", "a.heic", Heic(8), Tall, Lime, White, Red, Blue},
        // A HEIF reader must leave the EXIF orientation alone: the container's properties turn.
        TurnCase{
            "HeicExifOrientationLeftAlone", "a.heic",
            "convert $0 -quality 95 $0.jpg && exiftool -q -overwrite_original -n -Orientation=6 "
            "$0.jpg && heif-enc -q 95 $0.jpg -o $1",
            Wide, Red, Lime, Blue, White}),
    [](const auto &info) { return std::string(info.param.name); });

const QColor Stored{200, 100, 50};

struct ColourCase {
    const char *name;
    const char *file;
    const char *command; // $0 the PNG, $1 the file, $2 a Display P3 ICC profile
    bool displayP3;
};

class ShownInSrgb : public ::testing::TestWithParam<ColourCase> {};

// Stored values in Display P3, named by an ICC profile or by code points, are converted as Qt's
// own transform converts them; values without either are kept.
TEST_P(ShownInSrgb, FromTheColourInformation)
{
    const ColourCase &c = GetParam();
    PictureFixtures fixtures;
    fixtures.write("p3.icc", QColorSpace(QColorSpace::DisplayP3).iccProfile());
    fixtures.plain("plain.png", 64, 48, Stored.name());
    const QString file = fixtures.path(c.file);
    fixtures.run("sh",
                 {"-c", c.command, fixtures.path("plain.png"), file, fixtures.path("p3.icc")});
    const QColor expected = c.displayP3 ? QColorSpace(QColorSpace::DisplayP3)
                                              .transformationToColorSpace(QColorSpace::SRgb)
                                              .map(Stored)
                                        : Stored;
    EXPECT_TRUE(within3(ImageDecoder::load(file).pixelColor(32, 24), expected)) << "view";
    EXPECT_TRUE(within3(ImageDecoder::loadThumbnail(file).pixelColor(32, 24), expected))
        << "thumbnail";
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ShownInSrgb,
    ::testing::Values(
        ColourCase{"AvifSrgb", "a.avif", "avifenc -s 8 -l $0 $1", false},
        ColourCase{"AvifIccDisplayP3", "a.avif", "avifenc -s 8 -l --icc $2 $0 $1", true},
        ColourCase{"AvifCodePointsDisplayP3", "a.avif", "avifenc -s 8 -l --cicp 12/13/0 $0 $1",
                   true},
        ColourCase{"JxlSrgb", "a.jxl", "cjxl -d 0 $0 $1", false},
        ColourCase{"JxlLosslessDisplayP3", "a.jxl",
                   "convert $0 -profile $2 $0.p3.png && cjxl -d 0 $0.p3.png $1", true},
        ColourCase{"JxlLossyDisplayP3", "a.jxl",
                   "convert $0 -profile $2 $0.p3.png && cjxl -d 0.1 $0.p3.png $1", true},
        ColourCase{"HeicSrgb", "a.heic", "convert $0 PNG24:$0 && heif-enc -q 95 $0 -o $1", false},
        ColourCase{"HeicIccDisplayP3", "a.heic",
                   "convert $0 -profile $2 PNG24:$0.p3.png && heif-enc -q 95 $0.p3.png -o $1",
                   true}),
    [](const auto &info) { return std::string(info.param.name); });

// The file with the width and height of its "ispe" property replaced.
QByteArray withImageSize(QByteArray file, quint32 width, quint32 height)
{
    const qsizetype at = file.indexOf("ispe");
    EXPECT_GT(at, 0);
    qToBigEndian(width, file.data() + at + 8);
    qToBigEndian(height, file.data() + at + 12);
    return file;
}

// The file with its last top-level box claiming a megabyte more than it holds.
QByteArray withLongLastBox(QByteArray file)
{
    qsizetype last = 0;
    for (qsizetype at = 0; at + 8 <= file.size(); at += qFromBigEndian<quint32>(file.data() + at))
        last = at;
    qToBigEndian(qFromBigEndian<quint32>(file.constData() + last) + (1u << 20), file.data() + last);
    return file;
}

// A bare JPEG XL codestream whose size header tells 100000 x 100000 pixels (each side minus one in
// 30 bits after a 2-bit selector, bits from the lowest), with default metadata and no more.
QByteArray hugeJxlCodestream(QByteArray)
{
    return QByteArray::fromHex("ff0afe340c00f0a761001000") + QByteArray(32, '\0');
}

struct LyingCase {
    const char *name;
    const char *file;
    const char *command;
    QByteArray (*lie)(QByteArray);
};

// The case's file, encoded from quarters, and a copy called `stem` spoiled by the case's lie.
QString spoiledCopy(const PictureFixtures &fixtures, const LyingCase &c, const QString &stem)
{
    const QString honest = encodedQuarters(fixtures, c.file, c.command);
    const QString file = fixtures.path(stem + '.' + QFileInfo(honest).suffix());
    fixtures.write(QFileInfo(file).fileName(), c.lie(fixtures.read(c.file)));
    return file;
}

class LyingHeader : public ::testing::TestWithParam<LyingCase> {};

// A small file claiming a picture of 10^10 pixels, or more bytes than it holds, is refused with
// the text of other files that claim more than they hold, and is no slow picture either.
TEST_P(LyingHeader, RefusedBeforeDecoding)
{
    const LyingCase &c = GetParam();
    PictureFixtures fixtures;
    const QString file = spoiledCopy(fixtures, c, QStringLiteral("lying"));
    const QString honest = fixtures.path(c.file);
    const QString refusal = QStringLiteral("Cannot decode %1: it claims more data than it holds");
    try {
        ImageDecoder::load(file);
        ADD_FAILURE() << "decoded";
    } catch (const Failure &failure) {
        EXPECT_EQ(failure.text(), refusal.arg(file));
    }
    EXPECT_THROW(ImageDecoder::loadThumbnail(file), Failure);
    EXPECT_THROW(ImageDecoder::storedSize(file), Failure);
    EXPECT_FALSE(isSlowPicture(file));
    EXPECT_EQ(ImageDecoder::storedSize(honest), QSize(40, 30));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, LyingHeader,
    ::testing::Values(
        LyingCase{"AvifHugeImageSize", "a.avif", "avifenc -s 8 $0 $1",
                  [](QByteArray file) { return withImageSize(file, 100000, 100000); }},
        LyingCase{"AvifBoxBeyondTheEnd", "a.avif", "avifenc -s 8 $0 $1", withLongLastBox},
        LyingCase{"HeicHugeImageSize", "a.heic", "heif-enc -q 50 $0 -o $1",
                  [](QByteArray file) { return withImageSize(file, 100000, 100000); }},
        LyingCase{"HeicBoxBeyondTheEnd", "a.heic", "heif-enc -q 50 $0 -o $1", withLongLastBox},
        LyingCase{"JxlHugeImageSize", "a.jxl", "cjxl -d 0 $0 $1", hugeJxlCodestream},
        LyingCase{"JxlContainerBoxBeyondTheEnd", "a.jxl", "convert $0 $0.jpg && cjxl $0.jpg $1",
                  withLongLastBox}),
    [](const auto &info) { return std::string(info.param.name); });

// The file with its picture handler ("pict") named otherwise, which the libraries refuse while
// parsing.
QByteArray withOtherHandler(QByteArray file)
{
    const qsizetype at = file.indexOf("pict");
    EXPECT_GT(at, 0);
    file[at + 1] = '!';
    return file;
}

// The first half of the file.
QByteArray cutShort(QByteArray file)
{
    return file.first(file.size() / 2);
}

class DamagedFile : public ::testing::TestWithParam<LyingCase> {};

// A file the library refuses fails with the library's reason after the file's name.
TEST_P(DamagedFile, FailsWithTheLibrarysReason)
{
    const LyingCase &c = GetParam();
    PictureFixtures fixtures;
    const QString file = spoiledCopy(fixtures, c, QStringLiteral("damaged"));
    try {
        ImageDecoder::load(file);
        ADD_FAILURE() << "decoded";
    } catch (const Failure &failure) {
        const QString prefix = QStringLiteral("Cannot decode %1: ").arg(file);
        EXPECT_TRUE(failure.text().startsWith(prefix)) << qPrintable(failure.text());
        EXPECT_GT(failure.text().size(), prefix.size());
    }
    EXPECT_THROW(ImageDecoder::loadThumbnail(file), Failure);
}

INSTANTIATE_TEST_SUITE_P(Pictures, DamagedFile,
                         ::testing::Values(LyingCase{"AvifOtherHandler", "a.avif",
                                                     "avifenc -s 8 $0 $1", withOtherHandler},
                                           LyingCase{"HeicOtherHandler", "a.heic",
                                                     "heif-enc -q 50 $0 -o $1", withOtherHandler},
                                           LyingCase{"JxlCutShort", "a.jxl", "cjxl -d 0 $0 $1",
                                                     cutShort}),
                         [](const auto &info) { return std::string(info.param.name); });

struct AlphaCase {
    const char *name;
    const char *file;
    const char *command; // $0 the PNG, $1 the file
};

class AlphaKept : public ::testing::TestWithParam<AlphaCase> {};

// A half-transparent red comes out premultiplied, as every decoded picture does.
TEST_P(AlphaKept, ComesPremultiplied)
{
    const AlphaCase &c = GetParam();
    PictureFixtures fixtures;
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(QColor(255, 0, 0, 128));
    ASSERT_TRUE(picture.save(fixtures.path("alpha.png")));
    const QString file = fixtures.path(c.file);
    fixtures.run("sh", {"-c", c.command, fixtures.path("alpha.png"), file});
    const QImage image = ImageDecoder::load(file);
    ASSERT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    const QRgb pixel = reinterpret_cast<const QRgb *>(image.constScanLine(8))[8];
    EXPECT_LE(std::abs(qRed(pixel) - 128), 3);
    EXPECT_LE(std::abs(qAlpha(pixel) - 128), 3);
    EXPECT_LE(qGreen(pixel) + qBlue(pixel), 3);
}

INSTANTIATE_TEST_SUITE_P(Pictures, AlphaKept,
                         ::testing::Values(AlphaCase{"Avif", "a.avif", "avifenc -s 8 -l $0 $1"},
                                           AlphaCase{"Heic", "a.heic",
                                                     "heif-enc -L -p chroma=444 $0 -o $1"},
                                           AlphaCase{"Jxl", "a.jxl", "cjxl -d 0 $0 $1"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
