#pragma once

#include <QAbstractButton>

// On/off switch drawn as a sliding knob; `toggled` is emitted on every change of state.
class SwitchButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit SwitchButton(QWidget *parent = nullptr);

    QSize sizeHint() const override { return {44, 22}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};
