#pragma once

#include <QSlider>
#include <functional>

// Horizontal track bar with a floating-point value.
//
// A value set from anywhere is clamped to [min, max] and, unless it equals a bound,
// rounded to the nearest multiple of the step (ties to even). The change event fires
// only when that result differs from the previous value.
class TTrackBar : public QSlider {
    Q_OBJECT
public:
    explicit TTrackBar(QWidget *parent = nullptr);

    double value() const { return value_; }
    void setValue(double value);
    double min() const { return min_; }
    double max() const { return max_; }
    double frequency() const { return step_; }
    void setRange(double min, double max, double step);
    // A lower maximum may move the value into range, which then fires the change event.
    void setMax(double max);

    // The result of setting a value, without setting it.
    static double normalized(double value, double min, double max, double step);

    std::function<void()> onChange;
    std::function<void()> onClick;
    // Replaces the track bar's own wheel handling when set; receives the wheel delta.
    std::function<void(int delta)> onMouseWheel;

protected:
    void wheelEvent(QWheelEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void syncSlider();
    void takeSliderPosition(int position);

    double value_ = 0;
    double min_ = 0;
    double max_ = 10;
    double step_ = 1;
    bool syncing_ = false;
};
