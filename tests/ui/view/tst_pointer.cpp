// The pointer on the image view: left drags pan, right drags page or open the menu, the wheel
// pages or zooms.

#include "ViewFixture.h"
#include "WindowControls.h"
#include "widgets/EntryListView.h"
#include "widgets/FittingLabel.h"
#include "widgets/StepSlider.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {

const QPoint origin(300, 200);

void sendWheel(ImageView *view, QPoint angle, Qt::KeyboardModifiers modifiers,
               Qt::MouseButtons buttons)
{
    QWheelEvent event(QPointF(origin), view->mapToGlobal(QPointF(origin)), QPoint(), angle, buttons,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &event);
}

} // namespace

class PointerTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        f = std::make_unique<ViewFixture>();
        f->setEntries({f->picture("a.png", {2000, 1000}), f->picture("b.png", {2000, 1000}),
                       f->picture("c.png", {2000, 1000})});
        controls(f->form()).collection->setCurrentIndex(1);
    }
    void cleanup()
    {
        controls(f->form()).menu->hide();
        f.reset();
    }

    // A right drag pages when its last sideways travel exceeds 4 units, else opens the menu at
    // the pointer; vertical travel plays no part. With an empty list nothing happens at all.
    void rightDragGestures_data()
    {
        QTest::addColumn<QList<QPoint>>("moves");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("menu");
        QTest::addRow("click") << QList<QPoint>{} << false << 1 << true;
        QTest::addRow("4 right") << QList<QPoint>{{4, 0}} << false << 1 << true;
        QTest::addRow("5 right") << QList<QPoint>{{5, 0}} << false << 2 << false;
        QTest::addRow("5 left") << QList<QPoint>{{-5, 0}} << false << 0 << false;
        QTest::addRow("5 right, back to 2 left")
            << QList<QPoint>{{5, 0}, {-2, 0}} << false << 1 << true;
        QTest::addRow("vertical") << QList<QPoint>{{0, 150}, {3, 300}} << false << 1 << true;
        QTest::addRow("empty list") << QList<QPoint>{} << true << -1 << false;
        QTest::addRow("empty list, 20 right") << QList<QPoint>{{20, 0}} << true << -1 << false;
    }
    void rightDragGestures()
    {
        QFETCH(QList<QPoint>, moves);
        QFETCH(bool, empty);
        QFETCH(int, index);
        QFETCH(bool, menu);
        MainWindow &form = f->form();
        if (empty)
            f->setEntries({});
        QSignalSpy menuOpened(controls(form).menu, &QMenu::aboutToShow);
        ImageView *view = controls(form).imageView;

        QTest::mousePress(view, Qt::RightButton, {}, origin);
        for (QPoint move : moves)
            QTest::mouseMove(view, origin + move);
        // The release point does not count, only the last move.
        QTest::mouseRelease(view, Qt::RightButton, {}, origin + QPoint(40, 0));

        QCOMPARE(controls(form).collection->currentIndex(), index);
        QCOMPARE(menuOpened.count(), menu ? 1 : 0);
        if (menu) {
            const QPoint at = view->mapToGlobal(origin + QPoint(40, 0));
            QTRY_VERIFY(controls(form).menu->isVisible());
            QVERIFY(controls(form).menu->geometry().contains(at + QPoint(1, 1)));
        }
        QCOMPARE(form.view().dragMode(), DragMode::None);
    }

    // A left drag moves the picture with the pointer, within the scroll range; a left press
    // during a right drag turns it into a pan, which opens no menu.
    void leftDragPans()
    {
        MainWindow &form = f->form();
        ImageView *view = controls(form).imageView;
        const QPointF start = view->scrollPosition();
        QSignalSpy menuOpened(controls(form).menu, &QMenu::aboutToShow);

        QTest::mousePress(view, Qt::LeftButton, {}, origin);
        QTest::mouseMove(view, origin + QPoint(10, 5));
        QTest::mouseMove(view, origin + QPoint(30, -10));
        QTest::mouseRelease(view, Qt::LeftButton, {}, origin + QPoint(30, -10));
        QCOMPARE(view->scrollPosition(), start - QPointF(30, -10));

        QTest::mousePress(view, Qt::LeftButton, {}, origin);
        QTest::mouseMove(view, origin + QPoint(5000, 5000));
        QTest::mouseRelease(view, Qt::LeftButton, {}, origin);
        QCOMPARE(view->scrollPosition(), QPointF(0, 0));

        QTest::mousePress(view, Qt::RightButton, {}, origin);
        QTest::mousePress(view, Qt::LeftButton, {}, origin);
        QCOMPARE(form.view().dragMode(), DragMode::Pan);
        QTest::mouseRelease(view, Qt::LeftButton, {}, origin);
        QTest::mouseRelease(view, Qt::RightButton, {}, origin);
        QCOMPARE(menuOpened.count(), 0);
        QCOMPARE(controls(form).collection->currentIndex(), 1);
    }

    // The wheel: Shift or Alt leave everything alone, Ctrl lets the view zoom by 0.04 a notch,
    // a held button does nothing, a plain turn pages (up: previous) and stops the zoom. The view
    // zooms whenever the decision leaves its zoom on, and the track bar never moves.
    void wheel_data()
    {
        QTest::addColumn<bool>("zoomBefore");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<Qt::MouseButtons>("buttons");
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("zoomAfter");
        QTest::addColumn<QString>("label");
        const Qt::KeyboardModifiers none;
        const Qt::MouseButtons noButton;
        QTest::addRow("up") << false << none << noButton << QPoint(0, 120) << 0 << false << "1倍";
        QTest::addRow("down") << false << none << noButton << QPoint(0, -120) << 2 << false
                              << "1倍";
        QTest::addRow("tilt left pages back")
            << false << none << noButton << QPoint(120, 0) << 0 << false << "1倍";
        QTest::addRow("no turn") << true << none << noButton << QPoint(0, 0) << 1 << false << "1倍";
        QTest::addRow("plain after Ctrl stops zooming")
            << true << none << noButton << QPoint(0, -120) << 2 << false << "1倍";
        QTest::addRow("Ctrl up") << false << Qt::KeyboardModifiers(Qt::ControlModifier) << noButton
                                 << QPoint(0, 120) << 1 << true << "1.039倍";
        QTest::addRow("Ctrl down two notches")
            << false << Qt::KeyboardModifiers(Qt::ControlModifier) << noButton << QPoint(0, -240)
            << 1 << true << "0.920倍";
        QTest::addRow("Ctrl with a button held")
            << false << Qt::KeyboardModifiers(Qt::ControlModifier)
            << Qt::MouseButtons(Qt::LeftButton) << QPoint(0, 120) << 1 << true << "1.039倍";
        QTest::addRow("Shift, zoom off") << false << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                         << noButton << QPoint(0, 120) << 1 << false << "1倍";
        QTest::addRow("Shift, zoom left on")
            << true << Qt::KeyboardModifiers(Qt::ShiftModifier) << noButton << QPoint(0, 120) << 1
            << true << "1.039倍";
        QTest::addRow("Alt, zoom left on")
            << true << Qt::KeyboardModifiers(Qt::AltModifier | Qt::ControlModifier) << noButton
            << QPoint(0, 120) << 1 << true << "1.039倍";
        QTest::addRow("left held") << false << none << Qt::MouseButtons(Qt::LeftButton)
                                   << QPoint(0, 120) << 1 << false << "1倍";
        QTest::addRow("right held, zoom left on")
            << true << none << Qt::MouseButtons(Qt::RightButton) << QPoint(0, 120) << 1 << true
            << "1.039倍";
        QTest::addRow("middle held") << false << none << Qt::MouseButtons(Qt::MiddleButton)
                                     << QPoint(0, -120) << 1 << false << "1倍";
    }
    void wheel()
    {
        QFETCH(bool, zoomBefore);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(Qt::MouseButtons, buttons);
        QFETCH(QPoint, angle);
        QFETCH(int, index);
        QFETCH(bool, zoomAfter);
        QFETCH(QString, label);
        MainWindow &form = f->form();
        controls(form).imageView->setWheelZooms(zoomBefore);
        form.view().showScale();

        sendWheel(controls(form).imageView, angle, modifiers, buttons);

        QCOMPARE(controls(form).collection->currentIndex(), index);
        QCOMPARE(controls(form).imageView->wheelZooms(), zoomAfter);
        QCOMPARE(controls(form).scaleLabel->text(), label);
        QCOMPARE(controls(form).zoomBar->value(), 1.0);
    }

private:
    std::unique_ptr<ViewFixture> f;
};

QTEST_MAIN(PointerTest)

#include "tst_pointer.moc"
