// Every way of opening something: the dialogs, the open button, a drop, and the common road.
#include "platform/runtime/files/PathFunctions.h"
#include "platform/toolkit/TAction.h"
#include "platform/toolkit/TEdit.h"
#include "platform/toolkit/TImageViewer.h"
#include "platform/toolkit/TLabel.h"
#include "platform/toolkit/TListBox.h"
#include "platform/toolkit/TPanel.h"
#include "ui/Unit1.h"

namespace {
// Where the open dialogs start: where the user last was, as the desktop's own dialogs do.
QString lastOpenedFolder(const MainState &st)
{
    if (st.zipFilMei.isEmpty())
        return {};
    return st.filOrZip == FolderMode ? st.zipFilMei : Path::folder(st.zipFilMei);
}
} // namespace

// Blanks the view, the list and the thumbnail strip before an open.
void TForm1::allReset()
{
    stbarBottom->hide();
    ListBox1->clear();
    ImageViewer1->fillBitmap(0xFF000000);
    st.thumVisible = false;
    thumHajimeSet();
    lblGazoban->clear();
    edFilmei->clear();
}

// Opens an image file with its folder tree, or a ZIP archive, and shows the entry to start with.
void TForm1::FZ7OpenFile(const QString &fz7filmei)
{
    allReset();
    if (Path::asciiLower(Path::extension(fz7filmei)) == QStringLiteral(".zip")) {
        st.filOrZip = ZipArchiveMode;
        st.zipFilMei = fz7filmei;
        filMeiFromZip(fz7filmei);
    } else {
        st.filOrZip = ImageFileMode;
        st.zipFilMei = fz7filmei;
        listset(QString(), fz7filmei);
    }
    if (ListBox1->count() == 0)
        return;
    st.thumHajime = 0;
    st.thumDirty = true;
    ListBox1->setItemIndex(st.kaisiBan);
}

// Opens a folder tree and shows its first image.
void TForm1::FZ7OpenFolda(const QString &fz7Folda)
{
    allReset();
    st.filOrZip = FolderMode;
    Foldalistset(fz7Folda);
    lbxChangeDraw(0);
}

// Opens the file chosen in the file dialog.
void TForm1::acOpenFileExecute()
{
    const std::optional<QString> chosen =
        services_.dialogs.openFile(st.filterStr, lastOpenedFolder(st));
    if (!chosen)
        return;
    st.zipFilMei = *chosen;
    FZ7OpenFile(*chosen);
}

// Opens the folder chosen in the folder dialog.
void TForm1::acOpenFoldaExecute()
{
    const std::optional<QString> chosen =
        services_.dialogs.selectFolder(QStringLiteral("フォルダを選択"), lastOpenedFolder(st));
    if (!chosen)
        return;
    st.zipFilMei = *chosen;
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
    st.zipFilMei = first;
    FZ7OpenFile(first);
}
