#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

// Turns the signals by which a session ends a program (SIGTERM at logout or from `kill`, SIGHUP
// when its terminal goes) into a call of `onEnd` from the event loop, so that the program can end
// as it does when the user closes it. One object at a time; the default handling comes back
// when it is destroyed.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(std::function<void()> onEnd, QObject *parent = nullptr);
    ~TerminationSignals() override;

private:
    void drain();

    std::function<void()> onEnd_;
    int pipe_[2] = {-1, -1};
};
