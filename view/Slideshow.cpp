// The seek bar under the thumbnail strip and the timed slideshow.
#include "collection/Collection.h"
#include "platform/toolkit/Countdown.h"
#include "platform/toolkit/EventDispatch.h"
#include "view/PictureView.h"
#include "widgets/StepSlider.h"

#include <cmath>
#include <exception>

// Seek bar moved: shows the entry under it and writes "number/count" as its page.
void PictureView::seekChanged()
{
    // Whatever fails while the entry is shown ends the seek quietly, the page as it was.
    try {
        const int count = collection_.count();
        if (count == 0)
            return;
        seekBar_.setMaximum(count - 1);
        collection_.setCurrentIndex(int(std::nearbyint(seekBar_.value())));
        // A spread writes its own pages.
        if (!spreads_.on)
            emit pageTextChanged(
                QStringLiteral("%1/%2").arg(collection_.currentIndex() + 1).arg(count));
    } catch (const std::exception &failure) {
        EventDispatch::logSwallowed("seek", failure);
    }
}

// Click on the seek bar: seek to where its thumb now is.
void PictureView::seekClicked()
{
    if (collection_.count() > 0)
        seekChanged();
}

bool PictureView::isSlideshowRunning() const
{
    return slideCountdown_->isRunning();
}

void PictureView::setSlideshow(bool on)
{
    if (on == isSlideshowRunning())
        return;
    if (on)
        slideCountdown_->start(slideIntervalMs());
    else
        slideCountdown_->stop();
    emit slideshowChanged(on);
}

void PictureView::toggleSlideshow()
{
    setSlideshow(!isSlideshowRunning());
}

void PictureView::setSlideInterval(double seconds)
{
    const double next = StepSlider::normalized(seconds, slideMinimum, slideMaximum, slideStep);
    if (next == slideSeconds_)
        return;
    slideSeconds_ = next;
    emit slideIntervalChanged(slideSeconds_);
    if (isSlideshowRunning())
        slideCountdown_->start(slideIntervalMs());
}

int PictureView::slideIntervalMs() const
{
    return int(std::lround(slideSeconds_ * 1000));
}

// Slideshow tick: the next entry.
void PictureView::slideTick()
{
    next();
}

void PictureView::setSlideCountdown(std::unique_ptr<Countdown> countdown)
{
    const bool running = slideCountdown_ && slideCountdown_->isRunning();
    if (slideCountdown_)
        slideCountdown_->stop();
    slideCountdown_ = std::move(countdown);
    slideCountdown_->elapsed = EventDispatch::guarded([this] { slideTick(); });
    if (running)
        slideCountdown_->start(slideIntervalMs());
}
