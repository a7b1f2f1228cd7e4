#include "ClipboardKeeper.h"

#include "platform/runtime/files/FileNames.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <X11/Xlib.h>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <unistd.h>

extern char **environ;

namespace {

// How long the keeper may take to read the picture and take the clipboard.
constexpr int keeperStartLimitMs = 5000;

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return fd_; }
    void reset()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

bool clipboardManagerRuns()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const Atom manager = XInternAtom(display, "CLIPBOARD_MANAGER", False);
    const bool runs = XGetSelectionOwner(display, manager) != None;
    XCloseDisplay(display);
    return runs;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

bool sendAll(int fd, const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n =
            ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

// posix_spawn, not fork: only exec may follow a fork in a process with threads.
pid_t spawnKeeper(const QByteArray &program, int input, int ready)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ready, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
    char *const argv[] = {const_cast<char *>(program.constData()), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, program.constData(), &actions, &attributes, argv, environ) != 0)
        pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Starts the keeper detached in a session of its own, hands it the two encodings through a
// socket and waits until it has taken the clipboard. Returns whether it has.
bool startClipboardKeeper(const QString &keeperPath, const QByteArray &png, const QByteArray &bmp)
{
    int inputPair[2], readyPair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, inputPair) != 0)
        return false;
    Fd input(inputPair[0]), keeperInput(inputPair[1]);
    if (::pipe2(readyPair, O_CLOEXEC) != 0)
        return false;
    Fd ready(readyPair[0]), keeperReady(readyPair[1]);

    if (spawnKeeper(FileNames::toBytes(keeperPath), keeperInput.get(), keeperReady.get()) < 0)
        return false;
    keeperInput.reset();
    keeperReady.reset();

    const auto size = quint32(png.size());
    const char head[4] = {char(size >> 24), char(size >> 16), char(size >> 8), char(size)};
    if (!sendAll(input.get(), QByteArray(head, 4) + png + bmp))
        return false;
    input.reset();

    pollfd wait{ready.get(), POLLIN, 0};
    if (::poll(&wait, 1, keeperStartLimitMs) != 1)
        return false;
    char byte = 0;
    return ::read(ready.get(), &byte, 1) == 1;
}

} // namespace

void keepOwnClipboardAfterExit(const QString &keeperPath)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard || !clipboard->ownsClipboard())
        return;
    const QImage image = clipboard->image();
    if (image.isNull() || clipboardManagerRuns())
        return;
    startClipboardKeeper(keeperPath, encoded(image, "PNG"), encoded(image, "BMP"));
}
