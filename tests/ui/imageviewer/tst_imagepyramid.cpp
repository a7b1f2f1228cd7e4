// The reduced copies the view draws from at small scales.

#include "widgets/ImagePyramid.h"

#include <QTest>

namespace {

QImage premultiplied(int width, int height, std::initializer_list<QRgb> pixels)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    auto it = pixels.begin();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            reinterpret_cast<QRgb *>(image.scanLine(y))[x] = *it++;
    return image;
}

QRgb rawPixel(const QImage &image, int x, int y)
{
    return reinterpret_cast<const QRgb *>(image.constScanLine(y))[x];
}

} // namespace

class ImagePyramidTest : public QObject {
    Q_OBJECT

private slots:
    void halvingRoundsSidesUp_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("halved");
        QTest::newRow("even") << QSize(4, 6) << QSize(2, 3);
        QTest::newRow("odd") << QSize(5, 3) << QSize(3, 2);
        QTest::newRow("single pixel") << QSize(1, 1) << QSize(1, 1);
        QTest::newRow("one column") << QSize(1, 7) << QSize(1, 4);
    }
    void halvingRoundsSidesUp()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, halved);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        const QImage out = ImagePyramid::halved(image);
        QCOMPARE(out.size(), halved);
        QCOMPARE(out.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(out.pixel(out.width() - 1, out.height() - 1), qRgb(255, 0, 0));
    }

    // Each channel of the premultiplied pixels is averaged over 2 x 2, rounded to nearest; a
    // last odd column is averaged with itself, so it keeps its own colour.
    void halvingAveragesPremultipliedChannels()
    {
        const QImage image = premultiplied(3, 2,
                                           {0xFF102030, 0xFF203040, 0xFF0000FF, //
                                            0xFF304050, 0xFF405060, 0xFF0000FF});
        const QImage out = ImagePyramid::halved(image);
        QCOMPARE(rawPixel(out, 0, 0), QRgb(0xFF283848));
        QCOMPARE(rawPixel(out, 1, 0), QRgb(0xFF0000FF));

        const QImage edge = premultiplied(2, 1, {0xFFFF0000, 0x00000000});
        QCOMPARE(rawPixel(ImagePyramid::halved(edge), 0, 0), QRgb(0x80800000));
    }

    void levelMatchesScale_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("level");
        QTest::newRow("enlarged") << 3.0 << 0;
        QTest::newRow("actual size") << 1.0 << 0;
        QTest::newRow("0.6") << 0.6 << 0;
        QTest::newRow("half") << 0.5 << 1;
        QTest::newRow("0.3") << 0.3 << 1;
        QTest::newRow("quarter") << 0.25 << 2;
        QTest::newRow("tenth") << 0.1 << 3;
        QTest::newRow("minimum") << 0.01 << 6;
    }
    void levelMatchesScale()
    {
        QFETCH(double, scale);
        QFETCH(int, level);
        QCOMPARE(ImagePyramid::levelFor(scale), level);
    }

    // Several halvings at once average the whole block; a block cut by the edge averages the
    // pixels it holds, as repeated halving does.
    void reducingAveragesWholeBlocks()
    {
        QImage image(5, 3, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                reinterpret_cast<QRgb *>(image.scanLine(y))[x] =
                    x < 4 ? 0xFF000000 | (y * 4 + x) : 0xFF0000F0 + y;
        const QImage out = ImagePyramid::reduced(image, 2);
        QCOMPARE(out.size(), QSize(2, 1));
        // 0..3, 4..7, 8..11: the mean 5.5 rounds to 6.
        QCOMPARE(rawPixel(out, 0, 0), QRgb(0xFF000006));
        QCOMPARE(rawPixel(out, 1, 0), QRgb(0xFF0000F1));
        QCOMPARE(ImagePyramid::reduced(image, 1), ImagePyramid::halved(image));
    }

    // Copies are made only when asked for, straight from the picture without the levels
    // between, and are dropped with the picture they came from; one made ahead is taken as is.
    void levelsAreBuiltOnDemandAndDroppedWithTheSource()
    {
        QImage picture(64, 40, QImage::Format_RGB32);
        picture.fill(Qt::green);
        ImagePyramid pyramid;
        pyramid.setSource(picture);
        QCOMPARE(pyramid.builtLevels(), 1);
        QCOMPARE(pyramid.level(0).format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(pyramid.level(3).size(), QSize(8, 5));
        QCOMPARE(pyramid.builtLevels(), 2);
        QCOMPARE(pyramid.level(1).size(), QSize(32, 20));
        QCOMPARE(pyramid.builtLevels(), 3);

        const QImage premultiplied = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage madeAhead = ImagePyramid::reduced(premultiplied, 2);
        pyramid.setSource(premultiplied, madeAhead);
        QCOMPARE(pyramid.builtLevels(), 2);
        QCOMPARE(pyramid.level(2).cacheKey(), madeAhead.cacheKey());
        QCOMPARE(pyramid.level(3).pixel(4, 2), qRgb(0, 255, 0));
        pyramid.setSource(QImage(10, 10, QImage::Format_ARGB32_Premultiplied));
        QCOMPARE(pyramid.builtLevels(), 1);
        QCOMPARE(pyramid.level(1).size(), QSize(5, 5));
    }
};

QTEST_MAIN(ImagePyramidTest)

#include "tst_imagepyramid.moc"
