#pragma once

#include <QObject>
#include <functional>
#include <memory>

// The countdown under a TTimer: Qt's timer in the program, one the test drives in tests.
class Countdown {
public:
    virtual ~Countdown() = default;
    // Counts down from `milliseconds`, afresh also when it is running; each time it reaches
    // zero `elapsed` runs and the countdown begins again.
    virtual void start(int milliseconds) = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;

    std::function<void()> elapsed;
};

// Repeating timer; a new interval restarts the countdown of a running timer,
// the same interval leaves it alone.
class TTimer : public QObject {
    Q_OBJECT
public:
    explicit TTimer(QObject *parent = nullptr);
    explicit TTimer(std::unique_ptr<Countdown> countdown, QObject *parent = nullptr);
    ~TTimer() override;

    bool enabled() const { return countdown_->isRunning(); }
    void setEnabled(bool enabled);
    int interval() const { return interval_; }
    void setInterval(int milliseconds);

    std::function<void()> onTimer;

private:
    std::unique_ptr<Countdown> countdown_;
    int interval_ = 1000;
};
