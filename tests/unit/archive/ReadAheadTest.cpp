// The reading ahead on its own, over a scripted sequence of entries: what the caller takes,
// what it is refused, and how the thread ends. Entries are waited for, never slept for.
#include "platform/runtime/archive/ReadAhead.h"

#include "FolderTest.h"
#include "platform/runtime/Failure.h"

#include <atomic>
#include <condition_variable>
#include <future>
#include <gtest/gtest.h>
#include <memory>

namespace {

using archives::ReadAhead;

QByteArray data(int index)
{
    return QByteArray(10, char('a' + index));
}

// Gives data(index) for each entry, fails at `failAt`, and at `holdAt` stays in the middle
// of the entry until a stop is requested.
class ScriptedSequence final : public archives::EntrySequence {
public:
    int failAt = -1;
    int holdAt = -1;
    std::promise<void> held;
    std::atomic<bool> stoppedWhileHeld = false;

    QByteArray readOn(int index, std::stop_token stop) override
    {
        if (index == failAt)
            throw Failure(QStringLiteral("entry %1 is damaged").arg(index));
        if (index == holdAt) {
            held.set_value();
            std::mutex mutex;
            std::condition_variable_any never;
            std::unique_lock lock(mutex);
            stoppedWhileHeld = !never.wait(lock, stop, [] { return false; });
            return {};
        }
        return data(index);
    }
};

std::vector<ReadAhead::Planned> plan(std::initializer_list<int> indexes)
{
    std::vector<ReadAhead::Planned> planned;
    for (int index : indexes)
        planned.push_back({index, data(index).size()});
    return planned;
}

} // namespace

// Room for one entry at a time: each is read only once the one before has been taken.
TEST(ReadAhead, TakingInOrderGivesEveryPlannedEntry)
{
    ScriptedSequence sequence;
    ReadAhead ahead(sequence, plan({1, 2, 4, 5}), data(0).size());
    for (int index : {1, 2, 4, 5})
        EXPECT_EQ(ahead.take(index), data(index)) << index;
    EXPECT_EQ(ahead.take(6), std::nullopt);
}

// The entries before the one taken are dropped; an entry passed, or one beyond the entry read
// next, is left to the caller.
TEST(ReadAhead, EntriesOutOfTurnAreLeftToTheCaller)
{
    ScriptedSequence sequence;
    ReadAhead ahead(sequence, plan({1, 2, 3, 4}), 10 * data(0).size());
    EXPECT_EQ(ahead.take(2), data(2));
    EXPECT_EQ(ahead.take(1), std::nullopt);
    EXPECT_EQ(ahead.take(2), std::nullopt);
    EXPECT_EQ(ahead.take(3), data(3));
}

TEST(ReadAhead, AFailureReachesTheCallerOfItsEntryAndEndsTheReading)
{
    ScriptedSequence sequence;
    sequence.failAt = 2;
    ReadAhead ahead(sequence, plan({1, 2, 3}), 10 * data(0).size());
    EXPECT_EQ(ahead.take(1), data(1));
    EXPECT_EQ(failureText([&] { ahead.take(2); }), "entry 2 is damaged");
    EXPECT_EQ(ahead.take(3), std::nullopt);
}

// Destroying the reading while an entry is half read asks the sequence to stop, and waits for
// the thread before the members it uses go (AddressSanitizer sees any use after).
TEST(ReadAhead, DestroyingItWhileAnEntryIsReadStopsTheEntryAndJoins)
{
    ScriptedSequence sequence;
    sequence.holdAt = 2;
    std::future<void> held = sequence.held.get_future();
    auto ahead = std::make_unique<ReadAhead>(sequence, plan({1, 2, 3}), 10 * data(0).size());
    EXPECT_EQ(ahead->take(1), data(1));
    held.wait();
    ahead.reset();
    EXPECT_TRUE(sequence.stoppedWhileHeld);
}
