// The full load of the image view: every format of the extensions, the first image of
// multi-image files, the format by signature before extension, failures as Failure, and
// pictures beyond the size limit scaled down at load.
#include "PictureFixtures.h"
#include "platform/runtime/Failure.h"
#include "platform/runtime/files/FileNames.h"
#include "platform/runtime/imaging/ImageDecoder.h"

#include <QColorSpace>
#include <QFile>
#include <cstdio>

namespace {

void expectQuarters(const QImage &image, QSize size)
{
    EXPECT_EQ(image.size(), size);
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE(closeColour(quarterColour(image, Quarter::TopLeft), Red));
    EXPECT_TRUE(closeColour(quarterColour(image, Quarter::TopRight), Lime));
    EXPECT_TRUE(closeColour(quarterColour(image, Quarter::BottomLeft), Blue));
    EXPECT_TRUE(closeColour(quarterColour(image, Quarter::BottomRight), White));
}

class FormatLoad : public ::testing::TestWithParam<const char *> {};

TEST_P(FormatLoad, DecodesAsStoredInPremultipliedArgb)
{
    PictureFixtures fixtures;
    const QString file = fixtures.quarters(QStringLiteral("picture.") + GetParam(), 40, 30);
    expectQuarters(ImageDecoder::load(file), {40, 30});
}

INSTANTIATE_TEST_SUITE_P(Extensions, FormatLoad,
                         ::testing::Values("jpg", "jpeg", "png", "bmp", "gif", "webp", "ico", "tif",
                                           "tiff"));

// JPEGs of every colour model load opaque: colour ones are decoded directly, grayscale and
// CMYK ones go another way.
struct ColourModelCase {
    const char *name;
    const char *colourspace;
    const char *colour;
    QColor expected;
};

class JpegColourModel : public ::testing::TestWithParam<ColourModelCase> {};

TEST_P(JpegColourModel, LoadsOpaque)
{
    const ColourModelCase &c = GetParam();
    PictureFixtures fixtures;
    const QString file = fixtures.path("picture.jpg");
    fixtures.run("convert", {"-size", "40x30", QStringLiteral("xc:") + c.colour, "-colorspace",
                             c.colourspace, file});
    const QImage image = ImageDecoder::load(file);
    EXPECT_EQ(image.size(), QSize(40, 30));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE(closeColour(image.pixelColor(20, 15), c.expected));
    bool opaque = true;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            opaque = opaque && qAlpha(image.pixel(x, y)) == 255;
    EXPECT_TRUE(opaque);
}

INSTANTIATE_TEST_SUITE_P(Models, JpegColourModel,
                         ::testing::Values(ColourModelCase{"Colour", "sRGB", "blue", Blue},
                                           ColourModelCase{"Grayscale", "Gray", "gray50",
                                                           QColor(127, 127, 127)},
                                           ColourModelCase{"Cmyk", "CMYK", "blue", Blue}),
                         [](const auto &info) { return std::string(info.param.name); });

// Made as one format, named as another: the first four bytes decide where they name a
// format, the extension otherwise.
struct SignatureCase {
    const char *name;
    const char *madeAs;
    QStringList postProcess; // a tool run on the made file
    const char *namedAs;
    bool loads;
};

class SignatureLoad : public ::testing::TestWithParam<SignatureCase> {};

TEST_P(SignatureLoad, SignatureBeforeExtension)
{
    const SignatureCase &c = GetParam();
    PictureFixtures fixtures;
    fixtures.quarters(QStringLiteral("made.") + c.madeAs, 40, 30);
    const QString made = fixtures.path(QStringLiteral("made.") + c.madeAs);
    if (!c.postProcess.isEmpty()) {
        fixtures.run(c.postProcess.first(), c.postProcess.mid(1) << made);
        ASSERT_EQ(fixtures.read(QStringLiteral("made.") + c.madeAs).at(3), char(0xDB));
    }
    const QString named = fixtures.path(QStringLiteral("named.") + c.namedAs);
    ASSERT_TRUE(QFile::rename(made, named));
    if (c.loads)
        expectQuarters(ImageDecoder::load(named), {40, 30});
    else
        EXPECT_THROW(ImageDecoder::load(named), Failure);
}

// Leaves the JPEG starting with its quantisation tables (0xFF 0xD8 0xFF 0xDB).
const QStringList withoutAppSegments{"exiftool", "-q", "-overwrite_original", "-all="};

INSTANTIATE_TEST_SUITE_P(Files, SignatureLoad,
                         ::testing::Values(SignatureCase{"PngNamedJpg", "png", {}, "jpg", true},
                                           SignatureCase{"GifNamedPng", "gif", {}, "png", true},
                                           SignatureCase{"BmpNamedWebp", "bmp", {}, "webp", true},
                                           SignatureCase{"TiffNamedJpg", "tif", {}, "jpg", true},
                                           SignatureCase{"JpegNamedGif", "jpg", {}, "gif", true},
                                           SignatureCase{"TableFirstJpegNamedJpg", "jpg",
                                                         withoutAppSegments, "jpg", true},
                                           SignatureCase{"TableFirstJpegNamedPng", "jpg",
                                                         withoutAppSegments, "png", false},
                                           SignatureCase{"WebpNamedPng", "webp", {}, "png", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// A big-endian TIFF starts "MM" 0 "*", which is not among the signatures: its extension
// decides.
TEST(SignatureLoad, BigEndianTiffGoesByExtension)
{
    PictureFixtures fixtures;
    for (const char *name : {"be.tif", "be.jpg"})
        fixtures.run("convert", {fixtures.quarters("q.png", 40, 30), "-define", "tiff:endian=msb",
                                 QStringLiteral("TIFF:") + fixtures.path(name)});
    ASSERT_TRUE(fixtures.read("be.tif").startsWith(QByteArray("MM\0*", 4)));
    expectQuarters(ImageDecoder::load(fixtures.path("be.tif")), {40, 30});
    EXPECT_THROW(ImageDecoder::load(fixtures.path("be.jpg")), Failure);
}

// Files holding several images show the first: red, in the size of the first.
struct FirstImageCase {
    const char *name;
    const char *file;
    QSize firstSize;
};

class FirstImage : public ::testing::TestWithParam<FirstImageCase> {};

TEST_P(FirstImage, OnlyFirstImageLoads)
{
    const FirstImageCase &c = GetParam();
    PictureFixtures fixtures;
    const QString size = QStringLiteral("%1x%2").arg(c.firstSize.width()).arg(c.firstSize.height());
    const QString file = fixtures.path(c.file);
    if (QString(c.file).endsWith(".webp")) {
        fixtures.plain("red.png", 30, 20, "red");
        fixtures.plain("blue.png", 30, 20, "blue");
        fixtures.run("img2webp", {"-lossless", fixtures.path("red.png"), "-d", "100",
                                  fixtures.path("blue.png"), "-o", file});
    } else {
        fixtures.run("convert", {"-size", size, "xc:red", "-size", "32x32", "xc:blue", file});
    }
    const QImage image = ImageDecoder::load(file);
    EXPECT_EQ(image.size(), c.firstSize);
    EXPECT_TRUE(closeColour(image.pixelColor(image.width() / 2, image.height() / 2), Red));
}

INSTANTIATE_TEST_SUITE_P(Files, FirstImage,
                         ::testing::Values(FirstImageCase{"Gif", "anim.gif", {32, 32}},
                                           FirstImageCase{"Webp", "anim.webp", {30, 20}},
                                           FirstImageCase{"Tiff", "pages.tif", {20, 10}}),
                         [](const auto &info) { return std::string(info.param.name); });

// An icon shows the largest of its pictures wherever it stands in the file, and so does its
// thumbnail.
TEST(IconImages, TheLargestShows)
{
    PictureFixtures fixtures;
    const QString smallFirst = fixtures.path("small-first.ico");
    fixtures.run("convert", {"-size", "16x16", "xc:red", "-size", "48x48", "xc:blue", "-size",
                             "32x32", "xc:lime", smallFirst});
    const QString largestFirst = fixtures.path("largest-first.ico");
    fixtures.run("convert",
                 {"-size", "48x48", "xc:blue", "-size", "16x16", "xc:red", largestFirst});
    for (const QString &file : {smallFirst, largestFirst}) {
        const QImage image = ImageDecoder::load(file);
        EXPECT_EQ(image.size(), QSize(48, 48)) << qPrintable(file);
        EXPECT_TRUE(closeColour(image.pixelColor(24, 24), Blue)) << qPrintable(file);
        EXPECT_EQ(ImageDecoder::storedSize(file), QSize(48, 48)) << qPrintable(file);
        EXPECT_TRUE(closeColour(ImageDecoder::loadThumbnail(file).pixelColor(20, 20), Blue));
    }
}

// Of pictures as large, the one of most colours shows: here the second, of 32 bits, after one
// of two colours.
TEST(IconImages, OfEqualSizesTheDeepestShows)
{
    PictureFixtures fixtures;
    const QString icon = fixtures.path("depths.ico");
    fixtures.run("convert", {"(", "-size", "32x32", "xc:red", "-type", "Palette", ")", "(", "-size",
                             "32x32", "xc:blue", "-alpha", "on", ")", icon});
    EXPECT_TRUE(closeColour(ImageDecoder::load(icon).pixelColor(16, 16), Blue));
}

// Anything that is not a decodable picture fails with a text for the caller.
struct BrokenCase {
    const char *name;
    const char *file;
    QByteArray content;
};

class BrokenFile : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFile, ThrowsFailure)
{
    const BrokenCase &c = GetParam();
    PictureFixtures fixtures;
    if (!c.content.isNull())
        fixtures.write(c.file, c.content);
    const QString path = fixtures.path(c.file);
    EXPECT_THROW(ImageDecoder::load(path), Failure);
    EXPECT_THROW(ImageDecoder::loadThumbnail(path), Failure);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFile,
    ::testing::Values(
        BrokenCase{"Missing", "missing.jpg", QByteArray()},
        BrokenCase{"Empty", "empty.jpg", QByteArray("")},
        BrokenCase{"TextWithImageExtension", "notes.png", "just some text"},
        BrokenCase{"PngSignatureThenJunk", "junk.png",
                   QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(200, 'x')},
        BrokenCase{"JpegSignatureThenJunk", "junk.jpg",
                   QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(200, 'x')},
        BrokenCase{"GifSignatureOnly", "short.gif", "GIF"},
        // 57 bytes whose text chunk claims about 2 GB.
        BrokenCase{"PngChunkBeyondTheEnd", "claims.png",
                   QByteArray("\x89PNG\r\n\x1a\n"
                              "\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0"
                              "\x90\x77\x53\xde"
                              "\x7f\xff\xff\xf0tEXtComment\0hello!!!",
                              57)},
        BrokenCase{"JpegSegmentBeyondTheEnd", "claims.jpg",
                   QByteArray("\xFF\xD8\xFF\xE0\xFF\xF0JFIF\0", 11)},
        BrokenCase{"WebpChunkBeyondTheEnd", "claims.webp",
                   QByteArray("RIFF\x14\0\0\0WEBPVP8 \xF0\xFF\xFF\x7F\0\0\0\0\0\0\0\0", 28)},
        BrokenCase{"TextWithSvgExtension", "notes.svg", "just some text"},
        BrokenCase{"SvgCutShort", "cut.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" wid"},
        BrokenCase{"OtherExtension", "notes.txt", "just some text"},
        BrokenCase{"Folder", ".", QByteArray()}),
    [](const auto &info) { return std::string(info.param.name); });

// Pictures beyond the largest side the renderer holds come out scaled within it, their
// proportions kept; Qt writes the fixtures because ImageMagick's policy refuses such sizes.
struct LimitCase {
    const char *name;
    const char *file;
    QSize stored;
    QSize loaded;
};

class SizeLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(SizeLimit, ScaledDownWithinLimit)
{
    const LimitCase &c = GetParam();
    PictureFixtures fixtures;
    QImage picture(c.stored, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(fixtures.path(c.file)));
    const QImage image = ImageDecoder::load(fixtures.path(c.file));
    EXPECT_EQ(image.size(), c.loaded);
    EXPECT_TRUE(closeColour(image.pixelColor(image.width() / 2, image.height() / 2), Blue));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, SizeLimit,
    ::testing::Values(LimitCase{"WideJpeg", "wide.jpg", {40000, 200}, {32768, 163}},
                      LimitCase{"TallPng", "tall.png", {100, 34000}, {96, 32768}},
                      LimitCase{"JpegAtLimit", "edge.jpg", {32768, 8}, {32768, 8}},
                      LimitCase{"PanoramaWhole", "panorama.jpg", {20000, 4000}, {20000, 4000}}),
    [](const auto &info) { return std::string(info.param.name); });

// 10000 x 8000 needs 320 MB as 32-bit pixels, beyond Qt's default allocation limit.
TEST(SizeLimit, LargePhotoWithinLimitLoadsWhole)
{
    PictureFixtures fixtures;
    QImage picture(10000, 8000, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(fixtures.path("large.jpg"), nullptr, 30));
    picture = QImage();
    EXPECT_EQ(ImageDecoder::load(fixtures.path("large.jpg")).size(), QSize(10000, 8000));
}

// A JPEG whose data ends early keeps what it has; the rows it never reached are grey.
TEST(BrokenFile, CutJpegShowsItsTop)
{
    PictureFixtures fixtures;
    const QString file = fixtures.quarters("whole.jpg", 256, 256);
    QFile whole(file);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    fixtures.write("cut.jpg", whole.readAll().chopped(int(whole.size() / 2)));
    const QImage image = ImageDecoder::load(fixtures.path("cut.jpg"));
    ASSERT_EQ(image.size(), QSize(256, 256));
    EXPECT_TRUE(closeColour(quarterColour(image, Quarter::TopLeft), Red));
    EXPECT_EQ(image.pixel(255, 255), qRgb(128, 128, 128));
}

// A file named in another encoding is read by its own bytes.
TEST(FileNames, OddNameLoadsAndMakesAThumbnail)
{
    PictureFixtures fixtures;
    const QString file = fixtures.quarters("plain.png", 40, 30);
    const QString odd = fixtures.path(FileNames::fromBytes("caf\xe9\x8e\xca.png"));
    ASSERT_EQ(::rename(QFile::encodeName(file).constData(), FileNames::toBytes(odd).constData()),
              0);
    expectQuarters(ImageDecoder::load(odd), {40, 30});
    EXPECT_EQ(ImageDecoder::loadThumbnail(odd, 20).size(), QSize(20, 15));
}

TEST(PixelFormat, TransparencyComesPremultiplied)
{
    PictureFixtures fixtures;
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(255, 0, 0, 128));
    picture.setPixel(1, 0, qRgba(0, 0, 255, 0));
    ASSERT_TRUE(picture.save(fixtures.path("alpha.png")));
    const QImage image = ImageDecoder::load(fixtures.path("alpha.png"));
    ASSERT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(0));
    EXPECT_EQ(pixels[0], qRgba(128, 0, 0, 128));
    EXPECT_EQ(pixels[1], qRgba(0, 0, 0, 0));
}

// An SVG is drawn at the size it declares (width and height, else its view box), within the size
// limit: a drawing that claims a huge size gets a canvas no larger than the limit allows. Gzipped
// (.svgz) drawings load alike. The drawing is the four quarters of the other fixtures.
struct SvgCase {
    const char *name;
    const char *file;
    const char *sizeAttributes;
    QSize shown;
    QSize thumbnail;
};

QByteArray quartersSvg(const char *sizeAttributes)
{
    return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 40 30\" "
                      "preserveAspectRatio=\"none\" ") +
           sizeAttributes +
           "><rect width=\"20\" height=\"15\" fill=\"#f00\"/>"
           "<rect x=\"20\" width=\"20\" height=\"15\" fill=\"#0f0\"/>"
           "<rect y=\"15\" width=\"20\" height=\"15\" fill=\"#00f\"/>"
           "<rect x=\"20\" y=\"15\" width=\"20\" height=\"15\" fill=\"#fff\"/></svg>";
}

class SvgLoad : public ::testing::TestWithParam<SvgCase> {};

TEST_P(SvgLoad, DrawnAtItsOwnSizeWithinTheLimit)
{
    const SvgCase &c = GetParam();
    PictureFixtures fixtures;
    const QString name = QString::fromLatin1(c.file);
    if (name.endsWith(u'z')) {
        fixtures.write("plain.svg", quartersSvg(c.sizeAttributes));
        fixtures.run("sh", {"-c", "gzip -c \"$0\" > \"$1\"", fixtures.path("plain.svg"),
                            fixtures.path(name)});
    } else {
        fixtures.write(name, quartersSvg(c.sizeAttributes));
    }
    const QString file = fixtures.path(name);
    expectQuarters(ImageDecoder::load(file), c.shown);
    EXPECT_EQ(ImageDecoder::loadThumbnail(file).size(), c.thumbnail);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, SvgLoad,
    ::testing::Values(
        SvgCase{"OwnSize", "a.svg", "width=\"40\" height=\"30\"", {40, 30}, {40, 30}},
        SvgCase{"ViewBoxOnly", "a.svg", "", {40, 30}, {40, 30}},
        SvgCase{"Gzipped", "a.svgz", "width=\"160\" height=\"120\"", {160, 120}, {80, 60}},
        SvgCase{"HugeSizeDrawnWithinLimit",
                "a.svg",
                "width=\"80000\" height=\"200\"",
                {32768, 81},
                {80, 1}}),
    [](const auto &info) { return std::string(info.param.name); });

// Qt would unpack a gzipped drawing whole: one that unpacks beyond 64 MiB (here from about
// 70 KB), or whose gzip stream is cut short, is refused before it reaches the handler.
TEST(SvgLoad, GzipBeyondTheLimitOrCutIsRefused)
{
    PictureFixtures fixtures;
    const QString huge = fixtures.path("huge.svgz");
    fixtures.run("sh", {"-c",
                        "{ printf '<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" "
                        "height=\"10\">'; head -c 70000000 /dev/zero | tr '\\0' ' '; "
                        "printf '</svg>'; } | gzip -1 > \"$0\"",
                        huge});
    fixtures.write("whole.svg", quartersSvg("width=\"40\" height=\"30\""));
    const QString cut = fixtures.path("cut.svgz");
    fixtures.run("sh",
                 {"-c", "gzip -c \"$0\" | head -c 60 > \"$1\"", fixtures.path("whole.svg"), cut});
    for (const QString &file : {huge, cut}) {
        EXPECT_THROW(ImageDecoder::load(file), Failure) << qPrintable(file);
        EXPECT_THROW(ImageDecoder::loadThumbnail(file), Failure) << qPrintable(file);
    }
}

} // namespace

// Decoding into a window onto a larger bitmap (a page into its half of a spread) gives the
// picture load() gives, at the size loadedSize() tells beforehand, and leaves the bitmap
// around the window as it was: in place for a colour or CMYK JPEG, copied in for the other
// decoders.
struct IntoCase {
    const char *name;
    const char *file;
    const char *colourspace;
    int orientation;
};

class LoadInto : public ::testing::TestWithParam<IntoCase> {};

TEST_P(LoadInto, FillsTheWindowOnly)
{
    const IntoCase &c = GetParam();
    PictureFixtures fixtures;
    const QString file = fixtures.quarters(c.file, 40, 30);
    if (c.colourspace)
        fixtures.run("mogrify", {"-colorspace", c.colourspace, file});
    if (c.orientation)
        fixtures.tagOrientation(file, c.orientation);
    const QImage alone = ImageDecoder::load(file);
    const QSize size = ImageDecoder::loadedSize(file);
    ASSERT_EQ(size, alone.size());

    QImage canvas(size + QSize(12, 8), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::green);
    QImage window(canvas.bits() + 4 * canvas.bytesPerLine() + 6 * 4, size.width(), size.height(),
                  canvas.bytesPerLine(), QImage::Format_ARGB32_Premultiplied);
    ImageDecoder::loadInto(file, window);
    // The pixels only: a colour space read from the file stays with the picture load() gives.
    QImage placed = canvas.copy(QRect(QPoint(6, 4), size));
    placed.setColorSpace(alone.colorSpace());
    EXPECT_EQ(placed, alone);
    EXPECT_EQ(canvas.pixelColor(5, 4), QColor(Qt::green));
    EXPECT_EQ(canvas.pixelColor(6 + size.width(), 4 + size.height() - 1), QColor(Qt::green));
    EXPECT_EQ(canvas.pixelColor(6, 3), QColor(Qt::green));
    EXPECT_EQ(canvas.pixelColor(6, 4 + size.height()), QColor(Qt::green));

    QImage wrongSize(size + QSize(1, 0), QImage::Format_ARGB32_Premultiplied);
    EXPECT_THROW(ImageDecoder::loadInto(file, wrongSize), Failure);
}

INSTANTIATE_TEST_SUITE_P(Decoders, LoadInto,
                         ::testing::Values(IntoCase{"ColourJpeg", "picture.jpg", nullptr, 0},
                                           IntoCase{"TurnedJpeg", "picture.jpg", nullptr, 6},
                                           IntoCase{"GrayscaleJpeg", "picture.jpg", "Gray", 0},
                                           IntoCase{"TurnedCmykJpeg", "picture.jpg", "CMYK", 6},
                                           IntoCase{"Png", "picture.png", nullptr, 0},
                                           IntoCase{"Avif", "picture.avif", nullptr, 0},
                                           IntoCase{"Heic", "picture.heic", nullptr, 0}),
                         [](const auto &info) { return std::string(info.param.name); });
