#pragma once

#include <QObject>

class QAbstractButton;

// Reports presses of a button with any mouse button, for buttons that act on the press and
// read which button it was (left and right do different things). A left press still presses the
// button face; other presses are used up here so that they reach nothing behind the button.
class ButtonPresses : public QObject {
    Q_OBJECT
public:
    explicit ButtonPresses(QAbstractButton &button);

signals:
    // `buttons` holds every mouse button down once the press has happened.
    void pressed(Qt::MouseButtons buttons);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
