#include "QtServices.h"

#include "platform/runtime/files/FileNames.h"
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
#include <sys/stat.h>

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

bool isFolder(const QString &path)
{
    struct stat status {};
    return ::stat(FileNames::toBytes(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool exists(const QString &path)
{
    struct stat status {};
    return ::stat(FileNames::toBytes(path).constData(), &status) == 0;
}

// Qt's file dialog, which also hands back a file or folder whose name is not UTF-8: Qt lists
// it with U+FFFD and would call the choice not found, so it is looked up by its bytes.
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
            const bool wantsFolder = fileMode() == QFileDialog::Directory;
            if (path != chosen.first() && exists(path) && isFolder(path) == wantsFolder) {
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

QMargins QtScreenService::frameMargins(const QWidget &window) const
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
