#!/usr/bin/env python3
"""A moving GIF plays in the real program on a real X server: two screenshots of the image view
taken while it plays differ, and after paging to a still picture and back it plays again.

Usage: moving_pictures.py PROGRAM
  PROGRAM  the program's executable (copied into a scratch folder, so its settings are its own)

The GIF's three frames are each of one colour and stay 300 ms each; the still picture is white.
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
    CAPTION, output, pixel, program_in_scratch, run_tests, script_arguments, visible_windows, wait_for)

PROGRAM = None
FRAMES = ["red", "lime", "blue"]
COLOURS = [(255, 0, 0), (0, 255, 0), (0, 0, 255)]
WHITE = (255, 255, 255)
# The image view in the default 700 x 500 window: right of the list panel, between the two tool
# rows and the status row.
VIEW = "200x150+360+185"


class MovingPictures(unittest.TestCase):
    def setUp(self):
        self.scratch, self.program = program_in_scratch(PROGRAM)
        self.pictures = os.path.join(self.scratch, "pictures")
        os.mkdir(self.pictures)
        frames = []
        for colour in FRAMES:
            frames += ["-delay", "30", "xc:" + colour]
        subprocess.run(["convert", "-size", "800x600", *frames, "-loop", "0",
                        os.path.join(self.pictures, "a-moving.gif")], check=True)
        subprocess.run(["convert", "-size", "800x600", "xc:white",
                        os.path.join(self.pictures, "b-still.png")], check=True)
        self.process = None

    def tearDown(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def screenshot(self, name):
        """The middle of the image view, saved for a person to look at; the signature of its
        pixels, empty when the window could not be read."""
        path = os.path.join(self.scratch, name + ".png")
        subprocess.run(["import", "-silent", "-window", self.window, "-crop", VIEW, path])
        return output(["identify", "-format", "%#", path]).strip()

    def shown(self):
        return pixel(self.window, 460, 260)

    def press(self, key):
        subprocess.run(["xdotool", "key", "--window", self.window, "--clearmodifiers", key],
                       check=True)

    def test_a_moving_gif_plays_and_plays_again_after_paging(self):
        self.process = subprocess.Popen(
            [self.program, os.path.join(self.pictures, "a-moving.gif")], cwd=self.scratch,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = wait_for(lambda: visible_windows("^" + CAPTION + "$"), "the main window")[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], check=True)
        wait_for(lambda: self.shown() in COLOURS, "the moving picture")
        first = self.screenshot("first")
        wait_for(lambda: self.screenshot("second") not in ("", first),
                 "a second screenshot unlike the first", timeout=10)

        self.press("Right")
        wait_for(lambda: self.shown() == WHITE, "the still picture", timeout=10)
        self.press("Left")
        wait_for(lambda: self.shown() in COLOURS, "the moving picture again", timeout=10)
        back = self.screenshot("back")
        wait_for(lambda: self.screenshot("back-later") not in ("", back),
                 "the moving picture playing again", timeout=10)


if __name__ == "__main__":
    PROGRAM, = script_arguments(__doc__, 1)
    sys.exit(run_tests(1, ["Xvfb", "xdotool", "import", "identify", "convert"], screen="1280x1024x24"))
