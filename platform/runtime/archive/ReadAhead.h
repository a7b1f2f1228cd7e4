#pragma once

#include <QByteArray>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

namespace archives {

// An archive's entries read forward, each after every one read before it.
class EntrySequence {
public:
    virtual ~EntrySequence() = default;
    // The data of entry `index`. Once `stop` is requested it may give up and return early with
    // what it has; every failure is thrown.
    virtual QByteArray readOn(int index, std::stop_token stop) = 0;
};

// Reads the planned entries of a sequence in order on a thread of its own, so that
// decompressing the next entries overlaps with what the caller does with the one it took. The
// entries read and not yet taken, with the one being read, are at most MaxReady and stay within
// a byte budget; the reading waits for room. A failure ends the reading and is thrown to the
// caller of that entry.
// The sequence belongs to the thread until this is destroyed; destroying it stops the reading,
// an entry half read included, and waits for the thread.
class ReadAhead {
public:
    // A few entries ahead are enough to keep the caller busy; more would only spend time on
    // entries that may never be asked for.
    static constexpr std::size_t MaxReady = 4;

    struct Planned {
        int index;
        qint64 size; // known, and within the budget
    };

    ReadAhead(EntrySequence &sequence, std::vector<Planned> plan, qint64 budget);
    ReadAhead(const ReadAhead &) = delete;
    ReadAhead &operator=(const ReadAhead &) = delete;

    // Entry `index` when it has been read, or is planned not far ahead of the one read now:
    // waits for it, drops the entries before it and throws its failure. Nothing for an entry
    // passed, not planned or too far ahead: the caller then reads it otherwise.
    std::optional<QByteArray> take(int index);

private:
    struct Ready {
        int index;
        QByteArray data;
        std::exception_ptr failure;
    };

    void run(std::stop_token stop);
    void readPlanned(std::stop_token stop);
    Ready popFront();
    bool isWithinReach(int index) const;

    EntrySequence &sequence_;
    const std::vector<Planned> plan_;
    const qint64 budget_;

    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::deque<Ready> ready_;
    qint64 readyBytes_ = 0;
    std::size_t next_ = 0; // the place in plan_ of the entry read now, or read next
    bool ended_ = false;
    // Last, so that it is stopped and joined before the members it uses go.
    std::jthread worker_;
};

} // namespace archives
