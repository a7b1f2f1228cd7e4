#include "platform/toolkit/Countdown.h"

#include <QTimer>

namespace {

class TimerCountdown : public Countdown {
public:
    TimerCountdown()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (elapsed)
                elapsed();
        });
    }
    void start(int milliseconds) override { timer_.start(milliseconds); }
    void stop() override { timer_.stop(); }
    bool isRunning() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

} // namespace

std::unique_ptr<Countdown> makeTimerCountdown()
{
    return std::make_unique<TimerCountdown>();
}
