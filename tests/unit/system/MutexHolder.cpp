// A process that creates the named mutex given as its argument, prints the outcome on one line
// and holds the mutex until its standard input closes.

#include "platform/system/NamedMutex.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    NamedMutex mutex = NamedMutex::create(QString::fromLocal8Bit(argv[1]));
    switch (mutex.outcome()) {
    case NamedMutex::Outcome::Created:
        std::puts("created");
        break;
    case NamedMutex::Outcome::AlreadyExists:
        std::puts("exists");
        break;
    case NamedMutex::Outcome::Failed:
        std::puts("failed");
        break;
    }
    std::fflush(stdout);
    char buffer[64];
    while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    return 0;
}
