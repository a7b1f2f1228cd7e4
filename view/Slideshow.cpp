// The seek bar under the thumbnail strip and the timed slideshow.
#include "platform/toolkit/EventDispatch.h"
#include "platform/toolkit/TAction.h"
#include "platform/toolkit/TLabel.h"
#include "platform/toolkit/TListBox.h"
#include "platform/toolkit/TSwitch.h"
#include "platform/toolkit/TTimer.h"
#include "platform/toolkit/TTrackBar.h"
#include "ui/Unit1.h"

#include <cmath>
#include <exception>

// Seek bar moved: shows the entry under it and writes "number/count" in the page label.
void TForm1::TrackBar1Change()
{
    // Whatever fails while the entry is shown ends the seek quietly, the label as it was.
    try {
        const int count = ListBox1->count();
        if (count == 0)
            return;
        TrackBar1->setMax(count - 1);
        ListBox1->setItemIndex(int(std::nearbyint(TrackBar1->value())));
        lblGazoban->setText(QStringLiteral("%1/%2").arg(ListBox1->itemIndex() + 1).arg(count));
    } catch (const std::exception &failure) {
        EventDispatch::logSwallowed("seek", failure);
    }
}

// Click on the seek bar: seek to where its thumb now is.
void TForm1::TrackBar1Click()
{
    if (ListBox1->count() > 0)
        TrackBar1Change();
}

// The slideshow runs while the switch is on.
void TForm1::Switch1Switch()
{
    tmrSlide->setEnabled(Switch1->isOn());
}

// Menu: slideshow on or off, the switch moving with it.
void TForm1::pmSuraidClick()
{
    Switch1->setOn(!Switch1->isOn());
    Switch1Switch();
}

// Slideshow interval in whole seconds.
void TForm1::tbrSlideChange()
{
    const double seconds = tbrSlide->value();
    lblSlide->setText(QString::number(std::lround(seconds)) + QStringLiteral("秒"));
    tmrSlide->setInterval(int(std::lround(seconds * 1000)));
}

// Slideshow tick: the next entry.
void TForm1::tmrSlideTimer()
{
    acSlide->execute();
}
