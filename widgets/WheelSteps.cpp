#include "widgets/WheelSteps.h"

#include <QComboBox>
#include <QWheelEvent>
#include <algorithm>

WheelSteps::WheelSteps(QComboBox &box) : QObject(&box), box_(box)
{
    box.installEventFilter(this);
}

bool WheelSteps::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return false;
    const QPoint delta = static_cast<QWheelEvent *>(event)->angleDelta();
    const int turn = delta.y() != 0 ? delta.y() : delta.x();
    if (turn != 0 && box_.count() > 0)
        box_.setCurrentIndex(
            std::clamp(box_.currentIndex() + (turn < 0 ? 1 : -1), 0, box_.count() - 1));
    event->accept();
    return true;
}
