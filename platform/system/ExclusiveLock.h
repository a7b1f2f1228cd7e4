#pragma once

#include <QString>

// A named lock of the user's that one process at a time holds, taken without waiting. The
// kernel lets go of it when the holder closes it, ends or dies.
class ExclusiveLock {
public:
    ExclusiveLock() = default;
    // Takes the lock in the user's runtime folder when nobody holds it; not held otherwise.
    static ExclusiveLock tryTake(const QString &name);
    // The same in a given folder, which must already exist.
    static ExclusiveLock tryTakeIn(const QString &folder, const QString &name);

    ExclusiveLock(ExclusiveLock &&other) noexcept;
    ExclusiveLock &operator=(ExclusiveLock &&other) noexcept;
    ExclusiveLock(const ExclusiveLock &) = delete;
    ExclusiveLock &operator=(const ExclusiveLock &) = delete;
    ~ExclusiveLock();

    bool isHeld() const { return fd_ >= 0; }
    void release();

private:
    explicit ExclusiveLock(int fd) : fd_(fd) {}

    int fd_ = -1;
};
