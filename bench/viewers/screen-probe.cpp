// Starts a picture viewer on an X server and times what a user sees: how long until the first
// picture is on screen, and how long from a key press until the next one is. A picture counts
// as on screen when enough points of a coarse grid over the whole screen show its own marker
// colour, so every viewer is measured the same way whatever its window looks like. Also reads
// the viewer's peak resident memory (VmHWM) after the first picture and at the end.
//
// usage: screen-probe [--pause MS] [--steps N] COLOURS NEXT_KEY PREVIOUS_KEY -- COMMAND...
//   COLOURS   comma-separated RRGGBB marker colours of the pictures in paging order; the
//             viewer must open on the first
//   NEXT_KEY, PREVIOUS_KEY   X key names (Right, n, ...), or click:X,Y for a left click at X,Y
//             of the viewer's window (a jump through its list)
// Pages N steps forwards (default 4) and as many back, pausing MS (default 1000) after each
// picture appears, then ends the viewer. Prints `first_ms`, one `next_ms` per step, `peak_one_kb`
// and `peak_kb` lines; exits non-zero when a picture does not appear within 30 s.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Grid = 8;
constexpr int MatchesNeeded = 40;
constexpr int Tolerance = 40;
constexpr auto PollInterval = std::chrono::milliseconds(4);
constexpr auto Patience = std::chrono::seconds(30);

struct Rgb {
    int r, g, b;
};

struct ScreenGrab {
    Display *display;
    Window root;
    XImage *image;
    XShmSegmentInfo shm;
};

[[noreturn]] void fail(const std::string &message)
{
    std::fprintf(stderr, "screen-probe: %s\n", message.c_str());
    std::exit(1);
}

ScreenGrab openScreen()
{
    ScreenGrab screen{};
    screen.display = XOpenDisplay(nullptr);
    if (!screen.display)
        fail("cannot open the display");
    if (!XShmQueryExtension(screen.display))
        fail("the X server has no MIT-SHM");
    const int number = DefaultScreen(screen.display);
    screen.root = RootWindow(screen.display, number);
    screen.image = XShmCreateImage(screen.display, DefaultVisual(screen.display, number),
                                   unsigned(DefaultDepth(screen.display, number)), ZPixmap, nullptr,
                                   &screen.shm, unsigned(DisplayWidth(screen.display, number)),
                                   unsigned(DisplayHeight(screen.display, number)));
    screen.shm.shmid =
        shmget(IPC_PRIVATE, size_t(screen.image->bytes_per_line) * size_t(screen.image->height),
               IPC_CREAT | 0600);
    if (screen.shm.shmid < 0)
        fail("shmget failed");
    screen.shm.shmaddr = screen.image->data =
        static_cast<char *>(shmat(screen.shm.shmid, nullptr, 0));
    screen.shm.readOnly = False;
    XShmAttach(screen.display, &screen.shm);
    XSync(screen.display, False);
    shmctl(screen.shm.shmid, IPC_RMID, nullptr);
    return screen;
}

bool near(const Rgb &a, unsigned long pixel, const XImage *image)
{
    const int r = int((pixel & image->red_mask) >> __builtin_ctzl(image->red_mask));
    const int g = int((pixel & image->green_mask) >> __builtin_ctzl(image->green_mask));
    const int b = int((pixel & image->blue_mask) >> __builtin_ctzl(image->blue_mask));
    return std::abs(r - a.r) <= Tolerance && std::abs(g - a.g) <= Tolerance &&
           std::abs(b - a.b) <= Tolerance;
}

// Where the marker is, when enough grid points show it.
std::optional<std::pair<int, int>> findMarker(ScreenGrab &screen, const Rgb &colour)
{
    XShmGetImage(screen.display, screen.root, screen.image, 0, 0, AllPlanes);
    int matches = 0;
    long sumX = 0, sumY = 0;
    for (int y = Grid / 2; y < screen.image->height; y += Grid)
        for (int x = Grid / 2; x < screen.image->width; x += Grid)
            if (near(colour, XGetPixel(screen.image, x, y), screen.image)) {
                ++matches;
                sumX += x;
                sumY += y;
            }
    if (matches < MatchesNeeded)
        return std::nullopt;
    return std::make_pair(int(sumX / matches), int(sumY / matches));
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::pair<int, int> waitForMarker(ScreenGrab &screen, const Rgb &colour, pid_t viewer)
{
    const auto deadline = Clock::now() + Patience;
    while (Clock::now() < deadline) {
        if (auto where = findMarker(screen, colour))
            return *where;
        int status = 0;
        if (waitpid(viewer, &status, WNOHANG) == viewer)
            fail("the viewer ended before its picture appeared");
        std::this_thread::sleep_for(PollInterval);
    }
    fail("the picture did not appear within 30 s");
}

// A memory figure of /proc/PID/status in kB: VmHWM (peak resident) or VmRSS.
long statusKb(pid_t pid, const std::string &key)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0)
            return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
    return -1;
}

long peakKb(pid_t pid)
{
    return statusKb(pid, "VmHWM");
}

// Gives the keyboard to the top-level window under the marker, as a click on it would, and
// returns that window.
Window focusWindowAt(ScreenGrab &screen, std::pair<int, int> where)
{
    Window child = None;
    int x = 0, y = 0;
    XTranslateCoordinates(screen.display, screen.root, screen.root, where.first, where.second, &x,
                          &y, &child);
    XTestFakeMotionEvent(screen.display, -1, where.first, where.second, CurrentTime);
    if (child != None)
        XSetInputFocus(screen.display, child, RevertToPointerRoot, CurrentTime);
    XSync(screen.display, False);
    return child;
}

// What moves the viewer on: a key, or a left click at a point of its top-level window.
struct Input {
    KeyCode key = 0;
    int x = 0;
    int y = 0;
};

// A key name (Right, n, ...) or "click:X,Y".
Input parseInput(Display *display, const char *text)
{
    Input input;
    if (std::sscanf(text, "click:%d,%d", &input.x, &input.y) == 2)
        return input;
    const KeySym symbol = XStringToKeysym(text);
    input.key = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
    if (!input.key)
        fail(std::string("unknown key ") + text);
    return input;
}

void give(ScreenGrab &screen, const Input &input, Window window)
{
    if (input.key) {
        XTestFakeKeyEvent(screen.display, input.key, True, CurrentTime);
        XTestFakeKeyEvent(screen.display, input.key, False, CurrentTime);
    } else {
        int x = 0, y = 0;
        Window child = None;
        XTranslateCoordinates(screen.display, window, screen.root, input.x, input.y, &x, &y,
                              &child);
        XTestFakeMotionEvent(screen.display, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(screen.display, 1, True, CurrentTime);
        XTestFakeButtonEvent(screen.display, 1, False, CurrentTime);
    }
    XFlush(screen.display);
}

std::vector<Rgb> parseColours(const std::string &text)
{
    std::vector<Rgb> colours;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find(',', start);
        const std::string item =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const unsigned long value = std::strtoul(item.c_str(), nullptr, 16);
        colours.push_back({int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF)});
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return colours;
}

void endViewer(pid_t viewer)
{
    kill(viewer, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(viewer, nullptr, WNOHANG) == viewer)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(viewer, SIGKILL);
    waitpid(viewer, nullptr, 0);
}

} // namespace

int main(int argc, char **argv)
{
    int pauseMs = 1000;
    int steps = 4;
    int at = 1;
    for (; at + 1 < argc && argv[at][0] == '-' && argv[at][1] == '-' && argv[at][2]; at += 2) {
        if (!std::strcmp(argv[at], "--pause"))
            pauseMs = std::atoi(argv[at + 1]);
        else if (!std::strcmp(argv[at], "--steps"))
            steps = std::atoi(argv[at + 1]);
        else
            break;
    }
    if (argc - at < 5 || std::strcmp(argv[at + 3], "--") != 0) {
        std::fprintf(stderr, "usage: screen-probe [--pause MS] [--steps N] COLOURS NEXT_KEY "
                             "PREVIOUS_KEY -- COMMAND...\n");
        return 2;
    }
    const std::vector<Rgb> colours = parseColours(argv[at]);
    if (int(colours.size()) <= steps)
        fail("fewer colours than steps");
    ScreenGrab screen = openScreen();
    const Input next = parseInput(screen.display, argv[at + 1]);
    const Input previous = parseInput(screen.display, argv[at + 2]);
    char **command = argv + at + 4;

    const auto start = Clock::now();
    const pid_t viewer = fork();
    if (viewer == 0) {
        execvp(command[0], command);
        std::_Exit(127);
    }
    if (viewer < 0)
        fail(std::strerror(errno));
    const auto where = waitForMarker(screen, colours[0], viewer);
    std::printf("first_ms: %.1f\n", msSince(start));
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    std::printf("peak_one_kb: %ld\n", peakKb(viewer));
    const Window window = focusWindowAt(screen, where);

    int shown = 0;
    for (int step = 0; step < 2 * steps; ++step) {
        const bool forwards = step < steps;
        const int wanted = forwards ? shown + 1 : shown - 1;
        const auto pressed = Clock::now();
        give(screen, forwards ? next : previous, window);
        waitForMarker(screen, colours[size_t(wanted)], viewer);
        std::printf("next_ms: %.1f\n", msSince(pressed));
        shown = wanted;
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        std::printf("resident_kb: %ld\n", statusKb(viewer, "VmRSS"));
        std::fflush(stdout);
    }
    std::printf("peak_kb: %ld\n", peakKb(viewer));
    endViewer(viewer);
    XShmDetach(screen.display, &screen.shm);
    shmdt(screen.shm.shmaddr);
    XCloseDisplay(screen.display);
    return 0;
}
