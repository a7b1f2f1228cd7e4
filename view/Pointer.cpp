// The pointer on the image view: a left drag pans, a right drag pages or opens the menu, the
// wheel pages or leaves the view to zoom.
#include "platform/toolkit/TAction.h"
#include "platform/toolkit/TImageViewer.h"
#include "platform/toolkit/TListBox.h"
#include "platform/toolkit/TPopupMenu.h"
#include "view/PictureView.h"

#include <cmath>

namespace {

// Sideways travel a right drag needs to page instead of opening the menu.
constexpr float gestureThreshold = 4;

} // namespace

// Press on the view: the left button starts a pan, otherwise the right one a gesture.
void PictureView::pressed(const ViewerMouseEvent &event)
{
    if (c_.list.count() == 0)
        return;
    if (event.shift.testFlag(ssLeft)) {
        panX_ = float(event.pos.x());
        panY_ = float(event.pos.y());
        mouseMode_ = PanDrag;
    } else if (event.shift.testFlag(ssRight)) {
        gestX_ = float(event.pos.x());
        gestY_ = float(event.pos.y());
        gestDx_ = 0;
        mouseMode_ = GestureDrag;
    }
}

// Move over the view: a pan drags the picture with the pointer; a gesture measures its travel.
void PictureView::moved(const ViewerMouseEvent &event)
{
    if (c_.list.count() == 0)
        return;
    const float x = float(event.pos.x());
    const float y = float(event.pos.y());
    if (mouseMode_ == PanDrag) {
        c_.viewer.scrollBy(x - panX_, y - panY_);
        panX_ = x;
        panY_ = y;
    } else if (mouseMode_ == GestureDrag) {
        gestDx_ = x - gestX_;
    }
}

// Release: a gesture pages by its direction, or opens the menu when it hardly moved.
void PictureView::released(const ViewerMouseEvent &event)
{
    if (mouseMode_ == GestureDrag) {
        if (std::abs(gestDx_) > gestureThreshold) {
            if (gestDx_ > 0)
                c_.next.execute();
            else
                c_.previous.execute();
            gestDx_ = 0;
        } else {
            c_.menu.popupAt(event.screenPos.toPoint());
        }
    }
    mouseMode_ = NoDrag;
}

// Wheel over the view: Ctrl lets the view zoom, a plain turn pages; the view then zooms or
// scrolls by itself, since the event is never used up here.
bool PictureView::wheel(ShiftState shift, int delta)
{
    if (shift & (ssShift | ssAlt))
        return false;
    if (shift.testFlag(ssCtrl)) {
        c_.viewer.setMouseScaling(true);
        return false;
    }
    if (shift & (ssLeft | ssRight | ssMiddle | ssDouble))
        return false;
    c_.viewer.setMouseScaling(false);
    if (delta > 0)
        c_.previous.execute();
    else if (delta < 0)
        c_.next.execute();
    return false;
}
