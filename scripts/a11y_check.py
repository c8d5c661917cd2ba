"""Reads the player's window over the accessibility bus, as a screen reader does (see a11y-check):
login, shell, settings (also after a language change by the keyboard) and the login after logout."""
import os
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import (  # noqa: E402
    KEY_DOWN, KEY_SPACE, OPERABLE, activate, controls, find_app, inside, key, report_controls, walk,
    walk_showing, wait_for)


def report(title, found):
    shots = os.environ.get("TAVIX_SCREENSHOTS")
    if shots:
        time.sleep(1)
    return report_controls(title, found, shots)


def main():
    app = find_app()
    login = wait_for(app, lambda f: any(n == "PRIJAVI SE" for _, n, _ in f))
    unnamed = report("login", login)

    def field(role):
        return next(node for r, _, node in login if node.getRole() == role)

    # Qt's text fields take no text over the bus: focus them and type, as a user would.
    for role in (pyatspi.ROLE_TEXT, pyatspi.ROLE_PASSWORD_TEXT):
        field(role).queryComponent().grabFocus()
        time.sleep(0.3)
        for ch in "demo":
            key(ord(ch))
        time.sleep(0.3)
    button = next(node for _, n, node in login if n == "PRIJAVI SE")
    button.queryComponent().grabFocus()
    time.sleep(0.3)
    key(KEY_SPACE)  # space presses it

    shell = wait_for(app, lambda f: any(n == "Live TV" for _, n, _ in f)
                     and not any(n == "PRIJAVI SE" for _, n, _ in f))
    unnamed += report("shell", shell)

    # Live TV once its channels are listed: a channel chosen plays in the preview with its guide.
    live = wait_for(app, lambda f: any(n == "Search live channels" for _, n, _ in f)
                    and sum(1 for r, _, _ in f if r == "list item") > 12)

    channel = [node for r, _, node in live if r == "list item" and inside(node, "Channels")][3]
    channel.queryAction().doAction(0)
    live = wait_for(app, lambda f: any(n.startswith("Play catch-up") or n == "Full screen"
                                       for _, n, _ in f))
    time.sleep(3)
    unnamed += report("live", live)

    def press_in(found, name):
        activate(next(node for _, n, node in found if n == name))

    def posters(found):
        # The grid's cards: buttons as tall as a poster tile.
        return [node for _, _, node in found if node.getRole() == pyatspi.ROLE_PUSH_BUTTON
                and node.queryComponent().getExtents(0).height > 200]

    def play_and_return(node, title):
        activate(node)
        player = wait_for(app, lambda f: any(n == "Audio tracks" for _, n, _ in f))
        time.sleep(4)  # the first frames and the subtitle
        count = report(title, player)
        press_in(player, "Back")
        time.sleep(1)
        return count

    # Movies: the poster grid, and a film played with its subtitle.
    press_in(controls(app), "Movies")
    movies = wait_for(app, lambda f: len(posters(f)) > 3)
    time.sleep(2)  # posters arrive
    unnamed += report("movies", movies)
    unnamed += play_and_return(posters(movies)[0], "film")

    # Series: the grid, one series' seasons, and an episode played.
    press_in(controls(app), "Series")
    time.sleep(3)
    series = wait_for(app, lambda f: len(posters(f)) > 3)
    unnamed += report("series", series)
    activate(posters(series)[0])
    details = wait_for(app, lambda f: any(n.startswith("Season ") for _, n, _ in f))
    time.sleep(1)
    unnamed += report("series details", details)
    if not any(", Episode " in n for _, n, _ in details):  # one season starts open
        activate(next(node for _, n, node in details if n.startswith("Season ")))
    details = wait_for(app, lambda f: any(", Episode " in n for _, n, _ in f))
    time.sleep(1)
    unnamed += report("season open", details)
    episode = next(node for _, n, node in details if ", Episode " in n)
    unnamed += play_and_return(episode, "episode")
    press_in(controls(app), "Back")  # the series' page, back to the shell
    wait_for(app, lambda f: not any(n.startswith("Season ") for _, n, _ in f))

    def press(name):
        # Also a control below the visible part: focusing it scrolls it into view.
        node = next(node for node in walk(app) if node.name == name
                    and node.getRole() in OPERABLE)
        node.queryComponent().grabFocus()
        time.sleep(0.3)
        key(KEY_SPACE)  # space

    press("Settings")
    settings = wait_for(app, lambda f: any(n == "Language" for _, n, _ in f))
    unnamed += report("settings", settings)

    # The next language by the keyboard relabels the rail and the screen at once.
    chooser = next(node for _, n, node in settings if n == "Language")
    chooser.queryComponent().grabFocus()
    time.sleep(0.3)
    key(KEY_DOWN)  # Down
    relabelled = wait_for(app, lambda f: any(n == "Jezik" for _, n, _ in f))
    unnamed += report("settings-bs", relabelled)

    # Clear local cache asks first, in a dialog of its own with Cancel focused; its Clear clears.
    press("Očisti lokalni keš")
    asked = wait_for(app, lambda f: any(n == "Otkaži" for _, n, _ in f))
    unnamed += report("settings-clear-cache-asked", asked)
    if not any(node.getRole() == pyatspi.ROLE_DIALOG and node.name == "Očistiti lokalni keš?"
               for node in walk_showing(app)):
        sys.exit("the question is no dialog named as asked")
    press("Očisti")
    cleared = wait_for(app, lambda f: not any(n == "Otkaži" for _, n, _ in f))
    time.sleep(0.5)
    unnamed += report("settings-cache-cleared", cleared)

    press("Odjava")
    after = wait_for(app, lambda f: any(n == "PRIJAVI SE" for _, n, _ in f)
                     and not any(n == "Jezik" for _, n, _ in f))
    unnamed += report("login-after-logout", after)
    if unnamed:
        sys.exit(f"{unnamed} control(s) without a name")
    print("every control has a name")


main()
