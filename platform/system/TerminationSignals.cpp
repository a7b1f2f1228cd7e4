#include "TerminationSignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int endingSignals[] = {SIGTERM, SIGHUP};

// The write end of the pipe the handler wakes the event loop through; a handler may only make
// async-signal-safe calls, and write is one.
volatile std::sig_atomic_t wakeFd = -1;

extern "C" void onEndingSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    if (wakeFd >= 0) [[maybe_unused]]
        const auto written = ::write(wakeFd, &byte, 1);
    errno = saved;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : endingSignals)
        sigaction(signal, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void()> onEnd, QObject *parent)
    : QObject(parent), onEnd_(std::move(onEnd))
{
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    wakeFd = pipe_[1];
    const auto *notifier = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TerminationSignals::drain);
    setHandler(onEndingSignal);
}

TerminationSignals::~TerminationSignals()
{
    if (pipe_[0] < 0)
        return;
    setHandler(SIG_DFL);
    wakeFd = -1;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void TerminationSignals::drain()
{
    char bytes[16];
    while (::read(pipe_[0], bytes, sizeof bytes) > 0) {
    }
    if (onEnd_)
        onEnd_();
}
