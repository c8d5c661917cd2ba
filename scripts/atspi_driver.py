"""Drives the running player from outside over the accessibility bus, as a screen reader user
does: finds controls by role and name, focuses them and types through the X server, and takes
screenshots of the whole display. Shared by scripts/a11y_check.py and the end-to-end test."""
import os
import subprocess
import time
import zlib
import struct

import pyatspi
from gi.repository import GLib

OPERABLE = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_PASSWORD_TEXT,
    pyatspi.ROLE_ENTRY, pyatspi.ROLE_SLIDER, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_LINK,
}

KEY_SPACE = 0x20
KEY_BACKSPACE = 0xFF08
KEY_RETURN = 0xFF0D
KEY_ESCAPE = 0xFF1B
KEY_DOWN = 0xFF54
KEY_PAGE_DOWN = 0xFF56


class Timeout(AssertionError):
    pass


def find_app(pid=None, timeout=60):
    """The player's application node; with pid, the one of that process (an earlier run may
    linger on the bus for a moment)."""
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.name == "tavix-player" and (
                        pid is None or app.get_process_id() == pid):
                    return app
            except GLib.GError:
                pass  # an application that just went away
        time.sleep(0.5)
    raise Timeout("tavix-player did not appear on the accessibility bus")


def walk(node, depth=0):
    if node is None or depth > 60:
        return
    yield node
    for child in node:
        yield from walk(child, depth + 1)


def walk_showing(node, depth=0):
    """The nodes on screen: a part that is not showing is not read further (a screen covered by
    another one keeps its whole tree, and every read is a round trip over the bus)."""
    if node is None or depth > 60:
        return
    if depth > 1 and not node.getState().contains(pyatspi.STATE_SHOWING):
        return
    yield node
    for child in node:
        yield from walk_showing(child, depth + 1)


def inside(node, name):
    """Whether node or one of its ancestors is named name."""
    while node is not None:
        if node.name == name:
            return True
        node = node.parent
    return False


def controls(app):
    """(role name, name, node) of every operable control on screen."""
    return [(node.getRoleName(), node.name, node) for node in walk_showing(app)
            if node.getRole() in OPERABLE]


def texts(app):
    """The names of every label and static text on screen."""
    return [node.name for node in walk_showing(app)
            if node.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC) and node.name]


def named(found, name):
    return next((node for _, n, node in found if n == name), None)


def wait_until(read, predicate, timeout=30, what="the screen"):
    """Reads until predicate holds for what was read; screens that change while being read
    are read again."""
    end = time.time() + timeout
    seen = None
    while time.time() < end:
        try:
            seen = read()
            if predicate(seen):
                return seen
        except (GLib.GError, LookupError, ValueError):
            pass  # a screen went away while it was being read
        time.sleep(0.4)
    raise Timeout(f"timed out waiting for {what}; last seen: {describe(seen)}")


def describe(seen):
    if isinstance(seen, list) and seen and isinstance(seen[0], tuple):
        return ", ".join(f"{role} {name!r}" for role, name, _ in seen)
    return repr(seen)[:2000]


def wait_for(app, predicate, timeout=30, what="the screen"):
    return wait_until(lambda: controls(app), predicate, timeout, what)


def key(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)


def type_text(text):
    for ch in text:
        key(ord(ch))


def activate(node):
    """As a keyboard user: focus the control and press space; a control the keyboard does not
    reach (Qt's press action does not reach every control type) by its action."""
    if not node.queryComponent().grabFocus():
        node.queryAction().doAction(0)
        return
    # The focus request travels over the bus and the key through the X server: wait until the
    # control has the focus, or the key may reach the control before it.
    end = time.time() + 10
    while time.time() < end and not node.getState().contains(pyatspi.STATE_FOCUSED):
        time.sleep(0.1)
    time.sleep(0.2)
    key(KEY_SPACE)


def text_of(node):
    t = node.queryText()
    return t.getText(0, t.characterCount)


def extents(node):
    """(x, y, width, height) on the screen."""
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


class Screenshot:
    """The whole X display as RGB bytes."""

    def __init__(self):
        ppm = subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"],
                             check=True, capture_output=True).stdout
        # P6 header: magic, width, height, maximum value, each followed by white space.
        fields, at = [], 0
        while len(fields) < 4:
            while ppm[at:at + 1].isspace():
                at += 1
            start = at
            while not ppm[at:at + 1].isspace():
                at += 1
            fields.append(ppm[start:at])
        if fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError("unexpected screenshot format")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = ppm[at + 1:at + 1 + self.width * self.height * 3]

    def save_png(self, path):
        row = self.width * 3
        raw = b"".join(b"\0" + self.pixels[y * row:(y + 1) * row] for y in range(self.height))

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data
                    + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)  # 8-bit RGB
            out.write(chunk(b"IHDR", header))
            out.write(chunk(b"IDAT", zlib.compress(raw, 6)))
            out.write(chunk(b"IEND", b""))

    def patch(self, x, y, w, h, step=2):
        """Mean colour (r, g, b) and the largest per-channel standard deviation of a rectangle."""
        x0, y0 = max(0, int(x)), max(0, int(y))
        x1, y1 = min(self.width, int(x + w)), min(self.height, int(y + h))
        n, sums, squares = 0, [0, 0, 0], [0, 0, 0]
        for py in range(y0, y1, step):
            base = py * self.width * 3
            for px in range(x0, x1, step):
                at = base + px * 3
                for c in range(3):
                    v = self.pixels[at + c]
                    sums[c] += v
                    squares[c] += v * v
                n += 1
        if n == 0:
            raise ValueError("empty patch")
        mean = tuple(s / n for s in sums)
        spread = max((q / n - m * m) ** 0.5 if q / n > m * m else 0.0
                     for q, m in zip(squares, mean))
        return mean, spread


def fitted_picture(x, y, w, h, aspect=16 / 9):
    """The rectangle a picture of that aspect takes when fitted inside (x, y, w, h)."""
    if w / h > aspect:
        fw = h * aspect
        return x + (w - fw) / 2, y, fw, h
    fh = w / aspect
    return x, y + (h - fh) / 2, w, fh


def report_controls(title, found, shots=None):
    """Prints the controls of a screen and counts those without a name."""
    print(f"== {title}", flush=True)
    if shots:
        Screenshot().save_png(os.path.join(shots, f"{title}.png"))
    unnamed = 0
    for role, name, _ in found:
        print(f"  {role:16} {name!r}")
        unnamed += 0 if name.strip() else 1
    return unnamed

