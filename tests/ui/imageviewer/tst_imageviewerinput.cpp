// What the image view reports of pointer, wheel and drag input, and what it does itself.

#include "platform/toolkit/TImageViewer.h"

#include <QApplication>
#include <QMimeData>
#include <QTest>

namespace {

struct Recorded {
    QString kind;
    ViewerMouseEvent event;
};

void record(TImageViewer &v, QList<Recorded> &log)
{
    v.onMouseDown = [&log](const ViewerMouseEvent &e) { log.append({"down", e}); };
    v.onMouseMove = [&log](const ViewerMouseEvent &e) { log.append({"move", e}); };
    v.onMouseUp = [&log](const ViewerMouseEvent &e) { log.append({"up", e}); };
}

void sendWheel(TImageViewer &v, QPoint angle, Qt::KeyboardModifiers modifiers,
               Qt::MouseButtons buttons)
{
    const QPointF pos(100, 100);
    QWheelEvent event(pos, v.mapToGlobal(pos), QPoint(), angle, buttons, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&v, &event);
}

QMimeData *dragData(const QList<QUrl> &urls)
{
    auto *data = new QMimeData;
    data->setUrls(urls);
    return data;
}

} // namespace

class ImageViewerInputTest : public QObject {
    Q_OBJECT

private slots:
    // A press, move and release are reported with the button that changed, what is held
    // afterwards, and the position in the control's and the screen's coordinates.
    void pointerEventsAreReported()
    {
        TImageViewer v;
        v.resize(300, 200);
        QList<Recorded> log;
        record(v, log);
        QTest::mousePress(&v, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
        QTest::mouseMove(&v, QPoint(40, 25));
        QTest::mouseRelease(&v, Qt::LeftButton, Qt::NoModifier, QPoint(40, 25));

        QCOMPARE(log.size(), 3);
        QCOMPARE(log[0].kind, "down");
        QCOMPARE(log[0].event.button, Qt::LeftButton);
        QCOMPARE(log[0].event.shift, ShiftState(ssLeft | ssShift));
        QCOMPARE(log[0].event.pos, QPointF(10, 20));
        QCOMPARE(log[0].event.screenPos, QPointF(v.mapToGlobal(QPoint(10, 20))));
        QCOMPARE(log[1].kind, "move");
        QCOMPARE(log[1].event.button, Qt::NoButton);
        QVERIFY(log[1].event.shift.testFlag(ssLeft));
        QCOMPARE(log[1].event.pos, QPointF(40, 25));
        QCOMPARE(log[2].kind, "up");
        QCOMPARE(log[2].event.button, Qt::LeftButton);
        QCOMPARE(log[2].event.shift, ShiftState());
    }

    // The second press of a double click is a press with ssDouble; other buttons and
    // modifiers map to their own flags.
    void doubleClickAndOtherButtonsAreFlagged()
    {
        TImageViewer v;
        QList<Recorded> log;
        record(v, log);
        const QPointF pos(5, 6);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, pos, v.mapToGlobal(pos), Qt::RightButton,
                        Qt::RightButton | Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier);
        QApplication::sendEvent(&v, &dbl);
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].kind, "down");
        QCOMPARE(log[0].event.button, Qt::RightButton);
        QCOMPARE(log[0].event.shift, ShiftState(ssRight | ssMiddle | ssCtrl | ssAlt | ssDouble));
    }

    // The owner's handler runs first and may use the event up; otherwise the view zooms by
    // 0.04 per notch when MouseScaling is on (also when the handler just switched it on),
    // and scrolls when it is off.
    void wheelAfterTheOwnersRule_data()
    {
        const double step = 20.0 * QApplication::wheelScrollLines();
        QTest::addColumn<bool>("scaling");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<Qt::MouseButtons>("buttons");
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<bool>("ownerUsesIt");
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("delta");
        QTest::addColumn<float>("scale");
        QTest::addColumn<QPointF>("moved");
        QTest::addColumn<bool>("done");
        QTest::newRow("ctrl zooms one notch up")
            << false << Qt::KeyboardModifiers(Qt::ControlModifier) << Qt::MouseButtons()
            << QPoint(0, 120) << false << int(ssCtrl) << 120 << 1.04f << QPointF() << true;
        QTest::newRow("scaling on, two notches down")
            << true << Qt::KeyboardModifiers() << Qt::MouseButtons() << QPoint(0, -240) << false
            << 0 << -240 << 0.92f << QPointF() << true;
        QTest::newRow("scaling on, left button held")
            << true << Qt::KeyboardModifiers() << Qt::MouseButtons(Qt::LeftButton) << QPoint(0, 120)
            << false << int(ssLeft) << 120 << 1.04f << QPointF() << true;
        QTest::newRow("scaling off scrolls up")
            << false << Qt::KeyboardModifiers() << Qt::MouseButtons() << QPoint(0, 120) << false
            << 0 << 120 << 1.0f << QPointF(0, -step) << true;
        QTest::newRow("tilt scrolls sideways")
            << false << Qt::KeyboardModifiers() << Qt::MouseButtons() << QPoint(-120, 0) << false
            << 0 << -120 << 1.0f << QPointF(step, 0) << true;
        QTest::newRow("owner uses it up")
            << true << Qt::KeyboardModifiers(Qt::ShiftModifier) << Qt::MouseButtons()
            << QPoint(0, 120) << true << int(ssShift) << 120 << 1.0f << QPointF() << false;
    }
    void wheelAfterTheOwnersRule()
    {
        QFETCH(bool, scaling);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(Qt::MouseButtons, buttons);
        QFETCH(QPoint, angle);
        QFETCH(bool, ownerUsesIt);
        QFETCH(int, shift);
        QFETCH(int, delta);
        QFETCH(float, scale);
        QFETCH(QPointF, moved);
        QFETCH(bool, done);

        TImageViewer v;
        v.setFrameWidth(0);
        v.resize(800, 600);
        QImage picture(2000, 2000, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        v.setBitmap(picture);
        v.setScrollPosition({500, 500});
        v.setMouseScaling(scaling);
        ShiftState seenShift;
        int seenDelta = 0;
        bool doneCalled = false;
        v.onMouseWheel = [&](ShiftState s, int d) {
            seenShift = s;
            seenDelta = d;
            if (s.testFlag(ssCtrl))
                v.setMouseScaling(true);
            return ownerUsesIt;
        };
        v.onMouseWheelDone = [&] { doneCalled = true; };

        sendWheel(v, angle, modifiers, buttons);
        QCOMPARE(seenShift, ShiftState(shift));
        QCOMPARE(seenDelta, delta);
        QCOMPARE(v.BitmapScale(), scale);
        QCOMPARE(doneCalled, done);
        if (v.BitmapScale() == 1.0f)
            QCOMPARE(v.scrollPosition() - QPointF(500, 500), moved);
    }

    // Only local files are reported; the owner's answer decides whether a copy is offered,
    // and the drop reports the same paths.
    void dragOffersLocalPathsToTheOwner_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("files, accepted")
            << QList<QUrl>{QUrl::fromLocalFile("/tmp/a b.jpg"), QUrl("https://example.org/x.png"),
                           QUrl::fromLocalFile("/tmp/c.png")}
            << true << QStringList{"/tmp/a b.jpg", "/tmp/c.png"};
        QTest::newRow("refused") << QList<QUrl>{QUrl::fromLocalFile("/tmp/folder")} << false
                                 << QStringList{"/tmp/folder"};
        QTest::newRow("no files") << QList<QUrl>{} << false << QStringList{};
    }
    void dragOffersLocalPathsToTheOwner()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(bool, answer);
        QFETCH(QStringList, paths);
        TImageViewer v;
        QStringList offered;
        QStringList dropped;
        v.onDragOver = [&](const QStringList &p) {
            offered = p;
            return answer;
        };
        v.onDragDrop = [&](const QStringList &p) { dropped = p; };
        std::unique_ptr<QMimeData> data(dragData(urls));

        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, data.get(),
                              Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&v, &enter);
        QCOMPARE(offered, paths);
        QCOMPARE(enter.isAccepted(), answer);
        if (!answer)
            return; // a refused drag is never dropped
        QCOMPARE(enter.dropAction(), Qt::CopyAction);

        QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::NoButton,
                        Qt::NoModifier);
        QApplication::sendEvent(&v, &drop);
        QCOMPARE(dropped, paths);
    }
};

QTEST_MAIN(ImageViewerInputTest)

#include "tst_imageviewerinput.moc"
