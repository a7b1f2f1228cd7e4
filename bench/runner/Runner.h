#pragma once

#include "tests/doubles/ScriptedServices.h"
#include "ui/MainWindow.h"

#include <QTemporaryDir>
#include <functional>

// The real main window, shown offscreen with scripted services: every notice is answered OK,
// every question No and every dialog cancelled unless a verb scripts an answer. Failures that
// reach the event dispatch land in the scripted error box as the user would read them.
class Runner {
public:
    explicit Runner(int repeat);
    ~Runner();
    Runner(const Runner &) = delete;
    Runner &operator=(const Runner &) = delete;

    // The window is made and shown on first use, so a verb that makes its own never meets it.
    MainWindow &form();
    ScriptedDialogService &dialogs() { return dialogs_; }

    // Runs work as an event handler repeat times; setUp runs before each, untimed. Only the
    // boxes of the last run stay recorded. Returns the median time of work in milliseconds.
    double timed(const std::function<void()> &setUp, const std::function<void()> &work);

private:
    void makeForm();

    int repeat_;
    QTemporaryDir settingsDir_;
    ScriptedDialogService dialogs_;
    ScriptedClipboardService clipboard_;
    ScriptedCursorService cursor_;
    ScriptedScreenService screens_;
    FailureBoxes failureBoxes_{dialogs_};
    std::unique_ptr<MainWindow> form_;
};
