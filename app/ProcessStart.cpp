#include "ProcessStart.h"

#include "app/InstanceIdentity.h"
#include "platform/runtime/files/FileNames.h"
#include "platform/system/InstanceSystem.h"

namespace {

int runAsFirstInstance(NamedMutex::Outcome mutex, InstanceSystem &system,
                       const ApplicationRun &runApplication)
{
    const int exitCode = runApplication();
    if (mutex != NamedMutex::Outcome::Failed) {
        system.releaseMutex();
        system.closeMutex();
    }
    return exitCode;
}

// The running instance's window is asked to close, this instance runs its own window (which
// opens the path itself), and only afterwards is the path sent to the old window, by then
// normally gone.
int replaceInstance(WindowHandle otherWindow, const QString &path, InstanceSystem &system,
                    const ApplicationRun &runApplication)
{
    system.postCloseRequest(otherWindow);
    const int exitCode = runApplication();
    if (system.hasTitle(otherWindow, instanceCaption))
        system.sendNotice(otherWindow, openPathNotice, makeNoticeData(path));
    return exitCode;
}

} // namespace

int startInstance(const QStringList &arguments, InstanceSystem &system,
                  const ApplicationRun &runApplication)
{
    const NamedMutex::Outcome mutex = system.createMutex(instanceMutexName);
    if (mutex != NamedMutex::Outcome::AlreadyExists)
        return runAsFirstInstance(mutex, system, runApplication);

    const WindowHandle otherWindow = system.findWindow(instanceCaption);
    if (otherWindow == noWindow) {
        // Another instance is still starting, or its window is not up: end without a word.
        system.closeMutex();
        return 0;
    }
    int exitCode = 0;
    if (!arguments.isEmpty())
        exitCode = replaceInstance(otherWindow, arguments.first(), system, runApplication);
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
