#!/usr/bin/env python3
"""The Debian package: made by CPack, checked by lintian, unpacked into a scratch root and run
from there on a real X server with a scratch home.

Usage: installed_program.py CPACK_CONFIG HELPER [unittest arguments]
  CPACK_CONFIG  the build's CPackConfig.cmake
  HELPER        the tests' small X client (instance_test_window: "close ID" sends a close request)
"""
import glob
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest
import zipfile

# The shared module sits in the parent folder; no byte code is left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from e2e_support import (  # noqa: E402
    CAPTION, TIMEOUT, output, run_tests, script_arguments, visible_windows, wait_for)

CPACK_CONFIG = HELPER = None
APP_ID = "org.sorabel.Sorabel"
# The wallpaper button in the second tool row, 22 pixels below the top of the window.
KABEGAMI = (198 + 12, 22 + 11)


def tree(root):
    """Every file and folder below `root`, as paths relative to it."""
    found = set()
    for folder, folders, files in os.walk(root):
        for name in folders + files:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


class InstalledProgram(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory(prefix="sorabel-package-")
        packages = os.path.join(cls.scratch.name, "packages")
        subprocess.run(["cpack", "--config", CPACK_CONFIG, "-G", "DEB", "-B", packages],
                       check=True, stdout=subprocess.DEVNULL)
        cls.package = glob.glob(os.path.join(packages, "sorabel_*.deb"))[0]
        cls.root = os.path.join(cls.scratch.name, "root")
        subprocess.run(["dpkg-deb", "-x", cls.package, cls.root], check=True)
        cls.usr = os.path.join(cls.root, "usr")

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    # --- the package --------------------------------------------------------------------------

    def test_lintian_finds_no_errors(self):
        result = subprocess.run(["lintian", "--fail-on", "error", self.package],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_package_depends_on_the_libraries_it_links(self):
        depends = output(["dpkg-deb", "--field", self.package, "Depends"])
        for library in ["libqt6widgets6", "libx11-6", "zlib1g", "libjpeg62-turbo"]:
            self.assertIn(library, depends)

    def test_desktop_entry_and_metainfo_validate(self):
        entry = os.path.join(self.usr, "share/applications", APP_ID + ".desktop")
        metainfo = os.path.join(self.usr, "share/metainfo", APP_ID + ".metainfo.xml")
        for command in [["desktop-file-validate", entry],
                        ["appstreamcli", "validate", "--no-net", metainfo]]:
            result = subprocess.run(command, capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_holds_the_program_its_helper_module_icons_and_manual_but_not_the_runner(self):
        files = tree(self.usr)
        for path in ["bin/sorabel", "libexec/sorabel/sorabel-clipboard",
                     "lib/sorabel/libsorabel-pictures.so",
                     "share/icons/hicolor/scalable/apps/%s.svg" % APP_ID,
                     "share/icons/hicolor/48x48/apps/%s.png" % APP_ID,
                     "share/man/man1/sorabel.1.gz"]:
            self.assertIn(path, files)
        self.assertEqual(os.listdir(os.path.join(self.usr, "bin")), ["sorabel"])

    # --- the installed program ----------------------------------------------------------------

    def test_installed_program_keeps_its_files_in_the_home(self):
        home = os.path.join(self.scratch.name, "home")
        runtime = os.path.join(self.scratch.name, "runtime")
        os.makedirs(home)
        os.mkdir(runtime, 0o700)
        archive = os.path.join(self.scratch.name, "pictures.zip")
        # An AVIF picture: its decoder is a module the installed program must find.
        drawn = os.path.join(self.scratch.name, "a.png")
        picture = os.path.join(self.scratch.name, "a.avif")
        subprocess.run(["convert", "-size", "64x48", "xc:red", drawn], check=True)
        subprocess.run(["avifenc", "-l", drawn, picture], check=True,
                       stdout=subprocess.DEVNULL)
        with zipfile.ZipFile(archive, "w") as pictures:
            pictures.write(picture, "x/a.avif")
        env = {key: value for key, value in os.environ.items() if not key.startswith("XDG_")}
        env.update(HOME=home, XDG_RUNTIME_DIR=runtime)
        before = tree(self.root)

        process = subprocess.Popen([os.path.join(self.usr, "bin/sorabel"), archive], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            window = wait_for(lambda: visible_windows("^" + CAPTION + "$"), "the main window")[0]
            temp = os.path.join(runtime, "sorabel")
            wait_for(lambda: os.path.isdir(temp), "the temporary folder")
            self.assertEqual(stat.S_IMODE(os.stat(temp).st_mode), 0o700)

            # The command asks only when the view shows a picture: the archive's entry.
            subprocess.run(["xdotool", "mousemove", "--window", window, *map(str, KABEGAMI),
                            "click", "1"], check=True)
            box = wait_for(lambda: visible_windows("^Sorabel$"), "the question")[0]
            subprocess.run(["xdotool", "windowfocus", "--sync", box], check=True)
            subprocess.run(["xdotool", "key", "y"], check=True)
            wallpaper = os.path.join(home, ".local/share/sorabel/dmybmpfile.bmp")
            wait_for(lambda: os.path.isfile(wallpaper), "the wallpaper bitmap")

            subprocess.run([HELPER, "close", window], check=True)
            self.assertEqual(process.wait(TIMEOUT), 0)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()

        with open(os.path.join(home, ".config/sorabel/sorabel.ini"), encoding="utf-8") as ini:
            settings = ini.read()
        self.assertIn("filOrZip=1", settings)
        self.assertIn("zipFilMei=" + archive, settings)
        # The shown entry was extracted into the private temporary folder and removed again.
        left = [path for path in tree(temp) if os.path.isfile(os.path.join(temp, path))]
        self.assertEqual(left, [])
        self.assertEqual(tree(self.root), before)


if __name__ == "__main__":
    CPACK_CONFIG, HELPER = script_arguments(__doc__, 2)
    sys.exit(run_tests(2, ["cpack", "dpkg-deb", "Xvfb", "xdotool", "convert", "avifenc"],
                       must_have=["lintian", "desktop-file-validate", "appstreamcli"],
                       screen="1280x1024x24"))
