#pragma once

#include "platform/toolkit/Countdown.h"

// A countdown that the test runs out instead of time.
class HeldCountdown : public Countdown {
public:
    void start(int milliseconds) override
    {
        running_ = true;
        startedWith = milliseconds;
    }
    void stop() override { running_ = false; }
    bool isRunning() const override { return running_; }
    void runOut()
    {
        if (running_ && elapsed)
            elapsed();
    }

    int startedWith = 0;

private:
    bool running_ = false;
};
