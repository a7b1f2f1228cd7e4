"""The random input the storm sends: each action is drawn from a seeded random stream and turned
into one xdotool command line, so that the same seed gives the same stream."""

# Rectangles of controls in the main window's client area, (left, top, right, bottom); a
# negative top or bottom counts from the window's bottom edge. The rows have fixed heights: two
# tool rows of 22 at the top, then the list and the view, the thumbnail strip (80), the seek bar
# (25) and the status row (22) at the bottom.
CONTROLS = {
    "btnGazoOpen": (0, 0, 25, 22), "btnMae": (25, 0, 50, 22), "btnTugi": (50, 0, 75, 22),
    "lblGazoban": (75, 0, 148, 22), "cbxFit": (148, 0, 233, 22), "tbrBairitu": (288, 0, 365, 22),
    "edFilmei": (436, 0, 600, 22),
    "Switch1": (0, 22, 44, 44), "tbrSlide": (44, 22, 127, 44), "btnKaiten": (173, 22, 198, 44),
    "btnKabegami": (198, 22, 222, 44), "btnClip": (222, 22, 247, 44),
    "btnList": (247, 22, 272, 44), "btnThumb": (272, 22, 297, 44),
    "btnAbout": (297, 22, 322, 44),
    "ListBox1": (0, 44, 217, -127), "Splitter1": (215, 44, 223, -127),
    "ImageViewer1": (221, 44, 963, -127),
    "sbtnLeft": (0, -127, 25, -102), "sbtnLeft2": (0, -102, 25, -77),
    "sbtnLeft3": (0, -77, 25, -52), "pnlThumb": (25, -127, 825, -47),
    "sbtnRight": (825, -127, 850, -102), "sbtnRight2": (825, -102, 850, -77),
    "sbtnRight3": (825, -77, 850, -52), "TrackBar1": (0, -47, 963, -22),
    "StatusBar1": (0, -22, 963, 0),
}
VIEW = "ImageViewer1"

# The window's own keys first, then others that controls and boxes take.
WINDOW_KEYS = ["Right", "Left", "Prior", "Next", "Up", "Down", "Home", "m", "v", "f", "d", "n", "b",
               "p", "F11", "Escape"]
OTHER_KEYS = ["End", "Return", "Escape", "Tab", "shift+Tab", "space", "BackSpace", "Delete",
              "Insert", "a", "z", "M", "V", "F", "F1", "F5", "F11", "ctrl+c", "ctrl+v",
              "ctrl+a", "shift+Right", "ctrl+Left", "ctrl+Home", "KP_Add", "KP_Subtract", "1"]
# No Alt: the window manager owns Alt with the pointer and several Alt keys (closing, cycling).
MODIFIERS = [None, None, "ctrl", "shift", "ctrl+shift"]
# Sizes of the client area, from the ordinary one down to almost nothing.
SIZES = [(963, 648), (700, 500), (400, 300), (200, 150), (120, 80), (50, 40), (20, 10), (1, 1)]


def _between(rng, low, high):
    # One draw whatever the range, so that a window of another size does not shift the stream.
    return low + int(rng.random() * max(high - low, 1))


def _place(rng, control, width, height):
    left, top, right, bottom = CONTROLS[control]
    top = top if top >= 0 else height + top
    bottom = bottom if bottom > 0 else height + bottom
    x, y = _between(rng, left, right), _between(rng, top, bottom)
    return min(max(x, 0), width - 1), min(max(y, 0), height - 1)


def _point(rng, width, height):
    """A point over one control, or anywhere in the window."""
    if rng.random() < 0.6:
        return _place(rng, rng.choice(sorted(CONTROLS)), width, height)
    return _between(rng, 0, width), _between(rng, 0, height)


def _path(window, start, end, button, steps):
    (x1, y1), (x2, y2) = start, end
    command = ["mousemove", "--window", window, str(x1), str(y1), "mousedown", str(button)]
    for step in range(1, steps + 1):
        command += ["mousemove", "--window", window, str(x1 + (x2 - x1) * step // steps),
                    str(y1 + (y2 - y1) * step // steps)]
    return command + ["mouseup", str(button)]


class Action:
    """One drawn action: `kind` names what the driver does, `command` the xdotool arguments when
    it is input, `text` how the action log shows it."""

    def __init__(self, kind, text, command=None, argument=None):
        self.kind, self.text, self.command, self.argument = kind, text, command, argument


def draw(rng, window, width, height, paths):
    """Draws the next action for the main window `window` of client size width x height."""
    roll = rng.random()
    if roll < 0.22:
        key = rng.choice(WINDOW_KEYS) if rng.random() < 0.7 else rng.choice(OTHER_KEYS)
        return Action("input", "key " + key, ["key", key])
    if roll < 0.42:
        x, y = _point(rng, width, height)
        button = rng.choice([1, 1, 1, 3])
        repeat = rng.choice([1, 1, 1, 2])
        return Action("input", "click %d x%d at %d,%d" % (button, repeat, x, y),
                      ["mousemove", "--window", window, str(x), str(y),
                       "click", "--repeat", str(repeat), "--delay", "40", str(button)])
    if roll < 0.54:
        start, end = _point(rng, width, height), _point(rng, width, height)
        return Action("input", "drag 1 %s to %s" % (start, end),
                      _path(window, start, end, 1, rng.randint(1, 6)))
    if roll < 0.64:
        # Right-button gestures over the view, some too short to count (a plain right click).
        start = _place(rng, VIEW, width, height)
        reach = rng.choice([3, 40, 150, 400])
        end = (start[0] + rng.randint(-reach, reach), start[1] + rng.randint(-reach, reach))
        end = (min(max(end[0], 0), width - 1), min(max(end[1], 0), height - 1))
        return Action("input", "gesture %s to %s" % (start, end),
                      _path(window, start, end, 3, rng.randint(1, 8)))
    if roll < 0.80:
        x, y = _point(rng, width, height) if rng.random() < 0.5 else \
            _place(rng, VIEW, width, height)
        modifier = rng.choice(MODIFIERS)
        button = rng.choice([4, 5])
        repeat = rng.randint(1, 5)
        wheel = ["click", "--repeat", str(repeat), "--delay", "40", str(button)]
        if modifier:
            wheel = ["keydown", modifier] + wheel + ["keyup", modifier]
        return Action("input", "wheel %d x%d %s at %d,%d" % (button, repeat, modifier, x, y),
                      ["mousemove", "--window", window, str(x), str(y)] + wheel)
    if roll < 0.86:
        # Half the resizes go back to a size where every control can be reached.
        roll = rng.random()
        size = SIZES[0] if roll < 0.5 else rng.choice(SIZES) if roll < 0.85 else (
            rng.randint(1, 1200), rng.randint(1, 900))
        return Action("input", "resize to %dx%d" % size,
                      ["windowsize", window, str(size[0]), str(size[1])])
    if roll < 0.93:
        control = rng.choice(["btnGazoOpen", "btnAbout", "Switch1", "btnKabegami", "btnClip",
                              "btnKaiten", "btnMae", "btnTugi"])
        x, y = _place(rng, control, width, height)
        button = 3 if control in ("btnGazoOpen", "btnKaiten") and rng.random() < 0.4 else 1
        return Action("input", "press %s with %d at %d,%d" % (control, button, x, y),
                      ["mousemove", "--window", window, str(x), str(y), "click", str(button)])
    if roll < 0.975:
        return Action("close-about", "close the About window")
    path = rng.choice(paths) if rng.random() < 0.75 else None
    return Action("second-start", "second start with %r" % (path,), argument=path)
