#pragma once

#include "ShiftState.h"

#include <QToolButton>
#include <functional>

class TAction;

// Push button showing a glyph (or a short text). It reports the press with the
// buttons held, runs its click handler, or executes the command it is bound to.
class TButton : public QToolButton {
    Q_OBJECT
public:
    explicit TButton(QWidget *parent = nullptr);

    // Clicking executes the command.
    void setAction(TAction *action);

    std::function<void(Qt::MouseButton button, ShiftState shift)> onMouseDown;
    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    TAction *action_ = nullptr;
};

// Flat button with a short text, used for paging the thumbnail strip.
class TSpeedButton : public TButton {
    Q_OBJECT
public:
    explicit TSpeedButton(const QString &text, QWidget *parent = nullptr) : TButton(parent)
    {
        setText(text);
        setAutoRaise(true);
    }
};
