// The main window's wiring: what each command, control and key runs, and how the subsystems'
// changes reach the controls that show them. A key or click reaches the subsystem that acts on
// it here, in one step.
#include "collection/Collection.h"
#include "collection/CountTexts.h"
#include "export/DesktopExport.h"
#include "platform/runtime/Failure.h"
#include "platform/toolkit/Countdown.h"
#include "platform/toolkit/EventDispatch.h"
#include "platform/toolkit/FrameWatch.h"
#include "thumbnails/ThumbnailStrip.h"
#include "ui/MainWindow.h"
#include "view/Animation.h"
#include "view/PictureView.h"
#include "widgets/ButtonPresses.h"
#include "widgets/EntryListView.h"
#include "widgets/FittingLabel.h"
#include "widgets/ImageView.h"
#include "widgets/StepSlider.h"
#include "widgets/SwitchButton.h"
#include "widgets/WheelSteps.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <cmath>

using EventDispatch::guarded;

namespace {

constexpr double zoomKeyStep = 0.1;

bool typed(QChar keyChar, char lower, char upper)
{
    return keyChar == QLatin1Char(lower) || keyChar == QLatin1Char(upper);
}

} // namespace

void MainWindow::connectCommands()
{
    PictureView *view = view_.get();
    ThumbnailStrip *strip = strip_.get();
    DesktopExport *desktop = desktopExport_.get();
    auto run = [this](QAction *command, auto handler) {
        connect(command, &QAction::triggered, this, guarded(handler));
    };
    run(openFileAction_, [this] { chooseFile(); });
    run(openFolderAction_, [this] { chooseFolder(); });
    run(previousAction_, [view] { view->previous(); });
    run(nextAction_, [view] { view->next(); });
    run(turnLeftAction_, [view] { view->turnLeft(); });
    run(turnRightAction_, [view] { view->turnRight(); });
    run(fitAction_, [view] { view->applyFit(); });
    run(slideStepAction_, [view] { view->next(); });
    run(wallpaperAction_, [desktop] { desktop->setAsWallpaper(); });
    run(copyAction_, [desktop] { desktop->copyToClipboard(); });
    run(listAction_, [this] { toggleList(); });
    run(stripAction_, [strip] { strip->toggle(); });
    run(aboutAction_, [this] { emit aboutRequested(); });
    run(fullScreenAction_, [this] { toggleFullScreen(); });
    run(storedOrderAction_, [this] { chooseOrder(EntryOrder::Stored); });
    run(nameOrderAction_, [this] { chooseOrder(EntryOrder::Name); });
    run(nextBookAction_, [this] { openNeighbourBook(1); });
    run(previousBookAction_, [this] { openNeighbourBook(-1); });
    run(spreadsAction_, [view] { view->toggleSpreads(); });
    run(rightToLeftAction_, [view] { view->setRightToLeft(true); });
    run(leftToRightAction_, [view] { view->setRightToLeft(false); });
    run(coverAloneAction_, [view] { view->toggleCoverAlone(); });
    run(shiftSpreadsAction_, [view] { view->shiftSpreads(); });
    run(framesPausedAction_, [view] { view->toggleAnimationPaused(); });
}

void MainWindow::connectControls()
{
    PictureView *view = view_.get();
    ThumbnailStrip *strip = strip_.get();
    Collection *collection = collection_.get();

    // Buttons that act on the press, left and right differently.
    connect(new ButtonPresses(*openButton_), &ButtonPresses::pressed, this,
            guarded([this](Qt::MouseButtons buttons) { openButtonPressed(buttons); }));
    connect(new ButtonPresses(*previousButton_), &ButtonPresses::pressed, this,
            guarded([view](Qt::MouseButtons buttons) { view->previousButtonPressed(buttons); }));
    connect(new ButtonPresses(*nextButton_), &ButtonPresses::pressed, this,
            guarded([view](Qt::MouseButtons buttons) { view->nextButtonPressed(buttons); }));
    connect(new ButtonPresses(*turnButton_), &ButtonPresses::pressed, this,
            guarded([view](Qt::MouseButtons buttons) { view->turnButtonPressed(buttons); }));
    connect(aboutButton_, &QToolButton::clicked, aboutAction_, &QAction::trigger);

    new WheelSteps(*fitBox_);
    connect(fitBox_, &QComboBox::currentIndexChanged, this,
            guarded([view](int index) { view->setFitMode(FitMode(index)); }));
    connect(zoomBar_, &StepSlider::valueChanged, this,
            guarded([view](double value) { view->setZoom(value); }));
    connect(zoomBar_, &StepSlider::wheelTurned, this,
            guarded([view](int delta) { view->zoomBarWheel(delta); }));
    connect(slideSwitch_, &SwitchButton::toggled, this,
            guarded([view](bool on) { view->setSlideshow(on); }));
    connect(slideIntervalBar_, &StepSlider::valueChanged, this,
            guarded([view](double seconds) { view->setSlideInterval(seconds); }));
    connect(seekBar_, &StepSlider::valueChanged, this, guarded([view] { view->seekChanged(); }));
    connect(seekBar_, &StepSlider::released, this, guarded([view] { view->seekClicked(); }));

    connect(entryList_, &EntryListView::rowClicked, this,
            guarded([collection](int row) { collection->setCurrentIndex(row); }));

    connect(imageView_, &ImageView::pressed, this,
            guarded([view](const ViewerMouseEvent &event) { view->pressed(event); }));
    connect(imageView_, &ImageView::pressed, this, guarded([this](const ViewerMouseEvent &event) {
                if (event.doubleClick && event.button == Qt::LeftButton)
                    toggleFullScreen();
            }));
    connect(imageView_, &ImageView::moved, this,
            guarded([view](const ViewerMouseEvent &event) { view->moved(event); }));
    connect(imageView_, &ImageView::moved, this, guarded([this] { pointerMoved(); }));
    connect(imageView_, &ImageView::released, this,
            guarded([view](const ViewerMouseEvent &event) { view->released(event); }));
    connect(imageView_, &ImageView::wheelTurned, this,
            guarded([view](Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, int delta) {
                view->wheel(modifiers, buttons, delta);
            }));
    connect(imageView_, &ImageView::wheelHandled, this, guarded([view] { view->showScale(); }));
    connect(imageView_, &ImageView::resized, this, guarded([view] { view->applyFit(); }));
    imageView_->setDropFilter(&MainWindow::canOpenDrop);
    connect(imageView_, &ImageView::filesDropped, this,
            guarded([this](const QStringList &paths) { openDropped(paths); }));

    const std::pair<QToolButton *, int> pagers[] = {{back10Button_, -10}, {back20Button_, -20},
                                                    {back30Button_, -30}, {on10Button_, 10},
                                                    {on20Button_, 20},    {on30Button_, 30}};
    for (const auto &[button, by] : pagers)
        connect(button, &QToolButton::clicked, this, guarded([strip, by = by] {
                    if (by < 0)
                        strip->pageBack(-by);
                    else
                        strip->pageForward(by);
                }));
}

void MainWindow::connectSubsystems()
{
    PictureView *view = view_.get();
    Collection *collection = collection_.get();

    connect(collection, &Collection::highlightChanged, entryList_, &EntryListView::showCurrentRow);
    connect(collection, &Collection::currentChanged, this,
            guarded([view] { view->showCurrent(); }));
    connect(collection, &Collection::currentChanged, this,
            guarded([this] { strip_->markCurrent(); }));
    connect(collection, &Collection::fileTreeListed, this,
            guarded([view] { view->showPageNumber(); }));
    connect(collection, &Collection::locationChanged, locationLabel_, &QLabel::setText);
    connect(collection, &Collection::countChanged, this,
            [this](int count) { countLabel_->setText(fileCountText(count)); });

    connect(view, &PictureView::fitModeChanged, this,
            [this](FitMode mode) { fitBox_->setCurrentIndex(int(mode)); });
    connect(view, &PictureView::zoomChanged, zoomBar_, &StepSlider::setValue);
    connect(view, &PictureView::scaleChanged, this,
            [this](float scale) { scaleLabel_->setText(scaleText(scale)); });
    connect(view, &PictureView::pictureSizeChanged, this, [this](QSize size) {
        pictureSizeLabel_->setText(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
    });
    connect(view, &PictureView::nameChanged, nameBox_, &QLineEdit::setText);
    connect(view, &PictureView::pageTextChanged, pageLabel_, &QLabel::setText);
    connect(view, &PictureView::slideshowChanged, slideSwitch_, &SwitchButton::setChecked);
    connect(view, &PictureView::slideIntervalChanged, this, [this](double seconds) {
        slideIntervalBar_->setValue(seconds);
        slideLabel_->setText(QString::number(std::lround(seconds)) + QStringLiteral("秒"));
    });
    connect(view, &PictureView::menuRequested, menu_, [this](QPoint at) { menu_->popup(at); });
    connect(frameWatch_, &FrameWatch::frameStated, this, guarded([this] { frameStated(); }));
    connect(view, &PictureView::spreadLayoutChanged, this, [this](const SpreadLayout &layout) {
        spreadsAction_->setChecked(layout.on);
        (layout.rightToLeft ? rightToLeftAction_ : leftToRightAction_)->setChecked(true);
        coverAloneAction_->setChecked(layout.coverAlone);
        shiftSpreadsAction_->setChecked(layout.shifted);
    });
    connect(&view->animation(), &Animation::movingChanged, framesPausedAction_,
            &QAction::setEnabled);
    connect(&view->animation(), &Animation::pausedChanged, framesPausedAction_,
            &QAction::setChecked);
}

// The window's keys: the letters for the strip, the list and the open dialog, then one
// navigation key. They run whatever has the focus, unless the name box takes the key.
void MainWindow::keyPressEvent(QKeyEvent *event)
{
    EventDispatch::invoke([&] { runKey(event->key(), event->text()); });
    QMainWindow::keyPressEvent(event);
}

void MainWindow::runKey(int key, const QString &text)
{
    const QChar keyChar = text.size() == 1 ? text.front() : QChar();
    if (typed(keyChar, 'm', 'M'))
        stripAction_->trigger();
    if (typed(keyChar, 'v', 'V'))
        listAction_->trigger();
    if (typed(keyChar, 'f', 'F'))
        openFileAction_->trigger();
    if (typed(keyChar, 'n', 'N'))
        nextBookAction_->trigger();
    if (typed(keyChar, 'b', 'B'))
        previousBookAction_->trigger();
    if (typed(keyChar, 'd', 'D'))
        spreadsAction_->trigger();
    if (typed(keyChar, 'p', 'P'))
        framesPausedAction_->trigger();

    switch (key) {
    // Reading right to left, Left goes forward.
    case Qt::Key_Right:
        (view_->readsRightToLeft() ? previousAction_ : nextAction_)->trigger();
        break;
    case Qt::Key_Left:
        (view_->readsRightToLeft() ? nextAction_ : previousAction_)->trigger();
        break;
    case Qt::Key_PageUp:
        view_->goToFirst();
        break;
    case Qt::Key_PageDown:
        view_->goToLast();
        break;
    case Qt::Key_Up:
        view_->zoomBy(zoomKeyStep);
        break;
    case Qt::Key_Down:
        view_->zoomBy(-zoomKeyStep);
        break;
    case Qt::Key_Home:
        view_->fitInside();
        break;
    case Qt::Key_F11:
        fullScreenAction_->trigger();
        break;
    case Qt::Key_Escape:
        if (isFullScreen())
            setFullScreen(false);
        break;
    default:
        break;
    }
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    setFocus();
    EventDispatch::invoke([this] { start(); });
}

// Writes the settings before the window closes. A failed write is shown, and the window still
// closes: a window that cannot be closed would be worse than settings that were not kept.
void MainWindow::closeEvent(QCloseEvent *event)
{
    EventDispatch::invoke([this] {
        rememberPlace();
        try {
            writeSettings();
        } catch (const Failure &failure) {
            services_.dialogs.failureBox(failure.text());
        }
    });
    event->accept();
    emit closed();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == stripPanel_ && event->type() == QEvent::Resize)
        keepStripPagerInside();
    return QMainWindow::eventFilter(watched, event);
}

// Controls a user must reach stay reachable: the right-hand pagers move left as far as needed
// to stay whole inside a strip narrower than their place.
void MainWindow::keepStripPagerInside()
{
    constexpr int place = 825;
    stripOnPanel_->move(std::max(0, std::min(place, stripPanel_->width() - stripOnPanel_->width())),
                        0);
}
