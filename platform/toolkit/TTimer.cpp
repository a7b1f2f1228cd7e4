#include "TTimer.h"

#include "EventDispatch.h"

#include <QTimer>

namespace {

class QtCountdown : public Countdown {
public:
    QtCountdown()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { elapsed(); });
    }
    void start(int milliseconds) override { timer_.start(milliseconds); }
    void stop() override { timer_.stop(); }
    bool isRunning() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

} // namespace

TTimer::TTimer(QObject *parent) : TTimer(std::make_unique<QtCountdown>(), parent) {}

TTimer::TTimer(std::unique_ptr<Countdown> countdown, QObject *parent)
    : QObject(parent), countdown_(std::move(countdown))
{
    countdown_->elapsed = [this] { EventDispatch::invoke(onTimer); };
}

TTimer::~TTimer() = default;

void TTimer::setEnabled(bool enabled)
{
    if (enabled == countdown_->isRunning())
        return;
    if (enabled)
        countdown_->start(interval_);
    else
        countdown_->stop();
}

void TTimer::setInterval(int milliseconds)
{
    if (milliseconds == interval_)
        return;
    interval_ = milliseconds;
    if (countdown_->isRunning())
        countdown_->start(milliseconds);
}
