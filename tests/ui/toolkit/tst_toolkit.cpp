// The event rules of the controls that the program's handlers rely on.
#include "platform/runtime/Failure.h"
#include "platform/runtime/files/FileNames.h"
#include "platform/toolkit/EventDispatch.h"
#include "platform/toolkit/TButton.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TImage.h"
#include "platform/toolkit/TListBox.h"
#include "platform/toolkit/TPanel.h"
#include "platform/toolkit/TPopupMenu.h"
#include "platform/toolkit/TSwitch.h"
#include "platform/toolkit/TTimer.h"
#include "platform/toolkit/TTrackBar.h"
#include "platform/toolkit/Translations.h"
#include "platform/toolkit/services/QtServices.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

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
    void failuresNeverCrossQtFrames();
    void settersThrowTheHandlersFailure();
    void boxButtonsAreJapaneseAndKeepTheirKeys();
    void fileDialogsHandBackNamesThatAreNotUtf8();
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

namespace {

// A countdown that only tells what it was asked to do.
class HeldCountdown : public Countdown {
public:
    void start(int milliseconds) override
    {
        starts << milliseconds;
        running = true;
    }
    void stop() override { running = false; }
    bool isRunning() const override { return running; }

    QList<int> starts;
    bool running = false;
};

} // namespace

void ToolkitTest::timerRestartsOnlyOnANewInterval()
{
    auto held = std::make_unique<HeldCountdown>();
    HeldCountdown &countdown = *held;
    TTimer timer(std::move(held));
    timer.setInterval(10000);
    QCOMPARE(countdown.starts, QList<int>());
    timer.setEnabled(true);
    QCOMPARE(countdown.starts, QList<int>{10000});
    // The same interval leaves the countdown running on; a new one starts it afresh.
    timer.setInterval(10000);
    QCOMPARE(countdown.starts, QList<int>{10000});
    timer.setInterval(20000);
    QCOMPARE(countdown.starts, (QList<int>{10000, 20000}));
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };
    countdown.elapsed();
    QCOMPARE(ticks, 1);
    timer.setEnabled(false);
    QVERIFY(!timer.enabled());
    timer.setInterval(5000);
    QCOMPARE(countdown.starts, (QList<int>{10000, 20000}));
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

// A change handler fired from program code passes its failure to its caller; only the
// outermost level shows it.
void ToolkitTest::failureReachesTheReporterOnlyAtTheOutermostLevel()
{
    QStringList reported;
    EventDispatch::setErrorReporter([&](const QString &text) { reported.append(text); });
    bool innerCaught = false;
    EventDispatch::invoke([&] {
        try {
            EventDispatch::fire([] { throw Failure(QStringLiteral("inner")); });
        } catch (const Failure &) {
            innerCaught = true;
        }
        throw Failure(QStringLiteral("outer"));
    });
    QVERIFY(innerCaught);
    QCOMPARE(reported, QStringList{QStringLiteral("outer")});
    EventDispatch::setErrorReporter({});
}

namespace {
[[noreturn]] void fail()
{
    throw Failure(QStringLiteral("boom"));
}

// A control with a handler that throws, and the way Qt reaches that handler.
struct ThrowingPath {
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<void(QWidget &)> trigger;
};

template <typename Control> Control &as(QWidget &widget)
{
    return static_cast<Control &>(widget);
}

QList<ThrowingPath> throwingPaths()
{
    const auto shown = [](QWidget *widget) {
        widget->resize(120, 40);
        widget->show();
        return std::unique_ptr<QWidget>(widget);
    };
    const auto list = [shown] {
        auto *box = new TListBox;
        box->add("a");
        box->add("b");
        box->onChange = fail;
        return shown(box);
    };
    return {
        {"combo box change",
         [] {
             auto *combo = new TComboBox;
             combo->addItems({"a", "b"});
             combo->onChange = fail;
             return std::unique_ptr<QWidget>(combo);
         },
         [](QWidget &w) { as<QComboBox>(w).setCurrentIndex(1); }},
        {"switch",
         [] {
             auto *s = new TSwitch;
             s->onSwitch = fail;
             return std::unique_ptr<QWidget>(s);
         },
         [](QWidget &w) { as<QAbstractButton>(w).setChecked(true); }},
        {"button click",
         [] {
             auto *b = new TButton;
             b->onClick = fail;
             return std::unique_ptr<QWidget>(b);
         },
         [](QWidget &w) { as<QAbstractButton>(w).click(); }},
        {"button mouse down",
         [shown] {
             auto *b = new TButton;
             b->onMouseDown = [](Qt::MouseButton, ShiftState) { fail(); };
             return shown(b);
         },
         [](QWidget &w) { QTest::mousePress(&w, Qt::RightButton); }},
        {"popup menu item",
         [] {
             auto *menu = new TPopupMenu;
             menu->addItem("pmItem", QIcon(), QStringLiteral("item"), fail);
             return std::unique_ptr<QWidget>(menu);
         },
         [](QWidget &w) { w.actions().first()->trigger(); }},
        {"panel resize",
         [shown] {
             auto *panel = new TPanel(TPanel::Flow::Row);
             panel->onResize = fail;
             return shown(panel);
         },
         [](QWidget &w) {
             QResizeEvent resize(QSize(200, 60), w.size());
             QCoreApplication::sendEvent(&w, &resize);
         }},
        {"list key", list, [](QWidget &w) { QTest::keyClick(&w, Qt::Key_End); }},
        {"list click", list,
         [](QWidget &w) {
             auto &box = as<TListBox>(w);
             QTest::mousePress(box.viewport(), Qt::LeftButton, {},
                               box.visualRect(box.model()->index(1, 0)).center());
         }},
        {"image click",
         [shown] {
             auto *image = new TImage;
             image->onClick = fail;
             return shown(image);
         },
         [](QWidget &w) { QTest::mouseClick(&w, Qt::LeftButton); }},
        {"track bar slider",
         [] {
             auto *bar = new TTrackBar;
             bar->setRange(0, 10, 1);
             bar->onChange = fail;
             return std::unique_ptr<QWidget>(bar);
         },
         [](QWidget &w) { as<QSlider>(w).setValue(5); }},
        {"track bar wheel",
         [shown] {
             auto *bar = new TTrackBar;
             bar->onMouseWheel = [](int) { fail(); };
             return shown(bar);
         },
         [](QWidget &w) {
             QWheelEvent wheel(QPointF(5, 5), w.mapToGlobal(QPointF(5, 5)), {}, {0, 120},
                               Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(&w, &wheel);
         }},
        {"track bar click",
         [shown] {
             auto *bar = new TTrackBar;
             bar->onClick = fail;
             return shown(bar);
         },
         [](QWidget &w) { QTest::mouseClick(&w, Qt::LeftButton); }},
    };
}
} // namespace

// Whatever way Qt reaches a throwing handler, the failure never comes out of Qt's own call:
// reached while another handler runs, it is shown once when that handler ends; reached from
// the event loop, it is shown at once.
void ToolkitTest::failuresNeverCrossQtFrames()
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

    reported.clear();
    TTimer timer;
    timer.onTimer = [&] {
        timer.setEnabled(false);
        fail();
    };
    timer.setInterval(0);
    timer.setEnabled(true);
    QTRY_COMPARE(reported, QStringList{"boom"});
    EventDispatch::setErrorReporter({});
}

// The toolkit setters through which the program enters Qt hand the failure of the handler
// that Qt ran on to their caller, as a direct call would.
void ToolkitTest::settersThrowTheHandlersFailure()
{
    TComboBox combo;
    combo.addItems({"a", "b"});
    combo.onChange = fail;
    TSwitch toggle;
    toggle.onSwitch = fail;
    const std::function<void()> setters[] = {[&] { combo.setItemIndex(1); },
                                             [&] { toggle.setOn(true); }};
    for (const auto &setter : setters) {
        bool thrown = false;
        EventDispatch::invoke([&] {
            try {
                setter();
            } catch (const Failure &) {
                thrown = true;
            }
        });
        QVERIFY(thrown);
    }
}

// Qt's own texts follow the program's language whatever the locale, and the boxes' answers
// keep their keys: y and n answer a question box, Return takes the default button.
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

// A name that is not UTF-8 reaches Qt's dialogs with U+FFFD for its odd bytes (typed as the
// program's list shows it); choosing it still hands back the file or folder itself, not a
// name that reaches nothing.
void ToolkitTest::fileDialogsHandBackNamesThatAreNotUtf8()
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + "/\x8e\xca\x90\x5e";
    const QByteArray file = QFile::encodeName(dir.path()) + "/caf\xe9.jpg";
    QCOMPARE(::mkdir(folder.constData(), 0700), 0);
    FILE *created = std::fopen(file.constData(), "w");
    QVERIFY(created);
    std::fclose(created);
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

QTEST_MAIN(ToolkitTest)

#include "tst_toolkit.moc"
