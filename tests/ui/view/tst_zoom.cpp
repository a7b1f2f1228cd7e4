// The display scale: fit modes, the zoom track bar and its chains, the scale label, turns.

#include "ViewFixture.h"
#include "WindowControls.h"
#include "platform/runtime/imaging/ImageDecoder.h"
#include "view/StartJpeg.h"
#include "widgets/EntryListView.h"
#include "widgets/FittingLabel.h"
#include "widgets/ImageView.h"
#include "widgets/StepSlider.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

void sendWheel(QWidget *widget, int delta)
{
    const QPointF pos(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent event(pos, widget->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// Where the red corner of a fixture picture has gone.
QString redCorner(const QImage &image)
{
    const int r = image.width() - 1, b = image.height() - 1;
    const QList<std::pair<QString, QPoint>> corners{{"top-left", {0, 0}},
                                                    {"top-right", {r, 0}},
                                                    {"bottom-left", {0, b}},
                                                    {"bottom-right", {r, b}}};
    for (const auto &[name, point] : corners) {
        if (image.pixelColor(point) == QColor(Qt::red))
            return name;
    }
    return "none";
}

} // namespace

class ZoomTest : public QObject {
    Q_OBJECT

private slots:
    void init() { f = std::make_unique<ViewFixture>(); }
    void cleanup() { f.reset(); }

    // Each fit mode sets the scale when a picture is shown. The panel around the view is
    // 742 x 477 and the visible area 738 x 473, so width and height fits overshoot by the frame.
    void fitModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("start");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<float>("scale");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QPointF>("scrollRange");
        QTest::addRow("manual keeps the scale")
            << 0 << 2.0 << QSize(1000, 100) << 2.0f << "2倍" << QPointF(1262, 0);
        QTest::addRow("actual size")
            << 1 << 1.0 << QSize(1000, 100) << 1.0f << "1倍" << QPointF(262, 0);
        QTest::addRow("width fit")
            << 2 << 1.0 << QSize(1484, 400) << 0.5f << "0.5倍" << QPointF(4, 0);
        QTest::addRow("height fit")
            << 3 << 1.0 << QSize(300, 954) << 0.5f << "0.5倍" << QPointF(0, 4);
        QTest::addRow("best fit never enlarges")
            << 4 << 1.0 << QSize(300, 200) << 1.0f << "1倍" << QPointF(0, 0);
        QTest::addRow("best fit by the wider side")
            << 4 << 1.0 << QSize(1476, 473) << 0.5f << "0.5倍" << QPointF(0, 0);
        QTest::addRow("width fit of an empty view")
            << 2 << 1.0 << QSize() << 10.0f << "10倍" << QPointF(0, 0);
        QTest::addRow("best fit of an empty view")
            << 4 << 1.0 << QSize() << 1.0f << "1倍" << QPointF(0, 0);
    }
    void fitModes()
    {
        QFETCH(int, mode);
        QFETCH(double, start);
        QFETCH(QSize, picture);
        QFETCH(float, scale);
        QFETCH(QString, label);
        QFETCH(QPointF, scrollRange);
        MainWindow &form = f->form();
        QCOMPARE(controls(form).imagePanel->size(), QSize(742, 477));
        QCOMPARE(controls(form).imageView->visibleSize(), QSizeF(738, 473));

        controls(form).imageView->setBitmapScale(start);
        controls(form).fitBox->setCurrentIndex(mode);
        if (picture.isValid()) {
            f->setEntries({f->picture("picture.png", picture)});
            controls(form).collection->setCurrentIndex(0);
        }
        QCOMPARE(controls(form).imageView->bitmapScale(), scale);
        QCOMPARE(controls(form).scaleLabel->text(), label);
        QCOMPARE(controls(form).imageView->viewGeometry().maxScroll(), scrollRange);
    }

    // A start in a fit shows its JPEG's DCT-scaled stand-in, drawn as the reduced copy of its
    // depth, while the labels tell the picture's own size and scale; a finer scale and the
    // copy both get the whole picture, pixel for pixel the decoder's.
    void startStandInGivesWayToTheWholePicture_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("actual size") << "actual size";
        QTest::newRow("zoomed in") << "zoomed in";
        QTest::newRow("copied") << "copied";
    }
    void startStandInGivesWayToTheWholePicture()
    {
        QFETCH(QString, trigger);
        MainWindow &form = f->form();
        ImageView *view = controls(form).imageView;
        const QString photo = f->picture("photo.jpg", {4000, 2400});
        const StartJpeg start({photo}, StartFit{FitMode::FitInside, form.size()});
        controls(form).fitBox->setCurrentIndex(int(FitMode::FitInside));
        f->setEntries({photo});
        controls(form).collection->setCurrentIndex(0);

        QVERIFY(view->holdsStandIn());
        QCOMPARE(controls(form).pictureSizeLabel->text(), "4000x2400");
        QCOMPARE(controls(form).scaleLabel->text(), "0.184倍");
        view->grab();
        QCOMPARE(view->lastPaint().level, 2);
        QCOMPARE(view->lastPaint().levelSize, QSize(1000, 600));
        QVERIFY(view->holdsStandIn());

        if (trigger == "actual size") {
            form.view().actualSize();
        } else if (trigger == "zoomed in") {
            form.view().setZoom(0.4);
        } else {
            QTest::mouseClick(controls(form).copyButton, Qt::LeftButton);
            QCOMPARE(f->clipboard.image, ImageDecoder::load(photo));
        }
        view->grab();
        QTRY_VERIFY(!view->holdsStandIn());
        QCOMPARE(view->bitmap(), ImageDecoder::load(photo));
        QCOMPARE(controls(form).pictureSizeLabel->text(), "4000x2400");
    }

    // Paging in a fit decodes a JPEG no larger than the fit shows it (ahead as when shown), with
    // the labels of the picture itself, and the whole picture once the view needs it.
    void pagingInAFitShowsStandIns()
    {
        MainWindow &form = f->form();
        ImageView *view = controls(form).imageView;
        const QString first = f->picture("first.jpg", {4000, 2400});
        const QString second = f->picture("second.jpg", {4000, 2400});
        controls(form).fitBox->setCurrentIndex(int(FitMode::FitInside));
        f->setEntries({first, second});
        controls(form).collection->setCurrentIndex(0);
        QVERIFY(view->holdsStandIn());

        form.view().next();
        QVERIFY(view->holdsStandIn());
        QCOMPARE(controls(form).pictureSizeLabel->text(), "4000x2400");
        QCOMPARE(controls(form).scaleLabel->text(), "0.184倍");
        view->grab();
        QCOMPARE(view->lastPaint().levelSize, QSize(1000, 600));

        form.view().actualSize();
        view->grab();
        QTRY_VERIFY(!view->holdsStandIn());
        QCOMPARE(view->bitmap(), ImageDecoder::load(second));
    }

    // A resize of the panel re-applies the fit.
    void resizingThePanelRefits()
    {
        MainWindow &form = f->form();
        controls(form).fitBox->setCurrentIndex(2);
        f->setEntries({f->picture("picture.png", {1484, 400})});
        controls(form).collection->setCurrentIndex(0);
        form.resize(963 - 371, 648);
        QTRY_COMPARE(controls(form).imagePanel->width(), 371);
        QCOMPARE(controls(form).imageView->bitmapScale(), 0.25f);
        QCOMPARE(controls(form).scaleLabel->text(), "0.25倍");
    }

    // The label shows the first five characters of the 32-bit scale's own decimal digits, with
    // the user's decimal separator.
    void scaleLabel_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("label");
        QTest::addRow("1") << 1.0 << "1倍";
        QTest::addRow("0.5") << 0.5 << "0.5倍";
        QTest::addRow("2.25") << 2.25 << "2.25倍";
        QTest::addRow("10") << 10.0 << "10倍";
        QTest::addRow("1.1") << 1.1 << "1.100倍";
        QTest::addRow("0.7") << 0.7 << "0.699倍";
        QTest::addRow("0.01") << 0.01 << "0.009倍";
        QTest::addRow("1.04") << 1.04 << "1.039倍";
        QTest::addRow("3.333") << 3.333 << "3.332倍";
    }
    void scaleLabel()
    {
        QFETCH(double, scale);
        QFETCH(QString, label);
        // The examples are written with a point; a run under another locale names its own.
        const QString separator = qEnvironmentVariable("SORABEL_TEST_DECIMAL", ".");
        controls(f->form()).imageView->setBitmapScale(scale);
        f->form().view().showScale();
        QCOMPARE(controls(f->form()).scaleLabel->text(), QString(label).replace(u'.', separator));
    }

    // Choosing actual size while the track bar is elsewhere sets it to 1, and its change event
    // returns the combo to the manual mode; at 1 already the combo keeps actual size.
    void actualSizeChain_data()
    {
        QTest::addColumn<double>("trackBar");
        QTest::addColumn<int>("comboAfter");
        QTest::addRow("track bar at 2") << 2.0 << 0;
        QTest::addRow("track bar at 1") << 1.0 << 1;
    }
    void actualSizeChain()
    {
        QFETCH(double, trackBar);
        QFETCH(int, comboAfter);
        MainWindow &form = f->form();
        f->setEntries({f->picture("picture.png", {2000, 1000})});
        controls(form).collection->setCurrentIndex(0);
        controls(form).zoomBar->setValue(trackBar);
        controls(form).fitBox->setCurrentIndex(4);
        QCOMPARE(controls(form).imageView->bitmapScale(), 0.369f);

        controls(form).fitBox->setCurrentIndex(1);
        QCOMPARE(controls(form).imageView->bitmapScale(), 1.0f);
        QCOMPARE(controls(form).zoomBar->value(), 1.0);
        QCOMPARE(controls(form).fitBox->currentIndex(), comboAfter);
        QCOMPARE(controls(form).scaleLabel->text(), "1倍");
    }

    // The track bar's wheel steps by 0.1 (up shrinks) and its Up/Down keys by 0.1 (Up enlarges),
    // clamped to 0.01..10; a step against a bound fires no change event. The view is at its best
    // fit (1 for an empty view) before the step; only the wheel sets the track bar's scale anyway.
    void trackBarStepsAreClamped_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<QString>("input");
        QTest::addColumn<double>("value");
        QTest::addColumn<float>("scale");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("changes");
        QTest::addRow("wheel up at 0.05") << 0.05 << "wheel up" << 0.01 << 0.01f << "0.009倍" << 1;
        QTest::addRow("wheel up at 0.01, scale set again")
            << 0.01 << "wheel up" << 0.01 << 0.01f << "0.009倍" << 0;
        QTest::addRow("wheel down at 1") << 1.0 << "wheel down" << 1.1 << 1.1f << "1.100倍" << 1;
        QTest::addRow("wheel down at 9.95") << 9.95 << "wheel down" << 10.0 << 10.0f << "10倍" << 1;
        QTest::addRow("Up at 9.95") << 9.95 << "Up" << 10.0 << 10.0f << "10倍" << 1;
        QTest::addRow("Up at 10, fit kept") << 10.0 << "Up" << 10.0 << 1.0f << "1倍" << 0;
        QTest::addRow("Down at 0.5") << 0.5 << "Down" << 0.4 << 0.4f << "0.400倍" << 1;
        QTest::addRow("Down at 0.05") << 0.05 << "Down" << 0.01 << 0.01f << "0.009倍" << 1;
    }
    void trackBarStepsAreClamped()
    {
        QFETCH(double, start);
        QFETCH(QString, input);
        QFETCH(double, value);
        QFETCH(float, scale);
        QFETCH(QString, label);
        QFETCH(int, changes);
        MainWindow &form = f->form();
        controls(form).zoomBar->setValue(start);
        controls(form).fitBox->setCurrentIndex(4);
        QSignalSpy changedSpy(controls(form).zoomBar, &StepSlider::valueChanged);

        if (input.startsWith("wheel"))
            sendWheel(controls(form).zoomBar, input == "wheel up" ? 120 : -120);
        else
            QTest::keyClick(&form, input == "Up" ? Qt::Key_Up : Qt::Key_Down);

        QCOMPARE(changedSpy.size(), changes);
        QCOMPARE(controls(form).zoomBar->value(), value);
        QCOMPARE(controls(form).imageView->bitmapScale(), scale);
        QCOMPARE(controls(form).scaleLabel->text(), label);
        QCOMPARE(controls(form).fitBox->currentIndex(), changes ? 0 : 4);
    }

    // Before the window is ready the track bar moves, but the view keeps its scale.
    void trackBarIsIgnoredUntilTheWindowIsReady()
    {
        MainWindow &form = f->form();
        form.view().setScaleReady(false);
        sendWheel(controls(form).zoomBar, -120);
        QCOMPARE(controls(form).zoomBar->value(), 1.1);
        QCOMPARE(controls(form).imageView->bitmapScale(), 1.0f);
    }

    // Quarter turns are exact, run no fit and leave the size label with the size read at load.
    void quarterTurns()
    {
        MainWindow &form = f->form();
        f->setEntries({f->picture("picture.png", {640, 480})});
        controls(form).collection->setCurrentIndex(0);
        controls(form).turnLeftAction->trigger();
        controls(form).turnLeftAction->trigger();
        controls(form).turnRightAction->trigger();
        const QImage &bitmap = controls(form).imageView->bitmap();
        QCOMPARE(bitmap.size(), QSize(480, 640));
        QCOMPARE(redCorner(bitmap), "bottom-left");
        QCOMPARE(bitmap.pixelColor(240, 320), QColor(Qt::darkCyan));
        QCOMPARE(controls(form).pictureSizeLabel->text(), "640x480");
    }

    // The turn button: the right button turns right, the left button left, others nothing.
    void turnButton_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("corner");
        QTest::addRow("left") << Qt::LeftButton << "bottom-left";
        QTest::addRow("right") << Qt::RightButton << "top-right";
        QTest::addRow("middle") << Qt::MiddleButton << "top-left";
    }
    void turnButton()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, corner);
        MainWindow &form = f->form();
        f->setEntries({f->picture("picture.png", {64, 48})});
        controls(form).collection->setCurrentIndex(0);
        QTest::mousePress(controls(form).turnButton, button);
        QTest::mouseRelease(controls(form).turnButton, button);
        QCOMPARE(redCorner(controls(form).imageView->bitmap()), corner);
    }

private:
    std::unique_ptr<ViewFixture> f;
};

QTEST_MAIN(ZoomTest)

#include "tst_zoom.moc"
