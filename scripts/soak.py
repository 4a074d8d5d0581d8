#!/usr/bin/env python3
"""Soak run: hours of scripted play of the real headless binary with its memory sampled.

Plays the shipped levels word by word from a fresh data folder through the real screens (home,
play, completion, chapter selection at the end of each series), samples the process's resident
memory every few seconds, and writes rss.csv and rss.svg (memory over time) and the game's last
state dump into the output folder. The script has no branches: a screen it does not expect (a
popup over the board) ends the run with the game's error, which names the script line. Not part of the tests: run it by hand, for example
    python3 scripts/soak.py --hours 3 --out /tmp/soak
A growing line that does not level off is a leak. The run fails if the game exits with an error.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile


def level_words(build):
    password = "5079310357kt"
    cache = os.path.join(build, "CMakeCache.txt")
    if os.path.exists(cache):
        for line in open(cache, encoding="utf-8"):
            if line.startswith("WORDLAMP_ARCHIVE_PASSWORD:"):
                password = line.split("=", 1)[1].strip()
    pack = zipfile.ZipFile(os.path.join(build, "assets/Data/Bible/bible_level_en.bytes"))
    text = pack.read(pack.namelist()[0], pwd=password.encode()).decode("utf-8", "replace")
    levels = []
    for line in text.replace("\r", "\n").split("\n"):
        fields = line.split("#")
        if len(fields) >= 3:
            levels.append([w for w in fields[2].split(";") if w])
    return levels


def series_ends(build):
    tool = os.path.join(build, "wordlamp-tool")
    out = subprocess.run([tool, "catalogue", "en"], check=True, capture_output=True, text=True).stdout
    return {series["last"] for chapter in json.loads(out)["chapters"] for series in chapter["series"]}


def write_script(path, levels, ends, rounds):
    """Through the real screens: home, each level word by word, the completion view's next button;
    at the end of a series the chapter screen, back home and on with the next level. After the last
    level the pack starts again as replays of its last level."""
    with open(path, "w", encoding="utf-8") as f:
        f.write("wait 3\npress PlayButton\n")
        plays = list(range(1, len(levels) + 1)) + [len(levels)] * rounds
        for i, order in enumerate(plays):
            f.write("wait 1.5\n")
            for w in levels[order - 1]:
                f.write(f"swipe {w}\nwait 1\n")
            f.write("wait 8\npress NextButton\nwait 2.5\n")
            if order in ends:
                f.write("wait 4\npress BackButton\nwait 1.5\npress PlayButton\n")
            if i % 100 == 0:
                f.write("shot soak\n")  # draws a frame now and then, so the renderer is soaked too
                f.write("dump state.json\n")
        f.write("quit\n")


def rss_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as s:
            for line in s:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


def plot(samples, path, title):
    w, h, left, bottom = 900, 420, 70, 40
    t_max = max(t for t, _ in samples) or 1
    m_max = max(m for _, m in samples) * 1.1 or 1
    pts = " ".join(f"{left + t / t_max * (w - left - 20):.1f},{h - bottom - m / m_max * (h - bottom - 30):.1f}"
                   for t, m in samples)
    ticks = []
    for k in range(6):
        m = m_max * k / 5
        y = h - bottom - m / m_max * (h - bottom - 30)
        ticks.append(f'<line x1="{left}" y1="{y:.1f}" x2="{w - 20}" y2="{y:.1f}" stroke="#ddd"/>'
                     f'<text x="{left - 6}" y="{y + 4:.1f}" text-anchor="end">{m / 1024:.0f} MB</text>')
    for k in range(6):
        t = t_max * k / 5
        x = left + t / t_max * (w - left - 20)
        ticks.append(f'<text x="{x:.1f}" y="{h - bottom + 18}" text-anchor="middle">{t / 60:.0f} min</text>')
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" font-family="sans-serif" '
           f'font-size="12"><rect width="100%" height="100%" fill="white"/>{"".join(ticks)}'
           f'<text x="{w / 2}" y="18" text-anchor="middle" font-size="14">{title}</text>'
           f'<polyline fill="none" stroke="#0cb0e6" stroke-width="2" points="{pts}"/></svg>\n')
    with open(path, "w", encoding="utf-8") as f:
        f.write(svg)


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default=os.path.join(top, "build"))
    ap.add_argument("--hours", type=float, default=2.0)
    ap.add_argument("--every", type=float, default=5.0, help="seconds between samples")
    ap.add_argument("--out", default="soak-out")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    levels = level_words(args.build)
    work = tempfile.mkdtemp(prefix="wordlamp-soak-")
    game = None
    try:
        script = os.path.join(work, "script")
        write_script(script, levels, series_ends(args.build), rounds=100000)
        cmd = [os.path.join(args.build, "wordlamp"), "--headless", "--seed", "1", "--data-dir",
               os.path.join(work, "data"), "--script", script, "--shots", os.path.join(work, "shots")]
        env = dict(os.environ, WORDLAMP_QUIET="1")
        log = open(os.path.join(args.out, "game.log"), "w")
        game = subprocess.Popen(cmd, env=env, cwd=work, stdout=subprocess.DEVNULL, stderr=log)
        start = time.time()
        samples = []
        with open(os.path.join(args.out, "rss.csv"), "w") as csv:
            csv.write("seconds,rss_kib\n")
            while game.poll() is None and time.time() - start < args.hours * 3600:
                m = rss_kib(game.pid)
                if m is not None:
                    samples.append((time.time() - start, m))
                    csv.write(f"{samples[-1][0]:.1f},{m}\n")
                    csv.flush()
                time.sleep(args.every)
        ended = game.poll()
        if ended is None:
            game.terminate()  # SDL turns it into a quit event, which a headless script ignores
            try:
                game.wait(timeout=5)
            except subprocess.TimeoutExpired:
                game.kill()
                game.wait()
        state = os.path.join(work, "state.json")
        if os.path.exists(state):
            shutil.copy(state, os.path.join(args.out, "state.json"))
        if len(samples) >= 2:
            first = samples[min(len(samples) - 1, 12)][1]  # after start-up has settled
            last = samples[-1][1]
            title = (f"wordlamp headless soak: RSS over {samples[-1][0] / 3600:.2f} h, "
                     f"{first / 1024:.0f} MB after a minute, {last / 1024:.0f} MB at the end, peak "
                     f"{max(m for _, m in samples) / 1024:.0f} MB")
            plot(samples, os.path.join(args.out, "rss.svg"), title)
            print(title)
        if ended not in (None, 0):
            print(f"soak: the game exited with {ended}; see {args.out}/game.log", file=sys.stderr)
            return 1
        print(f"soak: wrote {args.out}/rss.csv, rss.svg and state.json (the last dump)")
        return 0
    finally:
        if game is not None and game.poll() is None:  # interrupted: the game must not outlive us
            game.kill()
            game.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
