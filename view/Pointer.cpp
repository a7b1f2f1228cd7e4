// The pointer on the image view: a left drag pans, a right drag pages or opens the menu, the
// wheel pages or leaves the view to zoom.
#include "collection/Collection.h"
#include "view/PictureView.h"
#include "widgets/ImageView.h"

#include <cmath>

namespace {

// Sideways travel a right drag needs to page instead of opening the menu.
constexpr float gestureThreshold = 4;

} // namespace

// Press on the view: the left button starts a pan, otherwise the right one a gesture.
void PictureView::pressed(const ViewerMouseEvent &event)
{
    if (collection_.count() == 0)
        return;
    if (event.buttons.testFlag(Qt::LeftButton)) {
        panX_ = float(event.pos.x());
        panY_ = float(event.pos.y());
        dragMode_ = DragMode::Pan;
    } else if (event.buttons.testFlag(Qt::RightButton)) {
        gestX_ = float(event.pos.x());
        gestY_ = float(event.pos.y());
        gestDx_ = 0;
        dragMode_ = DragMode::Gesture;
    }
}

// Move over the view: a pan drags the picture with the pointer; a gesture measures its travel.
void PictureView::moved(const ViewerMouseEvent &event)
{
    if (collection_.count() == 0)
        return;
    const float x = float(event.pos.x());
    const float y = float(event.pos.y());
    if (dragMode_ == DragMode::Pan) {
        image_.scrollBy(x - panX_, y - panY_);
        panX_ = x;
        panY_ = y;
    } else if (dragMode_ == DragMode::Gesture) {
        gestDx_ = x - gestX_;
    }
}

// Release: a gesture pages by its direction, or opens the menu when it hardly moved.
void PictureView::released(const ViewerMouseEvent &event)
{
    if (dragMode_ == DragMode::Gesture) {
        if (std::abs(gestDx_) > gestureThreshold) {
            // Reading right to left, a gesture to the left goes forward.
            if ((gestDx_ > 0) != readsRightToLeft())
                next();
            else
                previous();
            gestDx_ = 0;
        } else {
            emit menuRequested(event.screenPos.toPoint());
        }
    }
    dragMode_ = DragMode::None;
}

// Wheel over the view: Ctrl lets the view zoom, a plain turn pages; the view then zooms or
// scrolls by itself.
void PictureView::wheel(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, int delta)
{
    if (modifiers & (Qt::ShiftModifier | Qt::AltModifier))
        return;
    if (modifiers.testFlag(Qt::ControlModifier)) {
        image_.setWheelZooms(true);
        return;
    }
    if (buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton))
        return;
    image_.setWheelZooms(false);
    if (delta > 0)
        previous();
    else if (delta < 0)
        next();
}
