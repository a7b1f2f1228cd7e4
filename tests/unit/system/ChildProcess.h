#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// A child process with pipes to its standard input and output, killed if still running when
// dropped. Started with posix_spawn, so it is safe beside threads the toolkit may run.
class ChildProcess {
public:
    // Starts `program` (searched on PATH when it has no "/"); `keepFd`, when not -1, is inherited.
    explicit ChildProcess(const std::vector<std::string> &argv, int keepFd = -1,
                          bool quiet = false);
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    bool isStarted() const { return pid_ > 0; }
    // One line of output without its newline, or "" when none came within the timeout.
    std::string readLine(int timeoutMs = 10000);
    // Closes the child's standard input and waits for it to end; returns its exit status.
    int finish();
    void kill(int signal);

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string pending_;
};

// A line read from `fd` within the timeout, or "".
std::string readLineFrom(int fd, std::string &pending, int timeoutMs);
