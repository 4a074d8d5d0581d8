#!/usr/bin/env python3
"""The web build's assets and site, made from the desktop build's content (which stays as it is).

  web-assets.py sort CONTENT PACKED LATER --password P
      Before the link. What the loading screen and home need goes to PACKED (the preloaded file);
      what only the first level needs (its clips and word list) to LATER, fetched while the game's
      loading screen runs; the rest (meanings, the other Bibles, the music, the other languages'
      word lists and fonts, the other series' pictures, the content notes) to LATER too, fetched in
      the background after home or on first use. Fonts are cut down to the letters the game can draw (pyftsubset), clips become
      Ogg Vorbis (sox), pictures are quantised (pngquant, where installed). Writes the index of
      every asset into PACKED.

  web-assets.py site BUILD LATER WEBSRC SITE
      After the link. Copies the page's files into SITE under names that carry a hash of their
      content (cached for a year), writes the page and the service worker with the names filled in,
      the web app manifest and the icons, and keeps a brotli and a gzip copy of every file that
      compresses."""
import argparse
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys
import zipfile

# Paths (relative to the content) fetched after the first level: fnmatch patterns.
LATER = [
    "Data/Dictionary/*",
    "Data/Bible/bible_level_web.bytes",
    "Data/Bible/bible_level_rv.bytes",
    "Data/Bonus/*_dict.bytes",
    "AudioClip/background_music.*",
    "Fonts/LICENSES/*",
    "Sprites/bg/*",
    "CONTENT.md",
    "content-curve.png",
]
# ...except these, which the first start and the first level read.
FIRST = []
# What the first level needs and home does not: fetched while the game's loading screen runs (the
# line is free then), before everything else. A clip or the word list missing for a moment is
# read again when it lands.
SOON = [
    "AudioClip/*.wav",
    "Data/Bonus/en_dict.bytes",
]
SOON_EXCEPT = ["AudioClip/background_music.*"]  # the music comes after home with the rest
# The order of the background download: what a player meets soonest first.
LATER_ORDER = ["Data/Bible/", "Sprites/", "AudioClip/", "Data/Dictionary/", "Data/Bonus/", "Fonts/", ""]

# Letters every font keeps whatever the texts hold: Latin with the accents of Latin-1 and
# Latin Extended-A (the meanings, the passages), common punctuation, the euro and the replacement mark.
BASE_RANGES = "U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2193,U+FFFD"
# Password-protected texts of the content whose letters are drawn (catalogue, passages).
TEXT_ARCHIVES = ["Data/chapters.bytes", "Data/Bible/*.bytes"]


def matches(rel, patterns):
    import fnmatch
    return any(fnmatch.fnmatch(rel, p) for p in patterns)


def is_later(rel, first_pictures):
    if matches(rel, FIRST) or rel in first_pictures:
        return False
    return matches(rel, LATER) or matches(rel, SOON)


def drawn_letters(content, password):
    """Every character of the texts the game can draw: interface texts, catalogue, passages."""
    letters = set()
    for root, _, files in os.walk(os.path.join(content, "Localization")):
        for name in files:
            with open(os.path.join(root, name), encoding="utf-8", errors="replace") as f:
                letters |= set(f.read())
    letters |= set(json.dumps(json.load(open(os.path.join(content, "LocalizationConfig.json"), encoding="utf-8")),
                              ensure_ascii=False))
    for root, _, files in os.walk(content):
        for name in files:
            rel = os.path.relpath(os.path.join(root, name), content).replace(os.sep, "/")
            if not matches(rel, TEXT_ARCHIVES):
                continue
            with zipfile.ZipFile(os.path.join(root, name)) as z:
                for entry in z.namelist():
                    letters |= set(z.read(entry, pwd=password.encode()).decode("utf-8", errors="replace"))
    # The folder names are the languages' own names, drawn in the Language dialog.
    letters |= set("".join(os.listdir(os.path.join(content, "Localization"))))
    return {c for c in letters if ord(c) >= 0x20}


# The font of the Japanese letters stands in only for what the others lack: it keeps those alone.
CJK_ONLY = {"Fonts/VL-Gothic-Regular.ttf"}


def subset_font(src, dst, letters, cjk_only=False):
    if cjk_only:
        letters = {c for c in letters if ord(c) >= 0x2E80}
    text_file = dst + ".letters"
    with open(text_file, "w", encoding="utf-8") as f:
        f.write("".join(sorted(letters)))
    subprocess.run(["pyftsubset", src, f"--output-file={dst}", f"--text-file={text_file}",
                    "--unicodes=U+0020" if cjk_only else f"--unicodes={BASE_RANGES}", "--no-hinting",
                    "--desubroutinize", "--name-IDs=*", "--notdef-outline"], check=True)
    os.remove(text_file)


def first_pictures(content, password):
    """The series pictures of home (the dawn) and of the first series."""
    chosen = {"Sprites/bg/dawn.png"}
    with zipfile.ZipFile(os.path.join(content, "Data/chapters.bytes")) as z:
        names = [n for n in z.namelist() if n.endswith("_en.json")]
        if names:
            catalogue = json.loads(z.read(names[0], pwd=password.encode()))
            first = catalogue[0]["chapters"][0].get("bgimg") if catalogue and catalogue[0].get("chapters") else None
            if first:
                chosen.add("Sprites/bg/" + first)
    return chosen


def sort_assets(a):
    content, packed, later = a.content, a.packed, a.later
    for folder in (packed, later):
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
    letters = drawn_letters(content, a.password)
    pictures = first_pictures(content, a.password)
    quantise = shutil.which("pngquant")
    index, later_files, soon_files = [], [], set()
    sizes = {"packed": 0, "later": 0}
    for root, dirs, files in os.walk(content):
        dirs[:] = [d for d in dirs if not d.startswith(".")]  # the content build's own records
        for name in sorted(n for n in files if not n.startswith(".")):
            src = os.path.join(root, name)
            rel = os.path.relpath(src, content).replace(os.sep, "/")
            out_rel = rel
            if rel.startswith("AudioClip/") and rel.endswith(".wav"):
                out_rel = rel[:-4] + ".ogg"  # the game finds a clip by its name without extension
            where = later if is_later(rel, pictures) else packed
            dst = os.path.join(where, out_rel)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            if rel.startswith("Fonts/") and rel.endswith(".ttf"):
                subset_font(src, dst, letters, rel in CJK_ONLY)
            elif out_rel != rel:
                # Short synthesised sounds: Vorbis quality 1 keeps them clean at a sixth of the size.
                subprocess.run(["sox", "-q", src, "-C", "1", dst], check=True)
            elif rel.startswith("Sprites/") and rel.endswith(".png") and quantise:
                # Quality 75-98 keeps the gradients smooth; a picture that cannot keep it stays as it is.
                r = subprocess.run([quantise, "--quality", "75-98", "--speed", "3", "--strip", "--force",
                                    "--output", dst, src], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                if r.returncode != 0 or os.path.getsize(dst) >= os.path.getsize(src):
                    shutil.copyfile(src, dst)
            else:
                shutil.copyfile(src, dst)
            index.append(out_rel)
            size = os.path.getsize(dst)
            if where == later:
                later_files.append(out_rel)
                if matches(rel, SOON) and not matches(rel, SOON_EXCEPT):
                    soon_files.add(out_rel)
                sizes["later"] += size
            else:
                sizes["packed"] += size
    index.sort()
    with open(os.path.join(packed, "asset-index.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(index) + "\n")

    def rank(rel):
        return (rel not in soon_files, next(i for i, p in enumerate(LATER_ORDER) if rel.startswith(p)),
                os.path.getsize(os.path.join(later, rel)))

    later_files.sort(key=rank)
    with open(os.path.join(later, "later.json"), "w", encoding="utf-8") as f:
        json.dump([[rel, rel in soon_files] for rel in later_files], f, ensure_ascii=False)
    # The page draws the loading screen before the packed file arrives: its lamp comes apart.
    shutil.copyfile(os.path.join(content, "Sprites/icons/lamp.png"), os.path.join(a.out, "loading-lamp.png"))
    for size in (192, 512):
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o",
                        os.path.join(a.out, f"icon-{size}.png"), os.path.join(a.websrc, "icon.svg")], check=True)
    shutil.copyfile(os.path.join(a.websrc, "icon.svg"), os.path.join(a.out, "icon.svg"))
    print(f"web-assets: {len(index)} assets, {sizes['packed'] // 1024} KiB packed, "
          f"{sizes['later'] // 1024} KiB fetched later")


def digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()[:12]


# Kinds that may compress; pictures and Ogg are compressed already, and so are the packed ZIPs among
# the .bytes (a copy that saves too little is not kept).
COMPRESS = {".html", ".js", ".wasm", ".data", ".json", ".webmanifest", ".svg", ".ttf", ".txt", ".md", ".bytes",
            ".bundle"}


def compress(path):
    ext = os.path.splitext(path)[1]
    if ext not in COMPRESS:
        return
    with open(path, "rb") as f:
        data = f.read()
    packed = gzip.compress(data, compresslevel=9, mtime=0)
    if len(packed) > 0.95 * len(data):
        return
    with open(path + ".gz", "wb") as f:
        f.write(packed)
    if shutil.which("brotli"):
        # The largest files at a quicker level: nearly as small, in a fraction of the time.
        quality = "11" if len(data) < (4 << 20) else "9"
        subprocess.run(["brotli", "--force", "--quality=" + quality, "--output=" + path + ".br", path], check=True)


def write_bundle(path, folder, names):
    """Files in one: a line of JSON, [[name, size], ...], then their bytes one after another."""
    with open(path, "wb") as out:
        sizes = [[n, os.path.getsize(os.path.join(folder, n))] for n in names]
        out.write(json.dumps(sizes, ensure_ascii=False, separators=(",", ":")).encode("utf-8") + b"\n")
        for n in names:
            with open(os.path.join(folder, n), "rb") as f:
                out.write(f.read())


def hashed_name(rel, path):
    stem, ext = os.path.splitext(rel)
    return f"{stem}.{digest(path)}{ext}"


def make_site(a):
    build, later, websrc, site = a.build, a.later, a.websrc, a.site
    shutil.rmtree(site, ignore_errors=True)
    os.makedirs(site)
    files = {}  # the name the code asks for -> the hashed name served

    def place(src, rel):
        name = hashed_name(rel, src)
        dst = os.path.join(site, name)
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        shutil.copyfile(src, dst)
        compress(dst)
        files[rel] = name
        return name

    first = {}
    for rel in ("index.js", "index.wasm", "index.worker.js", "index.data", "loading-lamp.png"):
        first[rel] = place(os.path.join(build, rel), rel)
    for rel in ("icon-192.png", "icon-512.png", "icon.svg"):
        src = os.path.join(build, rel)
        shutil.copyfile(src, os.path.join(site, rel))  # the manifest and the install name them as they are
        compress(os.path.join(site, rel))
    later_list = json.load(open(os.path.join(later, "later.json"), encoding="utf-8"))
    later_map = []  # [path, served name, size, fetched while the loading screen runs (0 or 1)]
    for rel, soon in later_list:
        src = os.path.join(later, rel)
        later_map.append([rel, place(src, "assets/" + rel), os.path.getsize(src), 1 if soon else 0])
    # The first level's files travel as one: one request instead of a score of them on a slow
    # line, and compressed together (the clips share their Vorbis set-up).
    soon_files = [rel for rel, soon in later_list if soon]
    bundle = os.path.join(build, "first-level.bundle")
    write_bundle(bundle, later, soon_files)
    soon_name = place(bundle, "assets/first-level.bundle") if soon_files else ""
    # The version names the whole site: its files, the page and the service worker's code.
    whole = hashlib.sha256(json.dumps(files, sort_keys=True).encode())
    for template in ("shell.html", "sw.js", "manifest.webmanifest"):
        with open(os.path.join(websrc, template), "rb") as f:
            whole.update(f.read())
    version = whole.hexdigest()[:12]
    sizes = {rel: os.path.getsize(os.path.join(site, name)) for rel, name in first.items()}
    page_files = {"version": version, "first": first, "sizes": sizes, "later": later_map,
                  "soon": soon_name}

    with open(os.path.join(websrc, "shell.html"), encoding="utf-8") as f:
        page = f.read()
    page = page.replace("@WL_WEB_FILES@", json.dumps(page_files, ensure_ascii=False, separators=(",", ":")))
    page = page.replace("@WL_WEB_LAMP@", first["loading-lamp.png"])
    page = page.replace("@WL_WEB_SCRIPT@", f'<script async src="{first["index.js"]}"></script>')
    with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as f:
        f.write(page)
    compress(os.path.join(site, "index.html"))

    with open(os.path.join(websrc, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    precache = sorted(first.values()) + ["icon-192.png", "manifest.webmanifest", "index.html"]
    worker = worker.replace("@WL_WEB_VERSION@", json.dumps(version))
    worker = worker.replace("@WL_WEB_PRECACHE@", json.dumps(precache))
    worker = worker.replace("@WL_WEB_ALL@", json.dumps(sorted(files.values())))
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)
    compress(os.path.join(site, "sw.js"))
    shutil.copyfile(os.path.join(websrc, "manifest.webmanifest"), os.path.join(site, "manifest.webmanifest"))
    compress(os.path.join(site, "manifest.webmanifest"))
    first_bytes = sum(os.path.getsize(os.path.join(site, n)) for n in first.values())
    print(f"web-assets: site {version}: {len(files)} hashed files, first download {first_bytes // 1024} KiB "
          f"before compression")


def main():
    ap = argparse.ArgumentParser()
    sub = ap.add_subparsers(dest="step", required=True)
    s = sub.add_parser("sort")
    s.add_argument("content")
    s.add_argument("packed")
    s.add_argument("later")
    s.add_argument("--password", required=True)
    s.add_argument("--websrc", required=True)
    s.add_argument("--out", required=True, help="where the icons and the page's lamp go")
    w = sub.add_parser("site")
    w.add_argument("build")
    w.add_argument("later")
    w.add_argument("websrc")
    w.add_argument("site")
    a = ap.parse_args()
    if a.step == "sort":
        sort_assets(a)
    else:
        make_site(a)


if __name__ == "__main__":
    sys.exit(main())
