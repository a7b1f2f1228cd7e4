#pragma once

#include <functional>
#include <memory>

// A repeating countdown: Qt's timer in the program, one the test drives in tests.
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

// The countdown over a QTimer.
std::unique_ptr<Countdown> makeTimerCountdown();
