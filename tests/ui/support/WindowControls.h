#pragma once

#include "platform/toolkit/TAction.h"
#include "platform/toolkit/TButton.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TEdit.h"
#include "platform/toolkit/TImageList.h"
#include "platform/toolkit/TImageViewer.h"
#include "platform/toolkit/TLabel.h"
#include "platform/toolkit/TListBox.h"
#include "platform/toolkit/TPanel.h"
#include "platform/toolkit/TPopupMenu.h"
#include "platform/toolkit/TSwitch.h"
#include "platform/toolkit/TTimer.h"
#include "platform/toolkit/TTrackBar.h"

#include <QSplitter>

// The main window's controls as a user finds them on screen, by their names (the window keeps
// its own pointers to itself), with the control headers a test of them needs.
struct WindowControls {
    explicit WindowControls(const QWidget &window);

    TStatusBar *stbarTop;
    TButton *btnGazoOpen, *btnMae, *btnTugi;
    TLabel *lblGazoban;
    TComboBox *cbxFit;
    TLabel *lblBairitu;
    TTrackBar *tbrBairitu;
    TLabel *lblFilSaiz;
    TEdit *edFilmei;
    TStatusBar *stvarMiddle;
    TSwitch *Switch1;
    TTrackBar *tbrSlide;
    TLabel *lblSlide;
    TButton *btnKaiten, *btnKabegami, *btnClip, *btnList, *btnThumb, *btnAbout;
    QSplitter *Splitter1;
    TPanel *pnlList;
    TListBox *ListBox1;
    TPanel *pnlRight;
    TPanel *pnlMein;
    TImageViewer *ImageViewer1;
    TStatusBar *stbarBottom;
    TPanel *pnlThumMain, *pnlThumLeft, *pnlThumb, *pnlThumRight, *pnlSeek;
    TSpeedButton *sbtnLeft, *sbtnLeft2, *sbtnLeft3, *sbtnRight, *sbtnRight2, *sbtnRight3;
    TTrackBar *TrackBar1;
    TStatusBar *StatusBar1;
    TLabel *lblFilKaz;
    TLabel *lblFullPath;
    TTimer *tmrSlide;
    TActionList *ActionList1;
    TAction *acOpenFile, *acOpenFolda, *acListMae, *acListTugi, *acLkaiten, *acRkaiten, *acSaiz,
        *acSlide, *acKabeSet, *acCopy, *acListView, *acThumb, *acAbout;
    TPopupMenu *PMenuMain;
    TImageList ImageList1;
};

// The controls of a main window, looked up afresh.
inline WindowControls controls(const QWidget &window)
{
    return WindowControls(window);
}
