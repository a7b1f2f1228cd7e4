#pragma once

#include <QSlider>

// Horizontal slider with a floating-point value.
//
// A value set from anywhere is clamped to [min, max] and, unless it equals a bound, rounded to
// the nearest multiple of the step (ties to even). valueChanged is emitted only when that result
// differs from the previous value.
class StepSlider : public QSlider {
    Q_OBJECT
public:
    explicit StepSlider(QWidget *parent = nullptr);

    double value() const { return value_; }
    void setValue(double value);
    double minimum() const { return min_; }
    double maximum() const { return max_; }
    double step() const { return step_; }
    void setRange(double min, double max, double step);
    // A lower maximum may move the value into range, which then emits valueChanged.
    void setMaximum(double max);

    // The result of setting a value, without setting it.
    static double normalized(double value, double min, double max, double step);

signals:
    void valueChanged(double value);
    // The mouse button was let go over the slider.
    void released();
    // Emitted instead of the slider's own wheel response while anything is connected to it;
    // carries the wheel delta.
    void wheelTurned(int delta);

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
