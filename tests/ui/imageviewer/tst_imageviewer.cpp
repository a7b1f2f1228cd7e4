// The image view as a widget: its frame, what it draws and how its picture changes.

#include "widgets/ImageView.h"

#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <atomic>

namespace {

constexpr QRgb background = 0xFF404040;

// A viewer with a known background colour, sized as given.
std::unique_ptr<ImageView> viewer(QSize size, int frame = 2)
{
    auto v = std::make_unique<ImageView>();
    QPalette palette = v->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(background));
    v->setPalette(palette);
    v->setFrameWidth(frame);
    v->resize(size);
    return v;
}

QImage solid(QSize size, QRgb colour, QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    QImage image(size, format);
    image.fill(QColor::fromRgba(colour));
    return image;
}

// Left half red, right half blue, so a reduced drawing shows whether it maps the right part.
QImage halves(QSize size)
{
    QImage image = solid(size, 0xFF0000FF);
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::fill(row, row + size.width() / 2, QRgb(0xFFFF0000));
    }
    return image;
}

// Every pixel differs and alpha varies, so an exact turn can be told from a resampled one.
QImage pattern(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y,
                           qRgba(x & 255, y & 255, (x * 7 + y * 3) & 255, 128 + (x + y) % 128));
    return image;
}

QRgb rawPixel(const QImage &image, int x, int y)
{
    return reinterpret_cast<const QRgb *>(image.constScanLine(y))[x];
}

} // namespace

class ImageViewerTest : public QObject {
    Q_OBJECT

private slots:
    void startsEmptyAtScaleOne()
    {
        ImageView v;
        QCOMPARE(v.bitmap().size(), QSize(0, 0));
        QCOMPARE(v.bitmapScale(), 1.0f);
        QCOMPARE(v.scrollPosition(), QPointF(0, 0));
        QVERIFY(!v.wheelZooms());
    }

    // The visible area is the control less its frame on each side.
    void visibleAreaExcludesTheFrame_data()
    {
        QTest::addColumn<QSize>("control");
        QTest::addColumn<int>("frame");
        QTest::addColumn<QSizeF>("visible");
        QTest::newRow("laid-out window") << QSize(742, 477) << 2 << QSizeF(738, 473);
        QTest::newRow("frameless") << QSize(800, 600) << 0 << QSizeF(800, 600);
        QTest::newRow("smaller than its frame") << QSize(3, 3) << 2 << QSizeF(0, 0);
    }
    void visibleAreaExcludesTheFrame()
    {
        QFETCH(QSize, control);
        QFETCH(int, frame);
        QFETCH(QSizeF, visible);
        auto v = viewer(control, frame);
        QCOMPARE(v->visibleSize(), visible);
    }

    // A small picture is drawn centred in the visible area, which starts inside the frame.
    void drawsSmallPictureCentred()
    {
        auto v = viewer({300, 200});
        QImage picture = solid({100, 50}, 0xFF00FF00);
        picture.setPixel(0, 0, 0xFFFF0000);
        picture.setPixel(99, 49, 0xFF0000FF);
        v->setBitmap(picture);
        const QImage shot = v->grab().toImage();
        // Visible 296 x 196 from (2, 2): offsets 98 and 73.
        QCOMPARE(shot.pixel(100, 75), qRgb(255, 0, 0));
        QCOMPARE(shot.pixel(199, 124), qRgb(0, 0, 255));
        QCOMPARE(shot.pixel(150, 100), qRgb(0, 255, 0));
        QCOMPARE(shot.pixel(99, 75), background);
        QCOMPARE(shot.pixel(200, 124), background);
        QCOMPARE(shot.pixel(100, 125), background);
        QVERIFY(shot.pixel(0, 0) != background);
    }

    // The scroll position is the content point at the top-left corner of the visible area.
    void drawsFromTheScrollPosition()
    {
        auto v = viewer({800, 600}, 0);
        QImage picture = solid({2000, 1000}, 0xFF00FF00);
        picture.setPixel(1000, 500, 0xFFFF0000);
        v->setBitmap(picture);
        v->scrollBy(-600, -200);
        const QImage shot = v->grab().toImage();
        QCOMPARE(shot.pixel(400, 300), qRgb(255, 0, 0));
        QCOMPARE(shot.pixel(401, 300), qRgb(0, 255, 0));
        QCOMPARE(v->lastPaint().source, QRectF(600, 200, 800, 600));
    }

    // Zoomed in, a drawing is drawn at the view's scale, so the edge between its halves stays
    // a step from red to blue; its bitmap alone is smoothed into purple there. At its own size
    // or smaller the bitmap is drawn; a new picture drops the drawing.
    void drawingStaysSharpWhenZoomed()
    {
        const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                               "<rect width='5' height='10' fill='#ff0000'/>"
                               "<rect x='5' width='5' height='10' fill='#0000ff'/></svg>";
        const auto blended = [](const QImage &shot) {
            int count = 0;
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb pixel = shot.pixel(x, shot.height() / 2);
                count += qRed(pixel) > 0 && qBlue(pixel) > 0 && pixel != background;
            }
            return count;
        };
        auto v = viewer({200, 200}, 0);
        v->setBitmap(halves({10, 10}));
        v->setBitmapScale(8);
        QVERIFY(blended(v->grab().toImage()) > 2);
        v->setDrawing(svg);
        QCOMPARE(blended(v->grab().toImage()), 0);
        QCOMPARE(v->grab().toImage().pixel(99, 100), qRgb(255, 0, 0));
        QCOMPARE(v->grab().toImage().pixel(100, 100), qRgb(0, 0, 255));
        v->setBitmapScale(1);
        v->grab();
        QCOMPARE(v->lastPaint().source, QRectF(0, 0, 10, 10));
        v->setBitmap(halves({12, 10}));
        v->setBitmapScale(8);
        QVERIFY(blended(v->grab().toImage()) > 2);
        v->setDrawing("not a drawing");
        QVERIFY(blended(v->grab().toImage()) > 2);
    }

    // At a tenth, a 6000 x 4000 picture is drawn from its copy halved three times, and the
    // drawing still shows the right half on the right.
    void largePictureAtSmallScaleDrawsFromReducedCopy()
    {
        auto v = viewer({742, 477});
        v->setBitmap(halves({6000, 4000}));
        v->setBitmapScale(0.1);
        const QImage shot = v->grab().toImage();
        QCOMPARE(v->lastPaint().level, 3);
        QCOMPARE(v->lastPaint().levelSize, QSize(750, 500));
        QCOMPARE(v->lastPaint().source, QRectF(0, 0, 750, 500));
        // Content 600 x 400 at offsets 69 and 36 (36.5 to even) inside the 2-unit frame.
        QCOMPARE(shot.pixel(71 + 150, 38 + 200), qRgb(255, 0, 0));
        QCOMPARE(shot.pixel(71 + 450, 38 + 200), qRgb(0, 0, 255));
        QCOMPARE(shot.pixel(70, 38 + 200), background);
        QCOMPARE(shot.pixel(71 + 600, 38 + 200), background);
    }

    // Enlarged, only the part of the picture under the visible area is read.
    void enlargedPictureReadsOnlyTheVisiblePart()
    {
        auto v = viewer({742, 477});
        v->setBitmap(halves({6000, 4000}));
        v->setBitmapScale(3);
        const QImage shot = v->grab().toImage();
        QCOMPARE(v->lastPaint().level, 0);
        const QRectF source = v->lastPaint().source;
        QVERIFY2(
            source.width() <= 738 / 3.0 + 1 && source.height() <= 473 / 3.0 + 1,
            qPrintable(QStringLiteral("read %1 x %2").arg(source.width()).arg(source.height())));
        // Centred on the picture's middle, where red meets blue.
        QCOMPARE(shot.pixel(2 + 369 - 10, 240), qRgb(255, 0, 0));
        QCOMPARE(shot.pixel(2 + 369 + 10, 240), qRgb(0, 0, 255));
    }

    // Two left quarter turns and one right give one left quarter turn, pixel for pixel.
    void quarterTurnsAreExact()
    {
        ImageView v;
        v.setBitmap(pattern({640, 480}));
        const QImage before = v.bitmap();
        v.rotateBitmap(-90);
        v.rotateBitmap(-90);
        v.rotateBitmap(90);
        const QImage after = v.bitmap();
        QCOMPARE(after.size(), QSize(480, 640));
        QCOMPARE(after.format(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (rawPixel(after, y, 639 - x) != rawPixel(before, x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 moved wrongly").arg(x).arg(y)));
    }

    // A turn keeps the scale and limits the scroll position to the turned picture's range.
    void turnKeepsScaleAndLimitsScrollPosition()
    {
        auto v = viewer({800, 600}, 0);
        v->setBitmap(solid({2000, 1000}, 0xFF00FF00));
        v->setScrollPosition({1200, 400});
        v->rotateBitmap(90);
        QCOMPARE(v->bitmap().size(), QSize(1000, 2000));
        QCOMPARE(v->bitmapScale(), 1.0f);
        QCOMPARE(v->scrollPosition(), QPointF(200, 400));

        v->setBitmap(QImage());
        v->rotateBitmap(-90);
        QCOMPARE(v->bitmap().size(), QSize(0, 0));
    }

    // A stand-in is drawn as the reduced copy of its depth at every scale it covers, and the
    // picture is decoded once, behind the first paint at a finer scale; the stand-in stays the
    // copy of its depth, so that the scale it was drawn at draws the same pixels.
    void standInIsDrawnUntilAFinerScale()
    {
        auto v = viewer({742, 477});
        const QImage whole = halves({6000, 4000});
        const QImage standIn = solid({1500, 1000}, 0xFF00FF00);
        QSemaphore decodable;
        std::atomic<int> decodes = 0;
        std::atomic<QThread *> decodedOn = nullptr;
        v->setStandIn(standIn, 2, whole.size(), [&] {
            decodable.acquire();
            decodedOn = QThread::currentThread();
            ++decodes;
            return whole;
        });
        QCOMPARE(v->pictureSize(), QSize(6000, 4000));
        QCOMPARE(v->viewGeometry().bitmapSize(), QSize(6000, 4000));
        for (const double scale : {0.1, 0.25}) {
            v->setBitmapScale(scale);
            const QImage shot = v->grab().toImage();
            QCOMPARE(shot.pixel(371, 240), qRgb(0, 255, 0));
        }
        QCOMPARE(v->lastPaint().level, 2);
        QCOMPARE(v->lastPaint().levelSize, QSize(1500, 1000));
        QVERIFY(v->heldBitmap().isNull());

        // A paint never decodes: it draws the stand-in enlarged, again while the picture is
        // decoded behind it, which happens once, on another thread.
        v->setBitmapScale(0.3);
        for (int paint = 0; paint < 2; ++paint) {
            v->grab();
            QCOMPARE(v->lastPaint().level, 2);
            QVERIFY(v->holdsStandIn());
        }
        decodable.release(2);
        QTRY_VERIFY(!v->holdsStandIn());
        QCOMPARE(decodes.load(), 1);
        QVERIFY(decodedOn != QThread::currentThread());
        v->grab();
        QCOMPARE(v->lastPaint().level, 1);
        QCOMPARE(v->bitmap(), whole);
        v->setBitmapScale(0.25);
        QCOMPARE(v->grab().toImage().pixel(371, 240), qRgb(0, 255, 0));
        QCOMPARE(decodes.load(), 1);
    }

    // A picture changed while the one behind a stand-in decodes stays: the late decode is
    // dropped. One that waits for the decode on its way (a turn here) takes it.
    void lateWholePictureIsDropped()
    {
        auto v = viewer({742, 477});
        QSemaphore decodable;
        v->setStandIn(solid({750, 500}, 0xFF00FF00), 3, {6000, 4000}, [&] {
            decodable.acquire();
            return solid({6000, 4000}, 0xFFFF0000);
        });
        v->setBitmapScale(0.3);
        v->grab();
        v->setBitmap(solid({200, 100}, 0xFF0000FF));
        decodable.release();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(v->bitmap().size(), QSize(200, 100));
        QCOMPARE(v->bitmap().pixel(0, 0), qRgb(0, 0, 255));

        v->setStandIn(solid({750, 500}, 0xFF00FF00), 3, {6000, 4000}, [] {
            return solid({6000, 4000}, 0xFFFF0000);
        });
        v->setBitmapScale(0.3);
        v->grab();
        v->rotateBitmap(90);
        QVERIFY(!v->holdsStandIn());
        QCOMPARE(v->bitmap().size(), QSize(4000, 6000));
        QCOMPARE(v->bitmap().pixel(0, 0), qRgb(255, 0, 0));
    }

    // Whoever asks for the picture (wallpaper, clipboard, a turn, a frame) gets the whole of
    // it; one that cannot be had leaves the stand-in enlarged in its place.
    void standInGivesTheWholePictureWhenAsked_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("decodes");
        for (const char *asked : {"bitmap", "picture", "turn", "frame"}) {
            QTest::addRow("%s", asked) << asked << true;
            QTest::addRow("%s, undecodable", asked) << asked << false;
        }
    }
    void standInGivesTheWholePictureWhenAsked()
    {
        QFETCH(QString, asked);
        QFETCH(bool, decodes);
        auto v = viewer({742, 477});
        const QImage whole = halves({600, 400});
        v->setStandIn(ImagePyramid::reduced(whole, 3), 3, whole.size(),
                      [&] { return decodes ? whole : QImage(); });
        if (asked == "bitmap")
            QCOMPARE(v->bitmap().size(), whole.size());
        else if (asked == "picture")
            QCOMPARE(v->picture().size(), whole.size());
        else if (asked == "turn")
            v->rotateBitmap(180);
        else
            v->showFrame(solid(whole.size(), 0xFF00FF00));
        QVERIFY(!v->holdsStandIn());
        const QImage picture = asked == "turn" ? v->picture().mirrored(true, true) : v->picture();
        QCOMPARE(picture.size(), whole.size());
        if (decodes)
            QCOMPARE(picture, whole);
        QCOMPARE(picture.pixel(10, 200), qRgb(255, 0, 0));
        QCOMPARE(picture.pixel(590, 200), qRgb(0, 0, 255));
    }

    // Painting over keeps the size and scroll position; an empty picture stays empty.
    void fillPaintsOverWithOpaqueBlack()
    {
        auto v = viewer({800, 600}, 0);
        v->setBitmap(solid({2000, 1000}, 0x80FF0000, QImage::Format_ARGB32));
        QCOMPARE(v->bitmap().format(), QImage::Format_ARGB32_Premultiplied);
        v->setScrollPosition({300, 100});
        v->fillBitmap(0xFF000000);
        QCOMPARE(v->bitmap().size(), QSize(2000, 1000));
        QCOMPARE(v->scrollPosition(), QPointF(300, 100));
        QCOMPARE(rawPixel(v->bitmap(), 0, 0), QRgb(0xFF000000));
        QCOMPARE(rawPixel(v->bitmap(), 1999, 999), QRgb(0xFF000000));
        QCOMPARE(v->grab().toImage().pixel(400, 300), qRgb(0, 0, 0));

        v->setBitmap(QImage());
        v->fillBitmap(0xFF000000);
        QCOMPARE(v->bitmap().size(), QSize(0, 0));

        // Over a stand-in, without decoding the picture.
        v->setStandIn(solid({250, 125}, 0xFFFF0000), 3, {2000, 1000}, [] {
            qFatal("decoded only to be painted over");
            return QImage();
        });
        v->fillBitmap(0xFF000000);
        QCOMPARE(v->bitmap().size(), QSize(2000, 1000));
        QCOMPARE(rawPixel(v->bitmap(), 1999, 999), QRgb(0xFF000000));
    }
};

QTEST_MAIN(ImageViewerTest)

#include "tst_imageviewer.moc"
