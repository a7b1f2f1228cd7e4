#include "TTrackBar.h"

#include "EventDispatch.h"

#include <QWheelEvent>
#include <cmath>

TTrackBar::TTrackBar(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    connect(this, &QSlider::valueChanged, this, &TTrackBar::takeSliderPosition);
    syncSlider();
}

double TTrackBar::normalized(double value, double min, double max, double step)
{
    if (std::isnan(value) || value <= min)
        return min;
    if (value >= max)
        return max;
    if (step <= 0)
        return value;
    // nearbyint rounds half to even in the default rounding mode.
    const double rounded = std::nearbyint(value / step) * step;
    return std::clamp(rounded, min, max);
}

void TTrackBar::setValue(double value)
{
    const double next = normalized(value, min_, max_, step_);
    if (next == value_)
        return;
    value_ = next;
    syncSlider();
    EventDispatch::fire(onChange);
}

void TTrackBar::setRange(double min, double max, double step)
{
    min_ = min;
    max_ = std::max(min, max);
    step_ = step;
    value_ = normalized(value_, min_, max_, step_);
    syncSlider();
}

void TTrackBar::setMax(double max)
{
    max_ = std::max(min_, max);
    syncSlider();
    setValue(value_);
}

void TTrackBar::syncSlider()
{
    syncing_ = true;
    const int positions = step_ > 0 ? int(std::lround((max_ - min_) / step_)) : 0;
    QSlider::setRange(0, positions);
    QSlider::setValue(step_ > 0 ? int(std::lround((value_ - min_) / step_)) : 0);
    syncing_ = false;
}

void TTrackBar::takeSliderPosition(int position)
{
    if (syncing_)
        return;
    EventDispatch::invoke([&] { setValue(min_ + position * step_); });
}

void TTrackBar::wheelEvent(QWheelEvent *event)
{
    if (!onMouseWheel) {
        QSlider::wheelEvent(event);
        return;
    }
    const QPoint delta = event->angleDelta();
    const int steps = delta.y() != 0 ? delta.y() : delta.x();
    EventDispatch::invoke([&] { onMouseWheel(steps); });
    event->accept();
}

void TTrackBar::mouseReleaseEvent(QMouseEvent *event)
{
    QSlider::mouseReleaseEvent(event);
    EventDispatch::invoke(onClick);
}
