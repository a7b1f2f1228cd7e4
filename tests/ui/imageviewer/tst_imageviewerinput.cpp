// What the image view reports of pointer, wheel and drag input, and what it does itself.

#include "widgets/ImageView.h"

#include <QApplication>
#include <QMimeData>
#include <QTest>

namespace {

struct Recorded {
    QString kind;
    ViewerMouseEvent event;
};

void record(ImageView &v, QList<Recorded> &log)
{
    QObject::connect(&v, &ImageView::pressed, [&log](const ViewerMouseEvent &e) {
        log.append({"down", e});
    });
    QObject::connect(&v, &ImageView::moved, [&log](const ViewerMouseEvent &e) {
        log.append({"move", e});
    });
    QObject::connect(&v, &ImageView::released, [&log](const ViewerMouseEvent &e) {
        log.append({"up", e});
    });
}

void sendWheel(ImageView &v, QPoint angle, Qt::KeyboardModifiers modifiers,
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
        ImageView v;
        v.resize(300, 200);
        QList<Recorded> log;
        record(v, log);
        QTest::mousePress(&v, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
        QTest::mouseMove(&v, QPoint(40, 25));
        QTest::mouseRelease(&v, Qt::LeftButton, Qt::NoModifier, QPoint(40, 25));

        QCOMPARE(log.size(), 3);
        QCOMPARE(log[0].kind, "down");
        QCOMPARE(log[0].event.button, Qt::LeftButton);
        QCOMPARE(log[0].event.buttons, Qt::MouseButtons(Qt::LeftButton));
        QCOMPARE(log[0].event.modifiers, Qt::KeyboardModifiers(Qt::ShiftModifier));
        QVERIFY(!log[0].event.doubleClick);
        QCOMPARE(log[0].event.pos, QPointF(10, 20));
        QCOMPARE(log[0].event.screenPos, QPointF(v.mapToGlobal(QPoint(10, 20))));
        QCOMPARE(log[1].kind, "move");
        QCOMPARE(log[1].event.button, Qt::NoButton);
        QVERIFY(log[1].event.buttons.testFlag(Qt::LeftButton));
        QCOMPARE(log[1].event.pos, QPointF(40, 25));
        QCOMPARE(log[2].kind, "up");
        QCOMPARE(log[2].event.button, Qt::LeftButton);
        QCOMPARE(log[2].event.buttons, Qt::MouseButtons());
        QCOMPARE(log[2].event.modifiers, Qt::KeyboardModifiers());
    }

    // The second press of a double click is a press marked as one, with every button held and
    // every modifier.
    void doubleClickAndOtherButtonsAreFlagged()
    {
        ImageView v;
        QList<Recorded> log;
        record(v, log);
        const QPointF pos(5, 6);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, pos, v.mapToGlobal(pos), Qt::RightButton,
                        Qt::RightButton | Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier);
        QApplication::sendEvent(&v, &dbl);
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].kind, "down");
        QCOMPARE(log[0].event.button, Qt::RightButton);
        QCOMPARE(log[0].event.buttons, Qt::MouseButtons(Qt::RightButton | Qt::MiddleButton));
        QCOMPARE(log[0].event.modifiers,
                 Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier));
        QVERIFY(log[0].event.doubleClick);
        QCOMPARE(log[0].event.pos, pos);
    }

    // The wheel is reported first, with the modifiers and buttons held, while the view is
    // untouched, and the owner may switch the wheel zoom on or off there; then the view zooms by
    // 0.04 per notch when the zoom is on and scrolls when it is off. wheelHandled follows once
    // the zoom step is taken.
    void wheelAfterTheOwnersRule_data()
    {
        const double step = 20.0 * QApplication::wheelScrollLines();
        QTest::addColumn<bool>("zooms");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<Qt::MouseButtons>("buttons");
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<int>("delta");
        QTest::addColumn<float>("scale");
        QTest::addColumn<QPointF>("moved");
        QTest::newRow("ctrl switches the zoom on, one notch up")
            << false << Qt::KeyboardModifiers(Qt::ControlModifier) << Qt::MouseButtons()
            << QPoint(0, 120) << 120 << 1.04f << QPointF();
        QTest::newRow("zoom on, two notches down")
            << true << Qt::KeyboardModifiers() << Qt::MouseButtons() << QPoint(0, -240) << -240
            << 0.92f << QPointF();
        QTest::newRow("zoom on, left button held")
            << true << Qt::KeyboardModifiers() << Qt::MouseButtons(Qt::LeftButton) << QPoint(0, 120)
            << 120 << 1.04f << QPointF();
        QTest::newRow("zoom off scrolls up")
            << false << Qt::KeyboardModifiers() << Qt::MouseButtons() << QPoint(0, 120) << 120
            << 1.0f << QPointF(0, -step);
        QTest::newRow("tilt scrolls sideways")
            << false << Qt::KeyboardModifiers() << Qt::MouseButtons() << QPoint(-120, 0) << -120
            << 1.0f << QPointF(step, 0);
        QTest::newRow("shift switches the zoom off, scrolls")
            << true << Qt::KeyboardModifiers(Qt::ShiftModifier) << Qt::MouseButtons()
            << QPoint(0, 120) << 120 << 1.0f << QPointF(0, -step);
    }
    void wheelAfterTheOwnersRule()
    {
        QFETCH(bool, zooms);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(Qt::MouseButtons, buttons);
        QFETCH(QPoint, angle);
        QFETCH(int, delta);
        QFETCH(float, scale);
        QFETCH(QPointF, moved);

        ImageView v;
        v.setFrameWidth(0);
        v.resize(800, 600);
        QImage picture(2000, 2000, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        v.setBitmap(picture);
        v.setScrollPosition({500, 500});
        v.setWheelZooms(zooms);
        Qt::KeyboardModifiers seenModifiers;
        Qt::MouseButtons seenButtons;
        int seenDelta = 0;
        float scaleWhenTurned = 0;
        QList<float> scalesWhenHandled;
        QObject::connect(&v, &ImageView::wheelTurned,
                         [&](Qt::KeyboardModifiers m, Qt::MouseButtons b, int d) {
                             seenModifiers = m;
                             seenButtons = b;
                             seenDelta = d;
                             scaleWhenTurned = v.bitmapScale();
                             if (m.testFlag(Qt::ControlModifier))
                                 v.setWheelZooms(true);
                             if (m.testFlag(Qt::ShiftModifier))
                                 v.setWheelZooms(false);
                         });
        QObject::connect(&v, &ImageView::wheelHandled,
                         [&] { scalesWhenHandled.append(v.bitmapScale()); });

        sendWheel(v, angle, modifiers, buttons);
        QCOMPARE(seenModifiers, modifiers);
        QCOMPARE(seenButtons, buttons);
        QCOMPARE(seenDelta, delta);
        QCOMPARE(scaleWhenTurned, 1.0f);
        QCOMPARE(v.bitmapScale(), scale);
        QCOMPARE(scalesWhenHandled, QList<float>{scale});
        if (v.bitmapScale() == 1.0f)
            QCOMPARE(v.scrollPosition() - QPointF(500, 500), moved);
    }

    // Only local files are offered to the drop filter; its answer decides whether a copy is
    // offered, and the drop reports the same paths.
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
        ImageView v;
        QStringList offered;
        QStringList dropped;
        v.setDropFilter([&](const QStringList &p) {
            offered = p;
            return answer;
        });
        QObject::connect(&v, &ImageView::filesDropped, [&](const QStringList &p) { dropped = p; });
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
