#pragma once

#include <QString>

// A named object shared by the processes of one user, whose only observable property is
// whether some process holds it. It stands for a named mutex that is never waited on.
//
// Each holder keeps a shared flock on a lock file named after the object, so the object lives
// while any holder's descriptor is open and vanishes when the last holder closes it, exits or
// dies. Creation is serialised by an exclusive lock on a second "gate" file: inside the gate a
// creator first tries a non-blocking exclusive lock on the lock file (success means nobody
// holds the object: it is new) and then settles on a shared lock. flock converts locks
// non-atomically, but no other creator can test the lock file while the gate is held, so of two
// processes starting at once exactly one sees the object as new.
class NamedMutex {
public:
    enum class Outcome { Created, AlreadyExists, Failed };

    // Creates or opens the object in the user's runtime folder; Failed leaves no handle.
    static NamedMutex create(const QString &name);
    // The same in a given folder, which must already exist.
    static NamedMutex createIn(const QString &folder, const QString &name);

    NamedMutex(NamedMutex &&other) noexcept;
    NamedMutex &operator=(NamedMutex &&other) noexcept;
    NamedMutex(const NamedMutex &) = delete;
    NamedMutex &operator=(const NamedMutex &) = delete;
    ~NamedMutex();

    Outcome outcome() const { return outcome_; }
    bool isOpen() const { return fd_ >= 0; }

    // Gives up ownership. Nobody ever waits on the object, so nothing another process can see
    // changes; the object lives on until the handle is closed.
    void release();
    // Closes the handle; the object vanishes when this was its last holder.
    void close();

private:
    NamedMutex(int fd, Outcome outcome) : fd_(fd), outcome_(outcome) {}

    int fd_ = -1;
    Outcome outcome_ = Outcome::Failed;
};

// The folder for per-user lock files: $XDG_RUNTIME_DIR, else "sorabel-<uid>" under the temp
// folder, created with mode 0700. Empty when the folder cannot be made or is not safely ours
// (another owner, a symbolic link, or open to other users).
QString userRuntimeFolder();
