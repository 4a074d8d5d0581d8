#!/usr/bin/python3
"""Measures the web build as a phone on a slow network meets it: headless Chromium as a 412 x 915
phone with touch, Fast 3G (1.6 Mbit/s down, 150 ms) and a 4x slower CPU through the DevTools
protocol. Prints one JSON object of figures: the bytes sent before home takes a tap on a first and
a second visit (counted by the server, workers included), the time to home cold and warm, whether a
reload without network reaches home, the longest main-thread task after home (the Language dialog
opened, the Reina-Valera picked; also per step), frame gaps while dragging with the game's own pass
and draw times beside them, the WebAssembly memory at home, and the canvas in landscape. The page's
timeline marks (wasm ready, packed assets in, main, booted, the loading screen's first frame, the
configuration ready, home) come with each visit, and so do the long tasks on the way. A tool for people, not a test: it asserts nothing.

usage: web-measure.py BUILD_WEB_DIR [--serve web-serve.py] [--no-throttle]"""
import argparse
import importlib.util
import json
import os
import shutil
import statistics
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def load(path, name):
    spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


play = load(os.path.join(HERE, "..", "tests", "web", "play_in_browser.py"), "play_in_browser")
FAST_3G = {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8, "uploadThroughput": 0.75e6 / 8}

# Long tasks and animation frames as the page sees them, from its first line on.
PROBE = """
window.__probe = {tasks: [], frames: [], recordFrames: false};
try {
  new PerformanceObserver(function (list) {
    list.getEntries().forEach(function (e) { window.__probe.tasks.push([e.startTime, e.duration]); });
  }).observe({type: 'longtask', buffered: true});
} catch (e) {}
(function tick(t) {
  if (window.__probe.recordFrames) window.__probe.frames.push(t);
  requestAnimationFrame(tick);
})(0);
"""


def wait_home(page, seconds):
    end = time.time() + seconds
    while time.time() < end:
        try:
            if page.js("!!(window.wordlamp && window.wordlamp.ready && window.wordlamp.ready()) && "
                       "window.wordlamp.dump().view === 'Home'"):
                return page.js("performance.now()")
        except RuntimeError:
            pass
        page.pump(0.3)
    return None


def close_popups(page):
    for _ in range(3):
        state = page.js("window.wordlamp.dump()")
        if not state["popups"]:
            return
        page.js("history.back()")
        page.pump(1.5)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--serve", default=os.path.join(HERE, "web-serve.py"))
    ap.add_argument("--browser")
    ap.add_argument("--no-throttle", action="store_true")
    ap.add_argument("--shots")
    a = ap.parse_args()
    browser = play.find_browser(a.browser)
    site = os.path.join(a.build, "site")
    server, take = play.start_server(site if os.path.isdir(site) else a.build, a.serve)
    site = f"http://127.0.0.1:{server.server_address[1]}/"
    tmp = tempfile.mkdtemp(prefix="wordlamp-measure-")
    procs = []
    figures = {}
    try:
        page = play.open_phone_page(procs, browser, f"{tmp}/profile", "--autoplay-policy=no-user-gesture-required")
        page.timeout = 300  # a slow phone's long task holds every answer
        page.ws.settimeout(page.timeout)
        page.call("Network.enable")
        page.call("Page.addScriptToEvaluateOnNewDocument", source=PROBE)

        def throttle(on):
            if a.no_throttle:
                return
            page.call("Network.emulateNetworkConditions", **(FAST_3G if on else
                      {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1}))
            page.call("Emulation.setCPUThrottlingRate", rate=4 if on else 1)

        def visit(name):
            take()
            throttle(True)
            page.call("Page.navigate", url=site + "index.html")
            page.pump(0.5)
            at = wait_home(page, 120)
            timeline = page.js("Object.assign({firstFrameMs: window.wordlamp.firstFrameMs}, "
                               "window.wordlamp.timeline)") or {}
            # What came before home by the page's own mark (the old page has none: all of it).
            home = page.js("window.wordlamp.timeline.homeMs ? performance.timeOrigin + "
                           "window.wordlamp.timeline.homeMs : 0") or float("inf")
            before_home = [(p, n) for p, n, t in take() if t <= home]
            sent = sum(n for _, n in before_home)
            per = {}
            for path, n in before_home:
                key = path.split("?")[0].rsplit("/", 1)[-1]
                per[key] = per.get(key, 0) + n
            figures[name + "Bytes"] = sent
            figures[name + "HomeSeconds"] = round((timeline.get("homeMs") or at) / 1000, 1) if at else None
            figures[name + "Timeline"] = {k: round(v) for k, v in timeline.items()}
            # The long tasks on the way, after the navigation: what holds the loading screen's clock.
            figures[name + "LongTasks"] = page.js(
                "window.__probe.tasks.filter(t => t[1] > 100).map(t => [Math.round(t[0]), Math.round(t[1])])")
            figures[name + "Files"] = dict(sorted(per.items(), key=lambda kv: -kv[1])[:8])
            figures[name + "Requests"] = len({p for p, _ in before_home})

        visit("first")
        # Whatever the page fetches in the background after home may finish before the next visit.
        throttle(False)
        page.pump(20)
        if a.shots:
            page.shot(a.shots, "measure-home")
        visit("second")
        throttle(False)

        # The wasm memory at home: the script's memory object (a global of the page's script).
        figures["wasmMemoryBytesAtHome"] = page.js(
            "typeof wasmMemory !== 'undefined' ? wasmMemory.buffer.byteLength : null")

        # The longest task after home with the slow CPU: the Language dialog, then the Reina-Valera.
        throttle(True)
        close_popups(page)
        page.js("window.__probe.tasks = []")
        t0 = page.js("performance.now()")
        # The Language and Bible rows are below the switches: the list is scrolled up first.
        steps = [("SettingsButton", 2.5), ("scroll", 1.5), ("LanguageButton", 4.0), ("back", 2.0),
                 ("scroll", 1.5), ("BibleButton", 2.5), ("Bible_RV", 1.0), ("BibleOkButton", 6.0)]
        done = []
        began = []  # when each step began, on the page's clock
        for name, wait in steps:
            began.append((name, page.js("performance.now()")))
            if name == "back":
                page.js("history.back()")
                page.pump(wait)
                done.append(name)
                continue
            if name == "scroll":
                page.swipe(206, 640, 206, 200)
                page.pump(wait)
                done.append(name)
                continue
            p = page.js(f"window.wordlamp.button({json.dumps(name)})")
            if (not p or "error" in p) and name == "BibleButton":
                # The back key closed the settings too: open them again.
                page.press("SettingsButton")
                page.pump(2.5)
                page.swipe(206, 640, 206, 200)
                page.pump(1.5)
                p = page.js(f"window.wordlamp.button({json.dumps(name)})")
            if not p or "error" in p:
                done.append(name + "?")
                continue
            page.tap(p["x"], p["y"])
            page.pump(wait)
            done.append(name)
        tasks = page.js(f"window.__probe.tasks.filter(t => t[0] >= {t0})")
        figures["longestTaskAfterHomeMs"] = round(max([d for _, d in tasks], default=0), 1)
        figures["longTaskSteps"] = done
        # The longest task of each step (a task belongs to the step it began in).
        per_step = []
        for i, (name, at) in enumerate(began):
            end = began[i + 1][1] if i + 1 < len(began) else float("inf")
            per_step.append([name, round(max([d for t, d in tasks if at <= t < end], default=0))])
        figures["longTaskByStep"] = per_step
        figures["bibleAfter"] = page.js("window.wordlamp.dump().bible")
        throttle(False)
        close_popups(page)
        if a.shots:
            page.shot(a.shots, "measure-after-bible")

        # A level's drag with the slow CPU: the gaps between animation frames while the finger moves.
        page.press("PlayButton")
        page.pump(3.0)
        close_popups(page)
        words = page.js("window.wordlamp.dump().targetWords") or []
        if words:
            throttle(True)
            p = page.js(f"window.wordlamp.wordPath({json.dumps(words[0])})")
            page.js("window.__probe.frames = []; window.__probe.recordFrames = true; window.__probe.tasks = [];"
                    "window.wordlamp.stats(true)")
            memory_before = page.js("wasmMemory.buffer.byteLength")
            page.touch("touchStart", p["x1"], p["y1"])
            for i in range(1, 61):
                t = (i % 30) / 30 if (i // 30) % 2 == 0 else 1 - (i % 30) / 30
                page.touch("touchMove", p["x1"] + (p["x2"] - p["x1"]) * t, p["y1"] + (p["y2"] - p["y1"]) * t)
                page.pump(0.016)
            page.touch("touchEnd", p["x1"], p["y1"])
            frames = page.js("window.__probe.recordFrames = false; window.__probe.frames")
            # Where a slow frame's time goes: the game's own pass (its drawing included) or the rest
            # (the browser's compositing and its software GL, other tasks of the page).
            stats = page.js("window.wordlamp.stats(true)")
            figures["dragGame"] = {"passes": stats["frames"], "drawn": stats["drawn"],
                                   "passMs": round(stats["frameMs"], 2), "drawMs": round(stats["drawMs"], 2),
                                   "maxDrawMs": round(stats["maxDrawMs"], 2),
                                   "longTasks": page.js("window.__probe.tasks.map(t => Math.round(t[1]))"),
                                   "memoryGrewBy": page.js("wasmMemory.buffer.byteLength") - memory_before}
            gaps = sorted(b - a for a, b in zip(frames, frames[1:]))
            if gaps:
                figures["dragFrameMs"] = {"median": round(statistics.median(gaps), 1),
                                          "p95": round(gaps[int(0.95 * (len(gaps) - 1))], 1),
                                          "p99": round(gaps[int(0.99 * (len(gaps) - 1))], 1),
                                          "count": len(gaps)}
            throttle(False)

        # Offline: the network gone, a reload.
        page.call("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=0,
                  uploadThroughput=0)
        page.call("Page.reload")
        page.pump(1.0)
        figures["offlineReloadReachesHome"] = wait_home(page, 40) is not None
        if a.shots:
            page.shot(a.shots, "measure-offline")
        page.call("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
                  uploadThroughput=-1)

        # Landscape on the phone.
        page.call("Emulation.setDeviceMetricsOverride", width=915, height=412, deviceScaleFactor=2.625, mobile=True,
                  screenOrientation={"type": "landscapePrimary", "angle": 90})
        page.pump(1.5)
        figures["landscapeCanvas"] = page.js(
            "(function () { var c = document.getElementById('canvas'); if (!c) return null;"
            " var r = c.getBoundingClientRect(); return [Math.round(r.width), Math.round(r.height)]; })()")
        figures["landscapeCard"] = page.js(
            "(function () { var c = document.getElementById('turn');"
            " return !!c && getComputedStyle(c).display !== 'none'; })()")
        if a.shots:
            page.shot(a.shots, "measure-landscape")
    finally:
        print(json.dumps(figures, indent=1))
        play.stop_all(procs)
        server.shutdown()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
