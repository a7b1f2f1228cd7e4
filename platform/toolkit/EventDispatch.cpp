#include "platform/toolkit/EventDispatch.h"

#include "platform/runtime/Failure.h"

Q_LOGGING_CATEGORY(swallowedFailures, "sorabel.failures", QtWarningMsg)

namespace EventDispatch {
namespace {
int depth = 0;
std::exception_ptr held;
std::function<void(const QString &)> errorReporter;

void report(const QString &text)
{
    if (errorReporter)
        errorReporter(text);
}

void reportFailure(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Failure &error) {
        report(error.text());
    } catch (const std::exception &error) {
        report(QString::fromUtf8(error.what()));
    } catch (...) {
        qCWarning(swallowedFailures) << "a handler threw something that is no exception";
    }
}

struct DepthGuard {
    DepthGuard() { ++depth; }
    ~DepthGuard() { --depth; }
};

void runOutermost(const std::function<void()> &handler)
{
    try {
        DepthGuard guard;
        handler();
        rethrowHeld();
    } catch (...) {
        held = nullptr;
        reportFailure(std::current_exception());
    }
}
} // namespace

void invoke(const std::function<void()> &handler)
{
    if (!handler)
        return;
    if (depth == 0)
        return runOutermost(handler);
    try {
        handler();
    } catch (...) {
        // The first failure is the one the user would have met; later ones follow from it.
        if (!held)
            held = std::current_exception();
    }
}

void rethrowHeld()
{
    if (held)
        std::rethrow_exception(std::exchange(held, nullptr));
}

void setErrorReporter(std::function<void(const QString &)> reporter)
{
    errorReporter = std::move(reporter);
}

QString errorBoxText(const QString &failureText)
{
    if (!failureText.isEmpty() && failureText.back() > QLatin1Char('.'))
        return failureText + QLatin1Char('.');
    return failureText;
}

void logSwallowed(const char *where, const std::exception &failure)
{
    qCDebug(swallowedFailures, "%s: %s", where, failure.what());
}

ModalScope::ModalScope() : savedDepth_(depth), savedHeld_(std::exchange(held, nullptr))
{
    depth = 0;
}

ModalScope::~ModalScope()
{
    depth = savedDepth_;
    held = std::move(savedHeld_);
}

} // namespace EventDispatch
