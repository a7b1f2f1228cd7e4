// The rules of the program's own controls, of the entry list with its model and current index,
// and of the guard that keeps a handler's failure out of Qt's frames.
#include "collection/Collection.h"
#include "collection/EntryListModel.h"
#include "platform/runtime/Failure.h"
#include "platform/runtime/files/FileNames.h"
#include "platform/runtime/places/ProgramPlaces.h"
#include "platform/toolkit/Countdown.h"
#include "platform/toolkit/EventDispatch.h"
#include "platform/toolkit/Translations.h"
#include "platform/toolkit/services/QtServices.h"
#include "tests/doubles/ScriptedServices.h"
#include "widgets/ButtonPresses.h"
#include "widgets/EntryListView.h"
#include "widgets/FittingLabel.h"
#include "widgets/ImageView.h"
#include "widgets/PictureSlot.h"
#include "widgets/StepSlider.h"
#include "widgets/SwitchButton.h"
#include "widgets/WheelSteps.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using EventDispatch::guarded;

namespace {

[[noreturn]] void fail()
{
    throw Failure(QStringLiteral("boom"));
}

void sendWheel(QWidget &widget, QPoint angle)
{
    const QPointF pos(5, 5);
    QWheelEvent wheel(pos, widget.mapToGlobal(pos), {}, angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &wheel);
}

// A parent that notes the keys and mouse presses its children leave to it.
class Backdrop : public QWidget {
public:
    QList<int> keys;
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override { keys.append(event->key()); }
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

// A collection over nothing opened; the test fills its entries.
struct TestCollection {
    ProgramPlaces places;
    ScriptedDialogService dialogs;
    Collection collection{places, dialogs};

    void append(const QStringList &entries)
    {
        for (const QString &entry : entries)
            collection.model().append(entry);
    }
};

QList<int> announced(const QSignalSpy &spy)
{
    QList<int> indexes;
    for (const QList<QVariant> &arguments : spy)
        indexes.append(arguments.at(0).toInt());
    return indexes;
}

// The rectangle of the pixels that differ from the top-left one.
QRect inkRect(QWidget &widget)
{
    const QImage image = widget.grab().toImage();
    const QRgb background = image.pixel(0, 0);
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

class WidgetsTest : public QObject {
    Q_OBJECT
private slots:
    void sliderRounding_data();
    void sliderRounding();
    void sliderSignalsOnlyARealChange();
    void sliderLowerMaximumMovesTheValue();
    void sliderWheelIsTheReceiversWhileOneListens();

    void listingPublishesItsRowsOnce();
    void clearedAndRefilledInOneListingIsOneReset();
    void currentIndexIsAnnouncedOnlyOnARealChange();
    void nothingIsAnnouncedInsideAListing();
    void listShowsTheCurrentRowAndReportsClicks();
    void listMovesNoSelectionWhenDraggedOver();
    void listLeavesEveryKeyToTheWindow();

    void switchReportsEachToggle();
    void labelShrinksATextThatDoesNotFit();
    void pictureFitRect_data();
    void pictureFitRect();
    void pictureSlotReportsALeftClickInside();
    void buttonPresses_data();
    void buttonPresses();
    void comboWheelStepsOneItemPerEvent();

    void errorBoxText_data();
    void errorBoxText();
    void failureIsReportedOnceAtTheOutermostLevel();
    void guardedSlotsNeverUnwindThroughQt();
    void failureFromTheEventLoopIsReportedAtOnce();
    void programCodeGetsTheFailureOfTheChangeItCaused();
    void modalBoxHandlesItsOwnFailures();
    void timerCountdownRepeatsUntilStopped();

    void boxButtonsAreJapaneseAndKeepTheirKeys();
    void fileDialogsHandBackNamesThatAreNotUtf8();

    void cleanup() { EventDispatch::setErrorReporter({}); }
};

// A value is clamped to the range and rounded to the step, ties to even.
void WidgetsTest::sliderRounding_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("below the minimum") << 0.01 << 10.0 << 0.01 << -0.05 << 0.01;
    QTest::newRow("above the maximum") << 0.01 << 10.0 << 0.01 << 10.05 << 10.0;
    QTest::newRow("one step up") << 0.01 << 10.0 << 0.01 << 1.1 << 1.1;
    QTest::newRow("rounded to the step") << 0.01 << 10.0 << 0.01 << 1.234 << 1.23;
    QTest::newRow("tie to even, down") << 1.0 << 60.0 << 1.0 << 2.5 << 2.0;
    QTest::newRow("tie to even, up") << 1.0 << 60.0 << 1.0 << 3.5 << 4.0;
    QTest::newRow("not a number") << 0.01 << 10.0 << 0.01 << qQNaN() << 0.01;
}

void WidgetsTest::sliderRounding()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, step);
    QFETCH(double, value);
    QFETCH(double, expected);
    StepSlider slider;
    slider.setRange(min, max, step);
    slider.setValue(value);
    QVERIFY2(qFuzzyCompare(slider.value(), expected), qPrintable(QString::number(slider.value())));
}

// valueChanged comes only when the clamped, rounded value differs; a drag of the thumb is a
// change like any other.
void WidgetsTest::sliderSignalsOnlyARealChange()
{
    StepSlider slider;
    slider.setRange(0.01, 10, 0.01);
    slider.setValue(9.95);
    QSignalSpy changes(&slider, &StepSlider::valueChanged);
    slider.setValue(slider.value() + 0.1);
    QCOMPARE(slider.value(), 10.0);
    slider.setValue(slider.value() + 0.1);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.at(0).at(0).toDouble(), 10.0);

    slider.QSlider::setValue(100);
    QCOMPARE(changes.size(), 2);
    QVERIFY(qFuzzyCompare(slider.value(), 1.01));
    QVERIFY(qFuzzyCompare(changes.at(1).at(0).toDouble(), 1.01));
}

void WidgetsTest::sliderLowerMaximumMovesTheValue()
{
    StepSlider slider;
    slider.setRange(0, 119, 1);
    slider.setValue(50);
    QSignalSpy changes(&slider, &StepSlider::valueChanged);
    slider.setMaximum(9);
    QCOMPARE(slider.value(), 9.0);
    QCOMPARE(changes.size(), 1);
    slider.setMaximum(9);
    slider.setMaximum(60);
    QCOMPARE(slider.value(), 9.0);
    QCOMPARE(changes.size(), 1);
}

// With nothing listening the wheel moves the slider as Qt's does; while a receiver listens to
// wheelTurned it gets the delta (a tilt's when there is no turn) and the value stays.
void WidgetsTest::sliderWheelIsTheReceiversWhileOneListens()
{
    StepSlider slider;
    slider.setRange(0, 10, 0.5);
    slider.setValue(5);
    QSignalSpy changes(&slider, &StepSlider::valueChanged);
    sendWheel(slider, {0, 120});
    QCOMPARE(changes.size(), 1);
    QVERIFY(slider.value() > 5);
    QCOMPARE(std::fmod(slider.value(), 0.5), 0.0);

    const double before = slider.value();
    QList<int> deltas;
    const auto listening =
        connect(&slider, &StepSlider::wheelTurned, [&](int delta) { deltas.append(delta); });
    sendWheel(slider, {0, -240});
    sendWheel(slider, {120, 0});
    QCOMPARE(deltas, (QList<int>{-240, 120}));
    QCOMPARE(slider.value(), before);
    QCOMPARE(changes.size(), 1);

    disconnect(listening);
    sendWheel(slider, {0, 120});
    QCOMPARE(changes.size(), 2);
}

// A listing of 100,000 entries reaches the view as one insertion at its end, however deeply
// listings nest; the view then reaches the last entry.
void WidgetsTest::listingPublishesItsRowsOnce()
{
    TestCollection open;
    EntryListModel &model = open.collection.model();
    EntryListView list;
    list.setModel(&model);
    list.show();
    QSignalSpy inserted(&model, &EntryListModel::rowsInserted);
    QSignalSpy reset(&model, &EntryListModel::modelReset);

    model.beginBatch();
    model.beginBatch();
    for (int i = 0; i < 100000; ++i)
        model.append(QString::number(i));
    model.endBatch();
    QVERIFY(open.collection.isListing());
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(inserted.size(), 0);
    model.endBatch();

    QVERIFY(!open.collection.isListing());
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(reset.size(), 0);
    QCOMPARE(model.rowCount(), 100000);
    list.showCurrentRow(99999);
    QCOMPARE(list.currentIndex().row(), 99999);
    QCOMPARE(list.currentIndex().data().toString(), QStringLiteral("99999"));
}

// Emptying a list and filling it with more entries than before in one listing is a reset: the
// view never takes the new entries for rows added after the old ones.
void WidgetsTest::clearedAndRefilledInOneListingIsOneReset()
{
    EntryListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const char *entry : {"a", "b", "c"})
        model.append(entry);
    QSignalSpy inserted(&model, &EntryListModel::rowsInserted);
    QSignalSpy reset(&model, &EntryListModel::modelReset);
    model.beginBatch();
    model.clear();
    for (const char *entry : {"v", "w", "x", "y", "z"})
        model.append(entry);
    model.endBatch();
    QCOMPARE(reset.size(), 1);
    QCOMPARE(inserted.size(), 0);
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.index(0).data().toString(), QStringLiteral("v"));
    model.clear();
    QCOMPARE(reset.size(), 2);
    QCOMPARE(model.rowCount(), 0);
}

// A different index is announced, even one that names no entry; the same index is not; a clear
// makes nothing current without announcing it.
void WidgetsTest::currentIndexIsAnnouncedOnlyOnARealChange()
{
    TestCollection open;
    Collection &collection = open.collection;
    open.append({"a", "b"});
    QSignalSpy changes(&collection, &Collection::currentChanged);
    collection.setCurrentIndex(1);
    collection.setCurrentIndex(1);
    collection.setCurrentIndex(5);
    collection.setCurrentIndex(-1);
    QCOMPARE(announced(changes), (QList<int>{1, 5, -1}));

    collection.setCurrentIndex(0);
    changes.clear();
    collection.clear();
    QCOMPARE(collection.currentIndex(), -1);
    open.append({"c"});
    QCOMPARE(collection.currentIndex(), -1);
    QCOMPARE(changes.size(), 0);
    // On an empty list 0 names no entry, but it is a change from -1.
    collection.clear();
    collection.setCurrentIndex(0);
    QCOMPARE(announced(changes), QList<int>{0});
}

void WidgetsTest::nothingIsAnnouncedInsideAListing()
{
    TestCollection open;
    Collection &collection = open.collection;
    QSignalSpy changes(&collection, &Collection::currentChanged);
    QSignalSpy highlights(&collection, &Collection::highlightChanged);
    collection.model().beginBatch();
    open.append({"a", "b"});
    collection.setCurrentIndex(1);
    collection.clear();
    collection.setCurrentIndex(1);
    collection.model().endBatch();
    QCOMPARE(changes.size(), 0);
    QCOMPARE(highlights.size(), 0);
    QCOMPARE(collection.currentIndex(), 1);
}

// The list selects the row the collection makes current and clears its selection when nothing
// is; a left click on a row only reports it, and the collection's answer moves the selection.
void WidgetsTest::listShowsTheCurrentRowAndReportsClicks()
{
    TestCollection open;
    Collection &collection = open.collection;
    open.append({"a", "b", "c"});
    EntryListView list;
    list.setModel(&collection.model());
    list.resize(200, 100);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    connect(&collection, &Collection::highlightChanged, &list, &EntryListView::showCurrentRow);
    const auto selectedRows = [&] {
        QList<int> rows;
        for (const QModelIndex &index : list.selectionModel()->selectedIndexes())
            rows.append(index.row());
        return rows;
    };
    collection.setCurrentIndex(2);
    QCOMPARE(selectedRows(), QList<int>{2});
    QCOMPARE(list.currentIndex().row(), 2);
    collection.setCurrentIndex(7);
    QCOMPARE(selectedRows(), QList<int>());
    collection.setCurrentIndex(0);

    QSignalSpy clicks(&list, &EntryListView::rowClicked);
    const QPoint second = list.visualRect(collection.model().index(1, 0)).center();
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, second);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second);
    QCOMPARE(announced(clicks), QList<int>{1});
    QCOMPARE(selectedRows(), QList<int>{0});

    connect(&list, &EntryListView::rowClicked, &collection,
            guarded([&collection](int row) { collection.setCurrentIndex(row); }));
    QSignalSpy changes(&collection, &Collection::currentChanged);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second);
    QCOMPARE(announced(changes), QList<int>{1});
    QCOMPARE(selectedRows(), QList<int>{1});
}

// A press is a click on its row; dragging on over other rows with the button held neither
// reports nor selects them, so the list never highlights an entry that is not the current one.
void WidgetsTest::listMovesNoSelectionWhenDraggedOver()
{
    TestCollection open;
    Collection &collection = open.collection;
    open.append({"a", "b", "c"});
    EntryListView list;
    list.setModel(&collection.model());
    list.resize(200, 100);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    connect(&collection, &Collection::highlightChanged, &list, &EntryListView::showCurrentRow);
    connect(&list, &EntryListView::rowClicked, &collection, &Collection::setCurrentIndex);
    const auto centre = [&](int row) {
        return list.visualRect(collection.model().index(row, 0)).center();
    };
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, centre(0));
    QMouseEvent drag(QEvent::MouseMove, centre(2), list.viewport()->mapToGlobal(centre(2)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(list.viewport(), &drag);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, centre(2));
    QCOMPARE(collection.currentIndex(), 0);
    QCOMPARE(list.selectionModel()->selectedRows(), QModelIndexList{collection.model().index(0)});
}

// The window's keys page through the list, so the list moves on no key of its own.
void WidgetsTest::listLeavesEveryKeyToTheWindow()
{
    EntryListModel model;
    for (const char *entry : {"a", "b", "c"})
        model.append(entry);
    Backdrop window;
    auto *list = new EntryListView(&window);
    list->setModel(&model);
    list->showCurrentRow(1);
    window.show();
    for (const Qt::Key key : {Qt::Key_End, Qt::Key_Down, Qt::Key_Home, Qt::Key_PageUp})
        QTest::keyClick(list, key);
    QCOMPARE(list->currentIndex().row(), 1);
    QCOMPARE(window.keys, (QList<int>{Qt::Key_End, Qt::Key_Down, Qt::Key_Home, Qt::Key_PageUp}));
}

void WidgetsTest::switchReportsEachToggle()
{
    SwitchButton toggle;
    toggle.resize(toggle.sizeHint());
    toggle.show();
    QSignalSpy toggled(&toggle, &SwitchButton::toggled);
    QTest::mouseClick(&toggle, Qt::LeftButton);
    QVERIFY(toggle.isChecked());
    QTest::mouseClick(&toggle, Qt::LeftButton);
    QVERIFY(!toggle.isChecked());
    toggle.setChecked(true);
    toggle.setChecked(true);
    QCOMPARE(toggled.size(), 3);
    QCOMPARE(toggled.at(0).at(0).toBool(), true);
    QCOMPARE(toggled.at(1).at(0).toBool(), false);
    QCOMPARE(toggled.at(2).at(0).toBool(), true);
}

// A text wider than the label is drawn smaller, whole and inside the label, but never below a
// legible size; a text that fits is drawn at the label's own size.
void WidgetsTest::labelShrinksATextThatDoesNotFit()
{
    const QString text = QStringLiteral("MMMMMMMMMMMMMMMMMMMM");
    const auto drawn = [&](const QString &shown, int pixelSize, int width) {
        FittingLabel label(shown);
        QFont font = label.font();
        font.setPixelSize(pixelSize);
        label.setFont(font);
        label.resize(width, 40);
        return inkRect(label);
    };
    QFont fullSize = FittingLabel().font();
    fullSize.setPixelSize(20);
    const int fullWidth = QFontMetrics(fullSize).horizontalAdvance(text);
    const int narrow = fullWidth * 3 / 4;
    const QRect full = drawn(text, 20, fullWidth + 20);
    const QRect shrunk = drawn(text, 20, narrow);
    QVERIFY(!full.isEmpty());
    QVERIFY2(shrunk.height() < full.height(), "drawn at the label's own size");
    QVERIFY2(shrunk.right() < narrow - 1, "cut off at the label's edge");
    QVERIFY2(shrunk.width() > fullWidth / 2, "shrunk further than it needs");

    const QRect smallest = drawn(QStringLiteral("MMM"), 8, 200);
    const QRect squeezed = drawn(text, 20, 20);
    QCOMPARE(squeezed.height(), smallest.height());
}

// The picture keeps its proportions, grows or shrinks to the slot, and is centred.
void WidgetsTest::pictureFitRect_data()
{
    QTest::addColumn<QSizeF>("bitmap");
    QTest::addColumn<QSizeF>("box");
    QTest::addColumn<QRectF>("expected");
    QTest::newRow("wide picture") << QSizeF(200, 100) << QSizeF(100, 100) << QRectF(0, 25, 100, 50);
    QTest::newRow("tall picture") << QSizeF(100, 400) << QSizeF(100, 100)
                                  << QRectF(37.5, 0, 25, 100);
    QTest::newRow("small picture grows")
        << QSizeF(10, 5) << QSizeF(100, 100) << QRectF(0, 25, 100, 50);
    QTest::newRow("empty picture") << QSizeF(0, 0) << QSizeF(100, 100) << QRectF();
    QTest::newRow("empty slot") << QSizeF(10, 10) << QSizeF(0, 50) << QRectF();
}

void WidgetsTest::pictureFitRect()
{
    QFETCH(QSizeF, bitmap);
    QFETCH(QSizeF, box);
    QFETCH(QRectF, expected);
    QCOMPARE(PictureSlot::fitRect(bitmap, box), expected);
}

// Only a left button let go inside the slot is a click; the picture is drawn where it fits.
void WidgetsTest::pictureSlotReportsALeftClickInside()
{
    PictureSlot slot;
    slot.resize(100, 50);
    QImage red(10, 10, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    slot.setBitmap(red);
    slot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slot));
    const QImage shown = slot.grab().toImage();
    QCOMPARE(shown.pixelColor(50, 25), QColor(Qt::red));
    QVERIFY(shown.pixelColor(10, 25) != QColor(Qt::red));

    QSignalSpy clicks(&slot, &PictureSlot::clicked);
    QTest::mouseClick(&slot, Qt::RightButton);
    QTest::mousePress(&slot, Qt::LeftButton, {}, QPoint(50, 25));
    QTest::mouseRelease(&slot, Qt::LeftButton, {}, QPoint(150, 25));
    QCOMPARE(clicks.size(), 0);
    QTest::mouseClick(&slot, Qt::LeftButton);
    QCOMPARE(clicks.size(), 1);
}

// Every press of a button is reported with the buttons held, the second press of a double click
// too; a left press still presses the button, any other press reaches nothing behind it.
void WidgetsTest::buttonPresses_data()
{
    QTest::addColumn<QEvent::Type>("type");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::MouseButtons>("held");
    QTest::addColumn<bool>("down");
    QTest::newRow("left") << QEvent::MouseButtonPress << Qt::LeftButton
                          << Qt::MouseButtons(Qt::LeftButton) << true;
    QTest::newRow("right") << QEvent::MouseButtonPress << Qt::RightButton
                           << Qt::MouseButtons(Qt::RightButton) << false;
    QTest::newRow("right with left held")
        << QEvent::MouseButtonPress << Qt::RightButton
        << Qt::MouseButtons(Qt::LeftButton | Qt::RightButton) << false;
    QTest::newRow("middle") << QEvent::MouseButtonPress << Qt::MiddleButton
                            << Qt::MouseButtons(Qt::MiddleButton) << false;
    QTest::newRow("left double click") << QEvent::MouseButtonDblClick << Qt::LeftButton
                                       << Qt::MouseButtons(Qt::LeftButton) << true;
    QTest::newRow("right double click") << QEvent::MouseButtonDblClick << Qt::RightButton
                                        << Qt::MouseButtons(Qt::RightButton) << false;
}

void WidgetsTest::buttonPresses()
{
    QFETCH(QEvent::Type, type);
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::MouseButtons, held);
    QFETCH(bool, down);
    Backdrop window;
    auto *toolButton = new QToolButton(&window);
    auto *presses = new ButtonPresses(*toolButton);
    QList<Qt::MouseButtons> reported;
    connect(presses, &ButtonPresses::pressed,
            [&](Qt::MouseButtons buttons) { reported.append(buttons); });
    window.show();
    const QPointF pos(3, 3);
    QMouseEvent press(type, pos, toolButton->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(toolButton, &press);
    QCOMPARE(reported, QList<Qt::MouseButtons>{held});
    QCOMPARE(toolButton->isDown(), down);
    QCOMPARE(window.presses, 0);
}

// However far the wheel turns, one event steps one item: down to the next, up to the one
// before, and no further than either end.
void WidgetsTest::comboWheelStepsOneItemPerEvent()
{
    QComboBox combo;
    combo.addItems({"0", "1", "2", "3", "4"});
    new WheelSteps(combo);
    combo.setCurrentIndex(4);
    sendWheel(combo, {0, -120});
    QCOMPARE(combo.currentIndex(), 4);
    sendWheel(combo, {0, 120});
    sendWheel(combo, {0, 360});
    QCOMPARE(combo.currentIndex(), 2);
    sendWheel(combo, {0, -120});
    QCOMPARE(combo.currentIndex(), 3);
    sendWheel(combo, {-120, 0});
    QCOMPARE(combo.currentIndex(), 4);
    combo.setCurrentIndex(0);
    sendWheel(combo, {0, 120});
    QCOMPARE(combo.currentIndex(), 0);
}

void WidgetsTest::errorBoxText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Japanese text gets a dot")
        << QStringLiteral("パスが空です") << QStringLiteral("パスが空です.");
    QTest::newRow("letter gets a dot") << "invalid block type"
                                       << "invalid block type.";
    QTest::newRow("ends in a dot") << "done."
                                   << "done.";
    QTest::newRow("ends in a space") << "a "
                                     << "a ";
    QTest::newRow("ends in a comma") << "a,"
                                     << "a,";
    QTest::newRow("ends in a slash") << "a/"
                                     << "a/.";
    QTest::newRow("empty") << ""
                           << "";
}

// The error box appends a "." when the last character sorts above ".".
void WidgetsTest::errorBoxText()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(EventDispatch::errorBoxText(text), shown);
}

// A nested handler's failure is held for its caller, who may take it with rethrowHeld; only
// what reaches the outermost level is reported, once, and of several held failures the first.
void WidgetsTest::failureIsReportedOnceAtTheOutermostLevel()
{
    QStringList reported;
    EventDispatch::setErrorReporter([&](const QString &text) { reported.append(text); });
    bool innerCaught = false;
    EventDispatch::invoke([&] {
        EventDispatch::invoke([] { throw Failure(QStringLiteral("inner")); });
        try {
            EventDispatch::rethrowHeld();
        } catch (const Failure &) {
            innerCaught = true;
        }
        throw Failure(QStringLiteral("outer"));
    });
    QVERIFY(innerCaught);
    QCOMPARE(reported, QStringList{QStringLiteral("outer")});

    reported.clear();
    EventDispatch::invoke([] {
        EventDispatch::invoke([] { throw Failure(QStringLiteral("first")); });
        EventDispatch::invoke([] { throw Failure(QStringLiteral("second")); });
    });
    QCOMPARE(reported, QStringList{QStringLiteral("first")});
    bool leftHeld = false;
    try {
        EventDispatch::rethrowHeld();
    } catch (const Failure &) {
        leftHeld = true;
    }
    QVERIFY2(!leftHeld, "a reported failure is still held for a later caller");
}

namespace {

// A control whose signal is connected to a guarded handler that throws, and the way Qt reaches
// that signal.
struct ThrowingPath {
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<void(QWidget &)> trigger;
};

template <typename Control> Control &as(QWidget &widget)
{
    return static_cast<Control &>(widget);
}

std::unique_ptr<QWidget> shown(QWidget *widget)
{
    widget->resize(120, 40);
    widget->show();
    return std::unique_ptr<QWidget>(widget);
}

QList<ThrowingPath> throwingPaths()
{
    return {
        {"slider drag",
         [] {
             auto *slider = new StepSlider;
             slider->setRange(0, 10, 1);
             QObject::connect(slider, &StepSlider::valueChanged, guarded(fail));
             return std::unique_ptr<QWidget>(slider);
         },
         [](QWidget &w) { as<StepSlider>(w).QSlider::setValue(5); }},
        {"slider wheel",
         [] {
             auto *slider = new StepSlider;
             QObject::connect(slider, &StepSlider::wheelTurned, guarded([](int) { fail(); }));
             return shown(slider);
         },
         [](QWidget &w) {
             sendWheel(w, {0, 120});
         }},
        {"slider release",
         [] {
             auto *slider = new StepSlider;
             QObject::connect(slider, &StepSlider::released, guarded(fail));
             return shown(slider);
         },
         [](QWidget &w) { QTest::mouseClick(&w, Qt::LeftButton); }},
        {"switch",
         [] {
             auto *toggle = new SwitchButton;
             QObject::connect(toggle, &SwitchButton::toggled, guarded(fail));
             return shown(toggle);
         },
         [](QWidget &w) { QTest::mouseClick(&w, Qt::LeftButton); }},
        {"button press",
         [] {
             auto *button = new QToolButton;
             QObject::connect(new ButtonPresses(*button), &ButtonPresses::pressed,
                              guarded([](Qt::MouseButtons) { fail(); }));
             return shown(button);
         },
         [](QWidget &w) { QTest::mousePress(&w, Qt::RightButton); }},
        {"combo wheel",
         [] {
             auto *combo = new QComboBox;
             combo->addItems({"a", "b"});
             new WheelSteps(*combo);
             QObject::connect(combo, &QComboBox::currentIndexChanged, guarded(fail));
             return std::unique_ptr<QWidget>(combo);
         },
         [](QWidget &w) {
             sendWheel(w, {0, -120});
         }},
        {"list click",
         [] {
             auto *list = new EntryListView;
             auto *entries = new EntryListModel(list);
             entries->append("a");
             entries->append("b");
             list->setModel(entries);
             QObject::connect(list, &EntryListView::rowClicked, guarded([](int) { fail(); }));
             return shown(list);
         },
         [](QWidget &w) {
             auto &list = as<EntryListView>(w);
             QTest::mousePress(list.viewport(), Qt::LeftButton, {},
                               list.visualRect(list.model()->index(1, 0)).center());
         }},
        {"picture slot click",
         [] {
             auto *slot = new PictureSlot;
             QObject::connect(slot, &PictureSlot::clicked, guarded(fail));
             return shown(slot);
         },
         [](QWidget &w) { QTest::mouseClick(&w, Qt::LeftButton); }},
        {"image view press",
         [] {
             auto *view = new ImageView;
             QObject::connect(view, &ImageView::pressed,
                              guarded([](const ViewerMouseEvent &) { fail(); }));
             return shown(view);
         },
         [](QWidget &w) { QTest::mousePress(&w, Qt::LeftButton); }},
    };
}

} // namespace

// Whatever way Qt reaches a guarded handler that throws, the failure never comes out of Qt's
// own call: reached while another handler runs, it is reported once when that handler ends.
void WidgetsTest::guardedSlotsNeverUnwindThroughQt()
{
    QStringList reported;
    EventDispatch::setErrorReporter([&](const QString &text) { reported.append(text); });
    for (const ThrowingPath &path : throwingPaths()) {
        const std::unique_ptr<QWidget> control = path.make();
        reported.clear();
        bool crossed = false;
        EventDispatch::invoke([&] {
            try {
                path.trigger(*control);
            } catch (...) {
                crossed = true;
            }
        });
        QVERIFY2(!crossed, path.name);
        QVERIFY2(reported == QStringList{"boom"}, path.name);
    }
}

void WidgetsTest::failureFromTheEventLoopIsReportedAtOnce()
{
    QStringList reported;
    EventDispatch::setErrorReporter([&](const QString &text) { reported.append(text); });
    QTimer::singleShot(0, guarded(fail));
    QTRY_COMPARE(reported, QStringList{"boom"});
}

// A change the program makes through Qt hands the failure of the handler it set off to the
// program's own caller, as a direct call would, and nothing is reported.
void WidgetsTest::programCodeGetsTheFailureOfTheChangeItCaused()
{
    QStringList reported;
    EventDispatch::setErrorReporter([&](const QString &text) { reported.append(text); });
    TestCollection open;
    open.append({"a", "b"});
    connect(&open.collection, &Collection::currentChanged, guarded([](int) { fail(); }));
    SwitchButton toggle;
    connect(&toggle, &SwitchButton::toggled, guarded(fail));
    const std::function<void()> changes[] = {[&] { open.collection.setCurrentIndex(1); },
                                             [&] {
                                                 toggle.setChecked(true);
                                                 EventDispatch::rethrowHeld();
                                             }};
    for (const auto &change : changes) {
        bool thrown = false;
        EventDispatch::invoke([&] {
            try {
                change();
            } catch (const Failure &) {
                thrown = true;
            }
        });
        QVERIFY(thrown);
    }
    QCOMPARE(reported, QStringList());
}

// A modal box's event loop reports its own failures while it runs; a failure held before it
// opened is still the caller's once it closes.
void WidgetsTest::modalBoxHandlesItsOwnFailures()
{
    QStringList reported;
    EventDispatch::setErrorReporter([&](const QString &text) { reported.append(text); });
    QStringList reportedInTheBox;
    EventDispatch::invoke([&] {
        EventDispatch::invoke([] { throw Failure(QStringLiteral("before")); });
        {
            const EventDispatch::ModalScope modal;
            EventDispatch::invoke([] { throw Failure(QStringLiteral("in the box")); });
            reportedInTheBox = reported;
        }
    });
    QCOMPARE(reportedInTheBox, QStringList{QStringLiteral("in the box")});
    QCOMPARE(reported, (QStringList{QStringLiteral("in the box"), QStringLiteral("before")}));
}

// The program's countdown runs its handler each time it reaches zero, until it is stopped; a
// guarded handler's failure is reported at once.
void WidgetsTest::timerCountdownRepeatsUntilStopped()
{
    QStringList reported;
    EventDispatch::setErrorReporter([&](const QString &text) { reported.append(text); });
    const std::unique_ptr<Countdown> countdown = makeTimerCountdown();
    QVERIFY(!countdown->isRunning());
    int ticks = 0;
    countdown->elapsed = guarded([&] {
        if (++ticks < 3)
            return;
        countdown->stop();
        fail();
    });
    countdown->start(0);
    QVERIFY(countdown->isRunning());
    QTRY_COMPARE(reported, QStringList{"boom"});
    QCOMPARE(ticks, 3);
    QVERIFY(!countdown->isRunning());
}

// Qt's own texts follow the program's language whatever the locale, and the boxes' answers
// keep their keys: y and n answer a question box, Return takes the default button.
void WidgetsTest::boxButtonsAreJapaneseAndKeepTheirKeys()
{
    installJapaneseToolkitTexts();
    QMessageBox box(QMessageBox::Question, QStringLiteral("Sorabel"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("いいえ(&N)"));
    const QList<std::pair<Qt::Key, QMessageBox::StandardButton>> answers{
        {Qt::Key_Y, QMessageBox::Yes},
        {Qt::Key_N, QMessageBox::No},
        {Qt::Key_Return, QMessageBox::No}};
    for (const auto &[key, answer] : answers) {
        QTimer::singleShot(0, &box, [&box, key = key] { QTest::keyClick(&box, key); });
        QCOMPARE(box.exec(), int(answer));
    }
}

// A name that is not UTF-8 reaches Qt's dialogs with U+FFFD for its odd bytes (typed as the
// program's list shows it); choosing it still hands back the file or folder itself, not a
// name that reaches nothing.
void WidgetsTest::fileDialogsHandBackNamesThatAreNotUtf8()
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + "/\x8e\xca\x90\x5e";
    const QByteArray file = QFile::encodeName(dir.path()) + "/caf\xe9.jpg";
    QCOMPARE(::mkdir(folder.constData(), 0700), 0);
    FILE *created = std::fopen(file.constData(), "w");
    QVERIFY(created);
    std::fclose(created);
    // Qt cannot remove names that are not UTF-8 with the folder.
    const auto removeOddNames = qScopeGuard([&] {
        ::unlink(file.constData());
        ::rmdir(folder.constData());
    });
    QVERIFY(!QFileInfo::exists(QFile::decodeName(file)));

    const auto pickInDialog = [](const QByteArray &picked) {
        QTimer::singleShot(0, [picked] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->selectFile(QFile::decodeName(picked).section(u'/', -1));
            QMetaObject::invokeMethod(dialog, "accept");
        });
    };
    QtDialogService dialogs;
    pickInDialog(file);
    QCOMPARE(dialogs.openFile("ALL|*.*|", dir.path()), FileNames::fromBytes(file));
    pickInDialog(folder);
    QCOMPARE(dialogs.selectFolder("folder", dir.path()), FileNames::fromBytes(folder));
}

QTEST_MAIN(WidgetsTest)

#include "tst_widgets.moc"
