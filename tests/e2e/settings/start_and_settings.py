#!/usr/bin/env python3
"""The settings file, the start sequence, the window's placement and the About window of the real
program on a real X server, with no window manager and under two reparenting ones.

Usage: start_and_settings.py PROGRAM HELPER
  PROGRAM  the program's executable (copied into a scratch folder, so its settings are its own)
  HELPER   the tests' small X client (instance_test_window: "close ID" sends a close request)
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest
import zipfile

# The shared module sits in the parent folder; no byte code is left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from e2e_support import (  # noqa: E402
    CAPTION, TIMEOUT, WINDOW_MANAGER_PROGRAMS, Desktop, frame_geometry, output,
    window_geometry, per_window_manager, run_tests,
    script_arguments, visible_windows, wait_for)

PROGRAM = HELPER = None


def run(*command):
    return output(command)


def windows_named(name):
    return visible_windows("^" + name + "$")


def read_settings(path):
    with open(path, encoding="utf-8") as settings:
        return settings.read()


FIRST_RUN = ("[form]\ntop=10\nleft=10\nheight=500\nwidth=700\nmaximized=0\n"
             "[filOrZipMode]\nfilOrZip=0\nzipFilMei=\n[view]\nfitMode=0\n")


class StartAndSettings:
    """The scenarios; mixed into one test class per window manager."""

    window_manager = None

    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop("1280x1024x24", cls.window_manager, HELPER)
        cls.saved_display = os.environ.get("DISPLAY")
        os.environ["DISPLAY"] = cls.desktop.display
        os.environ.pop("QT_QPA_PLATFORM", None)

    @classmethod
    def tearDownClass(cls):
        cls.desktop.stop()
        if cls.saved_display is None:
            os.environ.pop("DISPLAY", None)
        else:
            os.environ["DISPLAY"] = cls.saved_display

    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="sorabel-e2e-")
        self.program = os.path.join(self.scratch, "sorabel")
        shutil.copy(PROGRAM, self.program)
        self.settings = self.program + ".ini"
        self.runtime = os.path.join(self.scratch, "runtime")
        os.mkdir(self.runtime, 0o700)
        os.environ["XDG_RUNTIME_DIR"] = self.runtime
        self.pictures = os.path.join(self.scratch, "pictures")
        os.mkdir(self.pictures)
        for name, colour in (("a.png", "red"), ("b.png", "green"), ("c.png", "blue")):
            subprocess.run(["convert", "-size", "64x48", "xc:" + colour,
                            os.path.join(self.pictures, name)], check=True)
        self.archive = os.path.join(self.scratch, "pictures.zip")
        with zipfile.ZipFile(self.archive, "w") as archive:
            archive.write(os.path.join(self.pictures, "b.png"), "x/b.png")
            archive.write(os.path.join(self.pictures, "c.png"), "c.png")
        self.processes = []

    def tearDown(self):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
                process.wait()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def start(self, *arguments, cwd=None):
        process = subprocess.Popen([self.program, *arguments], cwd=cwd or self.scratch,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(process)
        window = wait_for(lambda: windows_named(CAPTION), "the main window")[0]
        return process, window

    def close(self, process, window):
        subprocess.run([HELPER, "close", window], check=True)
        process.wait(TIMEOUT)

    def test_first_run_places_the_frame_and_close_box_writes_the_settings(self):
        process, window = self.start()
        wait_for(lambda: frame_geometry(window) == (10, 10, 700, 500), "the default placement")
        self.close(process, window)
        self.assertEqual(read_settings(self.settings), FIRST_RUN)

    def test_start_and_close_without_moving_changes_nothing(self):
        # The stored bounds are the frame's: what a start puts on the screen, a close writes back.
        for stored in (FIRST_RUN, FIRST_RUN.replace("top=10\nleft=10", "top=300\nleft=200")):
            with self.subTest(stored=stored.splitlines()[1:3]):
                with open(self.settings, "w", encoding="utf-8") as settings:
                    settings.write(stored)
                places = []
                for _ in range(3):
                    process, window = self.start()
                    places.append(wait_for(lambda: frame_geometry(window)[2] == 700
                                           and frame_geometry(window), "the window"))
                    self.close(process, window)
                    self.assertEqual(read_settings(self.settings), stored)
                self.assertEqual(len(set(places)), 1, places)

    def test_full_screen_covers_the_screen_and_escape_gives_the_window_back(self):
        if not self.window_manager:
            self.skipTest("full screen is the window manager's to give")
        process, window = self.start(os.path.join(self.pictures, "a.png"))
        placed = wait_for(lambda: frame_geometry(window)[2] == 700 and frame_geometry(window),
                          "the window")
        for key in ("F11", "Escape"):
            subprocess.run(["xdotool", "key", "--window", window, "F11"], check=True)
            # No frame: the window itself is the screen. The window manager moves its frame
            # and the window in two steps, so both are waited for.
            wait_for(lambda: frame_geometry(window) == (0, 0, 1280, 1024)
                     and window_geometry(window) == (0, 0, 1280, 1024), "full screen")
            subprocess.run(["xdotool", "key", "--window", window, key], check=True)
            wait_for(lambda: frame_geometry(window) == placed, "the window back after " + key)
        self.close(process, window)
        self.assertEqual(read_settings(self.settings), FIRST_RUN.replace(
            "filOrZip=0\nzipFilMei=\n", "filOrZip=0\nzipFilMei=%s\n"
            % os.path.join(self.pictures, "a.png")))

    def test_ending_signals_write_the_settings_as_a_close(self):
        for ending in (signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=ending.name):
                if os.path.exists(self.settings):
                    os.remove(self.settings)
                process, _ = self.start(self.pictures)
                process.send_signal(ending)
                self.assertEqual(process.wait(TIMEOUT), 0)
                self.assertIn("filOrZip=2\nzipFilMei=%s\n" % self.pictures,
                              read_settings(self.settings))

    def test_about_window_has_a_close_box_only_and_always_comes_back(self):
        process, window = self.start()
        about = self.open_about(window)
        allowed = self.allowed_actions(about)
        self.assertNotIn("MAXIMIZE", allowed)
        losses = [[HELPER, "close"], ["xdotool", "windowunmap"]]
        if "MINIMIZE" in allowed:
            # Some window managers offer to minimise it whatever it asks for.
            losses.append(["xdotool", "windowminimize"])
        for lose in losses:
            with self.subTest(lose=lose[-1]):
                subprocess.run(lose + [about], check=True)
                wait_for(lambda: about not in visible_windows("^About Sorabel$"), "it to go")
                self.assertIn(window, visible_windows("^" + re.escape(CAPTION) + "$"))
                about = self.open_about(window)
        self.close(process, window)

    # --- the About window -----------------------------------------------------------------

    def open_about(self, window):
        """Clicks the About button of the middle tool row; gives the About window shown."""
        subprocess.run(["xdotool", "mousemove", "--window", window, "309", "33",
                        "click", "1"], check=True)
        return wait_for(lambda: visible_windows("^About Sorabel$"), "the About window")[0]

    def allowed_actions(self, window):
        """What may be done to the window: the window manager's list of allowed actions, or
        without one, the functions the window asks its decorations for."""
        if self.window_manager:
            return run("xprop", "-id", window, "_NET_WM_ALLOWED_ACTIONS")
        hints = run("xprop", "-id", window, "_MOTIF_WM_HINTS").split("=")[-1].split(",")
        functions = int(hints[1], 0)
        # The Motif function bits: 8 minimise, 16 maximise; bit 1 would invert the set.
        self.assertFalse(functions & 1)
        return " ".join(name for bit, name in ((8, "MINIMIZE"), (16, "MAXIMIZE"))
                        if functions & bit)

    def test_close_request_of_a_second_instance_writes_the_settings(self):
        first, window = self.start()
        second = subprocess.Popen([self.program, self.pictures], cwd=self.scratch,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(second)
        first.wait(TIMEOUT)
        self.assertIn("[form]\ntop=10\nleft=10\nheight=500\nwidth=700\n",
                      read_settings(self.settings))
        # The first has ended, so any window with the caption is the second's; X may give it
        # the very id the first one's window had.
        replacing = wait_for(lambda: windows_named(CAPTION), "the replacing window")[0]
        self.close(second, replacing)
        self.assertIn("filOrZip=2\nzipFilMei=" + self.pictures + "\n",
                      read_settings(self.settings))

    def test_next_start_restores_placement_and_reopens(self):
        cases = (
            (2, self.pictures, "folder"),
            (0, os.path.join(self.pictures, "b.png"), "file"),
            (1, self.archive, "archive"),
        )
        for mode, path, what in cases:
            with self.subTest(what):
                with open(self.settings, "w", encoding="utf-8") as settings:
                    settings.write("[form]\ntop=40\nleft=30\nheight=450\nwidth=640\n"
                                   "[filOrZipMode]\nfilOrZip=%d\nzipFilMei=%s\n" % (mode, path))
                process, window = self.start()
                wait_for(lambda: frame_geometry(window) == (30, 40, 640, 450),
                         "the stored placement")
                self.close(process, window)
                # What was reopened is what the next close stores.
                self.assertIn("filOrZip=%d\nzipFilMei=%s\n" % (mode, path),
                              read_settings(self.settings))

    def test_a_stored_path_that_has_gone_gives_the_notice(self):
        gone = os.path.join(self.scratch, "gone")
        with open(self.settings, "w", encoding="utf-8") as settings:
            settings.write("[filOrZipMode]\nfilOrZip=2\nzipFilMei=%s\n" % gone)
        process = subprocess.Popen([self.program], cwd=self.scratch,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(process)
        # The notice is a box of its own, shown while the start sequence waits for it.
        box = wait_for(lambda: windows_named("Sorabel"), "the notice box")[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", box, "key", "Return"], check=True)
        window = wait_for(lambda: windows_named(CAPTION), "the main window")[0]
        self.close(process, window)
        self.assertIn("filOrZip=0\nzipFilMei=\n", read_settings(self.settings))

    def test_a_relative_argument_is_stored_absolute(self):
        process, window = self.start(os.path.join("pictures", "c.png"), cwd=self.scratch)
        self.close(process, window)
        self.assertIn("filOrZip=0\nzipFilMei=%s\n" % os.path.join(self.pictures, "c.png"),
                      read_settings(self.settings))

    def test_names_that_are_no_utf8_are_stored_and_reopened(self):
        # Latin-1 and Shift_JIS bytes, as old disks and archives hold them.
        folder = os.path.join(os.fsencode(self.scratch), b"\x8e\xca\x90\x5e")
        os.mkdir(folder)
        for name in (b"caf\xe9.png", b"\x89\xe6\x91\x9c.png"):
            shutil.copy(os.path.join(self.pictures, "a.png"), os.path.join(folder, name))
        picture = os.path.join(folder, b"caf\xe9.png")
        process, window = self.start(picture)
        self.close(process, window)
        with open(self.settings, "rb") as settings:
            self.assertIn(b"filOrZip=0\nzipFilMei=" + picture + b"\n", settings.read())
        # The next start finds the file: no notice box, and the same path is stored again.
        process, window = self.start()
        self.close(process, window)
        with open(self.settings, "rb") as settings:
            self.assertIn(b"filOrZip=0\nzipFilMei=" + picture + b"\n", settings.read())


per_window_manager(StartAndSettings, globals())

if __name__ == "__main__":
    PROGRAM, HELPER = script_arguments(__doc__, 2)
    sys.exit(run_tests(2, ["Xvfb", "xdotool", "xwininfo", "xprop", "convert"],
                       must_have=WINDOW_MANAGER_PROGRAMS, verbose=True))
