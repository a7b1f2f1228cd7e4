#!/usr/bin/env python3
"""Paging through a folder and a comic book by real key presses in the real program on a real
X server.

Usage: navigation_keys.py PROGRAM
  PROGRAM  the program's executable (copied into a scratch folder, so its settings are its own)

The folder holds three pictures of one colour each; which picture is on screen is read from a
pixel in the middle of the image view.
"""
import os
import shutil
import subprocess
import sys
import unittest

# The shared module sits in the parent folder; no byte code is left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from e2e_support import (  # noqa: E402
    CAPTION, pixel, program_in_scratch, run_tests, script_arguments, visible_windows, wait_for)

PROGRAM = None
COLOURS = {"a.png": (255, 0, 0), "b.png": (0, 255, 0), "c.png": (0, 0, 255)}


def windows_named(name):
    return visible_windows("^" + name + "$")


class NavigationKeys(unittest.TestCase):
    def setUp(self):
        self.scratch, self.program = program_in_scratch(PROGRAM)
        self.pictures = os.path.join(self.scratch, "pictures")
        os.mkdir(self.pictures)
        for name, (r, g, b) in COLOURS.items():
            subprocess.run(["convert", "-size", "2000x1500", "xc:rgb(%d,%d,%d)" % (r, g, b),
                            os.path.join(self.pictures, name)], check=True)
        self.process = None

    def start(self, path):
        self.process = subprocess.Popen([self.program, path], cwd=self.scratch,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = wait_for(lambda: windows_named(CAPTION), "the main window")[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], check=True)

    def tearDown(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def shown(self):
        # The middle of the image view in the default 700 x 500 window: right of the list
        # panel, between the two tool rows and the status row.
        return pixel(self.window, 460, 260)

    def expect(self, name):
        wait_for(lambda: self.shown() == COLOURS[name], name + " on screen", timeout=10)

    def press(self, key):
        subprocess.run(["xdotool", "key", "--window", self.window, "--clearmodifiers", key],
                       check=True)

    def test_paging_keys_jump_to_the_ends(self):
        self.start(self.pictures)
        self.expect("a.png")
        for key, name in (("Page_Down", "c.png"), ("Page_Up", "a.png"), ("End", "a.png")):
            with self.subTest(key=key):
                self.press(key)
                self.expect(name)

    def test_arrow_keys_page_and_wrap(self):
        self.start(self.pictures)
        self.expect("a.png")
        for key, name in (("Right", "b.png"), ("Right", "c.png"), ("Right", "a.png"),
                          ("Left", "c.png"), ("Left", "b.png")):
            self.press(key)
            self.expect(name)

    def test_a_comic_book_in_7z_pages_like_a_folder(self):
        book = os.path.join(self.scratch, "book.cb7")
        subprocess.run(["7z", "a", "-t7z", "-ms=on", book] + sorted(COLOURS), cwd=self.pictures,
                       check=True, stdout=subprocess.DEVNULL)
        self.start(book)
        self.expect("a.png")
        for key, name in (("Right", "b.png"), ("Right", "c.png"), ("Right", "a.png"),
                          ("Left", "c.png")):
            self.press(key)
            self.expect(name)


if __name__ == "__main__":
    PROGRAM, = script_arguments(__doc__, 1)
    sys.exit(run_tests(1, ["Xvfb", "xdotool", "import", "convert", "7z"], screen="1280x1024x24"))
