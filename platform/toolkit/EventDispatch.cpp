#include "EventDispatch.h"

#include "platform/runtime/Failure.h"

#include <exception>

namespace EventDispatch {
namespace {
int depth = 0;
std::function<void(const QString &)> errorReporter;

void report(const QString &text)
{
    if (errorReporter)
        errorReporter(text);
}
} // namespace

void invoke(const std::function<void()> &handler)
{
    if (!handler)
        return;
    if (depth > 0) {
        handler();
        return;
    }
    struct DepthGuard {
        DepthGuard() { ++depth; }
        ~DepthGuard() { --depth; }
    };
    try {
        DepthGuard guard;
        handler();
    } catch (const Failure &failure) {
        report(failure.text());
    } catch (const std::exception &error) {
        report(QString::fromUtf8(error.what()));
    }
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

ModalScope::ModalScope() : savedDepth_(depth)
{
    depth = 0;
}

ModalScope::~ModalScope()
{
    depth = savedDepth_;
}

} // namespace EventDispatch
