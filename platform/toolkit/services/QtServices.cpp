#include "QtServices.h"

#include "platform/system/FrameExtents.h"
#include "platform/toolkit/EventDispatch.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>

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
QString existingOrHome(const QString &folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}
} // namespace

std::optional<QString> QtDialogService::openFile(const QString &filter, const QString &startFolder)
{
    EventDispatch::ModalScope modal;
    const QString chosen =
        QFileDialog::getOpenFileName(owner_, {}, existingOrHome(startFolder), qtFileFilter(filter));
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

std::optional<QString> QtDialogService::selectFolder(const QString &caption,
                                                     const QString &startFolder)
{
    EventDispatch::ModalScope modal;
    const QString chosen =
        QFileDialog::getExistingDirectory(owner_, caption, existingOrHome(startFolder));
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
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
