#pragma once

#include "NamedMutex.h"
#include "NoticeData.h"
#include "WindowHandle.h"

#include <QString>
#include <cstdint>
#include <memory>

// The operating-system calls through which running instances of a program meet: one named
// mutex per process, the lock that the process showing the window holds, and another
// instance's window. Every window call fails softly.
class InstanceSystem {
public:
    virtual ~InstanceSystem() = default;

    // The X display the process shows its windows on, as named in its environment.
    virtual QString displayName() = 0;

    // Creates or opens the named mutex this process then holds until closeMutex.
    virtual NamedMutex::Outcome createMutex(const QString &name) = 0;
    virtual void releaseMutex() = 0;
    virtual void closeMutex() = 0;

    // Takes, without waiting, the lock that one process at a time holds while it shows the
    // program's window; false when another holds it.
    virtual bool takeWindowLock(const QString &name) = 0;
    virtual void releaseWindowLock() = 0;
    // Lets a moment pass before the lock is tried again.
    virtual void pause() = 0;

    // The top-level window titled exactly `title`, or noWindow.
    virtual WindowHandle findWindow(const QString &title) = 0;
    // Whether `window` still exists and is titled exactly `title`: the server reuses the ids of
    // windows that have gone, so a window found earlier may meanwhile be another program's.
    virtual bool hasTitle(WindowHandle window, const QString &title) = 0;
    // The process that says it owns `window`, 0 when it does not say: the server gives a new
    // client's windows the ids of a client that has gone, so a window's id alone may not tell
    // two programs' windows apart.
    virtual long windowProcess(WindowHandle window) = 0;
    // Queues a close request and returns at once.
    virtual void postCloseRequest(WindowHandle window) = 0;
    // Delivers a notice with its record; returns when it is delivered or the window is gone.
    virtual void sendNotice(WindowHandle window, std::uint32_t message, const NoticeData &data) = 0;
    // Asks for the window to come to the front, without restoring it when minimised.
    virtual void bringToFront(WindowHandle window) = 0;
};

// The calls of this platform: a lock-file mutex and the X server of $DISPLAY.
std::unique_ptr<InstanceSystem> makeInstanceSystem();
