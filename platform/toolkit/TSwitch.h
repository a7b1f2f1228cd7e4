#pragma once

#include <QAbstractButton>
#include <functional>

// On/off switch drawn as a sliding knob; the switch event fires on every change of state.
class TSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit TSwitch(QWidget *parent = nullptr);

    bool isOn() const { return isChecked(); }
    // The switch handler runs inside Qt; its failure reaches the caller from here.
    void setOn(bool on);

    std::function<void()> onSwitch;

    QSize sizeHint() const override { return {44, 22}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};
