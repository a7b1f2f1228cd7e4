// The control tree of the main window, its commands and menu, and the About window.
#include "ScriptedServiceSet.h"
#include "WindowControls.h"
#include "app/InstanceIdentity.h"
#include "platform/toolkit/TAction.h"
#include "platform/toolkit/TButton.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TEdit.h"
#include "platform/toolkit/TImageViewer.h"
#include "platform/toolkit/TLabel.h"
#include "platform/toolkit/TListBox.h"
#include "platform/toolkit/TMemo.h"
#include "platform/toolkit/TPanel.h"
#include "platform/toolkit/TPopupMenu.h"
#include "platform/toolkit/TSwitch.h"
#include "platform/toolkit/TTimer.h"
#include "platform/toolkit/TTrackBar.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <memory>

class WindowsTest : public QObject, private ScriptedServiceSet {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void controlPlaces_data();
    void controlPlaces();
    void hintsAndTexts_data();
    void hintsAndTexts();
    void startValues();
    void commandTexts();
    void popupMenuOrder();
    void listViewTogglesThePanelOnly();
    void splitterKeepsTwentyPixels();
    void aboutTextAndReopening();
    void listScrollsSidewaysToWholeNames();
    void turnGlyphsTurnTheWayTheirCommandsDo();
    void stripPageButtonsStayInsideANarrowWindow();

private:
    void showAtDesignSize();
    QWidget *control(const QString &name) const { return form->findChild<QWidget *>(name); }

    QTemporaryDir settings;
    std::unique_ptr<TForm1> form;
};

void WindowsTest::init()
{
    form = std::make_unique<TForm1>(services());
    form->places().settingsFile = settings.filePath("sorabel.ini");
}

void WindowsTest::showAtDesignSize()
{
    form->show();
    form->resize(963, 648);
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void WindowsTest::cleanup()
{
    form.reset();
}

void WindowsTest::controlPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // Left-aligned children of the two tool rows, left to right.
    QTest::newRow("btnGazoOpen") << "btnGazoOpen" << 0 << 25 << 22;
    QTest::newRow("btnMae") << "btnMae" << 25 << 25 << 22;
    QTest::newRow("btnTugi") << "btnTugi" << 50 << 25 << 22;
    QTest::newRow("lblGazoban") << "lblGazoban" << 75 << 73 << 22;
    QTest::newRow("cbxFit") << "cbxFit" << 148 << 85 << 22;
    QTest::newRow("lblBairitu") << "lblBairitu" << 233 << 55 << 22;
    QTest::newRow("tbrBairitu") << "tbrBairitu" << 288 << 77 << 22;
    QTest::newRow("lblFilSaiz") << "lblFilSaiz" << 366 << 70 << 22;
    QTest::newRow("Switch1") << "Switch1" << 0 << 44 << 22;
    QTest::newRow("tbrSlide") << "tbrSlide" << 44 << 83 << 22;
    QTest::newRow("lblSlide") << "lblSlide" << 127 << 46 << 22;
    QTest::newRow("btnKaiten") << "btnKaiten" << 173 << 25 << 22;
    QTest::newRow("btnKabegami") << "btnKabegami" << 198 << 24 << 22;
    QTest::newRow("btnClip") << "btnClip" << 222 << 25 << 22;
    QTest::newRow("btnList") << "btnList" << 247 << 25 << 22;
    QTest::newRow("btnThumb") << "btnThumb" << 272 << 25 << 22;
    QTest::newRow("btnAbout") << "btnAbout" << 297 << 25 << 22;
    QTest::newRow("lblFilKaz") << "lblFilKaz" << 0 << 50 << 22;
    QTest::newRow("pnlThumLeft") << "pnlThumLeft" << 0 << 25 << 80;
    QTest::newRow("pnlThumb") << "pnlThumb" << 25 << 800 << 80;
    QTest::newRow("pnlThumRight") << "pnlThumRight" << 825 << 25 << 80;
}

void WindowsTest::controlPlaces()
{
    QFETCH(QString, name);
    QFETCH(int, x);
    QFETCH(int, width);
    QFETCH(int, height);
    showAtDesignSize();
    controls(*form).stbarBottom->show();
    QWidget *widget = control(name);
    QVERIFY2(widget, qPrintable(name));
    QTRY_COMPARE(widget->geometry().x(), x);
    QCOMPARE(widget->width(), width);
    QCOMPARE(widget->height(), height);
}

void WindowsTest::hintsAndTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("text");
    QTest::newRow("btnGazoOpen") << "btnGazoOpen"
                                 << "{F}ファイルを開く(右クリック:フォルダを開く)"
                                 << "";
    QTest::newRow("btnMae") << "btnMae"
                            << "前の画像表示(右クリック:最初の画像表示)"
                            << "";
    QTest::newRow("btnTugi") << "btnTugi"
                             << "次の画像表示(右クリック:最後の画像表示)"
                             << "";
    QTest::newRow("lblGazoban") << "lblGazoban"
                                << "ページ"
                                << "1枚目";
    QTest::newRow("cbxFit") << "cbxFit"
                            << "倍率セット"
                            << "";
    QTest::newRow("lblBairitu") << "lblBairitu"
                                << ""
                                << "1.0倍";
    QTest::newRow("tbrBairitu") << "tbrBairitu"
                                << "表示倍率(マウスロールでも変更可能)"
                                << "";
    QTest::newRow("lblFilSaiz") << "lblFilSaiz"
                                << ""
                                << "ファイルサイズ";
    QTest::newRow("Switch1") << "Switch1"
                             << "スライドショーのOn/Off"
                             << "";
    QTest::newRow("tbrSlide") << "tbrSlide"
                              << "スライド時間間隔(秒)"
                              << "";
    QTest::newRow("lblSlide") << "lblSlide"
                              << "スライド時間間隔"
                              << "1秒";
    QTest::newRow("btnKaiten") << "btnKaiten"
                               << "左90度回転(右クリック:右90度回転)"
                               << "";
    QTest::newRow("btnKabegami") << "btnKabegami"
                                 << "画像を壁紙にする"
                                 << "";
    QTest::newRow("btnClip") << "btnClip"
                             << "画像をクリップボードにコピーする"
                             << "";
    QTest::newRow("btnList") << "btnList"
                             << "{V}画像リストの表示On/Off"
                             << "";
    QTest::newRow("btnThumb") << "btnThumb"
                              << "{M}サムネイル表示On/Off"
                              << "";
    QTest::newRow("ListBox1") << "ListBox1"
                              << "エクスプローラ等からドラッグ＆ドロップでファイルを開く"
                              << "";
    QTest::newRow("sbtnLeft") << "sbtnLeft"
                              << "10個前の画像サムネイル表示"
                              << "<1";
    QTest::newRow("sbtnLeft2") << "sbtnLeft2"
                               << "20個前の画像サムネイル表示"
                               << "<2";
    QTest::newRow("sbtnLeft3") << "sbtnLeft3"
                               << "30個前の画像サムネイル表示"
                               << "<3";
    QTest::newRow("sbtnRight") << "sbtnRight"
                               << "10個次の画像サムネイル表示"
                               << "1>";
    QTest::newRow("sbtnRight2") << "sbtnRight2"
                                << "20個次の画像サムネイル表示"
                                << "2>";
    QTest::newRow("sbtnRight3") << "sbtnRight3"
                                << "30個次の画像サムネイル表示"
                                << "3>";
    QTest::newRow("TrackBar1") << "TrackBar1"
                               << "表示画像変更"
                               << "";
    QTest::newRow("lblFilKaz") << "lblFilKaz"
                               << ""
                               << "ファイル数";
    QTest::newRow("lblFullPath") << "lblFullPath"
                                 << ""
                                 << "フルパス名";
}

void WindowsTest::hintsAndTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, hint);
    QFETCH(QString, text);
    QWidget *widget = control(name);
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(widget->toolTip(), hint);
    if (auto *label = qobject_cast<QLabel *>(widget))
        QCOMPARE(label->text(), text);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QCOMPARE(button->text(), text);
}

void WindowsTest::startValues()
{
    QCOMPARE(form->windowTitle(), QStringLiteral("Sorabel"));
    QStringList items;
    for (int i = 0; i < controls(*form).cbxFit->count(); ++i)
        items << controls(*form).cbxFit->itemText(i);
    QCOMPARE(items, (QStringList{"倍率", "等倍", "幅フィット", "高さフィット", "枠内フィット"}));
    QCOMPARE(controls(*form).cbxFit->itemIndex(), 0);
    QCOMPARE(controls(*form).tbrBairitu->value(), 1.0);
    QCOMPARE(controls(*form).tbrBairitu->min(), 0.01);
    QCOMPARE(controls(*form).tbrBairitu->max(), 10.0);
    QCOMPARE(controls(*form).tbrSlide->value(), 1.0);
    QCOMPARE(controls(*form).tbrSlide->max(), 60.0);
    QCOMPARE(controls(*form).TrackBar1->max(), 0.0);
    QVERIFY(!controls(*form).Switch1->isOn());
    QVERIFY(!controls(*form).tmrSlide->enabled());
    QCOMPARE(controls(*form).tmrSlide->interval(), 1000);
    QVERIFY(!controls(*form).pnlList->isHidden());
    QCOMPARE(controls(*form).pnlList->width(), 217);
    QCOMPARE(controls(*form).edFilmei->font().family(), QStringLiteral("MS Mincho"));
    QCOMPARE(controls(*form).ImageList1.count(), 18);
    QCOMPARE(controls(*form).ImageList1.name(17), QStringLiteral("arrow2d"));
    for (QWidget *w : {control("btnGazoOpen"), control("cbxFit"), control("tbrBairitu"),
                       control("ListBox1"), control("TrackBar1"), control("Switch1")})
        QCOMPARE(w->focusPolicy(), Qt::NoFocus);
    // The design-time caption gives way to the instance caption at the first show, and the
    // thumbnail bar is hidden from then on.
    showAtDesignSize();
    QCOMPARE(form->windowTitle(), instanceCaption);
    QVERIFY(controls(*form).stbarBottom->isHidden());
}

void WindowsTest::commandTexts()
{
    const QList<QPair<QString, QString>> expected{
        {"acOpenFile", "acOpenRight"},
        {"acOpenFolda", "acOpenFolda"},
        {"acListMae", "前の画像表示"},
        {"acListTugi", "次の画像表示"},
        {"acLkaiten", "画像左90度回転"},
        {"acRkaiten", "画像右90度回転"},
        {"acSaiz", "acSaiz"},
        {"acSlide", "スライドOn/Off"},
        {"acKabeSet", "画像を壁紙にする"},
        {"acCopy", "画像をクリップボードにコピーする"},
        {"acListView", "リスト表示"},
        {"acThumb", "サムネイル表示"},
        {"acAbout", "acAbout"},
    };
    QCOMPARE(controls(*form).ActionList1->actions().size(), expected.size());
    for (const auto &[name, text] : expected) {
        TAction *action = controls(*form).ActionList1->find(name);
        QVERIFY2(action, qPrintable(name));
        QCOMPARE(action->text(), text);
    }
}

void WindowsTest::popupMenuOrder()
{
    QStringList names, texts;
    for (QAction *item : controls(*form).PMenuMain->actions()) {
        names << item->objectName();
        texts << item->text();
        QVERIFY(!item->icon().isNull());
    }
    QCOMPARE(names, (QStringList{"pmOpenFile", "pmOpenFolda", "pmSaisyo", "pmMae", "pmTugi",
                                 "pmSaigo", "pmLkaiten", "pmRkaiten", "pmSuraid", "pmKabegami",
                                 "pmCopy", "pmLiView", "pmThumView", "pmAbout"}));
    QCOMPARE(texts,
             (QStringList{"ファイルを開く", "フォルダを開く", "最初の画像表示", "前の画像表示",
                          "次の画像表示", "最後の画像表示", "画像左90度回転", "画像右90度回転",
                          "スライドOn/Off", "画像を壁紙にする", "画像をクリップボードにコピーする",
                          "リスト表示On/Off", "サムネイル表示On/Off", "About"}));
    QVERIFY(controls(*form).ListBox1->contextMenuPolicy() != Qt::ActionsContextMenu);
}

void WindowsTest::listViewTogglesThePanelOnly()
{
    showAtDesignSize();
    controls(*form).ListBox1->add("a");
    controls(*form).ListBox1->add("b");
    controls(*form).ListBox1->setItemIndex(1);
    const int viewWidth = controls(*form).ImageViewer1->width();
    controls(*form).acListView->execute();
    QVERIFY(!controls(*form).pnlList->isVisible());
    QTRY_VERIFY(controls(*form).ImageViewer1->width() > viewWidth);
    controls(*form).acListView->execute();
    QVERIFY(controls(*form).pnlList->isVisible());
    QTRY_COMPARE(controls(*form).ImageViewer1->width(), viewWidth);
    QCOMPARE(controls(*form).ListBox1->count(), 2);
    QCOMPARE(controls(*form).ListBox1->itemIndex(), 1);
}

void WindowsTest::splitterKeepsTwentyPixels()
{
    showAtDesignSize();
    controls(*form).Splitter1->setSizes({0, 900});
    QCOMPARE(controls(*form).pnlList->width(), 20);
}

void WindowsTest::aboutTextAndReopening()
{
    TForm3 about(form.get());
    QCOMPARE(about.windowTitle(), QStringLiteral("About Sorabel"));
    QVERIFY(about.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    about.showAbout();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.size(), QSize(648, 678));
    about.close();
    QVERIFY(!about.isVisible());
    about.showAbout();
    QVERIFY(about.isVisible());
    about.showMinimized();
    about.showAbout();
    QTRY_VERIFY(!about.isMinimized());
    const QStringList lines = about.Memo1->lines();
    QCOMPARE(lines.size(), 132);
    QCOMPARE(lines.count(QStringLiteral("Sorabel V3.2")), 1);
    QCOMPARE(lines.mid(0, 3), (QStringList{"Sorabel V3.2", "", "【ソフトの概要】"}));
    QCOMPARE(lines.at(33), QStringLiteral("  で開く。"));
    QCOMPARE(lines.at(36), QStringLiteral("\u3000(またはZIPファイル)をドラッグ＆ドロップで開く。"));
    QCOMPARE(lines.at(47),
             QStringLiteral("\u3000任意倍率    : 倍率トラックバーで任意の倍率に設定"));
    QCOMPARE(lines.at(48), QStringLiteral("\u3000等倍        : 原寸等倍表示"));
    QCOMPARE(
        lines.at(54),
        QStringLiteral("[スライド時間間隔(秒)のトラックバー]:スライドの時間間隔(１秒～60秒)を設定"
                       "\u3000\u3000"));
    QCOMPARE(lines.at(84), QStringLiteral(" 【他のアプリとの競合】"));
    QCOMPARE(lines.at(98), QStringLiteral("【変更履歴】"));
    QCOMPARE(lines.last(), QString());
    QVERIFY(about.Memo1->isReadOnly());
    QCOMPARE(about.lblExeVasion->text(), QStringLiteral("Sorabel"));
    QCOMPARE(about.ImageViewer1->bitmap().size(), QSize(32, 32));
}

// Entries are laid out 1000 pixels wide and not cut short: the sideways scroll bar reaches the
// end of a long path.
void WindowsTest::listScrollsSidewaysToWholeNames()
{
    showAtDesignSize();
    const WindowControls c = controls(*form);
    const QString path = QStringLiteral("/home/user/pictures/") + QString(60, QLatin1Char('x')) +
                         QStringLiteral("/2024-08-15 day trip/IMG_0001.jpg");
    c.ListBox1->add(path);
    QScrollBar *sideways = c.ListBox1->horizontalScrollBar();
    QTRY_COMPARE(sideways->maximum(), 1000 - c.ListBox1->viewport()->width());
    QCOMPARE(c.ListBox1->textElideMode(), Qt::ElideNone);
    // The scroll moves by pixels, not by whole entries.
    sideways->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QVERIFY(sideways->value() > 0 && sideways->value() < sideways->maximum());
}

// Which way a turn glyph turns, read from the picture: its arrow head is the heaviest quarter
// around the arc's centre and the gap in the arc the lightest; a head one quarter clockwise of
// the gap (screen coordinates, y down) means the arrow travelled the long way round
// anticlockwise.
void WindowsTest::turnGlyphsTurnTheWayTheirCommandsDo()
{
    auto turnsClockwise = [](const QIcon &icon) {
        const QImage image = icon.pixmap(QSize(32, 32)).toImage();
        // Quarters in clockwise order on screen: top-left, top-right, bottom-right, bottom-left.
        std::array<int, 4> ink{};
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 128) {
                    const bool right = x >= image.width() / 2, low = y >= image.height() * 9 / 16;
                    ++ink[low ? (right ? 2 : 3) : (right ? 1 : 0)];
                }
        const auto head = std::max_element(ink.begin(), ink.end()) - ink.begin();
        const auto gap = std::min_element(ink.begin(), ink.end()) - ink.begin();
        return head != (gap + 1) % 4;
    };
    const WindowControls c = controls(*form);
    QCOMPARE(c.ImageList1.name(3), QStringLiteral("arrow1dl"));
    QCOMPARE(c.ImageList1.name(4), QStringLiteral("arrow1dr"));
    QVERIFY2(!turnsClockwise(c.ImageList1.glyph(3)), "画像左90度回転 and btnKaiten");
    QVERIFY2(turnsClockwise(c.ImageList1.glyph(4)), "画像右90度回転");
}

// At the default width of 700 pixels the strip is wider than the window; the right-hand page
// buttons move in to stay whole inside the bar, and go back to their place when there is room.
void WindowsTest::stripPageButtonsStayInsideANarrowWindow()
{
    showAtDesignSize();
    const WindowControls c = controls(*form);
    c.stbarBottom->show();
    for (const int width : {700, 963}) {
        form->resize(width, 500);
        QTRY_COMPARE(c.stbarBottom->width(), width);
        for (TSpeedButton *button : {c.sbtnRight, c.sbtnRight2, c.sbtnRight3}) {
            const QRect place(button->mapTo(c.stbarBottom, QPoint()), button->size());
            QVERIFY2(c.stbarBottom->rect().contains(place), qPrintable(button->objectName()));
        }
        QCOMPARE(c.pnlThumRight->x(), std::min(825, width - 25));
        QCOMPARE(c.pnlThumLeft->x(), 0);
    }
}

QTEST_MAIN(WindowsTest)
#include "tst_windows.moc"
