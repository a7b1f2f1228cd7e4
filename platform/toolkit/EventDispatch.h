#pragma once

#include <QString>
#include <functional>

// Where program handlers are entered from the event loop.
//
// A handler that fails throws; the failure travels up through every handler that
// the outermost one called synchronously (so a caller such as the seek bar can
// swallow it), and only at the outermost level is it caught and shown in the
// error box. Modal boxes run a nested event loop: a ModalScope makes the events
// handled there outermost again, so nothing is ever thrown through Qt's frames.
namespace EventDispatch {

// Runs a handler for an event; catches and reports when this is the outermost level.
void invoke(const std::function<void()> &handler);

// Receives the text of each failure that reached the outermost level.
void setErrorReporter(std::function<void(const QString &)> reporter);

// The error box's text: a "." is appended when the last character sorts above ".".
QString errorBoxText(const QString &failureText);

class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope &) = delete;
    ModalScope &operator=(const ModalScope &) = delete;

private:
    int savedDepth_;
};

} // namespace EventDispatch
