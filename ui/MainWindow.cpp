// The main window's construction: the commands, the controls in their rows, the menu and the
// subsystems.
#include "ui/MainWindow.h"

#include "collection/Collection.h"
#include "export/DesktopExport.h"
#include "platform/toolkit/Countdown.h"
#include "platform/toolkit/EventDispatch.h"
#include "platform/toolkit/FrameWatch.h"
#include "thumbnails/ThumbnailStrip.h"
#include "ui/Glyphs.h"
#include "view/PictureView.h"
#include "widgets/EntryListView.h"
#include "widgets/FittingLabel.h"
#include "widgets/ImageView.h"
#include "widgets/StepSlider.h"
#include "widgets/SwitchButton.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <algorithm>

namespace {

template <typename Control> Control *named(Control *control, const char *name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// A frame whose children line up in a row or a column from its leading edge.
QFrame *panel(const char *name, QBoxLayout::Direction flow = QBoxLayout::LeftToRight)
{
    auto *frame = named(new QFrame, name);
    auto *layout = new QBoxLayout(flow, frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return frame;
}

// A panel styled as a bar: the tool rows, the strip's band and the status row. A bar spans the
// window and clips what does not fit, rather than widening the window.
QFrame *bar(const char *name, int height, QBoxLayout::Direction flow = QBoxLayout::LeftToRight)
{
    QFrame *frame = panel(name, flow);
    frame->setProperty("bar", true);
    frame->setSizePolicy(QSizePolicy::Ignored, frame->sizePolicy().verticalPolicy());
    frame->setFixedHeight(height);
    return frame;
}

QBoxLayout *flowOf(QWidget *panel)
{
    return static_cast<QBoxLayout *>(panel->layout());
}

// A child of fixed size at the end of the panel's row or column.
void addFixed(QWidget *panel, QWidget *child, int width, int height, int leadingMargin = 0)
{
    if (leadingMargin > 0)
        flowOf(panel)->addSpacing(leadingMargin);
    child->setFixedSize(width, height);
    flowOf(panel)->addWidget(child);
}

// A child that takes what is left of the panel.
void addFill(QWidget *panel, QWidget *child, int leadingMargin = 0)
{
    if (leadingMargin > 0)
        flowOf(panel)->addSpacing(leadingMargin);
    flowOf(panel)->addWidget(child, 1);
}

// Closes the row or column so that fixed children keep to the leading edge.
void addEnd(QWidget *panel)
{
    flowOf(panel)->addStretch(1);
}

QToolButton *glyphButton(const char *name, Glyph glyph, const QString &hint, bool focusable = false)
{
    auto *button = named(new QToolButton, name);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(glyphIcon(glyph));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(hint);
    button->setFocusPolicy(focusable ? Qt::TabFocus : Qt::NoFocus);
    return button;
}

// A button that runs a command: it shows the command's glyph and hint.
QToolButton *commandButton(const char *name, QAction *command, bool focusable = false)
{
    auto *button = named(new QToolButton, name);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setDefaultAction(command);
    button->setIconSize(QSize(16, 16));
    button->setFocusPolicy(focusable ? Qt::TabFocus : Qt::NoFocus);
    return button;
}

FittingLabel *label(const char *name, const QString &text, const QString &hint = {})
{
    auto *control = named(new FittingLabel(text), name);
    control->setToolTip(hint);
    return control;
}

} // namespace

MainWindow::MainWindow(Services services, QWidget *parent)
    : QMainWindow(parent), services_(services)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Sorabel"));
    createActions();
    createControls();
    createMenu();
    createSubsystems();
    // However small the user makes the window, the tool rows keep their controls whole and
    // apart, with a name box that still shows a few characters.
    nameBox_->setMinimumWidth(60);
    setMinimumSize(std::max(topBar_->layout()->minimumSize().width(),
                            middleBar_->layout()->minimumSize().width()),
                   centralWidget()->layout()->minimumSize().height());
    resize(963, 648);
    // The window itself holds the keyboard focus until the user clicks into the name box, so
    // that its keys (arrows, paging, M, V, F) work from the start instead of feeding the box.
    setFocusPolicy(Qt::StrongFocus);
    // Wired last, so that nothing fires while the window is being built.
    connectCommands();
    connectControls();
    connectSubsystems();
}

MainWindow::~MainWindow() = default;

void MainWindow::createActions()
{
    auto command = [this](const char *name, const QString &text, Glyph glyph = Glyph::Open,
                          const QString &hint = {}) {
        auto *action = named(new QAction(text, this), name);
        action->setIcon(glyphIcon(glyph));
        if (!hint.isEmpty())
            action->setToolTip(hint);
        return action;
    };
    openFileAction_ = command("acOpenFile", QStringLiteral("acOpenRight"), Glyph::OpenFile);
    openFolderAction_ = command("acOpenFolda", QStringLiteral("acOpenFolda"), Glyph::OpenFolder);
    previousAction_ = command("acListMae", QStringLiteral("前の画像表示"), Glyph::Previous);
    nextAction_ = command("acListTugi", QStringLiteral("次の画像表示"), Glyph::Next);
    turnLeftAction_ = command("acLkaiten", QStringLiteral("画像左90度回転"), Glyph::TurnLeft);
    turnRightAction_ = command("acRkaiten", QStringLiteral("画像右90度回転"), Glyph::TurnRight);
    fitAction_ = command("acSaiz", QStringLiteral("acSaiz"));
    slideStepAction_ = command("acSlide", QStringLiteral("スライドOn/Off"), Glyph::Play);
    wallpaperAction_ = command("acKabeSet", QStringLiteral("画像を壁紙にする"), Glyph::Computer,
                               QStringLiteral("画像を壁紙にする"));
    copyAction_ = command("acCopy", QStringLiteral("画像をクリップボードにコピーする"), Glyph::Copy,
                          QStringLiteral("画像をクリップボードにコピーする"));
    listAction_ = command("acListView", QStringLiteral("リスト表示"), Glyph::NotePad,
                          QStringLiteral("{V}画像リストの表示On/Off"));
    stripAction_ = command("acThumb", QStringLiteral("サムネイル表示"), Glyph::Picture,
                           QStringLiteral("{M}サムネイル表示On/Off"));
    aboutAction_ = command("acAbout", QStringLiteral("acAbout"), Glyph::Help);
    fullScreenAction_ = command("acFullScreen", QStringLiteral("全画面表示On/Off"),
                                Glyph::FullScreen, QStringLiteral("{F11}全画面表示On/Off"));
    // An item with a check mark; one of a group is checked at a time.
    auto choice = [this](const char *name, const QString &text, QActionGroup *group) {
        auto *action = named(new QAction(text, this), name);
        if (group)
            group->addAction(action);
        action->setCheckable(true);
        return action;
    };
    auto *orders = new QActionGroup(this);
    storedOrderAction_ = choice("acOrderStored", QStringLiteral("格納順"), orders);
    nameOrderAction_ = choice("acOrderName", QStringLiteral("名前順"), orders);
    storedOrderAction_->setChecked(true);
    auto *directions = new QActionGroup(this);
    spreadsAction_ = choice("acMihiraki", QStringLiteral("見開き表示"), nullptr);
    rightToLeftAction_ = choice("acMigiToji", QStringLiteral("右綴じ"), directions);
    leftToRightAction_ = choice("acHidariToji", QStringLiteral("左綴じ"), directions);
    coverAloneAction_ = choice("acHyoshi", QStringLiteral("表紙を単独で表示"), nullptr);
    shiftSpreadsAction_ = choice("acZurasu", QStringLiteral("1ページずらす"), nullptr);
    rightToLeftAction_->setChecked(true);
    coverAloneAction_->setChecked(true);
    nextBookAction_ = command("acNextBook", QStringLiteral("次の巻を開く"), Glyph::Next,
                              QStringLiteral("{N}次の巻を開く"));
    previousBookAction_ = command("acPrevBook", QStringLiteral("前の巻を開く"), Glyph::Previous,
                                  QStringLiteral("{B}前の巻を開く"));
    // Only a moving picture can be paused.
    framesPausedAction_ =
        choice("acAnimeTeisi", QStringLiteral("アニメーションの一時停止"), nullptr);
    framesPausedAction_->setToolTip(QStringLiteral("{P}アニメーションの一時停止"));
    framesPausedAction_->setEnabled(false);
}

void MainWindow::createControls()
{
    auto *client = new QWidget(this);
    auto *column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(client);

    createTopRow();
    createMiddleRow();
    createBody();
    createThumbnailBar();
    createStatusRow();
    column->addWidget(topBar_);
    column->addWidget(middleBar_);
    column->addWidget(splitter_, 1);
    column->addWidget(stripBar_);
    column->addWidget(statusBar_);
}

void MainWindow::createTopRow()
{
    topBar_ = bar("stbarTop", 22);
    openButton_ = glyphButton("btnGazoOpen", Glyph::Open,
                              QStringLiteral("{F}ファイルを開く(右クリック:フォルダを開く)"));
    previousButton_ = glyphButton("btnMae", Glyph::Previous,
                                  QStringLiteral("前の画像表示(右クリック:最初の画像表示)"));
    nextButton_ = glyphButton("btnTugi", Glyph::Next,
                              QStringLiteral("次の画像表示(右クリック:最後の画像表示)"));
    pageLabel_ = label("lblGazoban", QStringLiteral("1枚目"), QStringLiteral("ページ"));

    fitBox_ = named(new QComboBox, "cbxFit");
    fitBox_->addItems({QStringLiteral("倍率"), QStringLiteral("等倍"), QStringLiteral("幅フィット"),
                       QStringLiteral("高さフィット"), QStringLiteral("枠内フィット")});
    fitBox_->setCurrentIndex(int(FitMode::Manual));
    fitBox_->setToolTip(QStringLiteral("倍率セット"));
    fitBox_->setFocusPolicy(Qt::NoFocus);

    scaleLabel_ = label("lblBairitu", QStringLiteral("1.0倍"));
    zoomBar_ = named(new StepSlider, "tbrBairitu");
    zoomBar_->setRange(PictureView::zoomMinimum, PictureView::zoomMaximum, PictureView::zoomStep);
    zoomBar_->setValue(1);
    zoomBar_->setToolTip(QStringLiteral("表示倍率(マウスロールでも変更可能)"));
    zoomBar_->setFocusPolicy(Qt::NoFocus);
    pictureSizeLabel_ = label("lblFilSaiz", QStringLiteral("ファイルサイズ"));
    nameBox_ = named(new QLineEdit, "edFilmei");
    nameBox_->setFont(QFont(QStringLiteral("MS Mincho")));

    addFixed(topBar_, openButton_, 25, 22);
    addFixed(topBar_, previousButton_, 25, 22);
    addFixed(topBar_, nextButton_, 25, 22);
    addFixed(topBar_, pageLabel_, 73, 22);
    addFixed(topBar_, fitBox_, 85, 22);
    addFixed(topBar_, scaleLabel_, 55, 22);
    addFixed(topBar_, zoomBar_, 77, 22);
    addFixed(topBar_, pictureSizeLabel_, 70, 22, 1);
    addFill(topBar_, nameBox_, 5);
}

void MainWindow::createMiddleRow()
{
    middleBar_ = bar("stvarMiddle", 22);
    slideSwitch_ = named(new SwitchButton, "Switch1");
    slideSwitch_->setToolTip(QStringLiteral("スライドショーのOn/Off"));
    slideIntervalBar_ = named(new StepSlider, "tbrSlide");
    slideIntervalBar_->setRange(PictureView::slideMinimum, PictureView::slideMaximum,
                                PictureView::slideStep);
    slideIntervalBar_->setValue(1);
    slideIntervalBar_->setToolTip(QStringLiteral("スライド時間間隔(秒)"));
    slideIntervalBar_->setFocusPolicy(Qt::NoFocus);
    slideLabel_ = label("lblSlide", QStringLiteral("1秒"), QStringLiteral("スライド時間間隔"));
    turnButton_ = glyphButton("btnKaiten", Glyph::TurnLeft,
                              QStringLiteral("左90度回転(右クリック:右90度回転)"));
    wallpaperButton_ = commandButton("btnKabegami", wallpaperAction_);
    copyButton_ = commandButton("btnClip", copyAction_);
    listButton_ = commandButton("btnList", listAction_, true);
    stripButton_ = commandButton("btnThumb", stripAction_, true);
    aboutButton_ = glyphButton("btnAbout", Glyph::Help, {});

    addFixed(middleBar_, slideSwitch_, 44, 22);
    addFixed(middleBar_, slideIntervalBar_, 83, 22);
    addFixed(middleBar_, slideLabel_, 46, 22);
    addFixed(middleBar_, turnButton_, 25, 22);
    addFixed(middleBar_, wallpaperButton_, 24, 22);
    addFixed(middleBar_, copyButton_, 25, 22);
    addFixed(middleBar_, listButton_, 25, 22);
    addFixed(middleBar_, stripButton_, 25, 22);
    addFixed(middleBar_, aboutButton_, 25, 22);
    addEnd(middleBar_);
}

void MainWindow::createBody()
{
    splitter_ = named(new QSplitter(Qt::Horizontal), "Splitter1");
    splitter_->setHandleWidth(4);
    splitter_->setChildrenCollapsible(false);

    listPanel_ = panel("pnlList", QBoxLayout::TopToBottom);
    listPanel_->setMinimumWidth(20);
    entryList_ = named(new EntryListView, "ListBox1");
    entryList_->setFocusPolicy(Qt::NoFocus);
    entryList_->setItemWidth(1000);
    entryList_->setToolTip(
        QStringLiteral("エクスプローラ等からドラッグ＆ドロップでファイルを開く"));
    addFill(listPanel_, entryList_);

    rightPanel_ = panel("pnlRight", QBoxLayout::TopToBottom);
    imagePanel_ = panel("pnlMein", QBoxLayout::TopToBottom);
    imageView_ = named(new ImageView, "ImageViewer1");
    addFill(imagePanel_, imageView_);
    addFill(rightPanel_, imagePanel_);

    splitter_->addWidget(listPanel_);
    splitter_->addWidget(rightPanel_);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({217, 963 - 217 - 4});
}

void MainWindow::createThumbnailBar()
{
    stripBar_ = bar("stbarBottom", 105, QBoxLayout::TopToBottom);

    // The slot row and the pagers on either side sit at fixed places; the right-hand pagers
    // move left to stay whole when the window is narrower than the row.
    stripPanel_ = named(new QFrame, "pnlThumMain");
    stripBackPanel_ = panel("pnlThumLeft", QBoxLayout::TopToBottom);
    slotRow_ = panel("pnlThumb");
    stripOnPanel_ = panel("pnlThumRight", QBoxLayout::TopToBottom);

    auto pager = [](const char *name, const char *text, const QString &hint) {
        auto *button = named(new QToolButton, name);
        button->setText(QString::fromLatin1(text));
        button->setAutoRaise(true);
        button->setToolTip(hint);
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    back10Button_ = pager("sbtnLeft", "<1", QStringLiteral("10個前の画像サムネイル表示"));
    back20Button_ = pager("sbtnLeft2", "<2", QStringLiteral("20個前の画像サムネイル表示"));
    back30Button_ = pager("sbtnLeft3", "<3", QStringLiteral("30個前の画像サムネイル表示"));
    on10Button_ = pager("sbtnRight", "1>", QStringLiteral("10個次の画像サムネイル表示"));
    on20Button_ = pager("sbtnRight2", "2>", QStringLiteral("20個次の画像サムネイル表示"));
    on30Button_ = pager("sbtnRight3", "3>", QStringLiteral("30個次の画像サムネイル表示"));
    for (QToolButton *button : {back10Button_, back20Button_, back30Button_})
        addFixed(stripBackPanel_, button, 25, 25);
    addEnd(stripBackPanel_);
    for (QToolButton *button : {on10Button_, on20Button_, on30Button_})
        addFixed(stripOnPanel_, button, 25, 25);
    addEnd(stripOnPanel_);
    addEnd(slotRow_);

    for (QFrame *child : {stripBackPanel_, slotRow_, stripOnPanel_})
        child->setParent(stripPanel_);
    stripBackPanel_->setGeometry(0, 0, 25, 80);
    slotRow_->setGeometry(25, 0, 800, 80);
    stripOnPanel_->setGeometry(825, 0, 25, 80);
    stripPanel_->installEventFilter(this);

    seekPanel_ = panel("pnlSeek");
    seekBar_ = named(new StepSlider, "TrackBar1");
    seekBar_->setRange(0, 0, 1);
    seekBar_->setToolTip(QStringLiteral("表示画像変更"));
    seekBar_->setFocusPolicy(Qt::NoFocus);
    addFill(seekPanel_, seekBar_);

    stripPanel_->setFixedHeight(80);
    seekPanel_->setFixedHeight(25);
    flowOf(stripBar_)->addWidget(stripPanel_);
    flowOf(stripBar_)->addWidget(seekPanel_);
}

void MainWindow::createStatusRow()
{
    statusBar_ = bar("StatusBar1", 22);
    countLabel_ = label("lblFilKaz", QStringLiteral("ファイル数"));
    locationLabel_ = label("lblFullPath", QStringLiteral("フルパス名"));
    addFixed(statusBar_, countLabel_, 50, 22);
    addFill(statusBar_, locationLabel_);
}

void MainWindow::createMenu()
{
    // Most items run a command under a text of their own; first, last and the slideshow switch
    // have no command and ask the view.
    menu_ = named(new QMenu(this), "PMenuMain");
    auto item = [this](const char *name, Glyph glyph, const QString &text, auto run) {
        QAction *action = menu_->addAction(glyphIcon(glyph), text);
        action->setObjectName(QString::fromLatin1(name));
        action->setIconVisibleInMenu(true);
        connect(action, &QAction::triggered, this, EventDispatch::guarded(run));
        return action;
    };
    auto command = [item](const char *name, Glyph glyph, QAction *command, QString text = {}) {
        QAction *action = item(name, glyph, text.isEmpty() ? command->text() : text,
                               [command] { command->trigger(); });
        connect(command, &QAction::enabledChanged, action, &QAction::setEnabled);
        return action;
    };
    command("pmOpenFile", Glyph::OpenFile, openFileAction_, QStringLiteral("ファイルを開く"));
    command("pmOpenFolda", Glyph::OpenFolder, openFolderAction_, QStringLiteral("フォルダを開く"));
    item("pmSaisyo", Glyph::First, QStringLiteral("最初の画像表示"),
         [this] { view_->goToFirst(); });
    command("pmMae", Glyph::Previous, previousAction_);
    command("pmTugi", Glyph::Next, nextAction_);
    item("pmSaigo", Glyph::Last, QStringLiteral("最後の画像表示"), [this] { view_->goToLast(); });
    command("pmLkaiten", Glyph::TurnLeft, turnLeftAction_);
    command("pmRkaiten", Glyph::TurnRight, turnRightAction_);
    item("pmSuraid", Glyph::Play, QStringLiteral("スライドOn/Off"),
         [this] { view_->toggleSlideshow(); });
    QAction *framesPaused = command("pmAnimeTeisi", Glyph::Clock, framesPausedAction_);
    // A check mark in the glyph's place says that the picture is paused.
    framesPaused->setIcon(QIcon());
    framesPaused->setCheckable(true);
    framesPaused->setEnabled(false);
    connect(framesPausedAction_, &QAction::toggled, framesPaused, &QAction::setChecked);
    command("pmKabegami", Glyph::Computer, wallpaperAction_);
    command("pmCopy", Glyph::Copy, copyAction_);
    command("pmLiView", Glyph::NotePad, listAction_, QStringLiteral("リスト表示On/Off"));
    command("pmThumView", Glyph::Picture, stripAction_, QStringLiteral("サムネイル表示On/Off"));
    command("pmFullScreen", Glyph::FullScreen, fullScreenAction_);
    command("pmAbout", Glyph::Help, aboutAction_, QStringLiteral("About"));
    command("pmTugiKan", Glyph::Next, nextBookAction_);
    command("pmMaeKan", Glyph::Previous, previousBookAction_);
    QMenu *order = named(new QMenu(QStringLiteral("並び順"), menu_), "pmNarabiMenu");
    named(menu_->addMenu(order), "pmNarabi");
    order->addActions({storedOrderAction_, nameOrderAction_});
    QMenu *spreads = named(new QMenu(QStringLiteral("見開き"), menu_), "pmMihirakiMenu");
    named(menu_->addMenu(spreads), "pmMihiraki");
    spreads->addAction(spreadsAction_);
    spreads->addSeparator();
    spreads->addActions({rightToLeftAction_, leftToRightAction_});
    spreads->addSeparator();
    spreads->addActions({coverAloneAction_, shiftSpreadsAction_});
}

void MainWindow::createSubsystems()
{
    collection_ = std::make_unique<Collection>(places_, services_.dialogs);
    entryList_->setModel(&collection_->model());
    view_ = std::make_unique<PictureView>(*imageView_, *seekBar_, *collection_, services_.cursor);
    strip_ =
        std::make_unique<ThumbnailStrip>(*stripBar_, *slotRow_, *collection_, services_.cursor);
    desktopExport_ = std::make_unique<DesktopExport>(*imageView_, places_, services_);
    frameWatch_ = new FrameWatch(*this);
    frameWidthInWindow_ = imageView_->frameWidth();
    setPointerCountdown(makeTimerCountdown());
}
