"""What the end-to-end scripts share: waiting on conditions, a private X server, finding windows
and the entry point that runs a script's test cases.

A script puts its parent folder on sys.path and imports this module.
"""
import contextlib
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

CAPTION = "Sorabel ※大きな画面や大量の画像、特にZIP圧縮ファイルを開くときはかなり時間がかかります。"
TIMEOUT = 90
SKIP = 77


def wait_for(condition, what, timeout=TIMEOUT):
    """Polls `condition` until it gives a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


class Xvfb:
    """Xvfb on a display number it picks itself; `env` is the environment of its clients."""

    def __init__(self, screen, noreset=False):
        ready_read, ready_write = os.pipe()
        command = ["Xvfb", "-displayfd", str(ready_write), "-screen", "0", screen,
                   "-nolisten", "tcp"]
        if noreset:
            # The server outlives the moments when its last client has gone.
            command.append("-noreset")
        self.process = subprocess.Popen(command, pass_fds=(ready_write,),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(ready_write)
        number = self._read_display(ready_read)
        os.close(ready_read)
        if not number:
            Xvfb.stop(self)
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        self.env = dict(os.environ, DISPLAY=self.display, LC_ALL="C.UTF-8")
        self.env.pop("QT_QPA_PLATFORM", None)

    @staticmethod
    def _read_display(ready):
        number = b""
        deadline = time.monotonic() + TIMEOUT
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            if select.select([ready], [], [], 1)[0]:
                chunk = os.read(ready, 16)
                if not chunk:
                    break
                number += chunk
        return number.decode().strip()

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


# The window managers that placement and decoration tests run under, besides none at all:
# reparenting ones with frames of different sizes, one of which (fluxbox) states the frame only
# once the window is mapped. Xfce's needs its settings service on a session bus of its own.
WINDOW_MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "icewm": ["icewm"],
    "fluxbox": ["fluxbox"],
    "xfwm4": ["dbus-run-session", "--", "xfwm4", "--compositor=off"],
}
WINDOW_MANAGER_PROGRAMS = ["openbox", "icewm", "fluxbox", "xfwm4", "dbus-run-session"]


class Desktop(Xvfb):
    """Xvfb, managed by one of WINDOW_MANAGERS or by none; `helper` is the tests' small X client
    (instance_test_window), whose window shows when the window manager has taken over."""

    def __init__(self, screen, window_manager, helper):
        super().__init__(screen, noreset=True)
        self.window_manager = None
        # Window managers write their settings into the home folder: a folder of their own.
        self.manager_home = tempfile.TemporaryDirectory()
        if window_manager:
            self.window_manager = subprocess.Popen(
                WINDOW_MANAGERS[window_manager], env=dict(self.env, HOME=self.manager_home.name),
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
            try:
                self._wait_until_managing(helper)
            except Exception:
                self.stop()
                raise

    def _wait_until_managing(self, helper):
        # A window manager announces itself a moment before it takes over mapping, and a window
        # mapped in between stays unmanaged; a probe window that it manages shows it is ready.
        probe = subprocess.Popen([helper, "open", "probe"], env=self.env,
                                 stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        try:
            probe_id = probe.stdout.readline().decode().split()[1]
            deadline = time.monotonic() + TIMEOUT
            while "Normal" not in self.query(["xprop", "-id", probe_id, "WM_STATE"]):
                if time.monotonic() > deadline:
                    raise RuntimeError("the window manager did not take over the screen")
                self.query(["xdotool", "windowunmap", probe_id])
                self.query(["xdotool", "windowmap", probe_id])
                try:
                    wait_for(lambda: "Normal" in self.query(
                        ["xprop", "-id", probe_id, "WM_STATE"]), "probe", timeout=0.5)
                except AssertionError:
                    pass
        finally:
            probe.stdin.close()
            probe.wait(TIMEOUT)
            probe.stdout.close()

    def query(self, command):
        return output(command, self.env)

    def stop(self):
        if self.window_manager:
            # With its session bus and settings service, where it has them.
            os.killpg(self.window_manager.pid, signal.SIGKILL)
            self.window_manager.wait()
        super().stop()
        self.manager_home.cleanup()


def per_window_manager(scenarios, module_globals):
    """Makes one test class of `scenarios` (a mixin with a `window_manager` attribute) for bare
    Xvfb and one for each of WINDOW_MANAGERS, in the calling script's namespace."""
    for name, manager in [("WithoutWindowManager", None)] + [
            ("Under" + manager.capitalize(), manager) for manager in WINDOW_MANAGERS]:
        module_globals[scenarios.__name__ + name] = type(
            scenarios.__name__ + name, (scenarios, unittest.TestCase),
            {"window_manager": manager})


def frame_geometry(window, env=None):
    """(x, y, width, height) of the window's outer bounds: the window with the frame the window
    manager states it draws round it (_NET_FRAME_EXTENTS), else of the frame that holds it (the
    ancestor that is a child of the root window), or of the window itself. The statement comes
    first: a window manager may count in it what the frame window does not measure (fluxbox's
    X border)."""
    stated = output(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], env)
    if "=" in stated:
        left, right, top, bottom = (int(v) for v in stated.split("=", 1)[1].split(","))
        x, y, width, height = window_geometry(window, env)
        return (x - left, y - top, width + left + right, height + top + bottom)
    frame = window
    while True:
        tree = output(["xwininfo", "-children", "-id", frame], env)
        parent = [line for line in tree.splitlines() if "Parent window id:" in line]
        if not parent or "(the root window)" in parent[0]:
            break
        frame = parent[0].split(":", 1)[1].split()[0]
    return window_geometry(frame, env)


def window_geometry(window, env=None):
    """(x, y, width, height) of a window on the screen, as xwininfo reports it."""
    values = {}
    for line in output(["xwininfo", "-id", window], env).splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
            int(values["Width"]), int(values["Height"]))


def pixel(window, x, y):
    """The colour at (x, y) of the window, as an (r, g, b) tuple of 0..255."""
    text = output(["import", "-silent", "-window", window, "-crop", "1x1+%d+%d" % (x, y),
                   "-depth", "8", "txt:-"])
    for line in text.splitlines():
        if line.startswith("0,0:"):
            values = line.split("(", 1)[1].split(")", 1)[0].split(",")
            return tuple(round(float(v.strip().rstrip("%"))) for v in values[:3])
    return None


def program_in_scratch(program):
    """A scratch folder holding a copy of the program, so that its settings file is the test's
    own, and a runtime folder of its own there, so is its instance lock. Gives both paths."""
    scratch = tempfile.mkdtemp(prefix="sorabel-e2e-")
    copy = os.path.join(scratch, "sorabel")
    shutil.copy(program, copy)
    runtime = os.path.join(scratch, "runtime")
    os.mkdir(runtime, 0o700)
    os.environ["XDG_RUNTIME_DIR"] = runtime
    return scratch, copy


def private_runtime_folder():
    """A runtime folder of a test's own, so that the program's instance lock is the test's own."""
    folder = tempfile.TemporaryDirectory()
    os.chmod(folder.name, 0o700)
    return folder


@contextlib.contextmanager
def display_for_this_process(screen):
    """An Xvfb that this process and its children talk to for as long as the block runs. It
    outlives its last client: a server that resets then refuses a client that connects at that
    moment, such as the program started by the next test."""
    server = Xvfb(screen, noreset=True)
    os.environ["DISPLAY"] = server.display
    os.environ.pop("QT_QPA_PLATFORM", None)
    try:
        yield server
    finally:
        server.stop()


def output(command, env=None):
    """What a command prints, as text."""
    result = subprocess.run(command, env=env or os.environ, capture_output=True)
    return result.stdout.decode("utf-8", "replace")


def visible_windows(name_pattern, env=None):
    """Ids of the visible windows whose name matches the regular expression."""
    return output(["xdotool", "search", "--onlyvisible", "--name", name_pattern], env).split()


def script_arguments(doc, count):
    """The script's own first `count` arguments; ends with the usage text when some are missing."""
    if len(sys.argv) <= count:
        sys.exit(doc)
    return sys.argv[1:1 + count]


def run_tests(argument_count, tools, must_have=(), screen=None, verbose=False):
    """Runs the test cases of the script being run and gives its exit code.

    The script's own arguments come first and are left out; the rest go to unittest. A missing
    tool of `tools` skips the whole script, one of `must_have` fails it. With `screen`, the tests
    run against a private Xvfb of that geometry.
    """
    missing = [tool for tool in tools if not shutil.which(tool)]
    if missing:
        print("skipped: missing " + ", ".join(missing))
        return SKIP
    missing = [tool for tool in must_have if not shutil.which(tool)]
    if missing:
        print("missing tools: " + ", ".join(missing), file=sys.stderr)
        return 1
    argv = [sys.argv[0], *(["-v"] if verbose else []), *sys.argv[1 + argument_count:]]
    display = (display_for_this_process(screen) if screen
               else contextlib.nullcontext())
    with display:
        result = unittest.main(module="__main__", argv=argv, exit=False).result
    return 0 if result.wasSuccessful() else 1
