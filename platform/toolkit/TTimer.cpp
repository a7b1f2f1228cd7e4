#include "TTimer.h"

#include "EventDispatch.h"

TTimer::TTimer(QObject *parent) : QObject(parent)
{
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, [this] { EventDispatch::invoke(onTimer); });
}

void TTimer::setEnabled(bool enabled)
{
    if (enabled == timer_.isActive())
        return;
    if (enabled)
        timer_.start();
    else
        timer_.stop();
}

void TTimer::setInterval(int milliseconds)
{
    if (milliseconds == timer_.interval())
        return;
    // QTimer restarts an active timer when its interval changes.
    timer_.setInterval(milliseconds);
}
