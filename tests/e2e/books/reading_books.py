#!/usr/bin/env python3
"""Reading books in the real program on a real X server: the page a reader left a book on is
the page the next start shows, and the volume keys open the books beside the open one.

Usage: reading_books.py PROGRAM HELPER
  PROGRAM  the program's executable (copied into a scratch folder, so its settings and its
           reading history are its own)
  HELPER   the tests' small X client (instance_test_window: "close ID" sends a close request)

Each page is a picture of one colour; which page is on screen is read from a pixel in the
middle of the image view.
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
    CAPTION, TIMEOUT, pixel, program_in_scratch, run_tests, script_arguments, visible_windows,
    wait_for)

PROGRAM = HELPER = None
COLOURS = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0), (0, 255, 255), (255, 0, 255)]


class ReadingBooks(unittest.TestCase):
    def setUp(self):
        self.scratch, self.program = program_in_scratch(PROGRAM)
        self.process = self.window = None

    def tearDown(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def book(self, name, pages, first=0):
        """A folder of `pages` pictures named 1.png, 2.png..., page i in COLOURS[first + i]."""
        folder = os.path.join(self.scratch, name)
        os.makedirs(folder)
        for page in range(pages):
            subprocess.run(["convert", "-size", "400x300",
                            "xc:rgb(%d,%d,%d)" % COLOURS[first + page],
                            os.path.join(folder, "%d.png" % (page + 1))], check=True)
        return folder

    def start(self, *arguments):
        self.process = subprocess.Popen([self.program, *arguments], cwd=self.scratch,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = wait_for(lambda: visible_windows("^" + CAPTION + "$"), "the main window")[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], check=True)

    def close(self):
        subprocess.run([HELPER, "close", self.window], check=True)
        self.process.wait(TIMEOUT)

    def press(self, key):
        subprocess.run(["xdotool", "key", "--window", self.window, "--clearmodifiers", key],
                       check=True)

    def expect_page(self, page, first=0):
        # The middle of the image view in the default 700 x 500 window.
        wait_for(lambda: pixel(self.window, 460, 260) == COLOURS[first + page - 1],
                 "page %d on screen" % page, timeout=10)

    def test_the_next_start_shows_the_page_the_reader_left(self):
        folder = self.book("volume", 6)
        self.start(folder)
        self.expect_page(1)
        for page in range(2, 6):
            self.press("Right")
            self.expect_page(page)
        self.close()
        self.start()
        self.expect_page(5)
        self.press("Right")
        self.expect_page(6)
        self.close()
        # Opened again by name, the folder resumes too.
        self.start(folder)
        self.expect_page(6)

    def test_volume_keys_open_the_books_beside_by_name(self):
        self.book("series/vol2", 2, first=2)
        volume10 = self.book("series/vol10", 2, first=4)
        first = self.book("series/vol1", 2)
        self.start(first)
        self.expect_page(1)
        self.press("n")
        self.expect_page(1, first=2)
        self.press("n")
        self.expect_page(1, first=4)
        # The last volume has no next one; the previous one resumes where it was left.
        self.press("Right")
        self.press("n")
        self.expect_page(2, first=4)
        self.press("b")
        self.expect_page(1, first=2)
        self.press("n")
        self.expect_page(2, first=4)
        self.close()
        with open(os.path.join(self.scratch, "sorabel-history.txt"), encoding="utf-8") as history:
            self.assertIn(volume10, history.read())


if __name__ == "__main__":
    PROGRAM, HELPER = script_arguments(__doc__, 2)
    sys.exit(run_tests(2, ["Xvfb", "xdotool", "import", "convert"], screen="1280x1024x24"))
