// The desktop wallpaper on a real X server: the root window shows the picture covering the
// screen with its proportions and centre kept, and the pixmap is published for other programs.

#include "platform/system/RootWallpaper.h"

#include "XServer.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

class RootWallpaperTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!XServer::isInstalled())
            GTEST_SKIP() << "Xvfb is not installed";
        server_ = std::make_unique<XServer>(XServer::WindowManager::Bare);
        ASSERT_EQ(server_->error(), "");
        ASSERT_TRUE(folder_.isValid());
    }

    // A BMP made by ImageMagick from the colours given, side by side or stacked, each 100x100.
    QString makePicture(const QString &name, const QStringList &colours, bool sideBySide)
    {
        QStringList arguments{"-size", "100x100"};
        for (const QString &colour : colours)
            arguments << "xc:" + colour;
        const QString path = folder_.filePath(name);
        arguments << (sideBySide ? "+append" : "-append") << "BMP3:" + path;
        QProcess::execute("convert", arguments);
        return path;
    }

    QImage screenshot()
    {
        const QString path = folder_.filePath("root.png");
        QProcess::execute("import", {"-window", "root", path});
        return QImage(path);
    }

    unsigned long rootPixmap(const char *property)
    {
        return server_->property(server_->root(), property).value_or(0);
    }

    std::unique_ptr<XServer> server_;
    QTemporaryDir folder_;
};

TEST_F(RootWallpaperTest, CoversTheScreenCentredAndPublishesThePixmap)
{
    // Three stripes, 300x100, on a 320x240 screen: scaled to 720x240 and cut to its middle,
    // the outer stripes show only at the screen's edges (a stretched picture would show each
    // stripe over a third of the width).
    const QString stripes = makePicture("stripes.bmp", {"lime", "red", "blue"}, true);
    ASSERT_TRUE(setRootWallpaper(stripes));

    const QImage screen = screenshot();
    ASSERT_EQ(screen.size(), QSize(320, 240));
    EXPECT_EQ(screen.pixelColor(10, 120), QColor(Qt::green));
    EXPECT_EQ(screen.pixelColor(60, 120), QColor(Qt::red));
    EXPECT_EQ(screen.pixelColor(260, 120), QColor(Qt::red));
    EXPECT_EQ(screen.pixelColor(310, 120), QColor(Qt::blue));

    const QString published = run("xprop", {"-root", "_XROOTPMAP_ID", "ESETROOT_PMAP_ID"});
    EXPECT_TRUE(published.contains("_XROOTPMAP_ID(PIXMAP): pixmap id # 0x"))
        << published.toStdString();
    EXPECT_TRUE(published.contains("ESETROOT_PMAP_ID(PIXMAP): pixmap id # 0x"))
        << published.toStdString();
    EXPECT_NE(rootPixmap("_XROOTPMAP_ID"), 0u);
    EXPECT_EQ(rootPixmap("_XROOTPMAP_ID"), rootPixmap("ESETROOT_PMAP_ID"));
}

TEST_F(RootWallpaperTest, ASecondPictureReplacesTheFirstAndFreesItsPixmap)
{
    ASSERT_TRUE(setRootWallpaper(makePicture("first.bmp", {"red"}, true)));
    const unsigned long first = rootPixmap("_XROOTPMAP_ID");
    ASSERT_TRUE(setRootWallpaper(makePicture("tall.bmp", {"red", "blue", "red"}, false)));

    EXPECT_EQ(screenshot().pixelColor(160, 120), QColor(Qt::blue));
    EXPECT_NE(rootPixmap("_XROOTPMAP_ID"), first);

    EXPECT_FALSE(server_->pixmapExists(first)) << "the earlier pixmap is still allocated";
}

TEST_F(RootWallpaperTest, FailsWithoutChangeWhenThePictureCannotBeRead)
{
    QFile notAPicture(folder_.filePath("broken.bmp"));
    ASSERT_TRUE(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("BM not really");
    notAPicture.close();

    EXPECT_FALSE(setRootWallpaper(folder_.filePath("missing.bmp")));
    EXPECT_FALSE(setRootWallpaper(notAPicture.fileName()));
    EXPECT_EQ(rootPixmap("_XROOTPMAP_ID"), 0u);
}

} // namespace
