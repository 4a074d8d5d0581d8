#!/usr/bin/python3
"""Plays the first level of the web build in headless Chromium as a screen-reader user would: the
browser asks for reduced motion, the buttons are read from Chromium's accessibility tree (names in
reading order), each view and dialog says its title as it shows, the settings' switches tell
whether they are on (in step with the game), the level is opened by pressing the accessible
layer's button, and the live region's announcements are read through the level (the passage, each
word found, the completion, the completion view's title) and for the keyboard's cell focus. Also
checks that the layer takes no room on screen.

usage: accessible_in_browser.py BUILD_WEB_DIR [--browser PATH]
Exit status 0 when all of it holds."""
import argparse
import json
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from play_in_browser import find_browser, open_phone_page, start_server, stop_all  # noqa: E402


def fail(text):
    print(f"web-accessible: FAILED: {text}", file=sys.stderr)
    sys.exit(1)


def ax_buttons(page, role="button"):
    """The buttons (or switches) of Chromium's accessibility tree, in tree order: their names."""
    return [name for name, _ in ax_controls(page, role)]


def ax_controls(page, role):
    """[(name, checked)] of the tree's nodes of `role`, in tree order."""
    tree = page.call("Accessibility.getFullAXTree")["nodes"]
    out = []
    for n in tree:
        if n.get("ignored") or n.get("role", {}).get("value") != role:
            continue
        props = {p["name"]: p.get("value", {}).get("value") for p in n.get("properties", [])}
        out.append((n.get("name", {}).get("value", ""), props.get("checked")))
    return out


def press(page, button_id):
    """Presses the layer's button for the game's button `button_id`, as a reader's click does, once
    the layer offers it (it follows the screen a few times a second)."""
    end = time.time() + 3
    while time.time() < end:
        if page.js(f"(() => {{ const b = document.querySelector('#wl-a11y-buttons button[data-id={json.dumps(button_id)}]');"
                   " if (!b) return false; b.click(); return true; })()"):
            return
        page.pump(0.1)
    fail(f"the layer has no button for {button_id}")


def said(page):
    return page.js("Array.from(document.querySelectorAll('#wl-a11y-live p')).map(p => p.textContent)") or []


def wait_said(page, text, seconds, what):
    end = time.time() + seconds
    while time.time() < end:
        if any(text in s for s in said(page)):
            return
        page.pump(0.2)
    fail(f"{what}: the live region never said {text!r} (it holds {said(page)})")


def key(page, name, code):
    for kind in ("rawKeyDown", "keyUp"):
        page.call("Input.dispatchKeyEvent", type=kind, key=name, code=code, windowsVirtualKeyCode={
            "ArrowRight": 39, "ArrowDown": 40}[name])
    page.pump(0.2)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--browser")
    a = ap.parse_args()
    browser = find_browser(a.browser)
    if not browser:
        fail("no Chromium found (chromium-headless-shell or chromium)")
    tmp = tempfile.mkdtemp(prefix="wordlamp-web-a11y-")
    procs = []
    server = None
    try:
        # The page and its files as the build lays them out for serving: hashed names under site/.
        server, _ = start_server(os.path.join(a.build, "site"))
        site = f"http://127.0.0.1:{server.server_address[1]}/"
        page = open_phone_page(procs, browser, f"{tmp}/profile", "--force-renderer-accessibility")
        page.call("Accessibility.enable")
        page.call("Emulation.setEmulatedMedia", features=[{"name": "prefers-reduced-motion", "value": "reduce"}])

        page.call("Page.navigate", url=site + "index.html")
        page.wait_for("!!(window.wordlamp && window.wordlamp.ready())", 60, "the game draws its first frame")
        page.wait_for("window.wordlamp.dump().view === 'Home'", 30, "the home screen appears")
        page.pump(4.5)
        if page.js("window.wordlamp.dump()")["popups"]:
            page.js("history.back()")  # the day's gift
            page.pump(1.5)
        state = page.js("window.wordlamp.dump()")
        if not state.get("lessMotion"):
            fail("the browser's prefers-reduced-motion did not turn less motion on")

        # The layer is there for the reader and nowhere on screen.
        box = page.js("(() => { const r = document.getElementById('wl-a11y').getBoundingClientRect();"
                      " return [r.width, r.height]; })()")
        if box[0] > 1 or box[1] > 1:
            fail(f"the accessible layer takes room on screen: {box}")
        lang = page.js("document.getElementById('wl-a11y').lang")
        if lang != "en":
            fail(f"the layer does not tell the reader its language (lang={lang!r})")

        # Home: every button by name, in reading order (rows from the top, each from the left).
        page.pump(0.5)
        names = ax_buttons(page)
        for want in ("Settings", "Statistics", "Coins"):
            if want not in names:
                fail(f"no button named {want!r} in the accessibility tree (it has {names})")
        ids = page.js("Array.from(document.querySelectorAll('#wl-a11y-buttons button')).map(b => b.dataset.id)")
        shown = {b["name"]: b for b in state["buttons"]}
        ys = [shown[i]["y"] for i in ids if i in shown]
        if len(ys) != len(shown) or any(b < a - 40 for a, b in zip(ys, ys[1:])):
            fail(f"the buttons are not in reading order: {ids} at {ys}")

        wait_said(page, "Wordlamp. ", 1, "the home view's title")

        # Tab walks the layer's buttons; the game's ring follows the page's focus for those who see it.
        page.js("document.activeElement && document.activeElement.blur && document.activeElement.blur()")
        for kind in ("rawKeyDown", "keyUp"):
            page.call("Input.dispatchKeyEvent", type=kind, key="Tab", code="Tab", windowsVirtualKeyCode=9)
        page.pump(0.3)
        first = page.js("document.activeElement.dataset.id")
        ring = page.js("window.wordlamp.dump().keyboardFocus")
        if not first or ring != first:
            fail(f"Tab focused the layer's {first!r}, the game's ring is on {ring!r}")
        page.js("document.activeElement.blur()")
        page.pump(0.3)
        if page.js("window.wordlamp.dump().keyboardFocus"):
            fail("the game's ring stays after the page's focus has left the buttons")

        # The settings dialog says its title; its switches are switches that tell whether they are on:
        # less motion is on, as the browser asked, and a press turns it off in the game and the tree.
        press(page, "SettingsButton")
        wait_said(page, "Settings", 3, "the settings dialog's title")
        page.pump(0.5)
        switches = dict(ax_controls(page, "switch"))
        if switches.get("Less motion") != "true" or switches.get("Dark theme") != "false":
            fail(f"the settings' switches do not tell their state: {switches}")
        press(page, "LessMotionSwitch")
        page.wait_for("window.wordlamp.dump().lessMotion === false", 3, "the layer's switch turns less motion off")
        page.pump(0.4)
        if dict(ax_controls(page, "switch")).get("Less motion") != "false":
            fail(f"the switch's state is not kept in step: {ax_controls(page, 'switch')}")
        press(page, "LessMotionSwitch")
        page.wait_for("window.wordlamp.dump().lessMotion === true", 3, "the layer's switch turns less motion on")
        press(page, "SettingsCloseButton")
        page.wait_for("window.wordlamp.dump().popups.length === 0", 3, "the layer's close button closes the dialog")

        # The chapters view says its title; back home says home's again.
        press(page, "ChaptersButton")
        page.wait_for("window.wordlamp.dump().view === 'ChapterSelect'", 5, "the layer's chapters button")
        wait_said(page, "Chapters", 3, "the chapters view's title")
        page.pump(0.6)  # a view takes no press while it changes, for a reader as for anyone
        press(page, "BackButton")
        page.wait_for("window.wordlamp.dump().view === 'Home'", 5, "the layer's back button")
        page.pump(1.0)

        # A press through the layer opens the level; the live region reads its title and passage.
        press(page, "PlayButton")
        page.wait_for("window.wordlamp.dump().view === 'GamePlay'", 10, "the layer's play button opens the level")
        state = page.js("window.wordlamp.dump()")
        wait_said(page, "…", 5, "the passage with its words to find")
        live = page.js("document.getElementById('wl-a11y-live').getAttribute('aria-live')")
        if live != "polite":
            fail(f"the live region is aria-live={live!r}")

        # The board through the keyboard: an arrow shows the focus, the next says its cell.
        key(page, "ArrowRight", "ArrowRight")
        key(page, "ArrowRight", "ArrowRight")
        wait_said(page, ", row 1, column 2", 3, "the keyboard's focus")

        words = state["targetWords"]
        for i, word in enumerate(words):
            p = page.js(f"window.wordlamp.wordPath({json.dumps(word)})")
            if not p or "error" in p:
                fail(f"no path for {word}: {p}")
            page.swipe(p["x1"], p["y1"], p["x2"], p["y2"])
            wait_said(page, f"{word.upper()} found, {i + 1} of {len(words)}", 5, f"the find of {word}")
        wait_said(page, "Level complete", 5, "the level's completion")
        wait_said(page, f"Level {state['level']}. {state['levelName']}", 8, "the completion view's title")
        print(f"web-accessible: the first level played through the accessible layer ({len(words)} words "
              f"announced); home buttons: {names}")
    finally:
        stop_all(procs)
        if server:
            server.shutdown()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
