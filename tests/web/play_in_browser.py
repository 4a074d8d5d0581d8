#!/usr/bin/python3
"""Plays the first level of the web build in headless Chromium, as a phone would: touch emulation
on a portrait screen, each target word swiped with touch events, the level's completion read
through the page's hook (window.wordlamp), then the page reloaded and the progress checked. Also
measures what the web build promises: the first loading frame, the bytes downloaded for the first
level, and the time of a play-screen frame in Chromium's software renderer. Screenshots of each
screen go to --shots.

usage: play_in_browser.py BUILD_WEB_DIR [--shots DIR] [--browser PATH]
Exit status 0 when the level completes and the progress survives the reload."""
import argparse
import base64
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket  # python3-websocket

HERE = os.path.dirname(os.path.abspath(__file__))
SERVE = os.path.join(HERE, "..", "..", "scripts", "web-serve.py")
# A common phone in portrait: 412 x 915 CSS pixels at 2.625 device pixels each.
PHONE = {"width": 412, "height": 915, "deviceScaleFactor": 2.625, "mobile": True}


def fail(text):
    print(f"web-play: FAILED: {text}", file=sys.stderr)
    sys.exit(1)


class Page:
    """One browser tab over the DevTools protocol."""

    def __init__(self, ws_url):
        self.ws = websocket.create_connection(ws_url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.events = []

    def call(self, method, **params):
        self.next_id += 1
        my = self.next_id
        self.ws.send(json.dumps({"id": my, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == my:
                if "error" in msg:
                    raise RuntimeError(f"{method}: {msg['error']}")
                return msg.get("result", {})
            self.events.append(msg)

    def js(self, expression):
        r = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in r:
            raise RuntimeError(f"{expression}: {r['exceptionDetails'].get('exception', {}).get('description')}")
        return r["result"].get("value")

    def pump(self, seconds):
        """Lets the page run, keeping the protocol's events."""
        end = time.time() + seconds
        self.ws.settimeout(0.05)
        while time.time() < end:
            try:
                self.events.append(json.loads(self.ws.recv()))
            except websocket.WebSocketTimeoutException:
                pass
        self.ws.settimeout(60)

    def wait_for(self, expression, seconds, what):
        end = time.time() + seconds
        while time.time() < end:
            if self.js(expression):
                return
            self.pump(0.2)
        fail(f"{what} (waited {seconds} s for {expression})")

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, x, y):
        self.touch("touchStart", x, y)
        self.pump(0.08)
        self.touch("touchEnd", x, y)
        self.pump(0.1)

    def swipe(self, x1, y1, x2, y2, steps=12):
        self.touch("touchStart", x1, y1)
        self.pump(0.05)
        for i in range(1, steps + 1):
            t = i / steps
            self.touch("touchMove", x1 + (x2 - x1) * t, y1 + (y2 - y1) * t)
            self.pump(0.03)
        self.touch("touchEnd", x2, y2)
        self.pump(0.1)

    def shot(self, folder, name):
        if not folder:
            return
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(base64.b64decode(data))

    def press(self, name):
        p = self.js(f"window.wordlamp.button({json.dumps(name)})")
        if not p or "error" in p:
            fail(f"no button {name} on screen: {p and p.get('error')}")
        self.tap(p["x"], p["y"])


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def find_browser(given):
    for name in [given, "chromium-headless-shell", "chromium", "google-chrome"]:
        if name and shutil.which(name):
            return shutil.which(name)
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--shots")
    ap.add_argument("--browser")
    a = ap.parse_args()
    browser = find_browser(a.browser)
    if not browser:
        fail("no Chromium found (chromium-headless-shell or chromium)")
    if a.shots:
        os.makedirs(a.shots, exist_ok=True)

    tmp = tempfile.mkdtemp(prefix="wordlamp-web-")
    procs = []
    try:
        port_file = os.path.join(tmp, "port")
        procs.append(subprocess.Popen([sys.executable, SERVE, a.build, "--port", "0", "--port-file", port_file]))
        for _ in range(100):
            if os.path.exists(port_file):
                break
            time.sleep(0.05)
        site = f"http://127.0.0.1:{open(port_file).read().strip()}/"
        debug_port = free_port()
        procs.append(subprocess.Popen(
            [browser, "--headless", f"--remote-debugging-port={debug_port}", f"--user-data-dir={tmp}/profile",
             "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run", "--no-sandbox",
             "--autoplay-policy=no-user-gesture-required", "--window-size=412,915", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        targets = None
        for _ in range(200):
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{debug_port}/json/list", timeout=1) as r:
                    targets = [t for t in json.load(r) if t.get("type") == "page"]
                if targets:
                    break
            except OSError:
                pass
            time.sleep(0.05)
        if not targets:
            fail("Chromium did not open its DevTools port")
        page = Page(targets[0]["webSocketDebuggerUrl"])
        page.call("Page.enable")
        page.call("Network.enable")
        page.call("Runtime.enable")
        page.call("Network.setCacheDisabled", cacheDisabled=True)
        page.call("Emulation.setDeviceMetricsOverride", **PHONE)
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        figures = {}

        # The first visit: from an empty browser profile to the home screen.
        page.call("Page.navigate", url=site + "index.html")
        page.wait_for("document.readyState !== 'loading' && !!document.getElementById('canvas')", 20, "the page loads")
        page.pump(0.1)
        page.shot(a.shots, "web-1-loading")
        page.wait_for("!!(window.wordlamp && window.wordlamp.ready())", 60, "the game draws its first frame")
        figures["loadingPaintMs"] = page.js(
            "(performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime || 0")
        figures["gameFirstFrameMs"] = page.js("window.wordlamp.firstFrameMs")
        figures["timeline"] = page.js("window.wordlamp.timeline")
        page.pump(1.0)
        page.shot(a.shots, "web-2-game-loading")
        page.wait_for("window.wordlamp.dump().view === 'Home'", 30, "the home screen appears")
        # Bytes over the wire for the whole first visit up to the home screen.
        sizes = {}
        for e in page.events:
            if e.get("method") == "Network.responseReceived":
                r = e["params"]["response"]
                sizes[e["params"]["requestId"]] = [r["url"], 0]
            if e.get("method") == "Network.loadingFinished" and e["params"]["requestId"] in sizes:
                sizes[e["params"]["requestId"]][1] = e["params"]["encodedDataLength"]
        figures["downloadBytes"] = sum(n for _, n in sizes.values())
        figures["downloads"] = {u.rsplit("/", 1)[-1]: n for u, n in sizes.values()}
        page.pump(4.5)  # the day's first start brings the daily gift over the home screen
        page.shot(a.shots, "web-3-home")
        state = page.js("window.wordlamp.dump()")
        if state["popups"]:
            # The back key as the browser's back button puts the gift away.
            page.js("history.back()")
            page.pump(1.5)
            state = page.js("window.wordlamp.dump()")
            if state["popups"]:
                fail(f"the browser's back did not close the popup: {state['popups']}")
        if state["unlockLevel"] != 1:
            fail(f"a new player starts on level {state['unlockLevel']}")
        page.press("PlayButton")
        page.wait_for("window.wordlamp.dump().view === 'GamePlay'", 10, "the play screen opens")
        page.pump(1.5)
        page.shot(a.shots, "web-4-play")

        # A play-screen frame in the software renderer: drawn every frame for three seconds.
        # The loop left alone (nothing changes, nothing is drawn), then drawing every frame: the
        # game's own time a frame, and how many frames the browser's software renderer keeps up with.
        for mode, name in ((0, "playIdle"), (1, "playFrame")):
            page.js(f"window.wordlamp.drawEveryFrame({mode}); window.wordlamp.stats(true)")
            page.pump(3.0)
            stats = page.js("window.wordlamp.stats(true)")
            figures[name + "PassesPerSecond"] = round(stats["frames"] / 3.0, 1)
            figures[name + "Ms"] = round(stats["frameMs"], 2)
            figures[name + "MaxDrawMs"] = round(stats["maxDrawMs"], 2)
            figures[name + "Count"] = stats["drawn"]
        page.js("window.wordlamp.drawEveryFrame(0)")

        words = page.js("window.wordlamp.dump().targetWords")
        if not words:
            fail("the first level has no target words")
        for i, word in enumerate(words):
            p = page.js(f"window.wordlamp.wordPath({json.dumps(word)})")
            if not p or "error" in p:
                fail(f"no path for {word}: {p}")
            page.swipe(p["x1"], p["y1"], p["x2"], p["y2"])
            page.pump(1.0)
            found = page.js("window.wordlamp.dump().foundWords")
            if word not in found and i + 1 < len(words):
                fail(f"the swipe across {word} did not find it (found: {found})")
            if i == 0:
                page.shot(a.shots, "web-5-first-word")
        page.wait_for("window.wordlamp.dump().view === 'GameComplete' && window.wordlamp.dump().unlockLevel === 2",
                      10, "the level completes")
        # The first level's lesson closes with a card over the completion screen; then the screen
        # settles with its next button.
        page.wait_for("!(window.wordlamp.button('GotItButton') || {}).error", 15, "the lesson's closing card")
        page.shot(a.shots, "web-6-lesson-done")
        page.press("GotItButton")
        page.wait_for("!(window.wordlamp.button('NextButton') || {}).error", 15, "the completion screen shows Next")
        page.pump(0.5)
        page.shot(a.shots, "web-7-complete")
        state = page.js("window.wordlamp.dump()")
        if state["unlockLevel"] != 2:
            fail(f"after the first level the unlocked level is {state['unlockLevel']}")

        # A reload: everything in the page's memory is gone, the browser's storage is not.
        page.call("Page.reload", ignoreCache=True)
        page.pump(0.5)
        page.wait_for("!!(window.wordlamp && window.wordlamp.ready())", 60, "the reloaded game draws")
        page.wait_for("window.wordlamp.dump().view === 'Home'", 30, "the reloaded game shows home")
        page.pump(1.0)
        page.shot(a.shots, "web-8-reloaded-home")
        state = page.js("window.wordlamp.dump()")
        if state["unlockLevel"] != 2:
            fail(f"the progress was lost on reload: unlocked level {state['unlockLevel']}")
        # A second tab of the same site while the first plays: it says so and does not start the game.
        with urllib.request.urlopen(urllib.request.Request(
                f"http://127.0.0.1:{debug_port}/json/new?{site}index.html", method="PUT"), timeout=5) as r:
            second = Page(json.load(r)["webSocketDebuggerUrl"])
        second.call("Runtime.enable")
        second.wait_for("!!(window.wordlamp && window.wordlamp.openElsewhere)", 30,
                        "the second tab says the game is open in another tab")
        second.pump(2.0)
        if second.js("window.wordlamp.ready() || !!Module.calledRun"):
            fail("the second tab started the game beside the first")
        if "another tab" not in second.js("document.getElementById('caption').textContent"):
            fail("the second tab does not say the game is open in another tab")
        second.shot(a.shots, "web-9-second-tab")
        # The first tab closes: the second one takes the game over.
        urllib.request.urlopen(f"http://127.0.0.1:{debug_port}/json/close/{targets[0]['id']}", timeout=5).close()
        second.wait_for("!!(window.wordlamp && window.wordlamp.ready())", 60,
                        "the second tab starts the game once the first is closed")
        # What the game logged in the page (its warnings and errors), for whoever reads the run.
        logged = []
        for e in page.events:
            if e.get("method") == "Runtime.consoleAPICalled" and e["params"]["type"] in ("warning", "error"):
                logged.append(" ".join(str(a.get("value", a.get("description", ""))) for a in e["params"]["args"]))
            if e.get("method") == "Runtime.exceptionThrown":
                logged.append("exception: " + e["params"]["exceptionDetails"].get("text", ""))
        for line in logged:
            print("web-play: page log: " + line[:300])
        print("web-play: " + json.dumps(figures))
        print(f"web-play: the first level played through by touch ({len(words)} words) and its progress "
              f"kept over a reload")
    finally:
        for p in reversed(procs):
            p.terminate()
            try:
                p.wait(timeout=10)
            except subprocess.TimeoutExpired:
                p.kill()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
