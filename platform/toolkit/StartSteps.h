#pragma once

#include <QWidget>
#include <functional>

// The moments of a start, for a profile of where its time goes. With SORABEL_START_PROFILE
// set in the environment each step writes "start-step: NAME NANOSECONDS" (wall-clock time, so
// that a script can set it against the moment it started the process) on standard error;
// without it nothing is written and a step costs one test.
namespace StartSteps {

// Safe from any thread, also before the application object exists.
void mark(const char *step);

// Marks `step` when `widget` is first painted with `ready()` holding, and then no more.
void markFirstPaint(QWidget &widget, const char *step, std::function<bool()> ready);

} // namespace StartSteps
