#include "widgets/ButtonPresses.h"

#include <QAbstractButton>
#include <QMouseEvent>

ButtonPresses::ButtonPresses(QAbstractButton &button) : QObject(&button)
{
    button.installEventFilter(this);
}

bool ButtonPresses::eventFilter(QObject *, QEvent *event)
{
    // The second press of a double click is a press as well.
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    auto *press = static_cast<QMouseEvent *>(event);
    emit pressed(press->buttons());
    return press->button() != Qt::LeftButton;
}
