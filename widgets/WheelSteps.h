#pragma once

#include <QObject>

class QComboBox;

// Makes the wheel over a combo box step its current item by one per event, whatever the size of
// the turn: turned down, the next item; turned up, the one before.
class WheelSteps : public QObject {
    Q_OBJECT
public:
    explicit WheelSteps(QComboBox &box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox &box_;
};
