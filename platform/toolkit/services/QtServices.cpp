#include "QtServices.h"

#include "platform/runtime/files/PathFunctions.h"
#include "platform/runtime/files/QtDecodedNames.h"
#include "platform/system/FrameExtents.h"
#include "platform/toolkit/EventDispatch.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>

namespace {
QMessageBox::StandardButton runBox(QWidget *owner, QMessageBox::Icon icon, const QString &text,
                                   QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton defaultButton)
{
    EventDispatch::ModalScope modal;
    QMessageBox box(icon, QApplication::applicationName(), text, buttons, owner);
    box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}
} // namespace

bool QtDialogService::messageOk(const QString &text)
{
    return runBox(owner_, QMessageBox::Question, text, QMessageBox::Ok, QMessageBox::Ok) ==
           QMessageBox::Ok;
}

bool QtDialogService::messageYesNo(const QString &text)
{
    return runBox(owner_, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::No) == QMessageBox::Yes;
}

void QtDialogService::errorBox(const QString &text)
{
    runBox(owner_, QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

namespace {

// The nearest folder to `folder` that exists and that Qt can name, or the home folder.
QString startFolderFor(QString folder)
{
    while (!folder.isEmpty() && !QtDecodedNames::qtCanName(folder))
        folder.truncate(std::max<qsizetype>(folder.lastIndexOf(u'/'), 0));
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

// Whether the path names what the dialog hands back: a folder when it asks for one, else a file.
bool namesWanted(const QString &path, bool folder)
{
    return folder ? Path::folderExists(path) : Path::fileExists(path);
}

// Qt's file dialog, which also hands back a file or folder whose name is not UTF-8. Qt decodes
// such a name with U+FFFD for each odd byte (a name typed as the program's list shows it, or
// the answer of a desktop's own dialog) and would call the choice not found; it is looked up
// by its bytes instead.
class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget *owner, const QString &caption, const QString &startFolder,
               const QString &filter)
        : QFileDialog(owner, caption, startFolderFor(startFolder), filter)
    {}

    // The path chosen, as FileNames writes it; empty when cancelled.
    QString choose()
    {
        EventDispatch::ModalScope modal;
        if (exec() != QDialog::Accepted)
            return {};
        return QtDecodedNames::recovered(selectedFiles().value(0));
    }

protected:
    void accept() override
    {
        const QStringList chosen = selectedFiles();
        if (chosen.size() == 1 && !QFileInfo::exists(chosen.first())) {
            const QString path = QtDecodedNames::recovered(chosen.first());
            if (path != chosen.first() && namesWanted(path, fileMode() == QFileDialog::Directory)) {
                QDialog::accept();
                return;
            }
        }
        QFileDialog::accept();
    }
};

std::optional<QString> chosenOrNothing(const QString &chosen)
{
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

} // namespace

std::optional<QString> QtDialogService::openFile(const QString &filter, const QString &startFolder)
{
    FileDialog dialog(owner_, {}, startFolder, qtFileFilter(filter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenOrNothing(dialog.choose());
}

std::optional<QString> QtDialogService::selectFolder(const QString &caption,
                                                     const QString &startFolder)
{
    FileDialog dialog(owner_, caption, startFolder, {});
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return chosenOrNothing(dialog.choose());
}

void QtClipboardService::setImage(const QImage &image)
{
    QGuiApplication::clipboard()->setImage(image);
}

void QtCursorService::setCursor(Cursor cursor)
{
    if (cursor == cursor_)
        return;
    if (cursor_ == Cursor::HourGlass)
        QGuiApplication::restoreOverrideCursor();
    if (cursor == Cursor::HourGlass) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // The hourglass is wanted while the event loop is held up, so it goes out at once.
        QGuiApplication::sync();
    }
    cursor_ = cursor;
}

std::optional<QMargins> QtScreenService::frameMargins(const QWidget &window) const
{
    return windowFrameExtents(window.effectiveWinId());
}

QList<QRect> QtScreenService::workAreas() const
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}
