#include "TComboBox.h"

#include "EventDispatch.h"

#include <QWheelEvent>

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this,
            [this] { EventDispatch::invoke(onChange); });
}

void TComboBox::setItemIndex(int index)
{
    setCurrentIndex(index);
    EventDispatch::rethrowHeld();
}

void TComboBox::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    const int turn = delta.y() != 0 ? delta.y() : delta.x();
    if (turn != 0) {
        const int next = std::clamp(currentIndex() + (turn < 0 ? 1 : -1), 0, count() - 1);
        setCurrentIndex(next);
    }
    event->accept();
}
