#include "ReadAhead.h"

namespace archives {

ReadAhead::ReadAhead(EntrySequence &sequence, std::vector<Planned> plan, qint64 budget)
    : sequence_(sequence), plan_(std::move(plan)), budget_(budget),
      worker_([this](std::stop_token stop) { run(stop); })
{}

std::optional<QByteArray> ReadAhead::take(int index)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        while (!ready_.empty() && ready_.front().index < index)
            popFront();
        if (!ready_.empty() && ready_.front().index == index) {
            Ready ready = popFront();
            if (ready.failure)
                std::rethrow_exception(ready.failure);
            return std::move(ready.data);
        }
        if (!ready_.empty() || ended_ || !isWithinReach(index))
            return std::nullopt;
        changed_.wait(lock);
    }
}

// Whether the reading comes to entry `index` without holding more than it may: a caller going
// further reads on faster by itself, skipping what it does not need.
bool ReadAhead::isWithinReach(int index) const
{
    qint64 before = 0;
    for (std::size_t at = next_; at < plan_.size() && plan_[at].index <= index; ++at) {
        before += plan_[at].size;
        if (before > budget_ || at - next_ >= MaxReady)
            return false;
        if (plan_[at].index == index)
            return true;
    }
    return false;
}

ReadAhead::Ready ReadAhead::popFront()
{
    Ready front = std::move(ready_.front());
    ready_.pop_front();
    readyBytes_ -= front.data.size();
    changed_.notify_all();
    return front;
}

void ReadAhead::run(std::stop_token stop)
{
    try {
        readPlanned(stop);
    } catch (...) {
        // Only handing an entry over can fail here; the caller reads what it does not get.
    }
    const std::lock_guard lock(mutex_);
    ended_ = true;
    changed_.notify_all();
}

void ReadAhead::readPlanned(std::stop_token stop)
{
    std::unique_lock lock(mutex_);
    while (next_ < plan_.size()) {
        const Planned entry = plan_[next_];
        const auto room = [&] {
            return ready_.size() < MaxReady && readyBytes_ + entry.size <= budget_;
        };
        if (!changed_.wait(lock, stop, room))
            return;
        lock.unlock();
        Ready ready{entry.index, {}, {}};
        try {
            ready.data = sequence_.readOn(entry.index, stop);
        } catch (...) {
            ready.failure = std::current_exception();
        }
        lock.lock();
        if (stop.stop_requested())
            return;
        const bool failed = bool(ready.failure);
        readyBytes_ += ready.data.size();
        ready_.push_back(std::move(ready));
        ++next_;
        changed_.notify_all();
        if (failed)
            return;
    }
}

} // namespace archives
