#include "widgets/StepSlider.h"

#include <QMetaMethod>
#include <QWheelEvent>
#include <cmath>

StepSlider::StepSlider(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    connect(this, &QSlider::valueChanged, this, &StepSlider::takeSliderPosition);
    syncSlider();
}

double StepSlider::normalized(double value, double min, double max, double step)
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

void StepSlider::setValue(double value)
{
    const double next = normalized(value, min_, max_, step_);
    if (next == value_)
        return;
    value_ = next;
    syncSlider();
    emit valueChanged(value_);
}

void StepSlider::setRange(double min, double max, double step)
{
    min_ = min;
    max_ = std::max(min, max);
    step_ = step;
    value_ = normalized(value_, min_, max_, step_);
    syncSlider();
}

void StepSlider::setMaximum(double max)
{
    max_ = std::max(min_, max);
    syncSlider();
    setValue(value_);
}

void StepSlider::syncSlider()
{
    syncing_ = true;
    const int positions = step_ > 0 ? int(std::lround((max_ - min_) / step_)) : 0;
    QSlider::setRange(0, positions);
    QSlider::setValue(step_ > 0 ? int(std::lround((value_ - min_) / step_)) : 0);
    syncing_ = false;
}

void StepSlider::takeSliderPosition(int position)
{
    if (syncing_)
        return;
    setValue(min_ + position * step_);
}

void StepSlider::wheelEvent(QWheelEvent *event)
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&StepSlider::wheelTurned))) {
        QSlider::wheelEvent(event);
        return;
    }
    const QPoint delta = event->angleDelta();
    emit wheelTurned(delta.y() != 0 ? delta.y() : delta.x());
    event->accept();
}

void StepSlider::mouseReleaseEvent(QMouseEvent *event)
{
    QSlider::mouseReleaseEvent(event);
    emit released();
}
