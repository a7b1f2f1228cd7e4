#pragma once

#include <QStringList>
#include <functional>

class InstanceSystem;

// Runs the application: creates the main window and the About window and runs the event loop,
// returning the exit code once the main window has closed.
using ApplicationRun = std::function<int()>;

// The process start: settles this process's instance role and runs the application when the
// role has a window of its own. Returns the process's exit code. `argv` is read before any
// application object exists.
int processStart(int argc, char **argv, const ApplicationRun &runApplication);

// The same over given system calls, with the command-line arguments after the program name.
// Roles: first instance (mutex new or not made), replacing instance (an instance's window and a
// path), forwarding instance (a window, no path), silent exit (mutex exists, no window).
int startInstance(const QStringList &arguments, InstanceSystem &system,
                  const ApplicationRun &runApplication);
