#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// Repeating timer; a new interval restarts the countdown of a running timer,
// the same interval leaves it alone.
class TTimer : public QObject {
    Q_OBJECT
public:
    explicit TTimer(QObject *parent = nullptr);

    bool enabled() const { return timer_.isActive(); }
    void setEnabled(bool enabled);
    int interval() const { return timer_.interval(); }
    void setInterval(int milliseconds);
    // Milliseconds until the next tick; -1 when stopped.
    int remainingTime() const { return timer_.remainingTime(); }

    std::function<void()> onTimer;

private:
    QTimer timer_;
};
