// The image view's placement rules, checked on the numbers alone.

#include "widgets/ViewGeometry.h"

#include <QTest>
#include <cmath>
#include <limits>

namespace {

ViewGeometry geometry(QSize bitmap, QSizeF visible)
{
    ViewGeometry g;
    g.setVisibleSize(visible);
    g.setBitmapSize(bitmap);
    return g;
}

} // namespace

class ViewGeometryTest : public QObject {
    Q_OBJECT

private slots:
    // Scrolling by (dx, dy) moves the position to (x - dx, y - dy) within 0..content - visible:
    // two half-differences from the top-left reach the centre, then the bottom-right limit.
    void scrollByHalfTheDifferenceTwice()
    {
        ViewGeometry g = geometry({2000, 1000}, {800, 600});
        g.scrollBy((800 - 2000) / 2.0, (600 - 1000) / 2.0);
        QCOMPARE(g.scrollPosition(), QPointF(600, 200));
        g.scrollBy((800 - 2000) / 2.0, (600 - 1000) / 2.0);
        QCOMPARE(g.scrollPosition(), QPointF(1200, 400));
        g.scrollBy(5000, 5000);
        QCOMPARE(g.scrollPosition(), QPointF(0, 0));
    }

    // A width fit in the laid-out window divides the control's width (742), not the visible
    // one (738): the picture is 4 units wider than the view and is centred within them.
    void widthFitLeavesFourUnitsToScroll()
    {
        ViewGeometry g = geometry({1484, 400}, {738, 473});
        QVERIFY(g.setScale(742.0 / 1484.0));
        QCOMPARE(g.scale(), 0.5f);
        QCOMPARE(g.maxScroll(), QPointF(4, 0));
        QCOMPARE(g.scrollPosition(), QPointF(2, 0));
        QCOMPARE(g.contentOrigin(), QPointF(-2, 136)); // 273 / 2 = 136.5 goes to the even 136
        g.scrollBy(-100, -100);
        QCOMPARE(g.scrollPosition(), QPointF(4, 0));
    }

    void centringRoundsTiesToEven_data()
    {
        QTest::addColumn<QSizeF>("visible");
        QTest::addColumn<QSize>("bitmap");
        QTest::addColumn<QPointF>("origin");
        QTest::newRow("laid-out view") << QSizeF(738, 473) << QSize(300, 200) << QPointF(219, 136);
        QTest::newRow("half to even, up and down")
            << QSizeF(101, 100) << QSize(98, 99) << QPointF(2, 0);
        QTest::newRow("odd halves") << QSizeF(800, 600) << QSize(795, 593) << QPointF(2, 4);
        QTest::newRow("equal size") << QSizeF(800, 600) << QSize(800, 600) << QPointF(0, 0);
    }
    void centringRoundsTiesToEven()
    {
        QFETCH(QSizeF, visible);
        QFETCH(QSize, bitmap);
        QFETCH(QPointF, origin);
        ViewGeometry g = geometry(bitmap, visible);
        QCOMPARE(g.contentOrigin(), origin);
        g.scrollBy(-50, -50); // nothing to scroll where the picture fits
        QCOMPARE(g.contentOrigin(), origin);
        QCOMPARE(g.scrollPosition(), QPointF(0, 0));
    }

    void scaleIsClamped_data()
    {
        constexpr double inf = std::numeric_limits<double>::infinity();
        QTest::addColumn<double>("value");
        QTest::addColumn<float>("expected");
        QTest::newRow("zero") << 0.0 << 0.01f;
        QTest::newRow("negative") << -3.0 << 0.01f;
        QTest::newRow("below the minimum") << 0.005 << 0.01f;
        QTest::newRow("minimum") << 0.01 << 0.01f;
        QTest::newRow("NaN") << std::nan("") << 0.01f;
        QTest::newRow("minus infinity") << -inf << 0.01f;
        QTest::newRow("inside") << 2.5 << 2.5f;
        QTest::newRow("maximum") << 10.0 << 10.0f;
        QTest::newRow("above the maximum") << 11.0 << 10.0f;
        QTest::newRow("infinity") << inf << 10.0f;
    }
    void scaleIsClamped()
    {
        QFETCH(double, value);
        QFETCH(float, expected);
        ViewGeometry g = geometry({100, 100}, {50, 50});
        g.setScale(value);
        QCOMPARE(g.scale(), expected);
    }

    // A change of at most 0.0001 leaves scale and scroll position alone; a larger one stores
    // the scale and centres the view.
    void smallScaleChangesAreIgnored_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("changes");
        QTest::newRow("up by 0.00005") << 1.00005 << false;
        QTest::newRow("down by 0.00005") << 0.99995 << false;
        QTest::newRow("same") << 1.0 << false;
        QTest::newRow("up by 0.0002") << 1.0002 << true;
        QTest::newRow("double") << 2.0 << true;
    }
    void smallScaleChangesAreIgnored()
    {
        QFETCH(double, value);
        QFETCH(bool, changes);
        ViewGeometry g = geometry({2000, 1000}, {800, 600});
        g.setScrollPosition({10, 20});
        QCOMPARE(g.setScale(value), changes);
        if (!changes) {
            QCOMPARE(g.scale(), 1.0f);
            QCOMPARE(g.scrollPosition(), QPointF(10, 20));
        } else {
            QCOMPARE(g.scale(), float(value));
            const QSizeF content = g.contentSize();
            QCOMPARE(g.scrollPosition(),
                     QPointF((content.width() - 800) / 2, (content.height() - 600) / 2));
        }
    }

    // Centring after a scale change is limited like any other scroll position.
    void scaleChangeCentresWithinRange()
    {
        ViewGeometry g = geometry({2000, 1000}, {800, 600});
        g.setScale(0.5);
        QCOMPARE(g.scrollPosition(), QPointF(100, 0));
        QCOMPARE(g.contentOrigin(), QPointF(-100, 50));
    }

    void bestFitNeverEnlarges_data()
    {
        QTest::addColumn<QSize>("bitmap");
        QTest::addColumn<QSizeF>("visible");
        QTest::addColumn<float>("scale");
        QTest::newRow("small picture") << QSize(300, 200) << QSizeF(738, 473) << 1.0f;
        QTest::newRow("twice as wide") << QSize(1476, 473) << QSizeF(738, 473) << 0.5f;
        QTest::newRow("tall") << QSize(300, 1892) << QSizeF(738, 473) << 0.25f;
        QTest::newRow("empty picture") << QSize(0, 0) << QSizeF(738, 473) << 1.0f;
        QTest::newRow("no visible area") << QSize(3000, 2000) << QSizeF(0, 473) << 1.0f;
        QTest::newRow("beyond the minimum") << QSize(100000, 10) << QSizeF(738, 473) << 0.01f;
    }
    void bestFitNeverEnlarges()
    {
        QFETCH(QSize, bitmap);
        QFETCH(QSizeF, visible);
        QFETCH(float, scale);
        ViewGeometry g = geometry(bitmap, visible);
        g.setScale(3);
        g.bestFit();
        QCOMPARE(g.scale(), scale);
    }

    // A second best fit changes nothing: the scroll position set in between stays.
    void bestFitTwiceKeepsScrollPosition()
    {
        ViewGeometry g = geometry({1476, 1000}, {738, 473});
        g.bestFit();
        const float fitted = g.scale();
        g.setScrollPosition({0, 30});
        const QPointF position = g.scrollPosition();
        g.bestFit();
        QCOMPARE(g.scale(), fitted);
        QCOMPARE(g.scrollPosition(), position);
    }

    // A new picture keeps the position where it still fits the new range.
    void newPictureLimitsScrollPosition()
    {
        ViewGeometry g = geometry({2000, 1000}, {800, 600});
        g.setScrollPosition({1200, 400});
        g.setBitmapSize({1000, 700});
        QCOMPARE(g.scrollPosition(), QPointF(200, 100));
        g.setBitmapSize({3000, 3000});
        QCOMPARE(g.scrollPosition(), QPointF(200, 100));
        g.setBitmapSize({0, 0});
        QCOMPARE(g.scrollPosition(), QPointF(0, 0));
    }

    void wheelScrollsAlongTheLongerAxis_data()
    {
        QTest::addColumn<QSize>("bitmap");
        QTest::addColumn<bool>("sideways");
        QTest::addColumn<QPointF>("moved");
        QTest::newRow("taller and wider") << QSize(2000, 2000) << false << QPointF(0, -60);
        QTest::newRow("only wider") << QSize(2000, 100) << false << QPointF(-60, 0);
        QTest::newRow("fits") << QSize(100, 100) << false << QPointF(0, 0);
        QTest::newRow("tilt, taller and wider") << QSize(2000, 2000) << true << QPointF(-60, 0);
        QTest::newRow("tilt, only taller") << QSize(100, 2000) << true << QPointF(0, 0);
    }
    void wheelScrollsAlongTheLongerAxis()
    {
        QFETCH(QSize, bitmap);
        QFETCH(bool, sideways);
        QFETCH(QPointF, moved);
        ViewGeometry g = geometry(bitmap, {800, 600});
        g.setScrollPosition({500, 500});
        const QPointF start = g.scrollPosition();
        g.scrollByWheel(1, sideways, 60); // one notch up
        QCOMPARE(g.scrollPosition() - start, moved);
    }
};

QTEST_MAIN(ViewGeometryTest)

#include "tst_viewgeometry.moc"
