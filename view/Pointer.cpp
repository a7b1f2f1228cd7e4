// The pointer on the image view: a left drag pans, a right drag pages or opens the menu, the
// wheel pages or leaves the view to zoom.
#include "platform/toolkit/TAction.h"
#include "platform/toolkit/TListBox.h"
#include "platform/toolkit/TPopupMenu.h"
#include "ui/Unit1.h"

#include <cmath>

namespace {

// Sideways travel a right drag needs to page instead of opening the menu.
constexpr float gestureThreshold = 4;

} // namespace

// Press on the view: the left button starts a pan, otherwise the right one a gesture.
void TForm1::ImageViewer1MouseDown(const ViewerMouseEvent &event)
{
    if (ListBox1->count() == 0)
        return;
    if (event.shift.testFlag(ssLeft)) {
        st.panX = float(event.pos.x());
        st.panY = float(event.pos.y());
        st.mouseMode = PanDrag;
    } else if (event.shift.testFlag(ssRight)) {
        st.gestX = float(event.pos.x());
        st.gestY = float(event.pos.y());
        st.gestDx = 0;
        st.mouseMode = GestureDrag;
    }
}

// Move over the view: a pan drags the picture with the pointer; a gesture measures its travel.
void TForm1::ImageViewer1MouseMove(const ViewerMouseEvent &event)
{
    if (ListBox1->count() == 0)
        return;
    const float x = float(event.pos.x());
    const float y = float(event.pos.y());
    if (st.mouseMode == PanDrag) {
        ImageViewer1->scrollBy(x - st.panX, y - st.panY);
        st.panX = x;
        st.panY = y;
    } else if (st.mouseMode == GestureDrag) {
        st.gestDx = x - st.gestX;
    }
}

// Release: a gesture pages by its direction, or opens the menu when it hardly moved.
void TForm1::ImageViewer1MouseUp(const ViewerMouseEvent &event)
{
    if (st.mouseMode == GestureDrag) {
        if (std::abs(st.gestDx) > gestureThreshold) {
            if (st.gestDx > 0)
                acListTugi->execute();
            else
                acListMae->execute();
            st.gestDx = 0;
        } else {
            PMenuMain->popupAt(event.screenPos.toPoint());
        }
    }
    st.mouseMode = NoDrag;
}

// Wheel over the view: Ctrl lets the view zoom, a plain turn pages; the view then zooms or
// scrolls by itself, since the event is never used up here.
bool TForm1::ImageViewer1MouseWheel(ShiftState shift, int delta)
{
    if (shift & (ssShift | ssAlt))
        return false;
    if (shift.testFlag(ssCtrl)) {
        ImageViewer1->setMouseScaling(true);
        return false;
    }
    if (shift & (ssLeft | ssRight | ssMiddle | ssDouble))
        return false;
    ImageViewer1->setMouseScaling(false);
    if (delta > 0)
        acListMae->execute();
    else if (delta < 0)
        acListTugi->execute();
    return false;
}
