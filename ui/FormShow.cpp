// The main window's start sequence, run when it is first shown.
#include "Unit1.h"
#include "app/InstanceIdentity.h"
#include "collection/Collection.h"
#include "platform/runtime/Failure.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/runtime/places/ProgramPlaces.h"
#include "platform/toolkit/TImageViewer.h"
#include "platform/toolkit/TPanel.h"
#include "view/PictureView.h"

namespace {
QString missingNotice(const QString &kind, const QString &path)
{
    return kind + QStringLiteral("「") + path + QStringLiteral("」\r\n") +
           QStringLiteral("が見当たりませんので、Sorabel.exeを単独で起動します。");
}
} // namespace

// Start sequence: caption, masks, settings, the first open, the thumbnail slots, the selection.
void TForm1::FormShow()
{
    setWindowTitle(instanceCaption);
    view_->setScaleReady(true);
    MaskSet();
    ImageViewer1->setMouseScaling(false);
    // Installed, nothing is written beside the executable; the extracted pictures are the
    // user's own and kept from others.
    if (places_.installed)
        makePrivateFolder(places_.tempFolder);
    iniYomu();

    // The event loop's error box is not there yet for a failure of this first open, so it is
    // shown from the loop once the window is up; the rest of the sequence runs regardless.
    try {
        openAtStart();
    } catch (const Failure &failure) {
        reportLater(failure.text());
    } catch (const std::exception &error) {
        reportLater(QString::fromUtf8(error.what()));
    }

    ImageViewer1->setHint(QString());
    thumHajimeSet();
    stbarBottom->hide();
    CreateImageControl();
    lbxChangeDraw(collection_->startIndex());
}

// Opens the command-line path, or else what was open at the last close.
void TForm1::openAtStart()
{
    if (!commandLine.isEmpty()) {
        const QString path = Path::absolute(commandLine.front());
        collection_->setOpenedPath(path);
        if (Path::hasExtension(path))
            FZ7OpenFile(path);
        else
            FZ7OpenFolda(path);
        return;
    }
    const QString stored = collection_->openedPath();
    if (stored.isEmpty())
        return;
    const int mode = collection_->openMode();
    if (mode == FolderMode) {
        if (Path::folderExists(stored)) {
            FZ7OpenFolda(stored);
            return;
        }
        forgetMissingPath(QStringLiteral("フォルダ"));
    } else if (mode == ImageFileMode || mode == ZipArchiveMode) {
        if (Path::fileExists(stored)) {
            FZ7OpenFile(stored);
            return;
        }
        forgetMissingPath(QStringLiteral("ファイル"));
    }
}

// The stored path has gone: start with nothing open and say so.
void TForm1::forgetMissingPath(const QString &kind)
{
    collection_->setOpenMode(ImageFileMode);
    const QString notice = missingNotice(kind, collection_->openedPath());
    collection_->setOpenedPath(QString());
    myMesejBoxOk(notice);
}

void TForm1::reportLater(const QString &failureText)
{
    QMetaObject::invokeMethod(
        this, [this, failureText] { services_.dialogs.failureBox(failureText); },
        Qt::QueuedConnection);
}
