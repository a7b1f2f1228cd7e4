#include "Unit1.h"

#include "Glyphs.h"
#include "collection/Collection.h"
#include "export/DesktopExport.h"
#include "platform/toolkit/TAction.h"
#include "platform/toolkit/TButton.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TEdit.h"
#include "platform/toolkit/TImage.h"
#include "platform/toolkit/TImageViewer.h"
#include "platform/toolkit/TLabel.h"
#include "platform/toolkit/TListBox.h"
#include "platform/toolkit/TPanel.h"
#include "platform/toolkit/TPopupMenu.h"
#include "platform/toolkit/TSwitch.h"
#include "platform/toolkit/TTimer.h"
#include "platform/toolkit/TTrackBar.h"
#include "thumbnails/ThumbnailStrip.h"
#include "view/PictureView.h"

#include <QSplitter>

namespace {
template <typename Control> Control *named(Control *control, const char *name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

TButton *glyphButton(const char *name, const TImageList &glyphs, int glyph, const QString &hint,
                     bool focusable = false)
{
    auto *button = named(new TButton, name);
    button->setIcon(glyphs.glyph(glyph));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(hint);
    button->setFocusPolicy(focusable ? Qt::TabFocus : Qt::NoFocus);
    return button;
}

TLabel *label(const char *name, const QString &text, const QString &hint = {})
{
    auto *control = named(new TLabel(text), name);
    control->setToolTip(hint);
    return control;
}
} // namespace

TForm1::TForm1(Services services, QWidget *parent) : QMainWindow(parent), services_(services)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Sorabel"));
    ImageList1 = makeGlyphList();
    createActions();
    createControls();
    createMainMenu();
    createSubsystems();
    resize(963, 648);
    // The window itself holds the keyboard focus until the user clicks into the name box, so
    // that its keys (arrows, paging, M, V, F) work from the start instead of feeding the box.
    setFocusPolicy(Qt::StrongFocus);
    // Handlers are attached last, so nothing fires while the window is being built.
    connectEvents();
}

TForm1::~TForm1() = default;

void TForm1::createControls()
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
    column->addWidget(stbarTop);
    column->addWidget(stvarMiddle);
    column->addWidget(Splitter1, 1);
    column->addWidget(stbarBottom);
    column->addWidget(StatusBar1);

    tmrSlide = named(new TTimer(this), "tmrSlide");
    tmrSlide->setInterval(1000);
}

void TForm1::createTopRow()
{
    stbarTop = named(new TStatusBar, "stbarTop");
    stbarTop->setFixedHeight(22);
    btnGazoOpen = glyphButton("btnGazoOpen", ImageList1, 0,
                              QStringLiteral("{F}ファイルを開く(右クリック:フォルダを開く)"));
    btnMae = glyphButton("btnMae", ImageList1, 1,
                         QStringLiteral("前の画像表示(右クリック:最初の画像表示)"));
    btnTugi = glyphButton("btnTugi", ImageList1, 2,
                          QStringLiteral("次の画像表示(右クリック:最後の画像表示)"));
    lblGazoban = label("lblGazoban", QStringLiteral("1枚目"), QStringLiteral("ページ"));

    cbxFit = named(new TComboBox, "cbxFit");
    cbxFit->addItems({QStringLiteral("倍率"), QStringLiteral("等倍"), QStringLiteral("幅フィット"),
                      QStringLiteral("高さフィット"), QStringLiteral("枠内フィット")});
    cbxFit->setItemIndex(0);
    cbxFit->setToolTip(QStringLiteral("倍率セット"));
    cbxFit->setFocusPolicy(Qt::NoFocus);

    lblBairitu = label("lblBairitu", QStringLiteral("1.0倍"));
    tbrBairitu = named(new TTrackBar, "tbrBairitu");
    tbrBairitu->setRange(0.01, 10, 0.01);
    tbrBairitu->setValue(1);
    tbrBairitu->setToolTip(QStringLiteral("表示倍率(マウスロールでも変更可能)"));
    tbrBairitu->setFocusPolicy(Qt::NoFocus);
    lblFilSaiz = label("lblFilSaiz", QStringLiteral("ファイルサイズ"));
    edFilmei = named(new TEdit, "edFilmei");
    edFilmei->setFont(QFont(QStringLiteral("MS Mincho")));

    stbarTop->addFixed(btnGazoOpen, 25, 22);
    stbarTop->addFixed(btnMae, 25, 22);
    stbarTop->addFixed(btnTugi, 25, 22);
    stbarTop->addFixed(lblGazoban, 73, 22);
    stbarTop->addFixed(cbxFit, 85, 22);
    stbarTop->addFixed(lblBairitu, 55, 22);
    stbarTop->addFixed(tbrBairitu, 77, 22);
    stbarTop->addFixed(lblFilSaiz, 70, 22, 1);
    stbarTop->addFill(edFilmei, 5);
}

void TForm1::createMiddleRow()
{
    stvarMiddle = named(new TStatusBar, "stvarMiddle");
    stvarMiddle->setFixedHeight(22);
    Switch1 = named(new TSwitch, "Switch1");
    Switch1->setToolTip(QStringLiteral("スライドショーのOn/Off"));
    tbrSlide = named(new TTrackBar, "tbrSlide");
    tbrSlide->setRange(1, 60, 1);
    tbrSlide->setValue(1);
    tbrSlide->setToolTip(QStringLiteral("スライド時間間隔(秒)"));
    tbrSlide->setFocusPolicy(Qt::NoFocus);
    lblSlide = label("lblSlide", QStringLiteral("1秒"), QStringLiteral("スライド時間間隔"));
    btnKaiten = glyphButton("btnKaiten", ImageList1, 3,
                            QStringLiteral("左90度回転(右クリック:右90度回転)"));
    btnKabegami = glyphButton("btnKabegami", ImageList1, 9, QStringLiteral("画像を壁紙にする"));
    btnClip =
        glyphButton("btnClip", ImageList1, 10, QStringLiteral("画像をクリップボードにコピーする"));
    btnList =
        glyphButton("btnList", ImageList1, 11, QStringLiteral("{V}画像リストの表示On/Off"), true);
    btnThumb =
        glyphButton("btnThumb", ImageList1, 12, QStringLiteral("{M}サムネイル表示On/Off"), true);
    btnAbout = glyphButton("btnAbout", ImageList1, 13, {});

    stvarMiddle->addFixed(Switch1, 44, 22);
    stvarMiddle->addFixed(tbrSlide, 83, 22);
    stvarMiddle->addFixed(lblSlide, 46, 22);
    stvarMiddle->addFixed(btnKaiten, 25, 22);
    stvarMiddle->addFixed(btnKabegami, 24, 22);
    stvarMiddle->addFixed(btnClip, 25, 22);
    stvarMiddle->addFixed(btnList, 25, 22);
    stvarMiddle->addFixed(btnThumb, 25, 22);
    stvarMiddle->addFixed(btnAbout, 25, 22);
    stvarMiddle->addEnd();
}

void TForm1::createBody()
{
    Splitter1 = named(new QSplitter(Qt::Horizontal), "Splitter1");
    Splitter1->setHandleWidth(4);
    Splitter1->setChildrenCollapsible(false);

    pnlList = named(new TPanel(TPanel::Flow::Column), "pnlList");
    pnlList->setMinimumWidth(20);
    ListBox1 = named(new TListBox, "ListBox1");
    ListBox1->setFocusPolicy(Qt::NoFocus);
    ListBox1->setItemWidth(1000);
    ListBox1->setToolTip(QStringLiteral("エクスプローラ等からドラッグ＆ドロップでファイルを開く"));
    pnlList->addFill(ListBox1);

    pnlRight = named(new TPanel(TPanel::Flow::Column), "pnlRight");
    pnlMein = named(new TPanel(TPanel::Flow::Column), "pnlMein");
    ImageViewer1 = named(new TImageViewer, "ImageViewer1");
    pnlMein->addFill(ImageViewer1);
    pnlRight->addFill(pnlMein);

    Splitter1->addWidget(pnlList);
    Splitter1->addWidget(pnlRight);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({217, 963 - 217 - 4});
}

void TForm1::createThumbnailBar()
{
    stbarBottom = named(new TStatusBar(TPanel::Flow::Column), "stbarBottom");
    stbarBottom->setFixedHeight(105);

    pnlThumMain = named(new TPanel, "pnlThumMain");
    pnlThumLeft = named(new TPanel(TPanel::Flow::Column), "pnlThumLeft");
    pnlThumb = named(new TPanel, "pnlThumb");
    pnlThumRight = named(new TPanel(TPanel::Flow::Column), "pnlThumRight");

    auto pager = [](const char *name, const char *text, const QString &hint) {
        auto *button = named(new TSpeedButton(QString::fromLatin1(text)), name);
        button->setToolTip(hint);
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    sbtnLeft = pager("sbtnLeft", "<1", QStringLiteral("10個前の画像サムネイル表示"));
    sbtnLeft2 = pager("sbtnLeft2", "<2", QStringLiteral("20個前の画像サムネイル表示"));
    sbtnLeft3 = pager("sbtnLeft3", "<3", QStringLiteral("30個前の画像サムネイル表示"));
    sbtnRight = pager("sbtnRight", "1>", QStringLiteral("10個次の画像サムネイル表示"));
    sbtnRight2 = pager("sbtnRight2", "2>", QStringLiteral("20個次の画像サムネイル表示"));
    sbtnRight3 = pager("sbtnRight3", "3>", QStringLiteral("30個次の画像サムネイル表示"));
    for (TSpeedButton *button : {sbtnLeft, sbtnLeft2, sbtnLeft3})
        pnlThumLeft->addFixed(button, 25, 25);
    pnlThumLeft->addEnd();
    for (TSpeedButton *button : {sbtnRight, sbtnRight2, sbtnRight3})
        pnlThumRight->addFixed(button, 25, 25);
    pnlThumRight->addEnd();
    pnlThumb->addEnd();

    pnlThumMain->addAt(pnlThumLeft, QRect(0, 0, 25, 80));
    pnlThumMain->addAt(pnlThumb, QRect(25, 0, 800, 80));
    pnlThumMain->addAtKeptInside(pnlThumRight, QRect(825, 0, 25, 80));

    pnlSeek = named(new TPanel, "pnlSeek");
    TrackBar1 = named(new TTrackBar, "TrackBar1");
    TrackBar1->setRange(0, 0, 1);
    TrackBar1->setToolTip(QStringLiteral("表示画像変更"));
    TrackBar1->setFocusPolicy(Qt::NoFocus);
    pnlSeek->addFill(TrackBar1);

    stbarBottom->addBand(pnlThumMain, 80);
    stbarBottom->addBand(pnlSeek, 25);
}

void TForm1::createStatusRow()
{
    StatusBar1 = named(new TStatusBar, "StatusBar1");
    StatusBar1->setFixedHeight(22);
    lblFilKaz = label("lblFilKaz", QStringLiteral("ファイル数"));
    lblFullPath = label("lblFullPath", QStringLiteral("フルパス名"));
    StatusBar1->addFixed(lblFilKaz, 50, 22);
    StatusBar1->addFill(lblFullPath);
}
