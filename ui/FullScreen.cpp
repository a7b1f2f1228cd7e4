// Full screen: the picture alone on black over the whole screen, the pointer hidden while it
// rests, and the window as it was when the user leaves.
#include "platform/toolkit/Countdown.h"
#include "platform/toolkit/EventDispatch.h"
#include "ui/MainWindow.h"
#include "widgets/ImageView.h"

#include <QFrame>
#include <QSplitter>

namespace {
constexpr int pointerRestMilliseconds = 2000;
} // namespace

void MainWindow::toggleFullScreen()
{
    setFullScreen(!isFullScreen());
}

void MainWindow::setFullScreen(bool on)
{
    if (on == isFullScreen())
        return;
    QWidget *const rows[] = {topBar_, middleBar_, listPanel_, stripBar_, statusBar_};
    if (on) {
        normalFrame_ = normalFrame();
        rowsShown_.clear();
        for (QWidget *row : rows) {
            rowsShown_.append(row->isVisibleTo(this));
            row->hide();
        }
        QPalette black = imageView_->palette();
        black.setColor(QPalette::Window, Qt::black);
        imageView_->setPalette(black);
        imageView_->setFrameWidth(0);
        // The list and the strip stay as they were until the window is back.
        listAction_->setEnabled(false);
        stripAction_->setEnabled(false);
        pointerCountdown_->start(pointerRestMilliseconds);
    } else {
        for (qsizetype i = 0; i < rowsShown_.size(); ++i)
            rows[i]->setVisible(rowsShown_[i]);
        imageView_->setPalette(QPalette());
        imageView_->setFrameWidth(frameWidthInWindow_);
        listAction_->setEnabled(true);
        stripAction_->setEnabled(true);
        pointerCountdown_->stop();
        imageView_->unsetCursor();
    }
    // Maximised stays as it was underneath.
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void MainWindow::setPointerCountdown(std::unique_ptr<Countdown> countdown)
{
    pointerCountdown_ = std::move(countdown);
    pointerCountdown_->elapsed = EventDispatch::guarded([this] { pointerRested(); });
}

void MainWindow::pointerMoved()
{
    if (!isFullScreen())
        return;
    imageView_->unsetCursor();
    pointerCountdown_->start(pointerRestMilliseconds);
}

void MainWindow::pointerRested()
{
    pointerCountdown_->stop();
    imageView_->setCursor(Qt::BlankCursor);
}
