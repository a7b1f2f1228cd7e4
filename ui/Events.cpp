// The main window's own events: show, close, keys, and which control event runs which handler.
#include "Unit1.h"
#include "platform/toolkit/EventDispatch.h"
#include "platform/toolkit/TAction.h"
#include "platform/toolkit/TButton.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TImage.h"
#include "platform/toolkit/TImageViewer.h"
#include "platform/toolkit/TListBox.h"
#include "platform/toolkit/TPanel.h"
#include "platform/toolkit/TSwitch.h"
#include "platform/toolkit/TTimer.h"
#include "platform/toolkit/TTrackBar.h"

#include <QCloseEvent>
#include <QKeyEvent>

void TForm1::connectEvents()
{
    btnGazoOpen->onMouseDown = [this](Qt::MouseButton b, ShiftState s) {
        btnGazoOpenMouseDown(b, s);
    };
    btnMae->onMouseDown = [this](Qt::MouseButton b, ShiftState s) { btnMaeMouseDown(b, s); };
    btnTugi->onMouseDown = [this](Qt::MouseButton b, ShiftState s) { btnTugiMouseDown(b, s); };
    btnKaiten->onMouseDown = [this](Qt::MouseButton b, ShiftState s) { btnKaitenMouseDown(b, s); };
    btnKabegami->setAction(acKabeSet);
    btnClip->setAction(acCopy);
    btnList->setAction(acListView);
    btnThumb->setAction(acThumb);
    btnAbout->onClick = [this] { btnAboutClick(); };

    cbxFit->onChange = [this] { cbxFitChange(); };
    tbrBairitu->onChange = [this] { tbrBairituChange(); };
    tbrBairitu->onMouseWheel = [this](int delta) { tbrBairituMouseWheel(delta); };
    Switch1->onSwitch = [this] { Switch1Switch(); };
    tbrSlide->onChange = [this] { tbrSlideChange(); };
    tmrSlide->onTimer = [this] { tmrSlideTimer(); };

    ListBox1->onChange = [this] { ListBox1Change(); };
    ListBox1->onKeyDown = [this](int &key) { ListBox1KeyDown(key); };
    pnlMein->onResize = [this] { pnlMeinResize(); };

    ImageViewer1->onMouseDown = [this](const ViewerMouseEvent &e) {
        EventDispatch::invoke([&] { ImageViewer1MouseDown(e); });
    };
    ImageViewer1->onMouseMove = [this](const ViewerMouseEvent &e) {
        EventDispatch::invoke([&] { ImageViewer1MouseMove(e); });
    };
    ImageViewer1->onMouseUp = [this](const ViewerMouseEvent &e) {
        EventDispatch::invoke([&] { ImageViewer1MouseUp(e); });
    };
    ImageViewer1->onMouseWheel = [this](ShiftState shift, int delta) {
        bool used = false;
        EventDispatch::invoke([&] { used = ImageViewer1MouseWheel(shift, delta); });
        return used;
    };
    ImageViewer1->onMouseWheelDone = [this] { EventDispatch::invoke([this] { bairituHyoj(); }); };
    ImageViewer1->onDragOver = [this](const QStringList &paths) {
        bool accepted = false;
        EventDispatch::invoke([&] { accepted = ImageViewer1DragOver(paths); });
        return accepted;
    };
    ImageViewer1->onDragDrop = [this](const QStringList &paths) {
        EventDispatch::invoke([&] { ImageViewer1DragDrop(paths); });
    };

    sbtnLeft->onClick = [this] { sbtnLeftClick(); };
    sbtnLeft2->onClick = [this] { sbtnLeft2Click(); };
    sbtnLeft3->onClick = [this] { sbtnLeft3Click(); };
    sbtnRight->onClick = [this] { sbtnRightClick(); };
    sbtnRight2->onClick = [this] { sbtnRight2Click(); };
    sbtnRight3->onClick = [this] { sbtnRight3Click(); };
    TrackBar1->onChange = [this] { TrackBar1Change(); };
    TrackBar1->onClick = [this] { TrackBar1Click(); };
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    setFocus();
    EventDispatch::invoke([this] { FormShow(); });
}

void TForm1::closeEvent(QCloseEvent *event)
{
    bool canClose = true;
    EventDispatch::invoke([&] { canClose = FormCloseQuery(); });
    if (canClose)
        event->accept();
    else
        event->ignore();
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const QChar keyChar = typed.size() == 1 ? typed.front() : QChar();
    EventDispatch::invoke([&] { FormKeyDown(event->key(), keyChar); });
    QMainWindow::keyPressEvent(event);
}

// Shows or hides the list panel; the list keeps its entries and selection.
void TForm1::acListViewExecute()
{
    pnlList->setVisible(!pnlList->isVisible());
}

// Shows the About window without making it modal.
void TForm1::acAboutExecute()
{
    if (showAboutWindow)
        showAboutWindow();
}

void TForm1::btnAboutClick()
{
    acAboutExecute();
}

bool TForm1::myMesejBoxOk(const QString &moj)
{
    return services_.dialogs.messageOk(moj);
}

bool TForm1::myMesejBoxYesNo(const QString &moj)
{
    return services_.dialogs.messageYesNo(moj);
}
