#!/usr/bin/env python3
"""The single-instance roles of the real program, on a real X server with no window manager and
under two reparenting ones.

Usage: instance_roles.py PROGRAM HELPER [unittest arguments, e.g. a test name]
  PROGRAM  the program's executable
  HELPER   the instance_test_window helper (a small X client of the tests' own)

Every test gets its own runtime folder, so its instance lock is its own, and the program runs
from a copy in a folder of the test class, so its settings file is its own too.
"""
import fcntl
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import unittest

# The shared module sits in the parent folder; no byte code is left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from e2e_support import (  # noqa: E402
    CAPTION, TIMEOUT, WINDOW_MANAGER_PROGRAMS, Desktop, Xvfb, per_window_manager, private_runtime_folder, run_tests,
    script_arguments, visible_windows, wait_for)

# Each X display has an instance, and an instance lock, of its own.
LOCK_FILE = "MyUniqueAppMutex_Sorabel_%s.lock"
OPEN_PATH_NOTICE = 0x465

PROGRAM = HELPER = None


def write_bmp(path):
    """A 2x2 red 24-bit BMP."""
    row = b"\x00\x00\xff" * 2 + b"\x00\x00"
    pixels = row * 2
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + pixels)


class Lines:
    """The lines a child prints, gathered by a thread so tests can wait on them."""

    def __init__(self, stream):
        self.lines = []
        self._lock = threading.Lock()
        self._stream = stream
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        for line in self._stream:
            with self._lock:
                self.lines.append(line.decode("utf-8").rstrip("\n"))

    def close(self):
        self._reader.join(TIMEOUT)
        self._stream.close()

    def starting(self, prefix):
        with self._lock:
            return [line for line in self.lines if line.startswith(prefix)]


class TestWindow:
    """A window of the helper client; it reports the close requests and notices it receives."""

    def __init__(self, server, title):
        self.process = subprocess.Popen([HELPER, "open", title], env=server.env,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.output = Lines(self.process.stdout)
        line = wait_for(lambda: self.output.starting("window "), "the helper's window")[0]
        self.id = int(line.split()[1])

    def stop(self):
        self.process.stdin.close()
        self.process.wait(TIMEOUT)
        self.output.close()


class InstanceRoles:
    """The scenarios; mixed into one test class per window manager."""

    window_manager = None

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.server = Desktop("800x600x24", cls.window_manager, HELPER)
        program_folder = os.path.join(cls.folder.name, "program")
        os.mkdir(program_folder)
        cls.program = shutil.copy(PROGRAM, program_folder)
        pictures = os.path.join(cls.folder.name, "画像")
        os.mkdir(pictures)
        cls.picture = os.path.join(pictures, "𠮷.bmp")
        write_bmp(cls.picture)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        cls.folder.cleanup()

    def setUp(self):
        self.runtime = private_runtime_folder()
        self.env = dict(self.server.env, XDG_RUNTIME_DIR=self.runtime.name)
        self.children = []
        self.lock_fd = None

    def tearDown(self):
        for child in self.children:
            if isinstance(child, TestWindow):
                child.stop()
            elif child.poll() is None:
                child.kill()
                child.wait()
        wait_for(lambda: not self.caption_windows(), "the program's windows to go")
        if self.lock_fd is not None:
            os.close(self.lock_fd)
        self.runtime.cleanup()

    # --- driving ---------------------------------------------------------------------------

    def start(self, *arguments):
        process = subprocess.Popen([self.program, *arguments], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.children.append(process)
        return process

    def open_test_window(self, title):
        window = TestWindow(self.server, title)
        self.children.append(window)
        return window

    def hold_lock_without_window(self):
        """Holds the instance lock as an instance would that has not shown its window yet."""
        self.lock_fd = os.open(os.path.join(self.runtime.name, LOCK_FILE % self.server.display),
                               os.O_RDWR | os.O_CREAT, 0o600)
        fcntl.flock(self.lock_fd, fcntl.LOCK_SH)

    def close_window(self, window_id):
        subprocess.run([HELPER, "close", str(window_id)], env=self.server.env, check=True)

    # --- observing -------------------------------------------------------------------------

    def caption_windows(self):
        """{window id: owning pid} of the visible windows titled exactly CAPTION."""
        windows = {}
        for window in visible_windows("^Sorabel ", self.server.env):
            title = self.server.query(["xprop", "-id", window, "_NET_WM_NAME"])
            if title.strip() == '_NET_WM_NAME(UTF8_STRING) = "%s"' % CAPTION:
                pid = self.server.query(["xdotool", "getwindowpid", window]).strip()
                windows[int(window)] = int(pid) if pid else None
        return windows

    def window_of(self, process):
        def find():
            return [w for w, pid in self.caption_windows().items() if pid == process.pid]
        return wait_for(find, "a main window of process %d" % process.pid)[0]

    def front_window(self):
        if self.window_manager:
            active = self.server.query(["xprop", "-root", "_NET_ACTIVE_WINDOW"])
            # Some window managers list more than one window; the first is the active one.
            return int(active.split("#")[-1].split(",")[0], 16) if "#" in active else 0
        return int(self.server.query([HELPER, "top"]) or 0)

    def assert_ends(self, process, code=0):
        self.assertEqual(process.wait(TIMEOUT), code)

    # --- scenarios -------------------------------------------------------------------------

    def test_start_without_path_brings_the_running_window_forward(self):
        first = self.start()
        first_window = self.window_of(first)
        other = self.open_test_window("another program")
        wait_for(lambda: self.front_window() == other.id, "the other window in front")

        second = self.start()
        self.assert_ends(second)
        wait_for(lambda: self.front_window() == first_window, "the first window in front")
        self.assertIsNone(first.poll(), "the first instance keeps running")
        self.assertEqual(self.caption_windows(), {first_window: first.pid})

    def test_window_destroyed_by_another_program_ends_the_instance(self):
        first = self.start()
        subprocess.run(["xdotool", "windowclose", str(self.window_of(first))],
                       env=self.server.env, check=True)
        self.assert_ends(first)
        # The lock went with it: the next start is a first instance with a window.
        self.window_of(self.start())

    def test_start_with_path_replaces_the_running_instance_and_stays_findable(self):
        first = self.start()
        self.window_of(first)

        replacing = self.start(self.picture)
        self.assert_ends(first)
        replacing_window = self.window_of(replacing)
        self.assertIsNone(replacing.poll())

        # The lock lives on with the replacing instance, whose window is now the one found.
        third = self.start()
        self.assert_ends(third)
        self.assertEqual(self.caption_windows(), {replacing_window: replacing.pid})

        self.close_window(replacing_window)
        self.assert_ends(replacing)

    def test_replacing_instance_sends_its_path_once_its_own_window_has_closed(self):
        # A window of another program with the caption counts as a running instance's.
        self.hold_lock_without_window()
        impostor = self.open_test_window(CAPTION)

        replacing = self.start(self.picture)
        wait_for(lambda: impostor.output.starting("close"), "the close request")
        replacing_window = self.window_of(replacing)
        self.assertEqual(impostor.output.starting("notice"), [])

        self.close_window(replacing_window)
        self.assert_ends(replacing)
        notice = wait_for(lambda: impostor.output.starting("notice"), "the notice")[0]
        units = len(self.picture.encode("utf-16-le")) // 2
        self.assertEqual(notice, "notice %d 0 %d %s" % (OPEN_PATH_NOTICE, 2 * units + 2,
                                                         self.picture))
        wait_for(lambda: self.front_window() == impostor.id, "the impostor in front")

    def test_caption_window_of_another_program_takes_a_start_without_path(self):
        self.hold_lock_without_window()
        impostor = self.open_test_window(CAPTION)
        other = self.open_test_window("another program")
        wait_for(lambda: self.front_window() == other.id, "the other window in front")

        start = self.start()
        self.assert_ends(start)
        wait_for(lambda: self.front_window() == impostor.id, "the impostor in front")
        self.assertNotIn(start.pid, self.caption_windows().values())

    def test_start_with_path_while_a_box_is_open_leaves_one_instance(self):
        # The stored folder has gone, so the running instance waits on its notice box.
        with open(self.program + ".ini", "w", encoding="utf-8") as settings:
            settings.write("[filOrZipMode]\nfilOrZip=2\nzipFilMei=%s\n"
                           % os.path.join(self.folder.name, "gone"))
        first = self.start()
        wait_for(lambda: visible_windows("^Sorabel$", self.env), "the notice box")

        replacing = self.start(self.picture)
        self.assert_ends(first)
        replacing_window = self.window_of(replacing)
        self.assertEqual(self.caption_windows(), {replacing_window: replacing.pid})
        self.close_window(replacing_window)
        self.assert_ends(replacing)

    def test_start_while_the_instance_has_no_window_yet_ends_silently(self):
        self.hold_lock_without_window()
        for arguments in ([], [self.picture]):
            start = self.start(*arguments)
            self.assert_ends(start)
            self.assertEqual(self.caption_windows(), {}, "no window for %s" % arguments)

    def test_copies_started_at_once_leave_one_instance(self):
        # Twenty at once where the sequence of replacements is quickest to watch.
        counts = (5, 20) if self.window_manager in (None, "openbox") else (5,)
        for count in counts:
            with self.subTest(count=count):
                running = self.start()
                self.window_of(running)
                copies = [self.start(self.picture) for _ in range(count)]
                self.assert_ends(running)
                wait_for(lambda: sum(copy.poll() is None for copy in copies) == 1,
                         "all copies but one to end", timeout=10 * TIMEOUT)
                last = next(copy for copy in copies if copy.poll() is None)
                last_window = self.window_of(last)
                self.assertEqual(self.caption_windows(), {last_window: last.pid})
                self.close_window(last_window)
                self.assert_ends(last)

    def test_copies_started_at_once_without_an_instance_leave_one(self):
        if self.window_manager not in (None, "openbox"):
            self.skipTest("the window manager plays no part in who starts first")
        copies = [self.start(self.picture) for _ in range(20)]
        wait_for(lambda: sum(copy.poll() is None for copy in copies) == 1,
                 "all copies but one to end", timeout=10 * TIMEOUT)
        first = next(copy for copy in copies if copy.poll() is None)
        self.close_window(self.window_of(first))
        self.assert_ends(first)

    def test_each_display_has_an_instance_of_its_own(self):
        if self.window_manager:
            self.skipTest("the window manager plays no part in the lock")
        here = self.start()
        self.window_of(here)
        other = Xvfb("640x480x24", noreset=True)
        try:
            there = subprocess.Popen([self.program], env=dict(self.env, DISPLAY=other.display),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.children.append(there)
            wait_for(lambda: visible_windows("^Sorabel ", other.env), "a window on the other display")
            self.assertIsNone(here.poll())
            self.assertIsNone(there.poll())
            there.terminate()
            self.assert_ends(there)
        finally:
            other.stop()

    def test_start_after_the_instance_was_killed_is_a_first_instance(self):
        first = self.start()
        self.window_of(first)
        first.kill()
        first.wait()
        wait_for(lambda: not self.caption_windows(), "the killed instance's window to go")

        second = self.start()
        self.window_of(second)
        self.assertIsNone(second.poll())


per_window_manager(InstanceRoles, globals())


if __name__ == "__main__":
    PROGRAM, HELPER = script_arguments(__doc__, 2)
    sys.exit(run_tests(2, ["Xvfb"], must_have=WINDOW_MANAGER_PROGRAMS + ["xdotool", "xprop", "xwininfo"],
                       verbose=True))
