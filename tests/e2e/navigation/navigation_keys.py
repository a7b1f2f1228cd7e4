#!/usr/bin/env python3
"""Paging through a folder by real key presses in the real program on a real X server.

Usage: navigation_keys.py PROGRAM
  PROGRAM  the program's executable (copied into a scratch folder, so its settings are its own)

The folder holds three pictures of one colour each; which picture is on screen is read from a
pixel in the middle of the image view.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

CAPTION = "Sorabel ※大きな画面や大量の画像、特にZIP圧縮ファイルを開くときはかなり時間がかかります。"
TIMEOUT = 30
SKIP = 77
PROGRAM = None
COLOURS = {"a.png": (255, 0, 0), "b.png": (0, 255, 0), "c.png": (0, 0, 255)}


def wait_for(condition, what, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, env=os.environ).stdout


def windows_named(name):
    return run("xdotool", "search", "--onlyvisible", "--name", "^" + name + "$").split()


def pixel(window, x, y):
    """The colour at (x, y) of the window, as an (r, g, b) tuple of 0..255."""
    text = run("import", "-silent", "-window", window, "-crop", "1x1+%d+%d" % (x, y),
               "-depth", "8", "txt:-")
    for line in text.splitlines():
        if line.startswith("0,0:"):
            values = line.split("(", 1)[1].split(")", 1)[0].split(",")
            return tuple(round(float(v.strip().rstrip("%"))) for v in values[:3])
    return None


class NavigationKeys(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="sorabel-e2e-")
        self.program = os.path.join(self.scratch, "sorabel")
        shutil.copy(PROGRAM, self.program)
        runtime = os.path.join(self.scratch, "runtime")
        os.mkdir(runtime, 0o700)
        os.environ["XDG_RUNTIME_DIR"] = runtime
        self.pictures = os.path.join(self.scratch, "pictures")
        os.mkdir(self.pictures)
        for name, (r, g, b) in COLOURS.items():
            subprocess.run(["convert", "-size", "2000x1500", "xc:rgb(%d,%d,%d)" % (r, g, b),
                            os.path.join(self.pictures, name)], check=True)
        self.process = subprocess.Popen([self.program, self.pictures], cwd=self.scratch,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = wait_for(lambda: windows_named(CAPTION), "the main window")[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], check=True)

    def tearDown(self):
        if self.process.poll() is None:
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
        self.expect("a.png")
        for key, name in (("Page_Down", "c.png"), ("Page_Up", "a.png"), ("End", "a.png")):
            with self.subTest(key=key):
                self.press(key)
                self.expect(name)

    def test_arrow_keys_page_and_wrap(self):
        self.expect("a.png")
        for key, name in (("Right", "b.png"), ("Right", "c.png"), ("Right", "a.png"),
                          ("Left", "c.png"), ("Left", "b.png")):
            self.press(key)
            self.expect(name)


def main():
    global PROGRAM
    PROGRAM = sys.argv[1]
    for tool in ("Xvfb", "xdotool", "import", "convert"):
        if not shutil.which(tool):
            print("skipped: %s is missing" % tool)
            return SKIP
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"], pass_fds=(write,),
                              stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as display:
        os.environ["DISPLAY"] = ":" + display.readline().strip()
    os.environ.pop("QT_QPA_PLATFORM", None)
    try:
        result = unittest.main(argv=[sys.argv[0]] + sys.argv[2:], exit=False).result
    finally:
        server.terminate()
        server.wait()
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
