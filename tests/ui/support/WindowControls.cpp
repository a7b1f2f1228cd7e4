#include "WindowControls.h"

#include "platform/toolkit/TAction.h"
#include "platform/toolkit/TButton.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TEdit.h"
#include "platform/toolkit/TImageViewer.h"
#include "platform/toolkit/TLabel.h"
#include "platform/toolkit/TListBox.h"
#include "platform/toolkit/TPanel.h"
#include "platform/toolkit/TPopupMenu.h"
#include "platform/toolkit/TSwitch.h"
#include "platform/toolkit/TTimer.h"
#include "platform/toolkit/TTrackBar.h"
#include "tests/doubles/NamedControl.h"
#include "ui/Glyphs.h"

#include <QSplitter>

WindowControls::WindowControls(const QWidget &window) : ImageList1(makeGlyphList())
{
    stbarTop = &namedControl<TStatusBar>(window, "stbarTop");
    btnGazoOpen = &namedControl<TButton>(window, "btnGazoOpen");
    btnMae = &namedControl<TButton>(window, "btnMae");
    btnTugi = &namedControl<TButton>(window, "btnTugi");
    lblGazoban = &namedControl<TLabel>(window, "lblGazoban");
    cbxFit = &namedControl<TComboBox>(window, "cbxFit");
    lblBairitu = &namedControl<TLabel>(window, "lblBairitu");
    tbrBairitu = &namedControl<TTrackBar>(window, "tbrBairitu");
    lblFilSaiz = &namedControl<TLabel>(window, "lblFilSaiz");
    edFilmei = &namedControl<TEdit>(window, "edFilmei");
    stvarMiddle = &namedControl<TStatusBar>(window, "stvarMiddle");
    Switch1 = &namedControl<TSwitch>(window, "Switch1");
    tbrSlide = &namedControl<TTrackBar>(window, "tbrSlide");
    lblSlide = &namedControl<TLabel>(window, "lblSlide");
    btnKaiten = &namedControl<TButton>(window, "btnKaiten");
    btnKabegami = &namedControl<TButton>(window, "btnKabegami");
    btnClip = &namedControl<TButton>(window, "btnClip");
    btnList = &namedControl<TButton>(window, "btnList");
    btnThumb = &namedControl<TButton>(window, "btnThumb");
    btnAbout = &namedControl<TButton>(window, "btnAbout");
    Splitter1 = &namedControl<QSplitter>(window, "Splitter1");
    pnlList = &namedControl<TPanel>(window, "pnlList");
    ListBox1 = &namedControl<TListBox>(window, "ListBox1");
    pnlRight = &namedControl<TPanel>(window, "pnlRight");
    pnlMein = &namedControl<TPanel>(window, "pnlMein");
    ImageViewer1 = &namedControl<TImageViewer>(window, "ImageViewer1");
    stbarBottom = &namedControl<TStatusBar>(window, "stbarBottom");
    pnlThumMain = &namedControl<TPanel>(window, "pnlThumMain");
    pnlThumLeft = &namedControl<TPanel>(window, "pnlThumLeft");
    pnlThumb = &namedControl<TPanel>(window, "pnlThumb");
    pnlThumRight = &namedControl<TPanel>(window, "pnlThumRight");
    pnlSeek = &namedControl<TPanel>(window, "pnlSeek");
    sbtnLeft = &namedControl<TSpeedButton>(window, "sbtnLeft");
    sbtnLeft2 = &namedControl<TSpeedButton>(window, "sbtnLeft2");
    sbtnLeft3 = &namedControl<TSpeedButton>(window, "sbtnLeft3");
    sbtnRight = &namedControl<TSpeedButton>(window, "sbtnRight");
    sbtnRight2 = &namedControl<TSpeedButton>(window, "sbtnRight2");
    sbtnRight3 = &namedControl<TSpeedButton>(window, "sbtnRight3");
    TrackBar1 = &namedControl<TTrackBar>(window, "TrackBar1");
    StatusBar1 = &namedControl<TStatusBar>(window, "StatusBar1");
    lblFilKaz = &namedControl<TLabel>(window, "lblFilKaz");
    lblFullPath = &namedControl<TLabel>(window, "lblFullPath");
    tmrSlide = &namedControl<TTimer>(window, "tmrSlide");
    ActionList1 = &namedControl<TActionList>(window, "ActionList1");
    acOpenFile = &namedControl<TAction>(window, "acOpenFile");
    acOpenFolda = &namedControl<TAction>(window, "acOpenFolda");
    acListMae = &namedControl<TAction>(window, "acListMae");
    acListTugi = &namedControl<TAction>(window, "acListTugi");
    acLkaiten = &namedControl<TAction>(window, "acLkaiten");
    acRkaiten = &namedControl<TAction>(window, "acRkaiten");
    acSaiz = &namedControl<TAction>(window, "acSaiz");
    acSlide = &namedControl<TAction>(window, "acSlide");
    acKabeSet = &namedControl<TAction>(window, "acKabeSet");
    acCopy = &namedControl<TAction>(window, "acCopy");
    acListView = &namedControl<TAction>(window, "acListView");
    acThumb = &namedControl<TAction>(window, "acThumb");
    acAbout = &namedControl<TAction>(window, "acAbout");
    PMenuMain = &namedControl<TPopupMenu>(window, "PMenuMain");
}
