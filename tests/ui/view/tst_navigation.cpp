// Moving through the list by commands, buttons, menu items, keys, the seek bar and the slideshow.

#include "ViewFixture.h"
#include "WindowControls.h"
#include "platform/toolkit/EventDispatch.h"
#include "tests/doubles/HeldCountdown.h"
#include "widgets/EntryListView.h"
#include "widgets/FittingLabel.h"
#include "widgets/StepSlider.h"
#include "widgets/SwitchButton.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <memory>

class NavigationTest : public QObject {
    Q_OBJECT

private slots:
    void init() { f = std::make_unique<ViewFixture>(); }
    void cleanup() { f.reset(); }

    // Previous and next wrap round the ends; first and last jump there; the buttons take the
    // left button before the right.
    void stepsAndJumps_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("expected");
        QTest::addRow("next") << "acListTugi" << 1 << 2;
        QTest::addRow("next from the last") << "acListTugi" << 3 << 0;
        QTest::addRow("previous") << "acListMae" << 2 << 1;
        QTest::addRow("previous from the first") << "acListMae" << 0 << 3;
        QTest::addRow("slideshow step from the last") << "acSlide" << 3 << 0;
        QTest::addRow("menu first") << "pmSaisyo" << 2 << 0;
        QTest::addRow("menu last") << "pmSaigo" << 1 << 3;
        QTest::addRow("previous button, left") << "btnMae left" << 0 << 3;
        QTest::addRow("previous button, right") << "btnMae right" << 2 << 0;
        QTest::addRow("previous button, middle") << "btnMae middle" << 2 << 2;
        QTest::addRow("next button, left") << "btnTugi left" << 3 << 0;
        QTest::addRow("next button, right") << "btnTugi right" << 1 << 3;
    }
    void stepsAndJumps()
    {
        QFETCH(QString, input);
        QFETCH(int, start);
        QFETCH(int, expected);
        MainWindow &form = f->form();
        QStringList paths;
        for (const char *name : {"a.png", "b.png", "c.png", "d.png"})
            paths << f->picture(name, {8, 8});
        f->setEntries(paths);
        controls(form).collection->setCurrentIndex(start);

        const QStringList words = input.split(' ');
        if (words.size() == 2) {
            const Qt::MouseButton button = words[1] == "left"    ? Qt::LeftButton
                                           : words[1] == "right" ? Qt::RightButton
                                                                 : Qt::MiddleButton;
            auto *target =
                words[0] == "btnMae" ? controls(form).previousButton : controls(form).nextButton;
            QTest::mousePress(target, button);
            QTest::mouseRelease(target, button);
        } else if (input.startsWith("pm")) {
            menuItem(controls(form), input)->trigger();
        } else {
            form.findChild<QAction *>(input)->trigger();
        }

        QCOMPARE(controls(form).collection->currentIndex(), expected);
        QCOMPARE(controls(form).pageLabel->text(), QString::number(expected + 1) + "枚目");
        QCOMPARE(controls(form).nameBox->text(), QFileInfo(paths[expected]).fileName());
    }

    // With one entry previous and next select it again, which shows nothing anew; on an empty
    // list nothing changes.
    void shortListsStayPut()
    {
        MainWindow &form = f->form();
        f->setEntries({f->picture("only.png", {8, 8})});
        controls(form).collection->setCurrentIndex(0);
        controls(form).turnRightAction->trigger();
        controls(form).nextAction->trigger();
        controls(form).previousAction->trigger();
        QCOMPARE(controls(form).collection->currentIndex(), 0);
        QCOMPARE(controls(form).imageView->bitmap().pixelColor(7, 0), QColor(Qt::red));

        f->setEntries({});
        controls(form).previousAction->trigger();
        controls(form).nextAction->trigger();
        form.view().goToLast();
        QCOMPARE(controls(form).pageLabel->text(), "1枚目");
        QCOMPARE(controls(form).imageView->bitmap().pixelColor(7, 0), QColor(Qt::red));
    }

    // The window's keys: the letters each run their command, then at most one key-code row.
    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("trackBar");
        QTest::addColumn<int>("fitMode");
        const QStringList none;
        QTest::addRow("m") << int(Qt::Key_M) << "m" << QStringList{"acThumb"} << 1 << 1.0 << 0;
        QTest::addRow("M") << int(Qt::Key_M) << "M" << QStringList{"acThumb"} << 1 << 1.0 << 0;
        QTest::addRow("v") << int(Qt::Key_V) << "v" << QStringList{"acListView"} << 1 << 1.0 << 0;
        QTest::addRow("V") << int(Qt::Key_V) << "V" << QStringList{"acListView"} << 1 << 1.0 << 0;
        QTest::addRow("f") << int(Qt::Key_F) << "f" << QStringList{"acOpenFile"} << 1 << 1.0 << 0;
        QTest::addRow("F") << int(Qt::Key_F) << "F" << QStringList{"acOpenFile"} << 1 << 1.0 << 0;
        QTest::addRow("Right") << int(Qt::Key_Right) << "" << QStringList{"acListTugi"} << 2 << 1.0
                               << 0;
        QTest::addRow("Left") << int(Qt::Key_Left) << "" << QStringList{"acListMae"} << 0 << 1.0
                              << 0;
        QTest::addRow("Page Up") << int(Qt::Key_PageUp) << "" << none << 0 << 1.0 << 0;
        QTest::addRow("Page Down") << int(Qt::Key_PageDown) << "" << none << 2 << 1.0 << 0;
        QTest::addRow("Up") << int(Qt::Key_Up) << "" << none << 1 << 1.1 << 0;
        QTest::addRow("Down") << int(Qt::Key_Down) << "" << none << 1 << 0.9 << 0;
        QTest::addRow("Home") << int(Qt::Key_Home) << "" << none << 1 << 1.0 << 4;
        QTest::addRow("End") << int(Qt::Key_End) << "" << none << 1 << 1.0 << 0;
        QTest::addRow("x") << int(Qt::Key_X) << "x" << none << 1 << 1.0 << 0;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QStringList, commands);
        QFETCH(int, index);
        QFETCH(double, trackBar);
        QFETCH(int, fitMode);
        MainWindow &form = f->form();
        f->setEntries({f->picture("a.png", {8, 8}), f->picture("b.png", {8, 8}),
                       f->picture("c.png", {8, 8})});
        controls(form).collection->setCurrentIndex(1);
        QStringList log;
        f->recordCommands(log);

        const Qt::KeyboardModifiers shift =
            text != text.toLower() ? Qt::ShiftModifier : Qt::NoModifier;
        QKeyEvent press(QEvent::KeyPress, key, shift, text);
        QApplication::sendEvent(&form, &press);

        QCOMPARE(log, commands);
        QCOMPARE(controls(form).collection->currentIndex(), index);
        QCOMPARE(controls(form).zoomBar->value(), trackBar);
        QCOMPARE(controls(form).fitBox->currentIndex(), fitMode);
    }

    // Keys the focused name box uses stay there; the others go on to the window.
    void theNameBoxKeepsItsOwnKeys()
    {
        MainWindow &form = f->form();
        f->setEntries({f->picture("a.png", {8, 8}), f->picture("b.png", {8, 8})});
        controls(form).collection->setCurrentIndex(0);
        controls(form).nameBox->clear();
        controls(form).nameBox->setFocus();
        QStringList log;
        f->recordCommands(log);

        QTest::keyClick(controls(form).nameBox, 'F', Qt::ShiftModifier);
        QTest::keyClick(controls(form).nameBox, Qt::Key_Left);
        QCOMPARE(controls(form).nameBox->text(), "F");
        QVERIFY(log.isEmpty());
        QVERIFY(f->dialogs.filters.isEmpty());
        QCOMPARE(controls(form).collection->currentIndex(), 0);

        QTest::keyClick(controls(form).nameBox, Qt::Key_PageDown);
        QCOMPARE(controls(form).collection->currentIndex(), 1);
    }

    // The seek bar's first click brings its maximum up to the list; its value then picks the
    // entry and the page label reads number/count. A shorter list pulls the value into range.
    void seekBar()
    {
        MainWindow &form = f->form();
        const QString picture = f->picture("a.png", {8, 8});
        f->setEntries(QStringList(120, picture));
        QSlider &slider = *controls(form).seekBar;

        QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(2, slider.height() / 2));
        QCOMPARE(controls(form).seekBar->maximum(), 119.0);
        QCOMPARE(controls(form).collection->currentIndex(), 0);
        QCOMPARE(controls(form).pageLabel->text(), "1/120");

        slider.setValue(4);
        QCOMPARE(controls(form).collection->currentIndex(), 4);
        QCOMPARE(controls(form).pageLabel->text(), "5/120");

        f->setEntries(QStringList(10, picture));
        slider.setValue(50);
        QCOMPARE(controls(form).seekBar->maximum(), 9.0);
        QCOMPARE(controls(form).seekBar->value(), 9.0);
        QCOMPARE(controls(form).collection->currentIndex(), 9);
        QCOMPARE(controls(form).pageLabel->text(), "10/10");

        // Navigating by other means leaves the thumb where it was.
        controls(form).previousAction->trigger();
        QCOMPARE(controls(form).seekBar->value(), 9.0);
        QCOMPARE(controls(form).pageLabel->text(), "9枚目");
    }

    // A failure while the seek bar shows an entry ends the seek quietly: no error reaches the
    // window's error box and the page label keeps its text; the same failure through the next
    // command does reach it.
    void seekBarSwallowsFailures()
    {
        MainWindow &form = f->form();
        QStringList errors;
        EventDispatch::setErrorReporter([&errors](const QString &text) { errors << text; });
        f->setEntries({"a.png", "b.png", "c.png"});
        form.collection().setOpenedPath(f->folder() + "/missing.zip");
        controls(form).pageLabel->setText("before");

        QTest::mouseClick(controls(form).seekBar, Qt::LeftButton, {}, QPoint(2, 5));
        static_cast<QSlider *>(controls(form).seekBar)->setValue(2);
        QCOMPARE(controls(form).collection->currentIndex(), 2);
        QCOMPARE(controls(form).pageLabel->text(), "before");
        QVERIFY(errors.isEmpty());

        QTest::mousePress(controls(form).nextButton, Qt::LeftButton);
        QTest::mouseRelease(controls(form).nextButton, Qt::LeftButton);
        EventDispatch::setErrorReporter({});
        QCOMPARE(controls(form).collection->currentIndex(), 0);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(controls(form).pageLabel->text(), "before");
    }

    // The interval track bar sets the label and the timer; the menu item moves the switch; a
    // running slideshow steps through the list, wrapping, and keeps running on an empty list.
    void slideshow()
    {
        MainWindow &form = f->form();
        auto held = std::make_unique<HeldCountdown>();
        HeldCountdown &countdown = *held;
        form.view().setSlideCountdown(std::move(held));
        controls(form).slideIntervalBar->setValue(3);
        QCOMPARE(controls(form).slideLabel->text(), "3秒");
        QCOMPARE(controls(form).view->slideIntervalMs(), 3000);
        controls(form).slideIntervalBar->setValue(1);
        QCOMPARE(controls(form).slideLabel->text(), "1秒");

        f->setEntries({f->picture("a.png", {8, 8}), f->picture("b.png", {8, 8})});
        controls(form).collection->setCurrentIndex(1);
        menuItem(controls(form), "pmSuraid")->trigger();
        QVERIFY(controls(form).slideSwitch->isChecked());
        QVERIFY(controls(form).view->isSlideshowRunning());
        // The countdown is run out by hand rather than waited for.
        countdown.runOut();
        QCOMPARE(controls(form).collection->currentIndex(), 0);

        f->setEntries({});
        countdown.runOut();
        QVERIFY(controls(form).view->isSlideshowRunning());

        menuItem(controls(form), "pmSuraid")->trigger();
        QVERIFY(!controls(form).slideSwitch->isChecked());
        QVERIFY(!controls(form).view->isSlideshowRunning());
        controls(form).slideSwitch->setChecked(true);
        QVERIFY(controls(form).view->isSlideshowRunning());
    }

private:
    std::unique_ptr<ViewFixture> f;
};

QTEST_MAIN(NavigationTest)

#include "tst_navigation.moc"
