// The event rules of the controls that the program's handlers rely on.
#include "platform/runtime/Failure.h"
#include "platform/toolkit/EventDispatch.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TListBox.h"
#include "platform/toolkit/TTimer.h"
#include "platform/toolkit/TTrackBar.h"
#include "platform/toolkit/Translations.h"

#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

class ToolkitTest : public QObject {
    Q_OBJECT
private slots:
    void listChangeFiresOnlyOnARealChange();
    void listClearAndAppendKeepTheIndexSilently();
    void listBatchUpdateFiresNothing();
    void listClickSelectsAnotherEntry();
    void listHoldsAHundredThousandEntries();
    void trackBarRounding_data();
    void trackBarRounding();
    void trackBarFiresOnlyOnARealChange();
    void trackBarLowerMaximumMovesTheValue();
    void comboFiresOnlyOnIndexChangeAndWheelSteps();
    void timerRestartsOnlyOnANewInterval();
    void errorBoxText_data();
    void errorBoxText();
    void failureReachesTheReporterOnlyAtTheOutermostLevel();
    void boxButtonsAreJapaneseAndKeepTheirKeys();
};

void ToolkitTest::listChangeFiresOnlyOnARealChange()
{
    TListBox list;
    int changes = 0;
    list.onChange = [&] { ++changes; };
    list.add("a");
    list.add("b");
    list.setItemIndex(1);
    list.setItemIndex(1);
    QCOMPARE(changes, 1);
    // An index that names no entry is still a change.
    list.setItemIndex(5);
    QCOMPARE(changes, 2);
    QCOMPARE(list.itemIndex(), 5);
    list.setItemIndex(-1);
    QCOMPARE(changes, 3);
}

void ToolkitTest::listClearAndAppendKeepTheIndexSilently()
{
    TListBox list;
    int changes = 0;
    list.add("a");
    list.setItemIndex(0);
    list.onChange = [&] { ++changes; };
    list.clear();
    QCOMPARE(list.itemIndex(), -1);
    list.add("b");
    QCOMPARE(list.itemIndex(), -1);
    QCOMPARE(changes, 0);
    // On an empty list, 0 names no entry but is a change from -1.
    list.clear();
    list.setItemIndex(0);
    QCOMPARE(changes, 1);
}

void ToolkitTest::listBatchUpdateFiresNothing()
{
    TListBox list;
    int changes = 0;
    list.onChange = [&] { ++changes; };
    list.beginUpdate();
    list.add("a");
    list.add("b");
    QCOMPARE(list.count(), 2);
    list.setItemIndex(1);
    list.endUpdate();
    QCOMPARE(changes, 0);
    QCOMPARE(list.itemIndex(), 1);
    QCOMPARE(list.model()->rowCount(), 2);
}

void ToolkitTest::listClickSelectsAnotherEntry()
{
    TListBox list;
    list.resize(200, 100);
    for (const char *text : {"a", "b", "c"})
        list.add(text);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    int changes = 0;
    list.onChange = [&] { ++changes; };
    const QRect second = list.visualRect(list.model()->index(1, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(list.itemIndex(), 1);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(changes, 1);
    QCOMPARE(list.selectionModel()->currentIndex().row(), 1);
}

void ToolkitTest::listHoldsAHundredThousandEntries()
{
    TListBox list;
    list.show();
    list.beginUpdate();
    for (int i = 0; i < 100000; ++i)
        list.add(QString::number(i));
    list.endUpdate();
    list.setItemIndex(99999);
    QCOMPARE(list.model()->rowCount(), 100000);
    QCOMPARE(list.item(99999), QStringLiteral("99999"));
}

void ToolkitTest::trackBarRounding_data()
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

void ToolkitTest::trackBarRounding()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, step);
    QFETCH(double, value);
    QFETCH(double, expected);
    TTrackBar bar;
    bar.setRange(min, max, step);
    bar.setValue(value);
    QVERIFY2(qFuzzyCompare(bar.value(), expected), qPrintable(QString::number(bar.value())));
}

void ToolkitTest::trackBarFiresOnlyOnARealChange()
{
    TTrackBar bar;
    bar.setRange(0.01, 10, 0.01);
    bar.setValue(9.95);
    int changes = 0;
    bar.onChange = [&] { ++changes; };
    bar.setValue(bar.value() + 0.1);
    QCOMPARE(bar.value(), 10.0);
    bar.setValue(bar.value() + 0.1);
    QCOMPARE(changes, 1);
    // Dragging the thumb is a change like any other.
    bar.QSlider::setValue(100);
    QCOMPARE(changes, 2);
    QVERIFY(qFuzzyCompare(bar.value(), 1.01));
}

void ToolkitTest::trackBarLowerMaximumMovesTheValue()
{
    TTrackBar bar;
    bar.setRange(0, 119, 1);
    bar.setValue(50);
    int changes = 0;
    bar.onChange = [&] { ++changes; };
    bar.setMax(9);
    QCOMPARE(bar.value(), 9.0);
    QCOMPARE(changes, 1);
    bar.setMax(9);
    QCOMPARE(changes, 1);
}

void ToolkitTest::comboFiresOnlyOnIndexChangeAndWheelSteps()
{
    TComboBox combo;
    combo.addItems({"0", "1", "2", "3", "4"});
    int changes = 0;
    combo.onChange = [&] { ++changes; };
    combo.setItemIndex(0);
    QCOMPARE(changes, 0);
    combo.setItemIndex(4);
    QCOMPARE(changes, 1);
    auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, delta), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&combo, &event);
    };
    wheel(-120); // down at the last item: stays
    QCOMPARE(combo.itemIndex(), 4);
    wheel(120);
    wheel(240); // one item per event, whatever the delta
    QCOMPARE(combo.itemIndex(), 2);
    QCOMPARE(changes, 3);
}

void ToolkitTest::timerRestartsOnlyOnANewInterval()
{
    TTimer timer;
    timer.setInterval(10000);
    timer.setEnabled(true);
    QTRY_VERIFY(timer.remainingTime() < 9950);
    // The same interval leaves the countdown running on.
    timer.setInterval(10000);
    QVERIFY(timer.remainingTime() < 9950);
    // A new interval starts the countdown afresh.
    timer.setInterval(20000);
    QVERIFY(timer.remainingTime() > 19000);
}

void ToolkitTest::errorBoxText_data()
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

void ToolkitTest::errorBoxText()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(EventDispatch::errorBoxText(text), shown);
}

void ToolkitTest::failureReachesTheReporterOnlyAtTheOutermostLevel()
{
    QStringList reported;
    EventDispatch::setErrorReporter([&](const QString &text) { reported.append(text); });
    bool innerCaught = false;
    EventDispatch::invoke([&] {
        try {
            EventDispatch::invoke([] { throw Failure(QStringLiteral("inner")); });
        } catch (const Failure &) {
            innerCaught = true;
        }
        throw Failure(QStringLiteral("outer"));
    });
    QVERIFY(innerCaught);
    QCOMPARE(reported, QStringList{QStringLiteral("outer")});
    EventDispatch::setErrorReporter({});
}

// Qt's own texts follow the program's language whatever the locale, and the boxes' answers keep
// their keys: y and n answer a question box, Return takes the default button.
void ToolkitTest::boxButtonsAreJapaneseAndKeepTheirKeys()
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

QTEST_MAIN(ToolkitTest)
#include "tst_toolkit.moc"
