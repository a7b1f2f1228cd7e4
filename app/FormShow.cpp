// The main window's start sequence, run when it is first shown.
#include "app/InstanceIdentity.h"
#include "platform/runtime/Failure.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/toolkit/TPanel.h"
#include "ui/Unit1.h"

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
    st.scaleReady = true;
    MaskSet();
    ImageViewer1->setMouseScaling(false);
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
    lbxChangeDraw(st.kaisiBan);
}

// Opens the command-line path, or else what was open at the last close.
void TForm1::openAtStart()
{
    if (!commandLine.isEmpty()) {
        st.zipFilMei = Path::absolute(commandLine.front());
        if (Path::hasExtension(st.zipFilMei))
            FZ7OpenFile(st.zipFilMei);
        else
            FZ7OpenFolda(st.zipFilMei);
        return;
    }
    if (st.zipFilMei.isEmpty())
        return;
    if (st.filOrZip == FolderMode) {
        if (Path::folderExists(st.zipFilMei)) {
            FZ7OpenFolda(st.zipFilMei);
            return;
        }
        forgetMissingPath(QStringLiteral("フォルダ"));
    } else if (st.filOrZip == ImageFileMode || st.filOrZip == ZipArchiveMode) {
        if (Path::fileExists(st.zipFilMei)) {
            FZ7OpenFile(st.zipFilMei);
            return;
        }
        forgetMissingPath(QStringLiteral("ファイル"));
    }
}

// The stored path has gone: start with nothing open and say so.
void TForm1::forgetMissingPath(const QString &kind)
{
    st.filOrZip = ImageFileMode;
    const QString notice = missingNotice(kind, st.zipFilMei);
    st.zipFilMei.clear();
    myMesejBoxOk(notice);
}

void TForm1::reportLater(const QString &failureText)
{
    QMetaObject::invokeMethod(
        this, [this, failureText] { services_.dialogs.failureBox(failureText); },
        Qt::QueuedConnection);
}
