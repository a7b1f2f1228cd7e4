// The main window's start sequence, run when it is first shown.
#include "app/InstanceIdentity.h"
#include "collection/Collection.h"
#include "platform/runtime/Failure.h"
#include "platform/runtime/files/PathFunctions.h"
#include "thumbnails/ThumbnailStrip.h"
#include "ui/MainWindow.h"
#include "view/PictureView.h"
#include "widgets/ImageView.h"

#include <QFrame>

namespace {
QString missingNotice(const QString &kind, const QString &path)
{
    return kind + QStringLiteral("「") + path + QStringLiteral("」\r\n") +
           QStringLiteral("が見当たりませんので、sorabelを単独で起動します。");
}
} // namespace

// Caption, masks, settings, the first open, the thumbnail slots, the selection.
void MainWindow::start()
{
    setWindowTitle(instanceCaption);
    view_->setScaleReady(true);
    collection_->makeMasks();
    imageView_->setWheelZooms(false);
    // Installed, nothing is written beside the executable; the extracted pictures are the
    // user's own and kept from others.
    if (places_.installed)
        makePrivateFolder(places_.tempFolder);
    readSettings();
    readOrder();

    // The event loop's error box is not there yet for a failure of this first open, so it is
    // shown from the loop once the window is up; the rest of the sequence runs regardless.
    try {
        openAtStart();
    } catch (const Failure &failure) {
        reportLater(failure.text());
    } catch (const std::exception &error) {
        reportLater(QString::fromUtf8(error.what()));
    }

    imageView_->setToolTip(QString());
    strip_->backToFirstPage();
    stripBar_->hide();
    strip_->createSlots();
    view_->showEntry(collection_->startIndex());
}

// Opens the command-line path, or else what was open at the last close.
void MainWindow::openAtStart()
{
    if (!commandLine_.isEmpty()) {
        const QString path = Path::absolute(commandLine_.front());
        collection_->setOpenedPath(path);
        if (Path::hasExtension(path))
            openFile(path);
        else
            openFolder(path);
        return;
    }
    const QString stored = collection_->openedPath();
    if (stored.isEmpty())
        return;
    switch (collection_->openMode()) {
    case OpenMode::Folder:
        if (Path::folderExists(stored)) {
            openFolder(stored);
            return;
        }
        forgetMissingPath(QStringLiteral("フォルダ"));
        break;
    case OpenMode::ImageFile:
    case OpenMode::Archive:
        if (Path::fileExists(stored)) {
            openFile(stored);
            return;
        }
        forgetMissingPath(QStringLiteral("ファイル"));
        break;
    }
}

// The stored path has gone: start with nothing open and say so.
void MainWindow::forgetMissingPath(const QString &kind)
{
    collection_->setOpenMode(OpenMode::ImageFile);
    const QString notice = missingNotice(kind, collection_->openedPath());
    collection_->setOpenedPath(QString());
    services_.dialogs.messageOk(notice);
}

void MainWindow::reportLater(const QString &failureText)
{
    QMetaObject::invokeMethod(
        this, [this, failureText] { services_.dialogs.failureBox(failureText); },
        Qt::QueuedConnection);
}
