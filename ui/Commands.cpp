// The command set and the popup menu of the main window.
#include "Unit1.h"
#include "export/DesktopExport.h"
#include "platform/toolkit/TAction.h"
#include "platform/toolkit/TPopupMenu.h"

void TForm1::createActions()
{
    ActionList1 = new TActionList(this);
    ActionList1->setObjectName(QStringLiteral("ActionList1"));
    auto add = [this](const char *name, const QString &text, void (TForm1::*handler)()) {
        TAction *action = ActionList1->add(QString::fromLatin1(name), text);
        action->onExecute = [this, handler] { (this->*handler)(); };
        return action;
    };
    acOpenFile = add("acOpenFile", QStringLiteral("acOpenRight"), &TForm1::acOpenFileExecute);
    acOpenFolda = add("acOpenFolda", QStringLiteral("acOpenFolda"), &TForm1::acOpenFoldaExecute);
    acListMae = add("acListMae", QStringLiteral("前の画像表示"), &TForm1::acListMaeExecute);
    acListTugi = add("acListTugi", QStringLiteral("次の画像表示"), &TForm1::acListTugiExecute);
    acLkaiten = add("acLkaiten", QStringLiteral("画像左90度回転"), &TForm1::acLkaitenExecute);
    acRkaiten = add("acRkaiten", QStringLiteral("画像右90度回転"), &TForm1::acRkaitenExecute);
    acSaiz = add("acSaiz", QStringLiteral("acSaiz"), &TForm1::acSaizExecute);
    acSlide = add("acSlide", QStringLiteral("スライドOn/Off"), &TForm1::acSlideExecute);
    acKabeSet = add("acKabeSet", QStringLiteral("画像を壁紙にする"), &TForm1::acKabeSetExecute);
    acCopy =
        add("acCopy", QStringLiteral("画像をクリップボードにコピーする"), &TForm1::acCopyExecute);
    acListView = add("acListView", QStringLiteral("リスト表示"), &TForm1::acListViewExecute);
    acThumb = add("acThumb", QStringLiteral("サムネイル表示"), &TForm1::acThumbExecute);
    acAbout = add("acAbout", QStringLiteral("acAbout"), &TForm1::acAboutExecute);
}

void TForm1::createMainMenu()
{
    PMenuMain = new TPopupMenu(this);
    PMenuMain->setObjectName(QStringLiteral("PMenuMain"));
    TPopupMenu *menu = PMenuMain;
    const TImageList &glyphs = ImageList1;
    menu->addItem("pmOpenFile", glyphs.glyph(14), acOpenFile, QStringLiteral("ファイルを開く"));
    menu->addItem("pmOpenFolda", glyphs.glyph(15), acOpenFolda, QStringLiteral("フォルダを開く"));
    menu->addItem("pmSaisyo", glyphs.glyph(16), QStringLiteral("最初の画像表示"),
                  [this] { pmSaisyoClick(); });
    menu->addItem("pmMae", glyphs.glyph(1), acListMae);
    menu->addItem("pmTugi", glyphs.glyph(2), acListTugi);
    menu->addItem("pmSaigo", glyphs.glyph(17), QStringLiteral("最後の画像表示"),
                  [this] { pmSaigoClick(); });
    menu->addItem("pmLkaiten", glyphs.glyph(3), acLkaiten);
    menu->addItem("pmRkaiten", glyphs.glyph(4), acRkaiten);
    menu->addItem("pmSuraid", glyphs.glyph(5), QStringLiteral("スライドOn/Off"),
                  [this] { pmSuraidClick(); });
    menu->addItem("pmKabegami", glyphs.glyph(9), acKabeSet);
    menu->addItem("pmCopy", glyphs.glyph(10), acCopy);
    menu->addItem("pmLiView", glyphs.glyph(11), acListView, QStringLiteral("リスト表示On/Off"));
    menu->addItem("pmThumView", glyphs.glyph(12), acThumb, QStringLiteral("サムネイル表示On/Off"));
    menu->addItem("pmAbout", glyphs.glyph(13), acAbout, QStringLiteral("About"));
}

// Wallpaper: the shown picture becomes the desktop background after a Yes.
void TForm1::acKabeSetExecute()
{
    desktopExport_->setAsWallpaper();
}

// Copy: the shown picture goes on the clipboard.
void TForm1::acCopyExecute()
{
    desktopExport_->copyToClipboard();
}
