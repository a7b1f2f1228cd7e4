// Every way of opening something: the dialogs, the open button, a drop, and the common road
// through the collection, the view and the thumbnail strip.
#include "Unit1.h"
#include "collection/Collection.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/toolkit/TAction.h"
#include "platform/toolkit/TEdit.h"
#include "platform/toolkit/TImageViewer.h"
#include "platform/toolkit/TLabel.h"
#include "platform/toolkit/TListBox.h"
#include "platform/toolkit/TTrackBar.h"
#include "thumbnails/ThumbnailStrip.h"

namespace {
// Where the open dialogs start: where the user last was, as the desktop's own dialogs do.
QString lastOpenedFolder(const Collection &collection)
{
    if (collection.openedPath().isEmpty())
        return {};
    return collection.openMode() == FolderMode ? collection.openedPath()
                                               : Path::folder(collection.openedPath());
}
} // namespace

// Blanks the view, the list and the thumbnail strip before an open.
void TForm1::allReset()
{
    strip_->hide();
    ListBox1->clear();
    ImageViewer1->fillBitmap(0xFF000000);
    thumHajimeSet();
    lblGazoban->clear();
    edFilmei->clear();
}

// Opens an image file with its folder tree, or a ZIP archive, and shows the entry to start with.
void TForm1::FZ7OpenFile(const QString &fz7filmei)
{
    allReset();
    if (Path::asciiLower(Path::extension(fz7filmei)) == QStringLiteral(".zip")) {
        collection_->setOpenMode(ZipArchiveMode);
        collection_->setOpenedPath(fz7filmei);
        filMeiFromZip(fz7filmei);
    } else {
        collection_->setOpenMode(ImageFileMode);
        collection_->setOpenedPath(fz7filmei);
        listset(QString(), fz7filmei);
    }
    if (ListBox1->count() == 0)
        return;
    strip_->markStale();
    ListBox1->setItemIndex(collection_->startIndex());
}

// Opens a folder tree and shows its first image.
void TForm1::FZ7OpenFolda(const QString &fz7Folda)
{
    allReset();
    collection_->setOpenMode(FolderMode);
    Foldalistset(fz7Folda);
    lbxChangeDraw(0);
}

// Lists the tree of an opened file's folder, then shows the scale and resets the slide interval.
void TForm1::listset(const QString &pathMei, const QString &filmei)
{
    collection_->listFileTree(pathMei, filmei);
    bairituHyoj();
    tbrSlide->setValue(1);
}

// Lists the whole tree below an opened folder, on a blanked window.
void TForm1::Foldalistset(const QString &folmei)
{
    allReset();
    collection_->listFolderTree(folmei);
    if (ListBox1->count() > 0)
        strip_->markStale();
}

// Opens the file chosen in the file dialog.
void TForm1::acOpenFileExecute()
{
    const std::optional<QString> chosen =
        services_.dialogs.openFile(collection_->filter(), lastOpenedFolder(*collection_));
    if (!chosen)
        return;
    collection_->setOpenedPath(*chosen);
    FZ7OpenFile(*chosen);
}

// Opens the folder chosen in the folder dialog.
void TForm1::acOpenFoldaExecute()
{
    const std::optional<QString> chosen = services_.dialogs.selectFolder(
        QStringLiteral("フォルダを選択"), lastOpenedFolder(*collection_));
    if (!chosen)
        return;
    collection_->setOpenedPath(*chosen);
    FZ7OpenFolda(*chosen);
}

// The open button: the left button opens a file, the right one a folder.
void TForm1::btnGazoOpenMouseDown(Qt::MouseButton, ShiftState shift)
{
    if (shift.testFlag(ssLeft))
        acOpenFile->execute();
    else if (shift.testFlag(ssRight))
        acOpenFolda->execute();
}

// Accepts a drag when its first path has an extension.
bool TForm1::ImageViewer1DragOver(const QStringList &paths)
{
    return !paths.isEmpty() && Path::hasExtension(paths.first());
}

// Opens the first dropped path; the others are ignored.
void TForm1::ImageViewer1DragDrop(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    const QString first = paths.first();
    collection_->setOpenedPath(first);
    FZ7OpenFile(first);
}
