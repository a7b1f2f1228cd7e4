// The subsystems the window is made of, each handed the controls it drives, and the window's
// methods that are one subsystem's work, forwarded to it.
#include "Unit1.h"
#include "collection/Collection.h"
#include "export/DesktopExport.h"
#include "platform/toolkit/TPanel.h"
#include "thumbnails/ThumbnailStrip.h"
#include "view/PictureView.h"

void TForm1::createSubsystems()
{
    collection_ = std::make_unique<Collection>(
        Collection::Controls{*ListBox1, *lblFullPath, *lblFilKaz, *lblGazoban}, places_,
        services_.dialogs);
    view_ = std::make_unique<PictureView>(
        PictureView::Controls{
            *ImageViewer1, *pnlMein,  *cbxFit,    *tbrBairitu, *lblBairitu, *lblFilSaiz, *edFilmei,
            *lblGazoban,   *ListBox1, *TrackBar1, *Switch1,    *tbrSlide,   *lblSlide,   *tmrSlide,
            *PMenuMain,    *acSaiz,   *acListMae, *acListTugi, *acLkaiten,  *acRkaiten,  *acSlide},
        *collection_, services_.cursor);
    strip_ = std::make_unique<ThumbnailStrip>(
        ThumbnailStrip::Controls{*stbarBottom, *pnlThumb, *ListBox1}, *collection_,
        services_.cursor);
    desktopExport_ = std::make_unique<DesktopExport>(*ImageViewer1, places_, services_);
}

// ---- collection ----

// Builds the mask list and the open-dialog filter from the image extensions.
void TForm1::MaskSet()
{
    collection_->makeMasks();
}

// Gets the files of a folder (and, with searchAllDirs, of the folders below) that match masks.
QStringList TForm1::MyGetFiles(const QString &path, const QString &masks)
{
    return collection_->findFiles(path, masks);
}

// Lists the image entries of an archive.
void TForm1::filMeiFromZip(const QString &filmei)
{
    collection_->listArchive(filmei);
}

// ---- view ----

// List change: shows the entry that has become current.
void TForm1::ListBox1Change()
{
    view_->showCurrent();
}

// Show image: loads a file into the view at the current fit.
void TForm1::gazoHyoj(const QString &filmei)
{
    view_->show(filmei);
}

// Makes entry iban current and shows it, also when it was current already.
void TForm1::lbxChangeDraw(int iban)
{
    view_->showEntry(iban);
}

// Shows list entry iban of an archive: extracted, loaded and deleted again.
void TForm1::ZIPfilHyouji(int, const QString &zipMei, int iban)
{
    view_->showArchiveEntry(zipMei, iban);
}

void TForm1::ListBox1KeyDown(int &key)
{
    view_->keepListKeys(key);
}

// Applies the fit mode chosen in cbxFit.
void TForm1::acSaizExecute()
{
    view_->applyFit();
}

// Actual size.
void TForm1::toubai()
{
    view_->actualSize();
}

void TForm1::cbxFitChange()
{
    view_->fitChanged();
}

void TForm1::pnlMeinResize()
{
    view_->fitChanged();
}

void TForm1::tbrBairituChange()
{
    view_->zoomBarChanged();
}

void TForm1::tbrBairituMouseWheel(int delta)
{
    view_->zoomBarWheel(delta);
}

// Writes the view's scale into the scale label.
void TForm1::bairituHyoj()
{
    view_->showScale();
}

// A quarter turn to the left.
void TForm1::acLkaitenExecute()
{
    view_->turnLeft();
}

// A quarter turn to the right.
void TForm1::acRkaitenExecute()
{
    view_->turnRight();
}

void TForm1::btnKaitenMouseDown(Qt::MouseButton, ShiftState shift)
{
    view_->turnButtonPressed(shift);
}

// Previous entry, wrapping round.
void TForm1::acListMaeExecute()
{
    view_->previous();
}

// Next entry, wrapping round.
void TForm1::acListTugiExecute()
{
    view_->next();
}

// Slideshow step: the next entry.
void TForm1::acSlideExecute()
{
    acListTugiExecute();
}

// First (0) or last (1) entry.
void TForm1::gazoStEnd(int which)
{
    view_->goToEnd(which);
}

void TForm1::pmSaisyoClick()
{
    gazoStEnd(0);
}

void TForm1::pmSaigoClick()
{
    gazoStEnd(1);
}

void TForm1::btnMaeMouseDown(Qt::MouseButton, ShiftState shift)
{
    view_->previousButtonPressed(shift);
}

void TForm1::btnTugiMouseDown(Qt::MouseButton, ShiftState shift)
{
    view_->nextButtonPressed(shift);
}

void TForm1::ImageViewer1MouseDown(const ViewerMouseEvent &event)
{
    view_->pressed(event);
}

void TForm1::ImageViewer1MouseMove(const ViewerMouseEvent &event)
{
    view_->moved(event);
}

void TForm1::ImageViewer1MouseUp(const ViewerMouseEvent &event)
{
    view_->released(event);
}

bool TForm1::ImageViewer1MouseWheel(ShiftState shift, int delta)
{
    return view_->wheel(shift, delta);
}

// Seek bar moved.
void TForm1::TrackBar1Change()
{
    view_->seekChanged();
}

void TForm1::TrackBar1Click()
{
    view_->seekClicked();
}

void TForm1::Switch1Switch()
{
    view_->slideSwitched();
}

// Menu: slideshow on or off.
void TForm1::pmSuraidClick()
{
    view_->toggleSlideshow();
}

void TForm1::tbrSlideChange()
{
    view_->slideIntervalChanged();
}

void TForm1::tmrSlideTimer()
{
    view_->slideTick();
}

// ---- thumbnails ----

// Creates the ten empty slots of the strip.
void TForm1::CreateImageControl()
{
    strip_->createSlots();
}

// Back to the first page of the strip; blanks the slots.
void TForm1::thumHajimeSet()
{
    strip_->backToFirstPage();
}

// Switches the strip on or off.
void TForm1::acThumbExecute()
{
    strip_->toggle();
}

// Pages the strip back by zobun entries.
void TForm1::ThumMae(int zobun)
{
    strip_->pageBack(zobun);
}

// Pages the strip on by zobun entries.
void TForm1::ThumTugi(int zobun)
{
    strip_->pageForward(zobun);
}

// Starts loading the strip's page whose slot 0 shows list index ist.
void TForm1::ThumDraw(int ist)
{
    strip_->loadPage(ist);
}

void TForm1::MyImageClick(QObject *sender)
{
    strip_->slotClicked(sender);
}
