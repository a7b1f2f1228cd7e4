#include "ProcessStart.h"

#include "app/InstanceIdentity.h"
#include "platform/runtime/files/FileNames.h"
#include "platform/system/InstanceSystem.h"

namespace {

// How long a copy waits for the instance it asked to close before it shows its window anyway:
// an instance that does not end must not keep the user's picture from showing.
constexpr int patiencePauses = 200;

int runAsFirstInstance(const QString &mutexName, NamedMutex::Outcome mutex, InstanceSystem &system,
                       const ApplicationRun &runApplication)
{
    if (mutex != NamedMutex::Outcome::Failed)
        system.takeWindowLock(windowLockName(mutexName));
    const int exitCode = runApplication();
    if (mutex != NamedMutex::Outcome::Failed) {
        system.releaseWindowLock();
        system.releaseMutex();
        system.closeMutex();
    }
    return exitCode;
}

// Waits until the instance asked to close has ended. Copies started at the same moment wait
// together; the first to get the lock shows its window, and each of the others then asks that
// window to close in turn, so that one instance remains: the last.
void awaitTurn(const QString &lockName, WindowHandle askedWindow, InstanceSystem &system)
{
    // The copy that follows the instance asked may get that window's id: the window is told by
    // its id and its process together.
    std::pair asked{askedWindow, system.windowProcess(askedWindow)};
    int pauses = 0;
    while (!system.takeWindowLock(lockName)) {
        if (++pauses > patiencePauses)
            return;
        system.pause();
        const WindowHandle window = system.findWindow(instanceCaption);
        if (window == noWindow)
            continue;
        const std::pair running{window, system.windowProcess(window)};
        if (running != asked) {
            system.postCloseRequest(window);
            asked = running;
            pauses = 0;
        }
    }
}

// The running instance's window is asked to close, this instance runs its own window (which
// opens the path itself) once that one has ended, and only afterwards is the path sent to the
// old window, by then normally gone.
int replaceInstance(const QString &mutexName, WindowHandle otherWindow, const QString &path,
                    InstanceSystem &system, const ApplicationRun &runApplication)
{
    system.postCloseRequest(otherWindow);
    awaitTurn(windowLockName(mutexName), otherWindow, system);
    const int exitCode = runApplication();
    system.releaseWindowLock();
    if (system.hasTitle(otherWindow, instanceCaption))
        system.sendNotice(otherWindow, openPathNotice, makeNoticeData(path));
    return exitCode;
}

} // namespace

int startInstance(const QStringList &arguments, InstanceSystem &system,
                  const ApplicationRun &runApplication)
{
    const QString mutexName = displayMutexName(system.displayName());
    const NamedMutex::Outcome mutex = system.createMutex(mutexName);
    if (mutex != NamedMutex::Outcome::AlreadyExists)
        return runAsFirstInstance(mutexName, mutex, system, runApplication);

    const WindowHandle otherWindow = system.findWindow(instanceCaption);
    if (otherWindow == noWindow) {
        // Another instance is still starting, or its window is not up: end without a word.
        system.closeMutex();
        return 0;
    }
    int exitCode = 0;
    if (!arguments.isEmpty())
        exitCode =
            replaceInstance(mutexName, otherWindow, arguments.first(), system, runApplication);
    // By now the window found may have gone and its id gone to another program's window.
    if (system.hasTitle(otherWindow, instanceCaption))
        system.bringToFront(otherWindow);
    // This process never owned the mutex, so there is nothing to release.
    system.closeMutex();
    return exitCode;
}

int processStart(int argc, char **argv, const ApplicationRun &runApplication)
{
    const QStringList arguments = FileNames::arguments(argc, argv);
    const auto system = makeInstanceSystem();
    return startInstance(arguments, *system, runApplication);
}
