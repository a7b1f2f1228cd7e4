#include "TButton.h"

#include "EventDispatch.h"
#include "TAction.h"

#include <QMouseEvent>

TButton::TButton(QWidget *parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(this, &QToolButton::clicked, this, [this] {
        EventDispatch::invoke([this] {
            if (action_)
                action_->execute();
            else if (onClick)
                onClick();
        });
    });
}

void TButton::setAction(TAction *action)
{
    action_ = action;
}

void TButton::mousePressEvent(QMouseEvent *event)
{
    if (onMouseDown) {
        const ShiftState shift = shiftStateOf(event->modifiers(), event->buttons());
        EventDispatch::invoke([&] { onMouseDown(event->button(), shift); });
    }
    // Only the left button presses the button face and leads to a click.
    if (event->button() == Qt::LeftButton)
        QToolButton::mousePressEvent(event);
    else
        event->accept();
}
