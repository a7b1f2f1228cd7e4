// Every way of opening something: the dialogs, the open button, a drop, and the common road
// through the collection, the view and the thumbnail strip.
#include "collection/Collection.h"
#include "platform/runtime/files/PathFunctions.h"
#include "thumbnails/ThumbnailStrip.h"
#include "ui/MainWindow.h"
#include "view/PictureView.h"

#include <QAction>
#include <QFrame>

namespace {
// Where the open dialogs start: where the user last was, as the desktop's own dialogs do.
QString lastOpenedFolder(const Collection &collection)
{
    if (collection.openedPath().isEmpty())
        return {};
    return collection.openMode() == OpenMode::Folder ? collection.openedPath()
                                                     : Path::folder(collection.openedPath());
}
} // namespace

// Blanks the view, the list and the thumbnail strip before an open.
void MainWindow::resetForOpen()
{
    rememberPlace();
    book_.clear();
    strip_->hide();
    collection_->clear();
    view_->clear();
    strip_->backToFirstPage();
}

void MainWindow::openFile(const QString &path)
{
    resetForOpen();
    collection_->setOpenedPath(path);
    if (Collection::isArchivePath(path)) {
        collection_->setOpenMode(OpenMode::Archive);
        collection_->listArchive(path);
        resume(path);
    } else {
        collection_->setOpenMode(OpenMode::ImageFile);
        collection_->listFileTree(path);
        view_->showScale();
        view_->setSlideInterval(1);
    }
    if (collection_->count() == 0)
        return;
    strip_->markStale();
    collection_->setCurrentIndex(collection_->startIndex());
}

void MainWindow::openFolder(const QString &folder)
{
    resetForOpen();
    collection_->setOpenMode(OpenMode::Folder);
    collection_->listFolderTree(folder);
    resume(folder);
    if (collection_->count() > 0)
        strip_->markStale();
    view_->showEntry(collection_->startIndex());
}

// Opens the file chosen in the file dialog.
void MainWindow::chooseFile()
{
    const std::optional<QString> chosen =
        services_.dialogs.openFile(collection_->filter(), lastOpenedFolder(*collection_));
    if (!chosen)
        return;
    collection_->setOpenedPath(*chosen);
    openFile(*chosen);
}

// Opens the folder chosen in the folder dialog.
void MainWindow::chooseFolder()
{
    const std::optional<QString> chosen = services_.dialogs.selectFolder(
        QStringLiteral("フォルダを選択"), lastOpenedFolder(*collection_));
    if (!chosen)
        return;
    collection_->setOpenedPath(*chosen);
    openFolder(*chosen);
}

// The open button: the left button opens a file, the right one a folder.
void MainWindow::openButtonPressed(Qt::MouseButtons buttons)
{
    if (buttons.testFlag(Qt::LeftButton))
        openFileAction_->trigger();
    else if (buttons.testFlag(Qt::RightButton))
        openFolderAction_->trigger();
}

bool MainWindow::canOpenDrop(const QStringList &paths)
{
    return !paths.isEmpty() && Path::hasExtension(paths.first());
}

// Opens the first dropped path; the others are ignored.
void MainWindow::openDropped(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    const QString first = paths.first();
    collection_->setOpenedPath(first);
    openFile(first);
}

// Shows or hides the list panel; the list keeps its entries and selection.
void MainWindow::toggleList()
{
    listPanel_->setVisible(!listPanel_->isVisible());
}
