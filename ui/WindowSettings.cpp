// The window's share of the settings file: its placement and what was open.
#include "collection/Collection.h"
#include "platform/runtime/places/ProgramPlaces.h"
#include "settings/SettingsStore.h"
#include "ui/MainWindow.h"
#include "view/PictureView.h"

namespace {
// The stored placement is the window's outer bounds, frame included, so that what is read back
// puts the frame where it was; the toolkit places and measures the client area inside it.
QRect outerBounds(const QWidget &window, const QMargins &frame)
{
    return window.geometry().marginsAdded(frame);
}

void placeOuterBounds(QWidget &window, const QRect &outer, const QMargins &frame)
{
    window.setGeometry(outer.marginsRemoved(frame));
}

// Maximised or full screen, the window's normal bounds are the ones it returns to.
QRect normalOuterBounds(const QWidget &window, const QMargins &frame)
{
    return window.normalGeometry().marginsAdded(frame);
}
} // namespace

// Reads the settings: each value is applied as soon as it is read, then the placement is checked.
void MainWindow::readSettings()
{
    const SettingsStore settings(places_.settingsFile);
    const std::optional<QMargins> statedFrame = services_.screens.frameMargins(*this);
    const QMargins frame = statedFrame.value_or(QMargins());
    QRect outer = outerBounds(*this, frame);
    outer.moveTop(settings.read(Setting::top));
    outer.moveLeft(settings.read(Setting::left));
    outer.setHeight(settings.read(Setting::height));
    outer.setWidth(settings.read(Setting::width));
    placeOuterBounds(*this, outer, frame);
    // A stored mode the program does not know is kept as it is: nothing opens for it, and it is
    // written back unchanged.
    collection_->setOpenMode(OpenMode(settings.read(Setting::openMode)));
    collection_->setOpenedPath(settings.read(Setting::openPath));
    const int fit = settings.read(Setting::fitMode);
    const bool known = fit >= int(FitMode::Manual) && fit <= int(FitMode::FitInside);
    view_->setFitMode(known ? FitMode(fit) : FitMode::Manual);
    keepOnScreen(frame);
    normalFrame_ = frame;
    // Placed as if it had no frame, the window is placed again once the window manager says
    // what it draws, so that what a close writes back is what was read.
    if (!statedFrame)
        placedWithoutFrame_ = outerBounds(*this, frame);
    if (settings.read(Setting::maximized) != 0)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::frameStated()
{
    const std::optional<QMargins> frame = services_.screens.frameMargins(*this);
    if (!frame || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    normalFrame_ = *frame;
    if (!placedWithoutFrame_)
        return;
    placeOuterBounds(*this, *std::exchange(placedWithoutFrame_, std::nullopt), *frame);
    keepOnScreen(*frame);
}

// Writes the settings: placement first, then what is open, then how pictures are fitted.
void MainWindow::writeSettings()
{
    makeFolderFor(places_.settingsFile);
    SettingsStore settings(places_.settingsFile);
    const QRect outer = normalOuterBounds(*this, normalFrame());
    settings.write(Setting::top, outer.y());
    settings.write(Setting::left, outer.x());
    settings.write(Setting::height, outer.height());
    settings.write(Setting::width, outer.width());
    settings.write(Setting::maximized, isMaximized() ? 1 : 0);
    settings.write(Setting::openMode, int(collection_->openMode()));
    settings.write(Setting::openPath, collection_->openedPath());
    settings.write(Setting::fitMode, int(view_->fitMode()));
}

void MainWindow::keepOnScreen()
{
    keepOnScreen(services_.screens.frameMargins(*this).value_or(QMargins()));
}

QMargins MainWindow::normalFrame() const
{
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return normalFrame_;
    return services_.screens.frameMargins(*this).value_or(QMargins());
}

// As above, with the frame the window manager puts round the window already asked for: the
// question can cost the start a wait for the window manager.
void MainWindow::keepOnScreen(const QMargins &frame)
{
    const QList<QRect> areas = services_.screens.workAreas();
    if (areas.isEmpty())
        return;
    double right = 0;
    double lowest = areas.front().height();
    for (const QRect &area : areas) {
        right = area.x() + area.width();
        lowest = std::min<double>(lowest, area.height());
    }
    QRect outer = outerBounds(*this, frame);
    const int left = outer.x(), top = outer.y(), width = outer.width(), height = outer.height();
    if (right < double(left) + width)
        outer.moveLeft(50);
    if (lowest < double(top) + height)
        outer.moveTop(50);
    placeOuterBounds(*this, outer, frame);
}
