// The main window as a user meets it: what its controls show, where they are, what its commands
// and menu say.
#include "ScriptedServiceSet.h"
#include "WindowControls.h"
#include "app/InstanceIdentity.h"
#include "tests/doubles/HeldCountdown.h"
#include "tests/doubles/NamedControl.h"
#include "ui/AboutDialog.h"
#include "ui/Glyphs.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

constexpr QSize designSize(963, 648);
// Narrower than the thumbnail strip's design width, as on a small screen.
constexpr QSize narrowSize(700, 500);

// The picture an icon shows at the size buttons and menus show it.
QImage picture(const QIcon &icon, int side = 16)
{
    return icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The icon a button or a menu item shows, found in the window by its name.
QIcon shownIcon(MainWindow &window, const char *name)
{
    const QString objectName = QString::fromLatin1(name);
    if (auto *action = window.findChild<QAction *>(objectName))
        return action->icon();
    if (auto *button = window.findChild<QAbstractButton *>(objectName))
        return button->icon();
    qFatal("the window has no button or menu item named %s", name);
}

// A command, the glyph it should show, and the buttons and menu items that run it. The open
// button shows the folder of the open glyph, though its left press opens a file; first and last
// are menu items with no command of their own, and the slideshow item, which switches the show
// rather than stepping it, shares the slideshow command's glyph.
struct CommandGlyph {
    const char *command;
    Glyph glyph;
    std::vector<const char *> shownBy;
};

const std::vector<CommandGlyph> commandGlyphs{
    {"acOpenFile", Glyph::OpenFile, {"pmOpenFile"}},
    {"acOpenFolda", Glyph::OpenFolder, {"pmOpenFolda"}},
    {nullptr, Glyph::Open, {"btnGazoOpen"}},
    {nullptr, Glyph::First, {"pmSaisyo"}},
    {"acListMae", Glyph::Previous, {"btnMae", "pmMae"}},
    {"acListTugi", Glyph::Next, {"btnTugi", "pmTugi"}},
    {nullptr, Glyph::Last, {"pmSaigo"}},
    {"acLkaiten", Glyph::TurnLeft, {"btnKaiten", "pmLkaiten"}},
    {"acRkaiten", Glyph::TurnRight, {"pmRkaiten"}},
    {"acSlide", Glyph::Play, {"pmSuraid"}},
    {"acKabeSet", Glyph::Computer, {"btnKabegami", "pmKabegami"}},
    {"acCopy", Glyph::Copy, {"btnClip", "pmCopy"}},
    {"acListView", Glyph::NotePad, {"btnList", "pmLiView"}},
    {"acThumb", Glyph::Picture, {"btnThumb", "pmThumView"}},
    {"acAbout", Glyph::Help, {"btnAbout", "pmAbout"}},
    {"acFullScreen", Glyph::FullScreen, {"pmFullScreen"}},
};

// The commands, buttons and menu items of the window whose picture is not the glyph of their
// command. Pictures are compared, so an equal icon made elsewhere still passes.
QStringList glyphMismatches(MainWindow &window)
{
    QStringList mismatches;
    for (const CommandGlyph &row : commandGlyphs) {
        const QImage expected = picture(glyphIcon(row.glyph));
        std::vector<const char *> names = row.shownBy;
        if (row.command)
            names.insert(names.begin(), row.command);
        for (const char *name : names)
            if (picture(shownIcon(window, name)) != expected)
                mismatches << QString::fromLatin1(name);
    }
    return mismatches;
}

// Which way a turn picture turns: its arrow head is the heaviest quarter around the arc's centre
// and the gap in the arc the lightest; a head one quarter clockwise of the gap (screen
// coordinates, y down) means the arrow travelled the long way round anticlockwise.
bool turnsClockwise(const QIcon &icon)
{
    const QImage image = picture(icon, 32);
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
}

// The turn commands, buttons and menu items whose picture turns against their command. Read
// from the pictures themselves, this sees two glyphs swapped in the window's own table, which a
// comparison with that table cannot.
QStringList turnMismatches(MainWindow &window)
{
    QStringList mismatches;
    for (const char *name : {"acLkaiten", "btnKaiten", "pmLkaiten"})
        if (turnsClockwise(shownIcon(window, name)))
            mismatches << QString::fromLatin1(name);
    for (const char *name : {"acRkaiten", "pmRkaiten"})
        if (!turnsClockwise(shownIcon(window, name)))
            mismatches << QString::fromLatin1(name);
    return mismatches;
}

// Faults the glyph checks must see: the names each check then reports.
struct GlyphFault {
    const char *name;
    void (*make)(const WindowControls &);
    QStringList glyphMismatches, turnMismatches;
};

void swapIcons(QAction *one, QAction *other)
{
    const QIcon first = one->icon();
    one->setIcon(other->icon());
    other->setIcon(first);
}

const GlyphFault glyphFaults[] = {
    {"turn button shows the right turn",
     [](const WindowControls &c) { c.turnButton->setIcon(glyphIcon(Glyph::TurnRight)); },
     {"btnKaiten"},
     {"btnKaiten"}},
    {"menu's turn items swapped",
     [](const WindowControls &c) { swapIcons(menuItem(c, "pmLkaiten"), menuItem(c, "pmRkaiten")); },
     {"pmLkaiten", "pmRkaiten"},
     {"pmLkaiten", "pmRkaiten"}},
    // What a table with its two turn glyphs swapped gives every control that shows them; the
    // picture check alone would still see it if the table itself were swapped.
    {"turn glyphs swapped everywhere",
     [](const WindowControls &c) {
         swapIcons(c.turnLeftAction, c.turnRightAction);
         swapIcons(menuItem(c, "pmLkaiten"), menuItem(c, "pmRkaiten"));
         c.turnButton->setIcon(c.turnLeftAction->icon());
     },
     {"acLkaiten", "btnKaiten", "pmLkaiten", "acRkaiten", "pmRkaiten"},
     {"acLkaiten", "btnKaiten", "pmLkaiten", "acRkaiten", "pmRkaiten"}},
    // Pictures are compared, not icons: the right glyph drawn into an icon of its own passes.
    {"turn button's glyph in an icon of its own",
     [](const WindowControls &c) {
         c.turnButton->setIcon(QIcon(glyphIcon(Glyph::TurnLeft).pixmap(QSize(32, 32))));
     },
     {},
     {}},
    {"previous and next buttons swapped",
     [](const WindowControls &c) {
         const QIcon previous = c.previousButton->icon();
         c.previousButton->setIcon(c.nextButton->icon());
         c.nextButton->setIcon(previous);
     },
     {"btnMae", "btnTugi"},
     {}},
};

// The controls a user reads or acts on, each where the user must be able to reach it.
std::vector<QWidget *> reachableControls(const WindowControls &c)
{
    return {c.openButton,   c.previousButton,  c.nextButton,       c.pageLabel,
            c.fitBox,       c.scaleLabel,      c.zoomBar,          c.pictureSizeLabel,
            c.nameBox,      c.slideSwitch,     c.slideIntervalBar, c.slideLabel,
            c.turnButton,   c.wallpaperButton, c.copyButton,       c.listButton,
            c.stripButton,  c.aboutButton,     c.entryList,        c.imageView,
            c.back10Button, c.back20Button,    c.back30Button,     c.slotRow,
            c.on10Button,   c.on20Button,      c.on30Button,       c.seekBar,
            c.countLabel,   c.locationLabel};
}

QRect placeIn(QWidget *window, QWidget *control)
{
    return QRect(control->mapTo(window, QPoint()), control->size());
}

// A control is reachable when it is shown and a click on its middle lands on it, not on a
// neighbour lying over it or outside the window.
bool reachable(QWidget *window, QWidget *control)
{
    if (!control->isVisible() || control->width() <= 0 || control->height() <= 0)
        return false;
    QWidget *hit = window->childAt(placeIn(window, control).center());
    return hit && (hit == control || control->isAncestorOf(hit));
}

} // namespace

// The main window with scripted services and settings of its own; its controls looked up once.
class MainWindowTest : public QObject, private ScriptedServiceSet {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startValues();
    void commandTexts();
    void popupMenuOrder();
    void buttonsAndMenuItemsShowTheirCommandsGlyphs();
    void glyphChecksSeeAWrongGlyph_data();
    void glyphChecksSeeAWrongGlyph();
    void controlsAreReachableAndApartAtTheDesignSize();
    void controlsStayReachableInANarrowWindow();
    void stripPageButtonsStayInsideANarrowWindow();
    void theSmallestWindowKeepsTheToolRowsApart();
    void everyControlCarriesAHintOfItsOwn();
    void listViewTogglesThePanelOnly();
    void splitterKeepsTwentyPixels();
    void listScrollsSidewaysToWholeNames();
    void fullScreenShowsThePictureAloneAndGivesTheWindowBack();
    void fullScreenHidesTheRestingPointer();

private:
    void showAt(QSize size);

    QTemporaryDir settings_;
    std::unique_ptr<MainWindow> window_;
    const WindowControls *c_ = nullptr;
};

void MainWindowTest::init()
{
    window_ = std::make_unique<MainWindow>(services());
    window_->places().settingsFile = settings_.filePath(QStringLiteral("sorabel.ini"));
    c_ = &controls(*window_);
}

void MainWindowTest::cleanup()
{
    c_ = nullptr;
    window_.reset();
}

void MainWindowTest::showAt(QSize size)
{
    window_->show();
    window_->resize(size);
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QTRY_COMPARE(window_->size(), size);
}

// The values the controls start with, the design caption that gives way to the instance caption
// at the first show, and the thumbnail strip hidden from then on.
void MainWindowTest::startValues()
{
    QCOMPARE(window_->windowTitle(), QStringLiteral("Sorabel"));
    QStringList fitItems;
    for (int i = 0; i < c_->fitBox->count(); ++i)
        fitItems << c_->fitBox->itemText(i);
    QCOMPARE(fitItems, (QStringList{"倍率", "等倍", "幅フィット", "高さフィット", "枠内フィット"}));
    QCOMPARE(c_->fitBox->currentIndex(), 0);
    QCOMPARE(c_->zoomBar->value(), 1.0);
    QCOMPARE(c_->zoomBar->minimum(), 0.01);
    QCOMPARE(c_->zoomBar->maximum(), 10.0);
    QCOMPARE(c_->slideIntervalBar->value(), 1.0);
    QCOMPARE(c_->slideIntervalBar->maximum(), 60.0);
    QCOMPARE(c_->seekBar->maximum(), 0.0);
    QVERIFY(!c_->slideSwitch->isChecked());
    QVERIFY(!c_->view->isSlideshowRunning());
    QCOMPARE(c_->view->slideIntervalMs(), 1000);
    QVERIFY(!c_->listPanel->isHidden());
    QCOMPARE(c_->listPanel->width(), 217);
    QCOMPARE(c_->nameBox->font().family(), QStringLiteral("MS Mincho"));
    // The window's keys must reach the window, so these never take the focus.
    for (QWidget *control : std::initializer_list<QWidget *>{
             c_->openButton, c_->fitBox, c_->zoomBar, c_->entryList, c_->seekBar, c_->slideSwitch})
        QVERIFY2(control->focusPolicy() == Qt::NoFocus, qPrintable(control->objectName()));

    showAt(designSize);
    QCOMPARE(window_->windowTitle(), instanceCaption);
    QVERIFY(c_->stripBar->isHidden());
}

// The window's commands, each with its text, and no others.
void MainWindowTest::commandTexts()
{
    QStringList commands;
    for (QAction *action : window_->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
        if (action->objectName().startsWith(QLatin1String("ac")))
            commands << action->objectName() + QLatin1Char(' ') + action->text();
    QCOMPARE(commands, (QStringList{
                           "acOpenFile acOpenRight",
                           "acOpenFolda acOpenFolda",
                           "acListMae 前の画像表示",
                           "acListTugi 次の画像表示",
                           "acLkaiten 画像左90度回転",
                           "acRkaiten 画像右90度回転",
                           "acSaiz acSaiz",
                           "acSlide スライドOn/Off",
                           "acKabeSet 画像を壁紙にする",
                           "acCopy 画像をクリップボードにコピーする",
                           "acListView リスト表示",
                           "acThumb サムネイル表示",
                           "acAbout acAbout",
                           "acFullScreen 全画面表示On/Off",
                           "acOrderStored 格納順",
                           "acOrderName 名前順",
                           "acMihiraki 見開き表示",
                           "acMigiToji 右綴じ",
                           "acHidariToji 左綴じ",
                           "acHyoshi 表紙を単独で表示",
                           "acZurasu 1ページずらす",
                           "acNextBook 次の巻を開く",
                           "acPrevBook 前の巻を開く",
                           "acAnimeTeisi アニメーションの一時停止",
                       }));
}

// The popup menu's items in order, each with its text; the list has no menu of its own.
void MainWindowTest::popupMenuOrder()
{
    QStringList items;
    for (QAction *item : c_->menu->actions())
        items << item->objectName() + QLatin1Char(' ') + item->text();
    QCOMPARE(items, (QStringList{
                        "pmOpenFile ファイルを開く",
                        "pmOpenFolda フォルダを開く",
                        "pmSaisyo 最初の画像表示",
                        "pmMae 前の画像表示",
                        "pmTugi 次の画像表示",
                        "pmSaigo 最後の画像表示",
                        "pmLkaiten 画像左90度回転",
                        "pmRkaiten 画像右90度回転",
                        "pmSuraid スライドOn/Off",
                        "pmAnimeTeisi アニメーションの一時停止",
                        "pmKabegami 画像を壁紙にする",
                        "pmCopy 画像をクリップボードにコピーする",
                        "pmLiView リスト表示On/Off",
                        "pmThumView サムネイル表示On/Off",
                        "pmFullScreen 全画面表示On/Off",
                        "pmAbout About",
                        "pmTugiKan 次の巻を開く",
                        "pmMaeKan 前の巻を開く",
                        "pmNarabi 並び順",
                        "pmMihiraki 見開き",
                    }));
    for (QAction *item : c_->menu->actions())
        QVERIFY2(item->isIconVisibleInMenu(), qPrintable(item->objectName()));
    QVERIFY(c_->entryList->contextMenuPolicy() != Qt::ActionsContextMenu);
}

// Every button and menu item shows the glyph of the command it runs, and each turn picture turns
// the way its command does.
void MainWindowTest::buttonsAndMenuItemsShowTheirCommandsGlyphs()
{
    QCOMPARE(glyphMismatches(*window_), QStringList());
    QCOMPARE(turnMismatches(*window_), QStringList());
}

void MainWindowTest::glyphChecksSeeAWrongGlyph_data()
{
    QTest::addColumn<int>("fault");
    for (int i = 0; i < int(std::size(glyphFaults)); ++i)
        QTest::newRow(glyphFaults[i].name) << i;
}

// A glyph moved to the wrong button or menu item fails the checks, naming exactly the controls
// that show it; the right glyph passes however it was made.
void MainWindowTest::glyphChecksSeeAWrongGlyph()
{
    QFETCH(int, fault);
    glyphFaults[fault].make(*c_);
    QCOMPARE(glyphMismatches(*window_), glyphFaults[fault].glyphMismatches);
    QCOMPARE(turnMismatches(*window_), glyphFaults[fault].turnMismatches);
}

// At the design size with the strip shown, every control is shown whole inside the window, a
// click on it lands on it, and no two controls overlap.
void MainWindowTest::controlsAreReachableAndApartAtTheDesignSize()
{
    showAt(designSize);
    c_->stripBar->show();
    QWidget *window = window_.get();
    const std::vector<QWidget *> all = reachableControls(*c_);
    QTRY_VERIFY(c_->seekBar->isVisible());
    for (QWidget *control : all) {
        const QString name = control->objectName();
        QVERIFY2(reachable(window, control), qPrintable(name));
        QVERIFY2(window->rect().contains(placeIn(window, control)), qPrintable(name));
    }
    for (auto one = all.begin(); one != all.end(); ++one)
        for (auto other = one + 1; other != all.end(); ++other)
            QVERIFY2(!placeIn(window, *one).intersects(placeIn(window, *other)),
                     qPrintable((*one)->objectName() + QLatin1String(" over ") +
                                (*other)->objectName()));
}

// In a window narrower than the design, every control can still be clicked, and every one but
// the thumbnail row, which the window cuts short, stays whole inside it.
void MainWindowTest::controlsStayReachableInANarrowWindow()
{
    showAt(designSize);
    c_->stripBar->show();
    window_->resize(narrowSize);
    QWidget *window = window_.get();
    QTRY_COMPARE(c_->stripBar->width(), narrowSize.width());
    for (QWidget *control : reachableControls(*c_)) {
        const QString name = control->objectName();
        QVERIFY2(reachable(window, control), qPrintable(name));
        if (control != c_->slotRow)
            QVERIFY2(window->rect().contains(placeIn(window, control)), qPrintable(name));
    }
}

// The strip's right-hand page buttons move in to stay whole inside a bar narrower than their
// place, and go back to their place when there is room.
void MainWindowTest::stripPageButtonsStayInsideANarrowWindow()
{
    showAt(designSize);
    c_->stripBar->show();
    for (const int width : {narrowSize.width(), designSize.width()}) {
        window_->resize(width, narrowSize.height());
        QTRY_COMPARE(c_->stripBar->width(), width);
        for (QToolButton *button : {c_->on10Button, c_->on20Button, c_->on30Button})
            QVERIFY2(c_->stripBar->rect().contains(placeIn(c_->stripBar, button)),
                     qPrintable(button->objectName()));
        QCOMPARE(c_->stripOnPanel->x(), std::min(825, width - 25));
        QCOMPARE(c_->stripBackPanel->x(), 0);
    }
}

// Made as small as it goes, the window keeps every control of the two tool rows whole, inside it
// and apart from the others, the name box still a few characters wide.
void MainWindowTest::theSmallestWindowKeepsTheToolRowsApart()
{
    showAt(designSize);
    window_->resize(1, 1);
    QTRY_COMPARE(window_->size(), window_->minimumSize());
    QWidget *window = window_.get();
    const std::vector<QWidget *> rows = {c_->openButton,  c_->previousButton,   c_->nextButton,
                                         c_->pageLabel,   c_->fitBox,           c_->scaleLabel,
                                         c_->zoomBar,     c_->pictureSizeLabel, c_->nameBox,
                                         c_->slideSwitch, c_->slideIntervalBar, c_->slideLabel,
                                         c_->turnButton,  c_->wallpaperButton,  c_->copyButton,
                                         c_->listButton,  c_->stripButton,      c_->aboutButton};
    QTRY_VERIFY(c_->nameBox->width() >= 60);
    for (auto one = rows.begin(); one != rows.end(); ++one) {
        QVERIFY2(reachable(window, *one), qPrintable((*one)->objectName()));
        QVERIFY2(window->rect().contains(placeIn(window, *one)), qPrintable((*one)->objectName()));
        for (auto other = one + 1; other != rows.end(); ++other)
            QVERIFY2(!placeIn(window, *one).intersects(placeIn(window, *other)),
                     qPrintable((*one)->objectName() + QLatin1String(" over ") +
                                (*other)->objectName()));
    }
}

// Every control a user acts on explains itself in a hint of its own; the About button, which
// only shows its glyph, is the one the program ships without.
void MainWindowTest::everyControlCarriesAHintOfItsOwn()
{
    showAt(designSize);
    QStringList hints;
    for (QWidget *control : reachableControls(*c_)) {
        const bool acts = qobject_cast<QAbstractButton *>(control) ||
                          qobject_cast<QComboBox *>(control) ||
                          qobject_cast<StepSlider *>(control) || control == c_->entryList;
        if (!acts || control == c_->aboutButton)
            continue;
        QVERIFY2(!control->toolTip().isEmpty(), qPrintable(control->objectName()));
        QVERIFY2(!hints.contains(control->toolTip()), qPrintable(control->objectName()));
        hints << control->toolTip();
    }
    // The labels that count pages and seconds say what they count.
    QVERIFY(!c_->pageLabel->toolTip().isEmpty());
    QVERIFY(!c_->slideLabel->toolTip().isEmpty());
}

// The list command hides and shows the list panel only: the view takes the room and gives it
// back, and the entries and the current one stay.
void MainWindowTest::listViewTogglesThePanelOnly()
{
    showAt(designSize);
    c_->collection->model().append(QStringLiteral("a"));
    c_->collection->model().append(QStringLiteral("b"));
    c_->collection->setCurrentIndex(1);
    const int viewWidth = c_->imageView->width();
    c_->listAction->trigger();
    QVERIFY(!c_->listPanel->isVisible());
    QTRY_VERIFY(c_->imageView->width() > viewWidth);
    c_->listAction->trigger();
    QVERIFY(c_->listPanel->isVisible());
    QTRY_COMPARE(c_->imageView->width(), viewWidth);
    QCOMPARE(c_->collection->count(), 2);
    QCOMPARE(c_->collection->currentIndex(), 1);
}

// The splitter never closes the list: it keeps twenty pixels of it.
void MainWindowTest::splitterKeepsTwentyPixels()
{
    showAt(designSize);
    c_->splitter->setSizes({0, 900});
    QCOMPARE(c_->listPanel->width(), 20);
}

// Entries are laid out 1000 pixels wide and not cut short: the sideways scroll bar reaches the
// end of a long path, by pixels, not by whole entries.
void MainWindowTest::listScrollsSidewaysToWholeNames()
{
    showAt(designSize);
    const QString path = QStringLiteral("/home/user/pictures/") + QString(60, QLatin1Char('x')) +
                         QStringLiteral("/2024-08-15 day trip/IMG_0001.jpg");
    c_->collection->model().append(path);
    QScrollBar *sideways = c_->entryList->horizontalScrollBar();
    QTRY_COMPARE(sideways->maximum(), 1000 - c_->entryList->viewport()->width());
    QCOMPARE(c_->entryList->textElideMode(), Qt::ElideNone);
    sideways->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QVERIFY(sideways->value() > 0 && sideways->value() < sideways->maximum());
}

// F11, a double click on the picture and the menu switch full screen; Escape only leaves it.
// Only the picture shows, on black and without its frame; leaving gives back the rows, the list
// and the strip as they were (the list hidden here stays hidden) and the window's bounds.
void MainWindowTest::fullScreenShowsThePictureAloneAndGivesTheWindowBack()
{
    showAt(designSize);
    const QRect normal = window_->geometry();
    c_->listAction->trigger();
    QVERIFY(c_->listPanel->isHidden());
    const QColor windowColour = c_->imageView->palette().color(QPalette::Window);
    const int frameWidth = c_->imageView->frameWidth();

    const auto enter = std::vector<std::pair<const char *, std::function<void()>>>{
        {"F11", [&] { QTest::keyClick(window_.get(), Qt::Key_F11); }},
        {"double click", [&] { QTest::mouseDClick(c_->imageView, Qt::LeftButton); }},
        {"menu", [&] { namedControl<QAction>(*c_->menu, "pmFullScreen").trigger(); }}};
    for (const auto &[how, act] : enter) {
        act();
        QVERIFY2(window_->isFullScreen(), how);
        for (QWidget *row :
             {static_cast<QWidget *>(c_->topBar), static_cast<QWidget *>(c_->middleBar),
              static_cast<QWidget *>(c_->listPanel), static_cast<QWidget *>(c_->stripBar),
              static_cast<QWidget *>(c_->statusBar)})
            QVERIFY2(row->isHidden(), qPrintable(row->objectName()));
        QCOMPARE(c_->imageView->palette().color(QPalette::Window), QColor(Qt::black));
        QCOMPARE(c_->imageView->frameWidth(), 0);
        // The list and the strip wait for the window to come back.
        c_->listAction->trigger();
        QVERIFY(c_->listPanel->isHidden());
        QVERIFY(!namedControl<QAction>(*c_->menu, "pmThumView").isEnabled());

        QTest::keyClick(window_.get(), Qt::Key_Escape);
        QVERIFY2(!window_->isFullScreen(), how);
        QVERIFY(!c_->topBar->isHidden() && !c_->middleBar->isHidden() &&
                !c_->statusBar->isHidden());
        QVERIFY(c_->listPanel->isHidden());
        QVERIFY(c_->stripBar->isHidden());
        QCOMPARE(c_->imageView->palette().color(QPalette::Window), windowColour);
        QCOMPARE(c_->imageView->frameWidth(), frameWidth);
        QVERIFY(namedControl<QAction>(*c_->menu, "pmThumView").isEnabled());
        QTRY_COMPARE(window_->geometry(), normal);
    }
    // Escape in the window does nothing.
    QTest::keyClick(window_.get(), Qt::Key_Escape);
    QVERIFY(!window_->isFullScreen());
}

// In full screen the pointer hides once it has rested for two seconds and shows again when it
// moves; in the window it never hides.
void MainWindowTest::fullScreenHidesTheRestingPointer()
{
    auto held = std::make_unique<HeldCountdown>();
    HeldCountdown &countdown = *held;
    window_->setPointerCountdown(std::move(held));
    showAt(designSize);
    const auto movePointer = [this](QPointF at) {
        QMouseEvent move(QEvent::MouseMove, at, c_->imageView->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(c_->imageView, &move);
    };
    movePointer(QPointF(50, 50));
    QVERIFY(!countdown.isRunning());

    QTest::keyClick(window_.get(), Qt::Key_F11);
    QCOMPARE(countdown.startedWith, 2000);
    countdown.runOut();
    QCOMPARE(c_->imageView->cursor().shape(), Qt::BlankCursor);
    movePointer(QPointF(60, 60));
    QVERIFY(c_->imageView->cursor().shape() != Qt::BlankCursor);
    QVERIFY(countdown.isRunning());
    countdown.runOut();
    QCOMPARE(c_->imageView->cursor().shape(), Qt::BlankCursor);

    QTest::keyClick(window_.get(), Qt::Key_F11);
    QVERIFY(!countdown.isRunning());
    QVERIFY(c_->imageView->cursor().shape() != Qt::BlankCursor);
}

QTEST_MAIN(MainWindowTest)

#include "tst_windows.moc"
