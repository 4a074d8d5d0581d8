#!/usr/bin/python3
"""Plays the web build in headless Chromium as a phone would: touch emulation on a portrait
screen, each target word swiped with touch events, the state read through the page's hook
(window.wordlamp). The first visit downloads only what the first level needs (its clips and word
list while the game's loading screen runs, the rest after home); the Language dialog fetches nothing; the first level plays through; a second visit comes from
the caches (a tenth of the bytes at most); with the network gone a reload reaches home and a level
plays through; a level played with the storage full is told once, held, and kept when the space
comes back; a phone held sideways gets the card that asks to turn it. Prints the figures (bytes of
each visit, long tasks, frame times); screenshots of each screen go to --shots.

usage: play_in_browser.py BUILD_WEB_DIR [--shots DIR] [--browser PATH]
Exit status 0 when all of that holds."""
import argparse
import base64
import importlib.util
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket  # python3-websocket

HERE = os.path.dirname(os.path.abspath(__file__))
SERVE = os.path.join(HERE, "..", "..", "scripts", "web-serve.py")
# A common phone in portrait: 412 x 915 CSS pixels at 2.625 device pixels each.
PHONE = {"width": 412, "height": 915, "deviceScaleFactor": 2.625, "mobile": True}


# The page and the shots folder of the run, for a picture and the state of a failure.
FAILED_AT = {}


def fail(text):
    print(f"web-play: FAILED: {text}", file=sys.stderr)
    page = FAILED_AT.get("page")
    if page:
        try:
            print("web-play: the state then: " + json.dumps(page.js("window.wordlamp.dump()"))[:1500], file=sys.stderr)
            page.shot(FAILED_AT.get("shots"), "web-failed")
        except Exception:  # the page itself may be what failed
            pass
    sys.exit(1)


class Page:
    """One browser tab over the DevTools protocol."""

    def __init__(self, ws_url):
        self.timeout = 60
        self.ws = websocket.create_connection(ws_url, timeout=self.timeout, suppress_origin=True)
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
        self.ws.settimeout(self.timeout)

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



def start_browser(browser, debug_port, profile, *extra):
    """Headless Chromium on a debugging port, in a process group of its own: Debian's
    chromium-headless-shell is a wrapper script, and stopping the script alone would leave the
    browser running."""
    sandbox = ["--no-sandbox"] if hasattr(os, "geteuid") and os.geteuid() == 0 else []
    return subprocess.Popen(
        [browser, "--headless", f"--remote-debugging-port={debug_port}", f"--user-data-dir={profile}",
         "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run", *sandbox, *extra,
         "--window-size=412,915", "about:blank"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)


def page_targets(debug_port):
    """The pages of a browser started by start_browser, once its DevTools port answers."""
    for _ in range(200):
        try:
            with urllib.request.urlopen(f"http://127.0.0.1:{debug_port}/json/list", timeout=1) as r:
                targets = [t for t in json.load(r) if t.get("type") == "page"]
            if targets:
                return targets
        except OSError:
            pass
        time.sleep(0.05)
    fail("Chromium did not open its DevTools port")


def open_phone_page(procs, browser, profile, *extra):
    """Chromium started by start_browser on a free port (its process added to procs), its first
    page enabled and made a phone in portrait with touch, as every browser run here begins. The page
    keeps the browser's debugging port and its own target id."""
    debug_port = free_port()
    procs.append(start_browser(browser, debug_port, profile, *extra))
    target = page_targets(debug_port)[0]
    page = Page(target["webSocketDebuggerUrl"])
    page.debug_port, page.target_id = debug_port, target["id"]
    page.call("Page.enable")
    page.call("Runtime.enable")
    page.call("Emulation.setDeviceMetricsOverride", **PHONE)
    page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    return page


def stop_all(procs):
    for p in reversed(procs):
        try:
            os.killpg(p.pid, signal.SIGTERM)
        except (ProcessLookupError, PermissionError):
            p.terminate()
        try:
            p.wait(timeout=10)
        except subprocess.TimeoutExpired:
            try:
                os.killpg(p.pid, signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                p.kill()

def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def find_browser(given):
    for name in [given, "chromium-headless-shell", "chromium", "google-chrome"]:
        if name and shutil.which(name):
            return shutil.which(name)
    return None


# Long tasks as the page sees them, from its first line on.
PROBE = """
window.__longTasks = [];
try {
  new PerformanceObserver(function (list) {
    list.getEntries().forEach(function (e) { window.__longTasks.push([e.startTime, e.duration]); });
  }).observe({type: 'longtask', buffered: true});
} catch (e) {}
"""


def load_server(path):
    spec = importlib.util.spec_from_file_location("web_serve", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def start_server(folder, serve_script=SERVE):
    """The build's own server (web-serve.py unless told) in this process, counting the bytes of
    every answer's body by path. Gives the server and take(): the [(path, bytes, ms)] sent since
    the last take."""
    serve = load_server(serve_script)
    counted = []
    lock = threading.Lock()

    class Counting(serve.Handler):
        def setup(self):
            super().setup()
            inner, handler = self.wfile, self

            class Writer:
                def write(self, data):
                    with lock:
                        counted.append((handler.path, len(data), time.time() * 1000))
                    return inner.write(data)

                def __getattr__(self, name):
                    return getattr(inner, name)

            self.wfile = Writer()

    Counting.root = os.path.realpath(folder)
    server = serve.Server(("127.0.0.1", 0), Counting)
    threading.Thread(target=server.serve_forever, daemon=True).start()

    def take():
        with lock:
            out = list(counted)
            counted.clear()
        return out

    return server, take


def dismiss(page):
    """Puts away what covers the screen (the daily gift, a lesson) with the browser's back."""
    for _ in range(4):
        state = page.js("window.wordlamp.dump()")
        if not state["popups"] and not state.get("guide"):
            return state
        page.js("history.back()")
        page.pump(1.5)
    return page.js("window.wordlamp.dump()")


def play_level(page, shots=None, prefix=""):
    """Swipes every target word of the level on screen; answers the level played."""
    level = page.js("window.wordlamp.dump().level")
    words = page.js("window.wordlamp.dump().targetWords")
    if not words:
        fail(f"level {level} has no target words")
    for i, word in enumerate(words):
        p = page.js(f"window.wordlamp.wordPath({json.dumps(word)})")
        if not p or "error" in p:
            fail(f"no path for {word}: {p}")
        page.swipe(p["x1"], p["y1"], p["x2"], p["y2"])
        page.pump(1.0)
        found = page.js("window.wordlamp.dump().foundWords")
        if word not in found and i + 1 < len(words):
            fail(f"the swipe across {word} did not find it (found: {found})")
        if i == 0 and shots:
            page.shot(shots, prefix + "first-word")
    page.wait_for(f"window.wordlamp.dump().view === 'GameComplete' && window.wordlamp.dump().unlockLevel > {level}",
                  15, f"level {level} completes")
    return level


def wait_home(page, what):
    page.wait_for("!!(window.wordlamp && window.wordlamp.ready && window.wordlamp.ready())", 60, what + ": the game draws")
    page.wait_for("window.wordlamp.dump().view === 'Home'", 30, what + ": home")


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
    server = None
    try:
        server, take_bytes = start_server(os.path.join(a.build, "site"))
        site = f"http://127.0.0.1:{server.server_address[1]}/"
        page = open_phone_page(procs, browser, f"{tmp}/profile", "--autoplay-policy=no-user-gesture-required")
        page.call("Network.enable")
        page.call("Page.addScriptToEvaluateOnNewDocument", source=PROBE)
        FAILED_AT.update(page=page, shots=a.shots)
        figures = {}

        def sent(taken, until=None):
            return sum(n for _, n, t in taken if until is None or t <= until)

        def home_at():
            """When home came, in the wall clock's milliseconds (the page's own mark)."""
            return page.js("performance.timeOrigin + window.wordlamp.timeline.homeMs")

        # The first visit: from an empty browser profile to the home screen.
        page.call("Page.navigate", url=site + "index.html")
        page.wait_for("document.readyState !== 'loading' && !!document.getElementById('canvas')", 20, "the page loads")
        page.pump(0.1)
        page.shot(a.shots, "web-1-loading")
        page.wait_for("!!(window.wordlamp && window.wordlamp.ready())", 60, "the game draws its first frame")
        figures["loadingPaintMs"] = page.js(
            "(performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime || 0")
        figures["gameFirstFrameMs"] = page.js("window.wordlamp.firstFrameMs")
        page.pump(1.0)
        page.shot(a.shots, "web-2-game-loading")
        page.wait_for("window.wordlamp.dump().view === 'Home'", 30, "the home screen appears")
        first = take_bytes()
        home = home_at()
        figures["firstVisitBytes"] = sent(first, home)
        figures["firstVisitFiles"] = len({p for p, _, t in first if t <= home})
        # The first level's clips and word list come while the loading screen runs; the rest after home.
        soon = set(page.js("window.wordlamp.files.later.filter(e => e[3]).map(e => e[1])"
                           ".concat([window.wordlamp.files.soon])"))
        if len(soon) < 2:
            fail("no asset is fetched while the loading screen runs")
        early = [p for p, _, t in first if "/assets/" in p and t <= home and p.split("?")[0].lstrip("/") not in soon]
        if early:
            fail(f"assets left for after home came before it: {early[:5]}")
        figures["timeline"] = page.js("window.wordlamp.timeline")
        # The rest comes in the background, through the service worker, which keeps it.
        page.wait_for("window.wordlamp.later.started && !window.wordlamp.later.running && "
                      "!window.wordlamp.later.queue.length", 60, "the background download ends")
        page.wait_for("!!navigator.serviceWorker.controller", 20, "the service worker takes the page")
        background = [e for e in first if e[2] > home] + take_bytes()
        figures["backgroundBytes"] = sent(background)
        per = {}
        for p, n, _ in background:
            per[p.rsplit("/", 1)[-1]] = per.get(p.rsplit("/", 1)[-1], 0) + n
        figures["backgroundFiles"] = dict(sorted(per.items(), key=lambda kv: -kv[1])[:6])
        page.pump(2.0)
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

        # The Language dialog draws every language's name without fetching anything.
        page.js("window.__longTasks = []")
        before = page.js("performance.getEntriesByType('resource').length")
        page.press("SettingsButton")
        page.pump(1.5)
        page.swipe(206, 640, 206, 200)  # the Language row is below the switches: scroll the list up
        page.pump(1.0)
        page.press("LanguageButton")
        page.pump(2.0)
        page.shot(a.shots, "web-3b-languages")
        fetched = page.js(f"performance.getEntriesByType('resource').slice({before}).map(e => e.name)")
        if fetched:
            fail(f"opening the Language dialog fetched {fetched}")
        figures["languageDialogLongestTaskMs"] = page.js("Math.max(0, ...window.__longTasks.map(t => t[1]))")
        dismiss(page)

        page.press("PlayButton")
        page.wait_for("window.wordlamp.dump().view === 'GamePlay'", 10, "the play screen opens")
        page.pump(1.5)
        page.shot(a.shots, "web-4-play")

        # The loop left alone (nothing changes, nothing is drawn), then drawing every frame: the
        # game's own time a frame, and how many frames the browser's software renderer keeps up with.
        for mode, name in ((0, "playIdle"), (1, "playFrame")):
            page.js(f"window.wordlamp.drawEveryFrame({mode}); window.wordlamp.stats(true)")
            page.pump(3.0)
            stats = page.js("window.wordlamp.stats(true)")
            figures[name + "PassesPerSecond"] = round(stats["frames"] / 3.0, 1)
            figures[name + "Ms"] = round(stats["frameMs"], 2)
            figures[name + "MaxDrawMs"] = round(stats["maxDrawMs"], 2)
        page.js("window.wordlamp.drawEveryFrame(0)")

        play_level(page, a.shots, "web-5-")
        # The first level's lesson closes with a card over the completion screen; then the screen
        # settles with its next button.
        page.wait_for("!(window.wordlamp.button('GotItButton') || {}).error", 15, "the lesson's closing card")
        page.shot(a.shots, "web-6-lesson-done")
        page.press("GotItButton")
        page.wait_for("!(window.wordlamp.button('NextButton') || {}).error", 15, "the completion screen shows Next")
        page.pump(0.5)
        page.shot(a.shots, "web-7-complete")

        # The second visit: a new navigation in the same browser. The hashed files come from the
        # caches; the page is the service worker's copy.
        take_bytes()
        page.call("Page.navigate", url=site + "index.html")
        page.pump(0.5)
        wait_home(page, "the second visit")
        second = take_bytes()
        figures["secondVisitBytes"] = sent(second, home_at())
        if figures["secondVisitBytes"] * 10 > figures["firstVisitBytes"]:
            fail(f"the second visit downloaded {figures['secondVisitBytes']} bytes: {[p for p, _, _ in second][:8]}")
        state = page.js("window.wordlamp.dump()")
        if state["unlockLevel"] != 2:
            fail(f"the progress was lost on the way back: unlocked level {state['unlockLevel']}")
        page.shot(a.shots, "web-8-second-visit")

        # No network at all: the reload still reaches home, and a level plays through.
        page.wait_for("window.wordlamp.later.started && !window.wordlamp.later.running && "
                      "!window.wordlamp.later.queue.length", 30, "the second visit's assets are in place")
        page.call("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=0,
                  uploadThroughput=0)
        page.call("Page.reload")
        page.pump(0.5)
        wait_home(page, "the offline reload")
        page.pump(1.0)
        dismiss(page)
        page.press("PlayButton")
        page.wait_for("window.wordlamp.dump().view === 'GamePlay'", 10, "the offline play screen opens")
        page.pump(1.5)
        dismiss(page)
        page.shot(a.shots, "web-9-offline-play")
        played = play_level(page)
        page.wait_for("!(window.wordlamp.button('NextButton') || {}).error", 20, "the offline level's Next")
        missing = page.js("Object.keys(window.wordlamp.later.missing)")
        if missing:
            fail(f"offline, these were not kept: {missing}")
        page.call("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
                  uploadThroughput=-1)

        # The storage full: the next level's progress is held, the player told once, and nothing
        # is lost when the space comes back.
        filled = page.js("""(function () {
            var chunk = 'x'.repeat(256 * 1024), n = 0;
            try { for (;;) { localStorage.setItem('filler-' + n, chunk); ++n; } } catch (e) {}
            chunk = 'x'.repeat(1024);
            try { for (;;) { localStorage.setItem('filler-' + n, chunk); ++n; } } catch (e) {}
            return n; })()""")
        # Next: a house ad may come between the levels (put away with back), and a tap while the
        # completion screen still moves in is tapped again.
        for _ in range(10):
            state = page.js("window.wordlamp.dump()")
            if state["view"] == "GamePlay":
                break
            if state["ad"] not in ("none", "banner") or state["popups"]:
                page.js("history.back()")
            elif state["view"] == "GameComplete" and not (page.js("window.wordlamp.button('NextButton')") or {}).get("error"):
                page.press("NextButton")
            page.pump(2.0)
        page.wait_for("window.wordlamp.dump().view === 'GamePlay'", 15, "the next level opens")
        page.pump(1.5)
        dismiss(page)
        full_level = play_level(page)
        page.pump(1.0)
        told = [n for n in page.js("window.wordlamp.notices") if n == "Progress can't be saved on this device right now"]
        if len(told) != 1:
            fail(f"a refused save is told once, not {len(told)} times ({page.js('window.wordlamp.notices')})")
        if page.js("window.wordlamp.dump().unlockLevel") != full_level + 1:
            fail("the held progress is not the game's")
        page.shot(a.shots, "web-10-storage-full")
        page.js("Object.keys(localStorage).filter(k => k.startsWith('filler-')).forEach(k => localStorage.removeItem(k))")
        page.pump(4.0)  # the held writes are tried again every few seconds
        page.call("Page.reload")
        page.pump(0.5)
        wait_home(page, "the reload after the storage came back")
        state = page.js("window.wordlamp.dump()")
        if state["unlockLevel"] != full_level + 1:
            fail(f"the level played while the storage was full was lost: unlocked {state['unlockLevel']}")
        figures["storageFillerItems"] = filled

        # A phone held sideways: a card asks to turn it; upright again, the game is there as it was.
        page.call("Emulation.setDeviceMetricsOverride", width=915, height=412, deviceScaleFactor=2.625,
                  mobile=True, screenOrientation={"type": "landscapePrimary", "angle": 90})
        page.pump(1.0)
        page.shot(a.shots, "web-11-landscape")
        if not page.js("getComputedStyle(document.getElementById('turn')).display !== 'none'"):
            fail("no card asks to turn the phone in landscape")
        page.call("Emulation.setDeviceMetricsOverride", **PHONE)
        page.pump(1.0)
        if page.js("getComputedStyle(document.getElementById('turn')).display !== 'none'"):
            fail("the turn card stays in portrait")
        # At most two device pixels a CSS pixel.
        ratio = page.js("document.getElementById('canvas').width / document.getElementById('canvas').getBoundingClientRect().width")
        if ratio > 2.01:
            fail(f"the canvas draws {ratio:.2f} device pixels a CSS pixel")
        figures["longestTaskAfterHomeMs"] = page.js("Math.max(0, ...window.__longTasks.map(t => t[1]))")
        figures["offlineLevel"] = played

        # A second tab of the same site while the first plays: it says so and does not start the game.
        with urllib.request.urlopen(urllib.request.Request(
                f"http://127.0.0.1:{page.debug_port}/json/new?{site}index.html", method="PUT"), timeout=5) as r:
            other = Page(json.load(r)["webSocketDebuggerUrl"])
        other.call("Runtime.enable")
        other.wait_for("!!(window.wordlamp && window.wordlamp.openElsewhere)", 30,
                        "the second tab says the game is open in another tab")
        other.pump(2.0)
        if other.js("window.wordlamp.ready() || !!Module.calledRun"):
            fail("the second tab started the game beside the first")
        if "another tab" not in other.js("document.getElementById('caption').textContent"):
            fail("the second tab does not say the game is open in another tab")
        other.shot(a.shots, "web-9-second-tab")
        # The first tab closes: the second one takes the game over.
        urllib.request.urlopen(f"http://127.0.0.1:{page.debug_port}/json/close/{page.target_id}", timeout=5).close()
        other.wait_for("!!(window.wordlamp && window.wordlamp.ready())", 60,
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
        print(f"web-play: the first level played through by touch, its progress kept; a second visit from the "
              f"caches; level {played} played offline; a level played with the storage full kept")
    finally:
        stop_all(procs)
        if server:
            server.shutdown()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
