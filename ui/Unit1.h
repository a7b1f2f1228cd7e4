#pragma once

#include "platform/runtime/places/ProgramPlaces.h"
#include "platform/toolkit/ShiftState.h"
#include "platform/toolkit/TImageList.h"
#include "platform/toolkit/services/Services.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class Collection;
class DesktopExport;
class PictureView;
class QSplitter;
class TAction;
class TActionList;
class TButton;
class TComboBox;
class TEdit;
class TImage;
class TImageViewer;
class TLabel;
class TListBox;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TStatusBar;
class TSwitch;
class TTimer;
class TTrackBar;
class ThumbnailStrip;
struct ViewerMouseEvent;

// The main window: the tool rows, the image list, the image view, the thumbnail strip and the
// status row, with the command set and the popup menu.
//
// It builds the controls, keeps them to itself, and hands each subsystem the controls it drives:
// the collection (what is open and its list), the picture view (showing, zoom, navigation,
// pointer, slideshow), the thumbnail strip and the desktop export. Its methods keep the names
// the program has always used: one that belongs to a subsystem forwards to it, one that crosses
// subsystems (the opens, allReset, FormShow, the window keys, the settings) does the steps here.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(Services services, QWidget *parent = nullptr);
    ~TForm1() override;

    Services &services() { return services_; }
    // Where the program keeps its files; tests and the runner move them before the window shows.
    ProgramPlaces &places() { return places_; }
    Collection &collection() { return *collection_; }
    PictureView &view() { return *view_; }
    ThumbnailStrip &thumbnailStrip() { return *strip_; }
    DesktopExport &desktopExport() { return *desktopExport_; }

    // Shows the About window; set by whoever creates it.
    std::function<void()> showAboutWindow;

    // The command-line arguments after the program's name, as the process received them.
    QStringList commandLine;

    // ---- window (ui/) ----
    void FormShow();
    void FormKeyDown(int key, QChar keyChar);
    bool FormCloseQuery();
    void acListViewExecute();
    void acAboutExecute();
    void btnAboutClick();

    // ---- opening (ui/Opening.cpp, collection/) ----
    void allReset();
    void FZ7OpenFile(const QString &fz7filmei);
    void FZ7OpenFolda(const QString &fz7Folda);
    void acOpenFileExecute();
    void acOpenFoldaExecute();
    void btnGazoOpenMouseDown(Qt::MouseButton button, ShiftState shift);
    bool ImageViewer1DragOver(const QStringList &paths);
    void ImageViewer1DragDrop(const QStringList &paths);
    void MaskSet();
    QStringList MyGetFiles(const QString &path, const QString &masks);
    void listset(const QString &pathMei, const QString &filmei);
    void Foldalistset(const QString &folmei);
    void filMeiFromZip(const QString &filmei);
    void ZIPfilHyouji(int mode, const QString &zipMei, int iban);

    // ---- view/ ----
    void ListBox1Change();
    void gazoHyoj(const QString &filmei);
    void lbxChangeDraw(int iban);
    void ListBox1KeyDown(int &key);
    void acSaizExecute();
    void toubai();
    void cbxFitChange();
    void pnlMeinResize();
    void tbrBairituChange();
    void tbrBairituMouseWheel(int delta);
    void bairituHyoj();
    void acLkaitenExecute();
    void acRkaitenExecute();
    void btnKaitenMouseDown(Qt::MouseButton button, ShiftState shift);
    void acListMaeExecute();
    void acListTugiExecute();
    void acSlideExecute();
    void gazoStEnd(int which);
    void pmSaisyoClick();
    void pmSaigoClick();
    void btnMaeMouseDown(Qt::MouseButton button, ShiftState shift);
    void btnTugiMouseDown(Qt::MouseButton button, ShiftState shift);
    void ImageViewer1MouseDown(const ViewerMouseEvent &event);
    void ImageViewer1MouseMove(const ViewerMouseEvent &event);
    void ImageViewer1MouseUp(const ViewerMouseEvent &event);
    bool ImageViewer1MouseWheel(ShiftState shift, int delta);
    void TrackBar1Change();
    void TrackBar1Click();
    void Switch1Switch();
    void pmSuraidClick();
    void tbrSlideChange();
    void tmrSlideTimer();

    // ---- thumbnails/ ----
    void CreateImageControl();
    void thumHajimeSet();
    void acThumbExecute();
    void ThumMae(int zobun);
    void ThumTugi(int zobun);
    void sbtnLeftClick() { ThumMae(10); }
    void sbtnLeft2Click() { ThumMae(20); }
    void sbtnLeft3Click() { ThumMae(30); }
    void sbtnRightClick() { ThumTugi(10); }
    void sbtnRight2Click() { ThumTugi(20); }
    void sbtnRight3Click() { ThumTugi(30); }
    void ThumDraw(int ist);
    void MyImageClick(QObject *sender);

    // ---- settings (ui/WindowSettings.cpp, settings/) ----
    void iniYomu();
    void iniKaku();
    void iniFormSet(QWidget &fm);
    void iniFormSet(QWidget &fm, const QMargins &frame);

    // ---- export/ ----
    void acKabeSetExecute();
    void acCopyExecute();

    // Modal notices of the program (OK only / Yes-No with No the default).
    bool myMesejBoxOk(const QString &moj);
    bool myMesejBoxYesNo(const QString &moj);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void createTopRow();
    void createMiddleRow();
    void createBody();
    void createThumbnailBar();
    void createStatusRow();
    void createActions();
    void createMainMenu();
    void createSubsystems();
    void connectEvents();
    void openAtStart();
    void forgetMissingPath(const QString &kind);
    void reportLater(const QString &failureText);

    // ---- controls ----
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

    Services services_;
    ProgramPlaces places_ = runningProgramPlaces();
    std::unique_ptr<Collection> collection_;
    std::unique_ptr<PictureView> view_;
    std::unique_ptr<ThumbnailStrip> strip_;
    std::unique_ptr<DesktopExport> desktopExport_;
    bool shownOnce_ = false;
};
