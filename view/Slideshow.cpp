// The seek bar under the thumbnail strip and the timed slideshow.
#include "platform/toolkit/EventDispatch.h"
#include "platform/toolkit/TAction.h"
#include "platform/toolkit/TLabel.h"
#include "platform/toolkit/TListBox.h"
#include "platform/toolkit/TSwitch.h"
#include "platform/toolkit/TTimer.h"
#include "platform/toolkit/TTrackBar.h"
#include "view/PictureView.h"

#include <cmath>
#include <exception>

// Seek bar moved: shows the entry under it and writes "number/count" in the page label.
void PictureView::seekChanged()
{
    // Whatever fails while the entry is shown ends the seek quietly, the label as it was.
    try {
        const int count = c_.list.count();
        if (count == 0)
            return;
        c_.seek.setMax(count - 1);
        c_.list.setItemIndex(int(std::nearbyint(c_.seek.value())));
        c_.page.setText(QStringLiteral("%1/%2").arg(c_.list.itemIndex() + 1).arg(count));
    } catch (const std::exception &failure) {
        EventDispatch::logSwallowed("seek", failure);
    }
}

// Click on the seek bar: seek to where its thumb now is.
void PictureView::seekClicked()
{
    if (c_.list.count() > 0)
        seekChanged();
}

// The slideshow runs while the switch is on.
void PictureView::slideSwitched()
{
    c_.slideTimer.setEnabled(c_.slideSwitch.isOn());
}

// Slideshow on or off, the switch moving with it.
void PictureView::toggleSlideshow()
{
    c_.slideSwitch.setOn(!c_.slideSwitch.isOn());
    slideSwitched();
}

// Slideshow interval in whole seconds.
void PictureView::slideIntervalChanged()
{
    const double seconds = c_.slideInterval.value();
    c_.slideLabel.setText(QString::number(std::lround(seconds)) + QStringLiteral("秒"));
    c_.slideTimer.setInterval(int(std::lround(seconds * 1000)));
}

// Slideshow tick: the next entry.
void PictureView::slideTick()
{
    c_.slideStep.execute();
}
