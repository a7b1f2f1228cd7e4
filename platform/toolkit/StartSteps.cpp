#include "StartSteps.h"

#include <QEvent>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace StartSteps {
namespace {

bool profiling()
{
    static const bool on = std::getenv("SORABEL_START_PROFILE") != nullptr;
    return on;
}

class FirstPaint : public QObject {
public:
    FirstPaint(QWidget &widget, const char *step, std::function<bool()> ready)
        : QObject(&widget), step_(step), ready_(std::move(ready))
    {
        widget.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && ready_()) {
            mark(step_);
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    const char *step_;
    std::function<bool()> ready_;
};

} // namespace

void mark(const char *step)
{
    if (!profiling())
        return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    char line[128];
    const int length = std::snprintf(line, sizeof line, "start-step: %s %lld%09ld\n", step,
                                     static_cast<long long>(now.tv_sec), now.tv_nsec);
    // One write a line, so that steps of two threads never mix.
    if (length > 0)
        (void)!::write(STDERR_FILENO, line, std::size_t(std::min<int>(length, sizeof line - 1)));
}

void markFirstPaint(QWidget &widget, const char *step, std::function<bool()> ready)
{
    if (profiling())
        new FirstPaint(widget, step, std::move(ready));
}

} // namespace StartSteps
