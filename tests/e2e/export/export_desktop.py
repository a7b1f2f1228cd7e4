#!/usr/bin/env python3
"""The wallpaper and clipboard commands of the real program, pressed with the pointer on a real X
server without a window manager, and seen as other X clients see them.

Usage: export_desktop.py PROGRAM KEEPER HELPER [unittest arguments]
  PROGRAM  the program's executable; it runs from a copy in a scratch folder, where its settings
           file and its wallpaper file go.
  KEEPER   the program that keeps a copied picture on the clipboard, copied beside it.
  HELPER   the tests' small X client (instance_test_window: "close ID" sends a close request)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

# The shared module sits in the parent folder; no byte code is left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from e2e_support import (  # noqa: E402
    TIMEOUT, Xvfb, output, private_runtime_folder, run_tests,
    script_arguments, visible_windows, wait_for)

SCREEN = (1280, 1024)
# Quarters of the picture, clockwise from the top left; the picture has the screen's
# proportions, so the wallpaper shows each quarter on a quarter of the screen.
QUARTERS = ["red", "lime", "yellow", "blue"]
RGB = {"red": (255, 0, 0), "lime": (0, 255, 0), "yellow": (255, 255, 0), "blue": (0, 0, 255)}
PICTURE = (320, 256)
# The buttons in the second tool row, 22 pixels below the top of the window.
KABEGAMI = (198 + 12, 22 + 11)
CLIP = (222 + 12, 22 + 11)

PROGRAM = KEEPER = HELPER = None


class XServer(Xvfb):
    """Xvfb of the screen's size on a display number it picks itself."""

    def __init__(self):
        super().__init__("%dx%dx24" % SCREEN, noreset=True)

    def run(self, command, **options):
        return subprocess.run(command, env=self.env, capture_output=True, **options)

    def text(self, command):
        return output(command, self.env)


def pixel(png, x, y):
    """The colour of one pixel of a PNG given as bytes, as an (r, g, b) triple of 0..255."""
    result = subprocess.run(["convert", "png:-", "-crop", "1x1+%d+%d" % (x, y), "-depth", "8",
                             "rgb:-"], input=png, capture_output=True, check=True)
    return tuple(result.stdout[:3])


def size_of(data):
    result = subprocess.run(["identify", "-format", "%m %w %h", "-"], input=data,
                            capture_output=True, check=True)
    return result.stdout.decode()


def close_to(actual, expected, tolerance=8):
    return all(abs(a - e) <= tolerance for a, e in zip(actual, expected))


class ExportDesktop(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.server = XServer()
        cls.picture = os.path.join(cls.folder.name, "quarters.png")
        half = "%dx%d" % (PICTURE[0] // 2, PICTURE[1] // 2)
        tiles = ["-size", half]
        subprocess.run(["convert", *tiles, "xc:" + QUARTERS[0], "xc:" + QUARTERS[1], "+append",
                        "(", *tiles, "xc:" + QUARTERS[3], "xc:" + QUARTERS[2], "+append", ")",
                        "-append", cls.picture], check=True)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        cls.folder.cleanup()

    def setUp(self):
        self.runtime = private_runtime_folder()
        env = dict(self.server.env, XDG_RUNTIME_DIR=self.runtime.name)
        self.program_folder = tempfile.TemporaryDirectory()
        program = shutil.copy(PROGRAM, self.program_folder.name)
        self.keeper = shutil.copy(KEEPER, self.program_folder.name)
        self.wallpaper = os.path.join(self.program_folder.name, "dmybmpfile.bmp")
        self.process = subprocess.Popen([program, self.picture], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = wait_for(lambda: self.visible_window("大きな画面"), "the main window")

    def tearDown(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        self.program_folder.cleanup()
        self.runtime.cleanup()

    # --- driving ---------------------------------------------------------------------------

    def visible_window(self, name_pattern):
        found = visible_windows(name_pattern, self.server.env)
        return found[0] if found else None

    def press(self, place):
        x, y = place
        self.server.run(["xdotool", "mousemove", "--window", self.window, str(x), str(y),
                         "click", "1"], check=True)

    def answer_box(self, key):
        """Waits for the program's message box, answers it by key and waits for it to go."""
        box = wait_for(lambda: self.visible_window("^Sorabel$"), "the message box")
        self.server.run(["xdotool", "windowfocus", "--sync", box], check=True)
        self.server.run(["xdotool", "key", key], check=True)
        wait_for(lambda: not self.visible_window("^Sorabel$"), "the message box to close")

    # --- observing -------------------------------------------------------------------------

    def clipboard(self, kind):
        result = self.server.run(["xclip", "-selection", "clipboard", "-t", kind, "-o"],
                                 timeout=TIMEOUT)
        return result.stdout if result.returncode == 0 and result.stdout else None

    def clipboard_png(self):
        return self.clipboard("image/png")

    def keepers_running(self):
        """Processes running the keeper copied for this test."""
        running = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                if os.readlink("/proc/%s/exe" % pid) == self.keeper:
                    running.append(pid)
            except OSError:
                pass
        return running

    def root_pixmaps(self):
        text = self.server.text(["xprop", "-root", "_XROOTPMAP_ID", "ESETROOT_PMAP_ID"])
        ids = [line.split("#")[-1].strip() for line in text.splitlines() if "PIXMAP" in line]
        return ids if len(ids) == 2 else None

    def assert_quarters(self, png, width, height):
        for quarter, (x, y) in zip(QUARTERS, [(1, 1), (3, 1), (3, 3), (1, 3)]):
            colour = pixel(png, x * width // 4, y * height // 4)
            self.assertTrue(close_to(colour, RGB[quarter]), "%s quarter is %s" % (quarter, colour))

    # --- scenarios -------------------------------------------------------------------------

    def test_copy_offers_the_shown_picture_to_other_programs(self):
        self.press(CLIP)
        self.answer_box("Return")

        png = wait_for(self.clipboard_png, "a picture on the clipboard")
        self.assertEqual(size_of(png), "PNG %d %d" % PICTURE)
        self.assert_quarters(png, *PICTURE)

    def test_copied_picture_outlives_the_program_until_another_takes_the_clipboard(self):
        self.press(CLIP)
        self.answer_box("Return")
        self.server.run([HELPER, "close", self.window], check=True)
        self.assertEqual(self.process.wait(TIMEOUT), 0)

        png = wait_for(self.clipboard_png, "the kept picture")
        self.assertEqual(size_of(png), "PNG %d %d" % PICTURE)
        self.assert_quarters(png, *PICTURE)
        bmp = wait_for(lambda: self.clipboard("image/bmp"), "the kept bitmap")
        self.assertTrue(size_of(bmp).endswith(" %d %d" % PICTURE))

        # Another program takes the clipboard: the keeper ends. xclip serves one paste, then
        # ends too.
        taker = subprocess.Popen(["xclip", "-selection", "clipboard", "-i", "-loops", "1"],
                                 env=self.server.env, stdin=subprocess.PIPE,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        taker.communicate(b"text")
        wait_for(lambda: not self.keepers_running(), "the keeper to end")
        self.assertEqual(self.server.text(["xclip", "-selection", "clipboard", "-o"]), "text")
        taker.wait(TIMEOUT)

    def test_wallpaper_question_answered_otherwise_changes_nothing(self):
        before = self.root_pixmaps()
        for key in ["Return", "Escape"]:  # the default button, and closing the box
            with self.subTest(key=key):
                self.press(KABEGAMI)
                self.answer_box(key)
                # The copy command runs after the wallpaper command has ended.
                self.press(CLIP)
                self.answer_box("Return")
                self.assertFalse(os.path.exists(self.wallpaper))
                self.assertEqual(self.root_pixmaps(), before)

    def test_wallpaper_after_yes_shows_the_picture_on_the_root_window(self):
        self.press(KABEGAMI)
        self.answer_box("y")

        wait_for(self.root_pixmaps, "the published root pixmap")
        first, second = self.root_pixmaps()
        self.assertEqual(first, second)
        with open(self.wallpaper, "rb") as bitmap:
            # BMP3: the plain Windows bitmap with the 40-byte header.
            self.assertEqual(size_of(bitmap.read()), "BMP3 %d %d" % PICTURE)
        # The program's own window covers part of the screen; the background outlives it.
        self.process.terminate()
        self.process.wait(TIMEOUT)
        root = self.server.run(["import", "-window", "root", "png:-"], check=True).stdout
        self.assert_quarters(root, *SCREEN)


if __name__ == "__main__":
    PROGRAM, KEEPER, HELPER = map(os.path.abspath, script_arguments(__doc__, 3))
    sys.exit(run_tests(3, ["Xvfb", "xdotool", "xclip", "xprop", "import", "identify", "convert"]))
