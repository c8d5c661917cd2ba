"""The whole road a user takes, through the real program's window over the accessibility bus:
log in (remembered), Live TV with preview and guide, full screen and channel steps, catch-up,
Movies (search, favourite, a film with its provider subtitle), Series (an episode), the
language, a restart that finds the login remembered, and logout. Each stop leaves a screenshot;
where video should be drawn, the picture is read back from the screenshot.

    test_e2e.py <tavix-player> <tavix-demo-panel> <media cache> <screenshot folder>

Run by test_e2e.sh inside a private session bus, keyring and accessibility bus."""
import ctypes
import json
import os
import re
import subprocess
import sys
import time
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402
from atspi_driver import (  # noqa: E402
    KEY_BACKSPACE, KEY_DOWN, KEY_PAGE_DOWN, Screenshot, Timeout, activate, controls, extents, find_app,
    fitted_picture, inside, key, named, text_of, texts, type_text, wait_for, wait_until, walk,
    walk_showing)

PLAYER, PANEL, MEDIA, SHOTS = (sys.argv + [""] * 5)[1:5]
# Loaded machines: every wait is on a condition, with room to spare.
SCREEN_WAIT = 60
FRAME_WAIT = 45


def log(text):
    print(f"[{time.strftime('%H:%M:%S')}] {text}", flush=True)


class Stops:
    """Numbered screenshots, one per stop of the road."""

    def __init__(self):
        self.count = 0

    def save(self, name, shot=None):
        self.count += 1
        path = os.path.join(SHOTS, f"{self.count:02d}-{name}.png")
        (shot or Screenshot()).save_png(path)
        log(f"stop {self.count:02d}: {name}")


stops = Stops()

# The plain colour around each live variant's picture, as the demo media make them (channel
# id modulo four), and the channels' ids by name, read from the demo panel.
VARIANT_COLOURS = [(0xC8, 0x3C, 0x3C), (0x3C, 0xAA, 0x50), (0x3C, 0x5A, 0xD2), (0xDC, 0xAA, 0x28)]
channel_ids = {}


def read_channel_ids(port):
    address = (f"http://127.0.0.1:{port}/player_api.php?username=demo&password=demo"
               "&action=get_live_streams")
    with urllib.request.urlopen(address, timeout=60) as answer:
        for stream in json.load(answer):
            channel_ids[stream["name"]] = int(str(stream["stream_id"]))


def colour_of(channel):
    return VARIANT_COLOURS[channel_ids[channel] % len(VARIANT_COLOURS)]


# --- The picture ---------------------------------------------------------------------------

def luma(colour):
    r, g, b = colour
    return 0.299 * r + 0.587 * g + 0.114 * b


def distance(a, b):
    return sum((x - y) ** 2 for x, y in zip(a, b)) ** 0.5


def video_node(app):
    """The largest video picture on screen (a covered screen's picture is not showing)."""
    nodes = [n for n in walk_showing(app) if n.getRole() == pyatspi.ROLE_ANIMATION
             and n.name == "Video"]
    if not nodes:
        raise LookupError("no video on screen")
    return max(nodes, key=lambda n: extents(n)[2] * extents(n)[3])


def read_picture(app, region, step=2):
    """A reader of the video's picture: the screenshot, and the mean colour and spread of a
    region given in fractions (x, y, width, height) of the fitted picture."""
    video = []

    def read():
        if not video:
            video.append(video_node(app))
        try:
            x, y, w, h = fitted_picture(*extents(video[0]))
        except Exception:
            video.clear()  # the screen changed under it: look it up again
            raise LookupError("the video went away")
        shot = Screenshot()
        rx, ry, rw, rh = region
        colour, spread = shot.patch(x + rx * w, y + ry * h, rw * w, rh * h, step)
        return shot, colour, spread

    return read


def channel_frame(app, what, channel, previous=None):
    """Waits until the video shows the picture of the channel (or its recording): the plain
    colour of its variant around the test picture, not black, and clearly not the colour of the
    previous channel. Returns the screenshot and the colour."""
    expected = colour_of(channel)
    # A band at the left edge, clear of the test picture in the middle, the channel banner at
    # the top and the subtitles and controls at the bottom.
    read = read_picture(app, (0.04, 0.35, 0.12, 0.3))

    def drawn(seen):
        _, colour, spread = seen
        return (luma(colour) > 40 and spread < 24
                and distance(colour, expected) < 30
                and (previous is None or distance(colour, previous) > 60))

    shot, colour, _ = wait_until(read, drawn, FRAME_WAIT, what)
    log(f"{what}: colour {tuple(round(c) for c in colour)}")
    return shot, colour


def picture_frame(app, what):
    """Waits until the video shows a picture: bright enough and not one flat colour."""
    read = read_picture(app, (0.1, 0.1, 0.8, 0.6), step=6)
    shot, colour, spread = wait_until(read, lambda s: luma(s[1]) > 30 and s[2] > 30,
                                      FRAME_WAIT, what)
    log(f"{what}: mean {tuple(round(c) for c in colour)}, spread {spread:.0f}")
    return shot


# --- The program ---------------------------------------------------------------------------

class X11:
    """Just enough of Xlib to close a window the way a window manager's close button does."""

    def __init__(self):
        self.lib = ctypes.cdll.LoadLibrary("libX11.so.6")
        lib = self.lib
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XDefaultRootWindow.restype = ctypes.c_ulong
        lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        lib.XInternAtom.restype = ctypes.c_ulong
        lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        lib.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                   ctypes.POINTER(ctypes.c_uint)]
        lib.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
            ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
        lib.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                     ctypes.POINTER(ctypes.c_ulong)] + \
            [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
        lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.c_void_p]
        lib.XFlush.argtypes = [ctypes.c_void_p]
        lib.XFree.argtypes = [ctypes.c_void_p]
        lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = lib.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("cannot open the X display")

    def pid_of(self, window):
        atom = self.lib.XInternAtom(self.display, b"_NET_WM_PID", 0)
        kind, fmt = ctypes.c_ulong(), ctypes.c_int()
        count, rest, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        self.lib.XGetWindowProperty(self.display, window, atom, 0, 1, 0, 0, ctypes.byref(kind),
                                    ctypes.byref(fmt), ctypes.byref(count), ctypes.byref(rest),
                                    ctypes.byref(data))
        pid = None
        if data.value:
            if count.value == 1 and fmt.value == 32:
                pid = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0]
            self.lib.XFree(data)
        return pid

    def area(self, window):
        root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
        w, h, border, depth = (ctypes.c_uint() for _ in range(4))
        self.lib.XGetGeometry(self.display, window, ctypes.byref(root), ctypes.byref(x),
                              ctypes.byref(y), ctypes.byref(w), ctypes.byref(h),
                              ctypes.byref(border), ctypes.byref(depth))
        return w.value * h.value

    def close_window_of(self, pid):
        root = self.lib.XDefaultRootWindow(self.display)
        r, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, n = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        self.lib.XQueryTree(self.display, root, ctypes.byref(r), ctypes.byref(parent),
                            ctypes.byref(children), ctypes.byref(n))
        windows = [children[i] for i in range(n.value)]
        if children:
            self.lib.XFree(children)
        mine = [w for w in windows if self.pid_of(w) == pid]
        if not mine:
            raise RuntimeError("the program has no window")
        window = max(mine, key=self.area)  # the main window, not Qt's helper windows

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                        ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                        ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                        ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

        padded = (ctypes.c_char * 192)()  # an XEvent is 24 longs
        event = ClientMessage.from_buffer(padded)
        event.type = 33  # ClientMessage
        event.window = window
        event.message_type = self.lib.XInternAtom(self.display, b"WM_PROTOCOLS", 0)
        event.format = 32
        event.data[0] = self.lib.XInternAtom(self.display, b"WM_DELETE_WINDOW", 0)
        event.data[1] = 0  # CurrentTime
        self.lib.XSendEvent(self.display, window, 0, 0, ctypes.addressof(padded))
        self.lib.XFlush(self.display)


class Program:
    """One run of tavix-player against the demo panel."""

    def __init__(self, port, run):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        self.log = open(os.path.join(SHOTS, f"player-run{run}.log"), "w")
        self.process = subprocess.Popen([PLAYER, "--panel-port", str(port)], env=env,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.app = find_app(pid=self.process.pid, timeout=120)

    def quit(self):
        """Closes the window as a user does; the program must end by itself, cleanly."""
        X11().close_window_of(self.process.pid)
        try:
            status = self.process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise AssertionError("the program did not end after its window was closed")
        if status != 0:
            raise AssertionError(f"the program ended with status {status}")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def start_panel():
    panel = subprocess.Popen([PANEL, "--port", "0", "--media-cache", MEDIA],
                             stdout=subprocess.PIPE, text=True,
                             env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    for line in panel.stdout:  # the media are made on the first start, so no time limit here
        found = re.search(r"demo panel on http://127\.0\.0\.1:(\d+)", line)
        if found:
            return panel, int(found.group(1))
    raise AssertionError("the demo panel did not start")


# --- The road ------------------------------------------------------------------------------

def names(found):
    return {n for _, n, _ in found}


def posters(found):
    """The grid's cards: buttons as tall as a poster tile."""
    return [node for _, _, node in found if node.getRole() == pyatspi.ROLE_PUSH_BUTTON
            and extents(node)[3] > 200]


def checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


def press(app, name, timeout=SCREEN_WAIT):
    # A control read a moment ago may have left the bus since (its screen laid out anew): it
    # is read again.
    for attempt in range(3):
        found = wait_for(app, lambda f: named(f, name) is not None, timeout, f"a control {name!r}")
        try:
            activate(named(found, name))
            return
        except (NotImplementedError, GLib.GError):
            if attempt == 2:
                raise
            time.sleep(0.5)


def log_in(app, first):
    login = wait_for(app, lambda f: "PRIJAVI SE" in names(f), SCREEN_WAIT, "the login form")
    if first:
        stops.save("login")
        for role in (pyatspi.ROLE_TEXT, pyatspi.ROLE_PASSWORD_TEXT):
            field = next(node for _, _, node in login if node.getRole() == role)
            # A reader announces the hidden-text field by its name.
            assert role != pyatspi.ROLE_PASSWORD_TEXT or field.name == "Password", \
                f"the password field is named {field.name!r}"
            field.queryComponent().grabFocus()
            time.sleep(0.3)
            type_text("demo")
        remember = named(login, "Zapamti prijavu")
        if not checked(remember):
            activate(remember)
        wait_until(lambda: checked(remember), bool, 10, "the remember switch to be on")
        stops.save("login-filled-remember-on")
    press(app, "PRIJAVI SE")


def focused(app):
    """What a reader reads as focused: the deepest node that says so (every scope around the
    focus says focused too)."""
    found = None
    for node in walk_showing(app):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            found = node
    return found


def guide_rows(app):
    """The names of the guide's rows on screen: title and times."""
    return [n for r, n, node in controls(app)
            if r == "list item" and inside(node, "Electronic Program Guide")]


def click_then_keys(app, channels):
    """A mouse click on a channel row leaves the keyboard there: the list has the focus on the
    row clicked, and Down goes on from it."""
    # The tree holds the rows in the order the list made them, not in the list's: by place.
    by_place = sorted(channels, key=lambda node: extents(node)[1])
    clicked, below = by_place[1], by_place[2].name
    x, y, w, h = extents(clicked)
    pyatspi.Registry.generateMouseEvent(int(x + w / 3), int(y + h / 2), "b1c")
    name = clicked.name

    def on(wanted):
        node = focused(app)
        return node is not None and node.name == wanted and inside(node, "Channels")

    wait_until(lambda: on(name), bool, 20, f"the focus on the channel clicked, {name!r}")
    key(KEY_DOWN)
    wait_until(lambda: on(below), bool, 20, f"Down to move the focus to {below!r}")
    stops.save("live-click-then-down")


def live_tv(app):
    live = wait_for(app, lambda f: "Search live channels" in names(f)
                    and sum(1 for r, _, node in f if r == "list item"
                            and inside(node, "Channels")) >= 6,
                    SCREEN_WAIT, "the channel list")
    stops.save("live-tv-channels")
    narrowed_search(app, live)
    live = wait_for(app, lambda f: sum(1 for r, _, node in f if r == "list item"
                                       and inside(node, "Channels")) >= 6,
                    SCREEN_WAIT, "the channel list again")
    channels = [node for r, _, node in live if r == "list item" and inside(node, "Channels")]
    click_then_keys(app, channels)
    # The first channel with an archive, so its guide offers catch-up.
    for channel in channels[1:]:
        name = channel.name
        channel.queryAction().doAction(0)
        try:
            wait_until(lambda: name in texts(app)
                       and any(re.search(r"\d:\d\d", row) for row in guide_rows(app)), bool, 20,
                       f"the preview and guide of {name!r}")
            wait_for(app, lambda f: any(n.startswith("Play catch-up: ") for n in names(f)), 4)
            break
        except Timeout:
            continue
    else:
        raise AssertionError("no channel with catch-up among the first ones")
    assert "No EPG supplied by provider" not in texts(app), "the guide is empty"
    shot, colour = channel_frame(app, f"preview of {name}", name)
    stops.save("live-preview-and-guide", shot)
    return name


def narrowed_search(app, live):
    """A search that narrows the channels leaves only the rows shown on screen for a reader:
    no row put aside by the list still counts as showing."""
    rows = [node.name for r, _, node in live if r == "list item" and inside(node, "Channels")]
    # A whole channel name typed as plain letters: a few rows are left of the many shown, so
    # the list puts rows aside.
    query = next(name.lower() for name in rows[2:] if re.fullmatch(r"[A-Za-z0-9 ]+", name))
    search = named(live, "Search live channels")
    search.queryComponent().grabFocus()
    time.sleep(0.3)
    type_text(query)

    def channel_rows(found):
        return [(node.name, extents(node)) for r, _, node in found
                if r == "list item" and inside(node, "Channels")]

    found = wait_for(app, lambda f: channel_rows(f)
                     and all(query in name.lower() for name, _ in channel_rows(f)),
                     SCREEN_WAIT, f"only the channels matching {query!r}")
    time.sleep(1)  # rows put aside would still be there
    shown = channel_rows(controls(app))
    strays = [name for name, _ in shown if query not in name.lower()]
    assert not strays, f"rows not shown are read after searching {query!r}: {strays}"
    places = [where[:2] for _, where in shown]
    assert len(set(places)) == len(places), f"rows share a place: {shown}"
    stops.save("live-tv-search")
    for _ in query:
        key(KEY_BACKSPACE)


def full_screen(app, channel):
    press(app, "Full screen")
    wait_for(app, lambda f: "Audio tracks" in names(f), SCREEN_WAIT, "the full-screen player")
    assert channel in texts(app), "the full-screen player does not name the channel"
    shot, colour = channel_frame(app, "full screen", channel)
    stops.save("full-screen", shot)
    for step, keysym in (("down", KEY_DOWN), ("page-down", KEY_PAGE_DOWN)):
        before = channel
        key(keysym)
        # The title bar names the next channel, and its own picture replaces the last one.
        shown = wait_until(lambda: texts(app), lambda t: before not in t
                           and any(n in channel_ids for n in t), SCREEN_WAIT,
                           f"the channel after {before!r}")
        channel = next(n for n in shown if n in channel_ids)
        shot, colour = channel_frame(app, f"{channel}, next by {step}", channel, previous=colour)
        stops.save(f"full-screen-next-channel-{step}", shot)
    press(app, "Back")
    wait_for(app, lambda f: "Search live channels" in names(f) and "Audio tracks" not in names(f),
             SCREEN_WAIT, "Live TV after full screen")
    # The preview goes on with the channel last watched, not with the picture it had before.
    shot, _ = channel_frame(app, f"preview of {channel} after full screen", channel)
    stops.save("back-from-full-screen", shot)


def catch_up(app, channel):
    found = controls(app)
    if not any(n.startswith("Play catch-up: ") for n in names(found)):
        # Stepping channels in full screen moved the selection: choose the archived one again.
        row = next(node for r, n, node in found if r == "list item" and n == channel
                   and inside(node, "Channels"))
        row.queryAction().doAction(0)
    # As a user does: once the preview plays, the guide has settled too.
    channel_frame(app, f"preview of {channel} again", channel)
    found = wait_for(app, lambda f: any(n.startswith("Play catch-up: ") for n in names(f)),
                     SCREEN_WAIT, "the catch-up buttons")
    # The guide runs in time order: its first programme is over, so it is in the archive.
    programme = next(n for _, n, _ in found if n.startswith("Play catch-up: "))
    activate(named(found, programme))
    wait_for(app, lambda f: "Audio tracks" in names(f), SCREEN_WAIT, "the catch-up player")
    shot, _ = channel_frame(app, f"{programme} of {channel}", channel)
    stops.save("catch-up", shot)
    press(app, "Back")
    wait_for(app, lambda f: "Search live channels" in names(f) and "Audio tracks" not in names(f),
             SCREEN_WAIT, "Live TV after catch-up")
    stops.save("back-from-catch-up")


def play_and_return(app, node, what, subtitle=False):
    activate(node)
    wait_for(app, lambda f: "Audio tracks" in names(f), SCREEN_WAIT, f"the player of the {what}")
    shot = picture_frame(app, what)
    if subtitle:
        provider = ("English provider subtitle", "Bosanski titl od provajdera")
        wait_until(lambda: texts(app), lambda t: any(p in t for p in provider), FRAME_WAIT,
                   "the provider subtitle")
        shot = Screenshot()
    stops.save(what, shot)
    press(app, "Back")
    wait_for(app, lambda f: "Audio tracks" not in names(f), SCREEN_WAIT, f"the end of the {what}")


def movies(app):
    press(app, "Movies")
    grid = wait_for(app, lambda f: len(posters(f)) > 3, SCREEN_WAIT, "the film posters")
    stops.save("movies")
    # A search for one film's title (typed as plain letters) keeps that film and drops the
    # films that do not match.
    title = max((p.name for p in posters(grid) if re.fullmatch(r"[A-Za-z ]+\(\d{4}\)", p.name)),
                key=len)
    query = title.rsplit(" (", 1)[0]
    assert not all(query.lower() in p.name.lower() for p in posters(grid)), "nothing to filter"
    search = named(grid, "Pretraži…")
    search.queryComponent().grabFocus()
    time.sleep(0.3)
    type_text(query)
    grid = wait_for(app, lambda f: title in [p.name for p in posters(f)]
                    and all(query.lower() in p.name.lower() for p in posters(f)),
                    SCREEN_WAIT, f"the films matching {query!r}")
    film = next(p for p in posters(grid) if p.name == title)
    # The heart names its film.
    heart = next(n for n in walk(film) if n.name == f"Add {title} to favorites")
    activate(heart)
    wait_until(lambda: [n.name for n in walk(film)],
               lambda n: f"Remove {title} from favorites" in n,
               SCREEN_WAIT, "the film to become a favourite")
    stops.save("movies-search-and-favourite")
    play_and_return(app, film, "film", subtitle=True)


def series(app):
    press(app, "Series")
    grid = wait_for(app, lambda f: len(posters(f)) > 3 and "Pretraži…" in names(f),
                    SCREEN_WAIT, "the series posters")
    stops.save("series")
    activate(posters(grid)[0])
    details = wait_for(app, lambda f: any(n.startswith("Season ") for n in names(f)),
                       SCREEN_WAIT, "the series' seasons")
    if not any(", Episode " in n for n in names(details)):  # one season starts open
        activate(next(node for _, n, node in details if n.startswith("Season ")))
    details = wait_for(app, lambda f: any(", Episode " in n for n in names(f)), SCREEN_WAIT,
                       "the episodes")
    stops.save("series-details")
    episode = next(node for _, n, node in details if ", Episode " in n)
    play_and_return(app, episode, "episode")
    press(app, "Back")
    wait_for(app, lambda f: not any(n.startswith("Season ") for n in names(f)), SCREEN_WAIT,
             "the shell after the series")


def german(app):
    press(app, "Settings")
    found = wait_for(app, lambda f: "Language" in names(f), SCREEN_WAIT, "Settings")
    stops.save("settings")
    chooser = named(found, "Language")
    chooser.queryComponent().grabFocus()
    time.sleep(0.3)
    # The chooser steps English, Bosanski / Hrvatski / Srpski, Deutsch by the keyboard; each
    # step is stored and relabels at once.
    for heading in ("Jezik", "Sprache"):
        key(KEY_DOWN)
        wait_for(app, lambda f: heading in names(f), SCREEN_WAIT, f"the heading {heading!r}")
    # The rail and the rest of the window alike, switches included.
    german = ("Live-TV", "Filme", "Serien", "Einstellungen", "Vorschau automatisch abspielen")
    wait_for(app, lambda f: all(n in names(f) for n in german), SCREEN_WAIT, "the German window")
    stops.save("settings-deutsch")


def remembered(app):
    # The language chosen before the restart labels the first window.
    login = wait_for(app, lambda f: "ANMELDEN" in names(f), SCREEN_WAIT, "the German login form")

    def fields():
        found = controls(app)
        user = next(n for r, _, n in found if n.getRole() == pyatspi.ROLE_TEXT)
        password = next(n for r, _, n in found if n.getRole() == pyatspi.ROLE_PASSWORD_TEXT)
        return text_of(user), password.queryText().characterCount, \
            checked(named(found, "Anmeldung merken"))

    wait_until(fields, lambda f: f == ("demo", 4, True), SCREEN_WAIT,
               "the remembered login in the form")
    stops.save("restart-remembered-login")
    return login


def log_out(app):
    wait_for(app, lambda f: "Einstellungen" in names(f) and "ANMELDEN" not in names(f),
             SCREEN_WAIT, "the German shell")
    press(app, "Einstellungen")
    # Below the visible part of Settings: focusing it scrolls it into view.
    logout = wait_until(lambda: next(n for n in walk(app) if n.name == "Abmelden"
                                     and n.getRole() == pyatspi.ROLE_PUSH_BUTTON),
                        bool, SCREEN_WAIT, "the logout button")
    activate(logout)
    wait_for(app, lambda f: "ANMELDEN" in names(f), SCREEN_WAIT, "the German login form")

    def fields():
        found = controls(app)
        user = next(n for r, _, n in found if n.getRole() == pyatspi.ROLE_TEXT)
        password = next(n for r, _, n in found if n.getRole() == pyatspi.ROLE_PASSWORD_TEXT)
        return text_of(user), password.queryText().characterCount

    wait_until(fields, lambda f: f == ("", 0), SCREEN_WAIT, "an empty login form")
    stops.save("logged-out")


def stream_connections(port, after, check=False):
    """One stream at a time: a film or catch-up over the live preview must not hold a second
    connection (accounts that allow one refuse it). The demo panel counts them; the most so far
    is logged after each part of the road and checked at the end."""
    with urllib.request.urlopen(f"http://127.0.0.1:{port}/demo/stream-connections",
                                timeout=60) as answer:
        found = json.load(answer)
    most = found["max"]
    log(f"stream connections open at once after {after}, at most: {most} ({found['streams']})")
    if check:
        assert most <= 1, f"{most} stream connections were open at once: {found['streams']}"


def main():
    started = time.time()
    panel, port = start_panel()
    log(f"demo panel on port {port}")
    read_channel_ids(port)
    program = None
    try:
        program = Program(port, 1)
        log_in(program.app, first=True)
        channel = live_tv(program.app)
        stream_connections(port, "the preview")
        full_screen(program.app, channel)
        stream_connections(port, "full screen")
        catch_up(program.app, channel)
        stream_connections(port, "catch-up")
        movies(program.app)
        stream_connections(port, "a film")
        series(program.app)
        stream_connections(port, "an episode", check=True)
        german(program.app)
        program.quit()
        log("the program ended; starting it again")

        program = Program(port, 2)
        remembered(program.app)
        press(program.app, "ANMELDEN")
        log_out(program.app)
        program.quit()
    except BaseException:
        try:
            stops.save("failure")
        except Exception:
            pass
        raise
    finally:
        if program:
            program.kill()
        panel.kill()
        panel.wait()
    log(f"the whole road took {time.time() - started:.0f} s")


if __name__ == "__main__":
    main()
