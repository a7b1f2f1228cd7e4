#!/usr/bin/env python3
"""A seeded storm of random X input against the real program under Xvfb and openbox.

Usage: storm.py PROGRAM KEEPER HELPER
  PROGRAM  the program's executable (normally the sanitizer build); it runs from a copy in a
           scratch folder, where its settings file and its temporary folder go
  KEEPER   the program that keeps a copied picture on the clipboard, copied beside it
  HELPER   the tests' small X client (instance_test_window: "close ID" sends a close request)

STORM_SEED=N replays a run; STORM_SECONDS sets its length (90 by default); STORM_VERBOSE=1
prints every action as it goes.

It fails when a process of the program ends other than by a close, on any sanitizer report,
when a main thread stays away from its event loop for more than BUSY_LIMIT seconds, when files
are left in the temporary folder (or an archive's entry was written outside it), or when the
settings file cannot be read afterwards. A failure prints the seed and the last actions.
"""
import collections
import configparser
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "e2e"))
import actions  # noqa: E402
import busy  # noqa: E402
import corpus  # noqa: E402
from e2e_support import CAPTION, Desktop, TIMEOUT, wait_for  # noqa: E402

BUSY_LIMIT = 5.0
ABOUT_TITLE = "About Sorabel"
BOX_TITLE = "Sorabel"
LOG_LENGTH = 50
MAX_PROCESSES = 3
SANITIZER_REPORT = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|"
                              r"SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer")
# Variables that would lead the program to a real desktop's wallpaper or session bus.
DESKTOP_VARIABLES = ["XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION",
                     "DBUS_SESSION_BUS_ADDRESS", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
                     "MATE_DESKTOP_SESSION_ID", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"]


class StormFailure(Exception):
    pass


class Instance:
    """One process of the program that the storm started."""

    def __init__(self, command, env, log_path):
        self.log_path = log_path
        self.log = open(log_path, "wb")
        self.command = command
        self.process = subprocess.Popen(command, env=env, stdout=self.log, stderr=self.log,
                                        cwd=os.path.dirname(command[0]))
        self.pid = self.process.pid
        self.close_expected = False
        self.had_window = False
        self.closes_sent = 0

    def report(self):
        self.log.flush()
        with open(self.log_path, "rb") as log:
            return log.read().decode("utf-8", "replace")


class Storm:
    def __init__(self, program, keeper, helper, seed, seconds):
        self.seed, self.seconds, self.helper = seed, seconds, helper
        self.rng = random.Random(seed)
        # Answers to boxes come from their own stream, so that a box's timing does not shift
        # the input stream of a replay.
        self.answers = random.Random(seed + 1)
        self.log = collections.deque(maxlen=LOG_LENGTH)
        self.verbose = bool(os.environ.get("STORM_VERBOSE"))
        self.count = 0
        self.scratch = tempfile.mkdtemp(prefix="sorabel-storm-")
        self.bin = os.path.join(self.scratch, "bin")
        os.mkdir(self.bin)
        self.program = shutil.copy(program, self.bin)
        self.keeper = shutil.copy(keeper, self.bin)
        self.env = self._environment()
        self.instances = []
        self.kinds = {}  # window id -> kind, for the windows seen so far
        self.listing = {}  # pid -> visible windows, in this step
        self.dialog_age = collections.Counter()
        self.watch = busy.BusyWatch()
        self.desktop = None

    def set_up(self):
        self.typable, self.raw = corpus.make(os.path.join(self.scratch, "corpus"))
        # Openbox reads its settings from the private configuration folder.
        settings = os.path.join(self.env["XDG_CONFIG_HOME"], "openbox")
        os.makedirs(settings)
        shutil.copy(os.path.join(HERE, "openbox-rc.xml"), os.path.join(settings, "rc.xml"))
        self.desktop = Desktop("1280x1024x24", "openbox", self.helper)
        self.env["DISPLAY"] = self.desktop.display

    def _environment(self):
        env = {key: value for key, value in os.environ.items() if key not in DESKTOP_VARIABLES}
        home = os.path.join(self.scratch, "home")
        runtime = os.path.join(self.scratch, "runtime")
        tmp = os.path.join(self.scratch, "tmp")
        for folder in (home, tmp):
            os.mkdir(folder)
        os.mkdir(runtime, 0o700)
        root = os.path.dirname(HERE)
        env.update(HOME=home, XDG_RUNTIME_DIR=runtime, TMPDIR=tmp, LC_ALL="C.UTF-8",
                   XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                   ASAN_OPTIONS="detect_leaks=1:abort_on_error=1",
                   LSAN_OPTIONS="suppressions=%s:print_suppressions=0" %
                   os.path.join(root, "lsan.supp"),
                   UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
        # The window manager and every X client share the clean environment.
        os.environ.clear()
        os.environ.update(env)
        return env

    # --- the X server ------------------------------------------------------------------------

    def x(self, *command, timeout=30):
        """Runs an X client; one that hangs (a focus that never comes) is given up."""
        try:
            return subprocess.run(command, env=self.env, capture_output=True,
                                  timeout=timeout).stdout.decode("utf-8", "replace")
        except subprocess.TimeoutExpired:
            return ""

    def windows_of(self, instance):
        """The process's visible windows, looked up once per step."""
        if instance.pid not in self.listing:
            self.listing[instance.pid] = self.x(
                "xdotool", "search", "--all", "--onlyvisible", "--pid", str(instance.pid),
                "--name", "").split()
        return self.listing[instance.pid]

    def kind_of(self, window):
        if window not in self.kinds:
            text = self.x("xprop", "-id", window, "_NET_WM_WINDOW_TYPE", "_NET_WM_NAME")
            name = re.search(r'_NET_WM_NAME\(UTF8_STRING\) = "(.*)"', text)
            name = name.group(1) if name else ""
            if name == ABOUT_TITLE:
                kind = "about"
            elif "_NET_WM_WINDOW_TYPE_DIALOG" in text:
                kind = "box" if name == BOX_TITLE else "dialog"
            elif name == CAPTION:
                kind = "main"
            else:
                kind = "popup"  # menus, tooltips, lists of combo boxes and completers
            self.kinds[window] = kind
        return self.kinds[window]

    # --- the program's processes -------------------------------------------------------------

    def start(self, argument):
        command = [self.program] + ([argument] if argument is not None else [])
        instance = Instance(command, self.env,
                            os.path.join(self.scratch, "process-%d.log" % len(self.instances)))
        self.instances.append(instance)
        self.watch.watch(instance.pid)
        return instance

    def describe(self, instance):
        """Where a process stands: its windows, and where its main thread is."""
        self.listing.clear()
        windows = ["%s (%s)" % (window, self.kind_of(window))
                   for window in self.windows_of(instance)]
        try:
            with open("/proc/%d/task/%d/syscall" % (instance.pid, instance.pid)) as call:
                where = "in system call " + call.read().split(" ", 1)[0].strip()
        except OSError:
            where = "out of sight"
        return "  process %d, started with %r: windows %s, main thread %s" % (
            instance.pid, instance.command[1:], windows or "none", where)

    def live(self):
        return [instance for instance in self.instances if instance.process.poll() is None]

    def check_processes(self):
        for instance in self.instances:
            code = instance.process.poll()
            if code is None:
                continue
            self.watch.forget(instance.pid)
            if code != 0:
                raise StormFailure("process %d ended with %s" % (instance.pid, describe(code)))
            if instance.had_window and not instance.close_expected:
                raise StormFailure("process %d ended with no close asked of it" % instance.pid)
        if self.desktop.window_manager.poll() is not None:
            raise StormFailure("the window manager ended")
        busy_for, pid, _ = self.watch.longest()
        if busy_for > BUSY_LIMIT:
            raise StormFailure("the main thread of process %d was busy for %.1f s at a stretch"
                               % (pid, busy_for))

    def main_window(self):
        """The newest process's main window with its client size, or None."""
        for instance in reversed(self.live()):
            for window in self.windows_of(instance):
                if self.kind_of(window) == "main":
                    instance.had_window = True
                    # Asked each step: the window manager and the program both change it.
                    geometry = self.x("xdotool", "getwindowgeometry", "--shell", window)
                    size = dict(line.split("=", 1) for line in geometry.split())
                    if "WIDTH" in size:
                        return window, int(size["WIDTH"]), int(size["HEIGHT"])
        return None

    def current_window(self):
        """Waits for a main window: a second start may be taking the place of the first."""
        def found():
            self.listing.clear()
            self.check_processes()
            if not self.live():
                raise StormFailure("no process of the program is left")
            return self.main_window()
        try:
            return wait_for(found, "a main window")
        except AssertionError:
            raise StormFailure("no main window came up:\n" + "\n".join(
                self.describe(instance) for instance in self.live()))

    def wait_until_idle(self):
        """Lets the program take in the last action: waits, within reason, for every main thread
        to be back in its event loop."""
        deadline = time.monotonic() + 2
        while time.monotonic() < deadline:
            if all(self.watch.idle(instance.pid) for instance in self.live()):
                return
            time.sleep(busy.SAMPLE)

    # --- boxes and dialogs -------------------------------------------------------------------

    def answer_boxes(self):
        """Answers the boxes and dialogs that are open, some at once, some after the input has
        had a go at them; none is left open for long."""
        for instance in self.live():
            for window in self.windows_of(instance):
                kind = self.kind_of(window)
                if kind not in ("box", "dialog"):
                    continue
                self.dialog_age[window] += 1
                if self.answers.random() < 0.3 and self.dialog_age[window] < 4:
                    continue
                self.answer(window, kind, give_up=self.dialog_age[window] > 6)

    def answer(self, window, kind, give_up=False):
        self.x("xdotool", "windowactivate", "--sync", window, timeout=5)
        if give_up:
            keys, text = ["key", "Escape"], "Escape"
        elif kind == "box":
            key = self.answers.choice(["Return", "Return", "Escape", "y", "n"])
            keys, text = ["key", key], key
        elif self.answers.random() < 0.8:
            path = self.answers.choice(self.typable)
            keys = ["key", "ctrl+a", "type", "--delay", "1", path, "key", "Return"]
            text = "typed " + path
        else:
            keys, text = ["key", "Escape"], "Escape"
        self.record("answer %s %s: %s" % (kind, window, text))
        self.x("xdotool", *keys)

    # --- the run -----------------------------------------------------------------------------

    def record(self, text):
        line = "%5.1f s  %s" % (time.monotonic() - self.started, text)
        self.log.append(line)
        if self.verbose:
            print(line, flush=True)

    def act(self, action):
        self.count += 1
        self.record(action.text)
        if action.kind == "input":
            self.x("xdotool", *action.command)
        elif action.kind == "close-about":
            for instance in self.live():
                for window in self.windows_of(instance):
                    if self.kind_of(window) == "about":
                        self.x(self.helper, "close", window)
        elif action.kind == "second-start" and len(self.live()) < MAX_PROCESSES:
            if action.argument is not None:
                # A start with a path closes the running window and takes its place. The
                # closing process's checks on the way out (the leak check among them) are no
                # event loop to watch.
                for instance in self.live():
                    instance.close_expected = True
                    self.watch.forget(instance.pid)
            self.start(action.argument)

    def run(self):
        self.started = time.monotonic()
        first = self.rng.choice(self.raw + [None])
        self.record("start with %r" % (first,))
        self.start(first)
        deadline = self.started + self.seconds
        while time.monotonic() < deadline:
            self.listing.clear()
            self.check_processes()
            self.answer_boxes()
            self.act(actions.draw(self.rng, *self.current_window(), self.raw))
            self.wait_until_idle()
        self.check_processes()
        self.close_all()
        self.check_after()

    def close_all(self):
        """Closes every window as a user would: boxes first, then the About window and the main
        window, until every process has ended."""
        for instance in self.live():
            instance.close_expected = True
            self.watch.forget(instance.pid)
        self.record("close")
        deadline = time.monotonic() + 3 * TIMEOUT
        while self.live():
            if time.monotonic() > deadline:
                raise StormFailure("the program did not end after being asked to close:\n" +
                                   "\n".join(self.describe(instance) for instance in self.live()))
            self.listing.clear()
            for instance in self.live():
                windows = self.windows_of(instance)
                kinds = [self.kind_of(window) for window in windows]
                for window, kind in zip(windows, kinds):
                    if kind in ("box", "dialog"):
                        self.answer(window, kind, give_up=True)
                    elif kind == "popup":
                        self.x("xdotool", "key", "Escape")
                    elif kind in ("about", "main") and instance.closes_sent < 20:
                        instance.closes_sent += 1
                        self.x(self.helper, "close", window)
                try:
                    instance.process.wait(1)
                except subprocess.TimeoutExpired:
                    pass
        self.check_processes()
        self.end_keeper()

    def keepers(self):
        running = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                if os.readlink("/proc/%s/exe" % pid) == self.keeper:
                    running.append(int(pid))
            except OSError:
                pass
        return running

    def end_keeper(self):
        """The clipboard keeper that a copy left behind ends when another program takes the
        clipboard."""
        if not self.keepers():
            return
        taker = subprocess.Popen(["xclip", "-selection", "clipboard", "-i", "-loops", "1"],
                                 env=self.env, stdin=subprocess.PIPE,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        taker.communicate(b"storm")
        try:
            wait_for(lambda: not self.keepers(), "the clipboard keeper to end")
        finally:
            self.x("xclip", "-selection", "clipboard", "-o")
            taker.wait(TIMEOUT)

    def check_after(self):
        for instance in self.instances:
            match = SANITIZER_REPORT.search(instance.report())
            if match:
                raise StormFailure("a sanitizer report from process %d" % instance.pid)
        temp = os.path.join(self.bin, "temp")
        left = [os.path.join(folder, name) for folder, _, names in os.walk(temp)
                for name in names]
        if left:
            raise StormFailure("files left in the temporary folder: %s" % left[:10])
        escaped = [os.path.join(folder, name) for folder, _, names in os.walk(self.scratch)
                   for name in names if name.startswith("evil")]
        if escaped or os.path.exists("/evil3.png"):
            raise StormFailure("archive entries written outside the temporary folder: %s"
                               % escaped)
        settings = os.path.join(self.bin, "sorabel.ini")
        parser = configparser.ConfigParser(interpolation=None, strict=False)
        try:
            with open(settings, encoding="utf-8", errors="surrogateescape") as text:
                parser.read_file(text)
        except (OSError, configparser.Error) as error:
            raise StormFailure("the settings file cannot be read: %s" % error)
        if not parser.has_section("form"):
            raise StormFailure("the settings file holds no window placement")
        for key, value in parser.items("form"):
            if not value.strip().lstrip("-").isdigit():
                raise StormFailure("the settings file holds %s=%s" % (key, value))

    def fail(self, reason):
        print("STORM FAILED: %s" % reason, file=sys.stderr)
        print("seed %d, after %d actions; replay with STORM_SEED=%d STORM_SECONDS=%g" %
              (self.seed, self.count, self.seed, self.seconds), file=sys.stderr)
        print("last %d actions:" % len(self.log), file=sys.stderr)
        for line in self.log:
            print("  " + line, file=sys.stderr)
        for instance in self.instances:
            print("--- process %d (%s), started with %r ---" % (
                instance.pid, describe(instance.process.poll()), instance.command[1:]),
                file=sys.stderr)
            text = instance.report().strip()
            if text:
                print(text[-20000:], file=sys.stderr)

    def stop(self):
        self.watch.stop()
        for instance in self.instances:
            if instance.process.poll() is None:
                instance.process.kill()
            instance.process.wait()
            instance.log.close()
        for pid in self.keepers():
            os.kill(pid, 9)
        if self.desktop:
            self.desktop.stop()
        shutil.rmtree(self.scratch, ignore_errors=True)


def describe(code):
    if code is None:
        return "still running"
    return "signal %d" % -code if code < 0 else "exit code %d" % code


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    missing = [tool for tool in ("Xvfb", "openbox", "xdotool", "xprop", "xclip", "convert",
                                 "exiftool", "zip", "7z") if not shutil.which(tool)]
    if missing:
        sys.exit("missing tools: " + ", ".join(missing))
    seed = int(os.environ.get("STORM_SEED") or random.SystemRandom().randrange(1, 10**9))
    seconds = float(os.environ.get("STORM_SECONDS") or 90)
    print("storm: seed %d, %g s (replay with STORM_SEED=%d)" % (seed, seconds, seed), flush=True)
    storm = Storm(*sys.argv[1:], seed, seconds)
    started = time.monotonic()
    try:
        storm.set_up()
        storm.run()
    except (StormFailure, AssertionError) as failure:
        storm.fail(failure)
        return 1
    finally:
        storm.stop()
    busy_for, _, ended = storm.watch.longest()
    print("storm: passed, seed %d, %d actions in %.0f s, longest busy stretch %.1f s%s" %
          (seed, storm.count, time.monotonic() - started, busy_for,
           " (ending at %.1f s)" % (ended - storm.started) if ended else ""))
    if storm.watch.blind:
        print("storm: warning: the main threads could not be watched (no access to /proc)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
