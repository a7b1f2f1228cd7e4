#pragma once

#include <QLoggingCategory>
#include <QString>
#include <concepts>
#include <exception>
#include <functional>

// Failures that the program swallows on purpose (an entry that cannot be shown, a thumbnail
// slot that stays empty): not for the user, but visible when debugging with
// QT_LOGGING_RULES="sorabel.failures.debug=true".
Q_DECLARE_LOGGING_CATEGORY(swallowedFailures)

// Where program handlers are entered from the event loop.
//
// A handler that fails throws; the failure travels up through every handler that the
// outermost one called (so a caller such as the seek bar can swallow it), and only at the
// outermost level is it caught and shown in the error box. It never unwinds through Qt's own
// frames: a handler that Qt calls (a signal, an event) while another handler runs has its
// failure held, and the toolkit call through which the program entered Qt throws it again
// once Qt has returned; a held failure that no such call took is shown when the outermost
// handler ends. Modal boxes run a nested event loop: a ModalScope makes the events handled
// there outermost again.
namespace EventDispatch {

// Runs a handler that Qt calls; never throws.
void invoke(const std::function<void()> &handler);

// The handler wrapped for `connect`: each call runs through invoke(), with the signal's
// arguments passed on. A signal emitted from program code (rather than by Qt) is followed by
// rethrowHeld() where its receivers' failures belong to the emitter's caller.
template <typename Handler> auto guarded(Handler handler)
{
    // Constrained, so that connect() finds how many of the signal's arguments the handler takes.
    return [handler = std::move(handler)]<typename... Arguments>(const Arguments &...arguments)
               -> void requires std::invocable<const Handler &, const Arguments &...>
    {
        invoke([&] { handler(arguments...); });
    };
}

// Throws the failure held since the program last entered Qt, if there is one.
void rethrowHeld();

// Receives the text of each failure that reached the outermost level.
void setErrorReporter(std::function<void(const QString &)> reporter);

// The error box's text: a "." is appended when the last character sorts above ".".
QString errorBoxText(const QString &failureText);

// Logs a failure that the caller swallows on purpose; `where` names the place.
void logSwallowed(const char *where, const std::exception &failure);

class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope &) = delete;
    ModalScope &operator=(const ModalScope &) = delete;

private:
    int savedDepth_;
    std::exception_ptr savedHeld_;
};

} // namespace EventDispatch
