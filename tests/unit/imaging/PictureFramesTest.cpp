// The frames of moving pictures: each frame in the file's order with its own delay, the rounds
// the file asks for, a new round from the first frame, the size limit on every frame, and the
// files that hold one frame or lie about their lengths.
#include "platform/runtime/imaging/PictureFrames.h"

#include "PictureFixtures.h"
#include "platform/runtime/Failure.h"
#include "platform/runtime/imaging/ImageDecoder.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Red for 100 ms, lime for 30 ms, blue for 20 ms, in a file of the given extension, looping as
// `loop` says: the GIF's NETSCAPE count, or the WebP's own (0 forever in both; "none" writes a
// GIF without the extension, which plays once). An AVIF sequence tells no loop.
QString threeFrames(const PictureFixtures &fixtures, const QString &extension, const QString &loop)
{
    const QString file = fixtures.path("moving." + extension);
    if (extension == "gif") {
        fixtures.run("convert", {"-delay", "10", "-size", "8x6", "xc:red", "-delay", "3", "xc:lime",
                                 "-delay", "2", "xc:blue", file});
        fixtures.run("gifsicle",
                     {"-b", file,
                      loop == "none" ? QStringLiteral("--no-loopcount") : "--loopcount=" + loop});
        return file;
    }
    for (const char *colour : {"red", "lime", "blue"})
        fixtures.plain(QStringLiteral("%1.png").arg(colour), 8, 6, colour);
    if (extension == "avif") {
        fixtures.run("avifenc",
                     {"-l", "--timescale", "100", "--duration", "10", fixtures.path("red.png"),
                      "--duration", "3", fixtures.path("lime.png"), "--duration", "2",
                      fixtures.path("blue.png"), file});
        return file;
    }
    fixtures.run("img2webp",
                 {"-loop", loop, "-lossless", "-d", "100", fixtures.path("red.png"), "-d", "30",
                  fixtures.path("lime.png"), "-d", "20", fixtures.path("blue.png"), "-o", file});
    return file;
}

std::unique_ptr<PictureFrames> framesOf(const QString &file)
{
    return openPictureFrames(framedPictureBytes(file), file);
}

struct LoopCase {
    const char *name;
    const char *extension;
    const char *loop;
    int repeats;
};

class MovingPicture : public ::testing::TestWithParam<LoopCase> {};

TEST_P(MovingPicture, GivesEachFrameWithItsDelayAndTheRoundsItsFileAsks)
{
    const LoopCase &c = GetParam();
    PictureFixtures fixtures;
    std::unique_ptr<PictureFrames> frames = framesOf(threeFrames(fixtures, c.extension, c.loop));
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->repeats(), c.repeats);
    for (int round = 0; round < 2; ++round) {
        const std::pair<QColor, int> expected[] = {{Red, 100}, {Lime, 30}, {Blue, 20}};
        for (const auto &[colour, delay] : expected) {
            const PictureFrame frame = frames->next();
            EXPECT_EQ(frame.picture.size(), QSize(8, 6));
            EXPECT_EQ(frame.picture.format(), QImage::Format_ARGB32_Premultiplied);
            EXPECT_TRUE(closeColour(frame.picture.pixelColor(4, 3), colour));
            EXPECT_EQ(frame.delayMs, delay);
        }
        EXPECT_TRUE(frames->next().picture.isNull());
        frames->rewind();
    }
}

INSTANTIATE_TEST_SUITE_P(Loops, MovingPicture,
                         ::testing::Values(LoopCase{"GifForever", "gif", "0", -1},
                                           LoopCase{"GifWithoutLoopOnce", "gif", "none", 0},
                                           LoopCase{"GifTwiceMore", "gif", "2", 2},
                                           LoopCase{"WebPForever", "webp", "0", -1},
                                           // WebP counts every round, the first included.
                                           LoopCase{"WebPThreeTimes", "webp", "3", 2},
                                           LoopCase{"AvifSequence", "avif", "", -1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(MovingPicture, PicturesOfOneFrameAndStillFormatsHaveNoFrames)
{
    PictureFixtures fixtures;
    EXPECT_FALSE(framesOf(fixtures.plain("still.gif", 8, 6, "red")));
    EXPECT_FALSE(framesOf(fixtures.plain("still.webp", 8, 6, "red")));
    fixtures.run("avifenc",
                 {"-l", fixtures.plain("still.png", 8, 6, "red"), fixtures.path("still.avif")});
    EXPECT_FALSE(framesOf(fixtures.path("still.avif")));
    // A still format is not even read beyond its head.
    EXPECT_TRUE(framedPictureBytes(fixtures.plain("still.png", 8, 6, "red")).isEmpty());
}

// Every frame is held to the size limit as a still picture is, at the size of the first.
TEST(MovingPicture, FramesBeyondTheSizeLimitAreReducedAsTheFirst)
{
    PictureFixtures fixtures;
    const QString file = fixtures.path("wide.gif");
    fixtures.run("convert", {"-size", "100x4", "xc:red", "xc:blue", "-loop", "0", file});
    // ImageMagick refuses to make so wide a picture itself.
    const QString size = QStringLiteral("%1x4").arg(ImageDecoder::MaxSide + 4000);
    fixtures.run("gifsicle", {"-b", file, "--resize", size});
    std::unique_ptr<PictureFrames> frames = framesOf(file);
    ASSERT_TRUE(frames);
    const QSize loaded = ImageDecoder::load(file).size();
    EXPECT_EQ(loaded.width(), ImageDecoder::MaxSide);
    EXPECT_EQ(frames->next().picture.size(), loaded);
    const PictureFrame second = frames->next();
    EXPECT_EQ(second.picture.size(), loaded);
    EXPECT_TRUE(closeColour(second.picture.pixelColor(100, 1), Blue));
}

// A file that claims more than it holds is refused before any frame is decoded, and damaged
// frames fail with Failure rather than crash.
TEST(MovingPicture, LyingAndDamagedFilesFail)
{
    PictureFixtures fixtures;
    QByteArray webp = fixtures.read(QFileInfo(threeFrames(fixtures, "webp", "0")).fileName());
    QByteArray lying = webp;
    lying[16] = char(0xFF); // the first chunk's length
    lying[17] = char(0xFF);
    EXPECT_THROW(openPictureFrames(lying, "lying.webp"), Failure);

    // Cut in the last frame: the frames before it still play, and the cut one ends the play,
    // left out or failing.
    const QByteArray gif = fixtures.read(QFileInfo(threeFrames(fixtures, "gif", "0")).fileName());
    std::unique_ptr<PictureFrames> frames =
        openPictureFrames(gif.first(gif.size() - 12), "cut.gif");
    ASSERT_TRUE(frames);
    EXPECT_TRUE(closeColour(frames->next().picture.pixelColor(4, 3), Red));
    EXPECT_TRUE(closeColour(frames->next().picture.pixelColor(4, 3), Lime));
    try {
        EXPECT_TRUE(frames->next().picture.isNull());
    } catch (const Failure &) {
    }
}

} // namespace
