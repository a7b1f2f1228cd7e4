#include "Runner.h"

#include "platform/toolkit/EventDispatch.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <vector>

Runner::Runner(int repeat) : repeat_(std::max(1, repeat)) {}

MainWindow &Runner::form()
{
    if (!form_)
        makeForm();
    return *form_;
}

void Runner::makeForm()
{
    form_ = std::make_unique<MainWindow>(Services{dialogs_, clipboard_, cursor_, screens_});
    // Settings of the runner's own, so that no stored path is reopened, nothing beside the
    // executable is read, and the window takes the size of the laid-out program.
    if (settingsDir_.isValid()) {
        const QString settings = settingsDir_.filePath(QStringLiteral("sorabel-bench.ini"));
        SettingsStore store(settings);
        store.write(Setting::left, 0);
        store.write(Setting::top, 0);
        store.write(Setting::width, 963);
        store.write(Setting::height, 648);
        form_->places().settingsFile = settings;
    }
    form_->resize(963, 648);
    form_->show();
    QCoreApplication::processEvents();
}

Runner::~Runner()
{
    form_.reset();
}

double Runner::timed(const std::function<void()> &setUp, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int run = 0; run < repeat_; ++run) {
        dialogs_.notices.clear();
        dialogs_.errors.clear();
        if (setUp)
            setUp();
        QElapsedTimer timer;
        timer.start();
        EventDispatch::invoke(work);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    const size_t middle = times.size() / 2;
    return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}
