"""Tests of the media build. Run: python3 -m unittest discover -s tools/media -p 'test_*.py'"""

import io
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import wave
from contextlib import redirect_stderr, redirect_stdout

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import build_media  # noqa: E402
import fonts  # noqa: E402
import localization  # noqa: E402
import midi  # noqa: E402
import music  # noqa: E402
import sounds  # noqa: E402
import sprites  # noqa: E402
from media_cache import MediaCache  # noqa: E402


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", head[16:24])


class LocalizationSourcesTest(unittest.TestCase):
    """Edits a copy of the real text sources and checks that every fault stops the build."""

    def setUp(self):
        self.fresh_copy()

    def fresh_copy(self):
        # Each copy is removed when the test ends, however it ends.
        self.tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.tmp)
        self.src = os.path.join(self.tmp, "localization")
        shutil.copytree(build_media.LOCALIZATION_SRC, self.src)
        self.out = os.path.join(self.tmp, "out")

    def edit(self, name, change):
        path = os.path.join(self.src, name)
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        change(data)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(data, f, ensure_ascii=False)

    def assert_build_fails(self, *fragments):
        with self.assertRaises(localization.LocalizationError) as ctx:
            localization.build(self.src, self.out)
        for fragment in fragments:
            self.assertIn(fragment, str(ctx.exception))
        self.assertFalse(os.path.exists(os.path.join(self.out, "LocalizationConfig.json")),
                         "nothing may be written from incomplete texts")

    def test_shipped_texts_are_complete_and_counted_as_written(self):
        written, files = localization.build(self.src, self.out)
        made = [os.path.join(d, f) for d, _, names in os.walk(self.out) for f in names]
        self.assertEqual((written, files), (len(made), len(made)), "a first build writes every file")
        self.assertEqual(localization.build(self.src, self.out), (0, files), "a second writes none")

    def test_faults_stop_the_build(self):
        cases = [
            ("missing key", "ru.json", lambda d: d.pop("HalfPrice"), ["ru.json", "HalfPrice"]),
            ("empty text", "jp.json", lambda d: d.update(Settings="  "), ["jp.json", "Settings"]),
            ("lost placeholder", "de.json", lambda d: d.update(Level="Level"), ["de.json", "'Level'"]),
            ("extra placeholder", "fr.json", lambda d: d.update(Sound="Son {1}"), ["fr.json", "'Sound'"]),
            ("unknown key", "pl.json", lambda d: d.update(Stale="x"), ["pl.json", "Stale"]),
            ("english drift", "en.json", lambda d: d.update(PLAY="Play now"), ["en.json", "'PLAY'"]),
            ("non-text value", "it.json", lambda d: d.update(OK=1), ["it.json", "'OK'"]),
        ]
        for label, file_name, change, fragments in cases:
            with self.subTest(label):
                self.fresh_copy()
                self.edit(file_name, change)
                self.assert_build_fails(*fragments)

    def test_rebuild_drops_files_and_folders_no_longer_made(self):
        # The game loads every file of a language folder, so leftovers would come back as texts.
        localization.build(self.src, self.out)

        def regroup(table):
            for entry in table.values():
                if entry["file"] == "Rate":
                    entry["file"] = "Settings"
        self.edit("keys.json", regroup)
        self.edit("languages.json", lambda d: d.update(NO="Norsk bokmål"))
        localization.build(self.src, self.out)
        root = os.path.join(self.out, "Localization")
        self.assertNotIn("Norsk", os.listdir(root))
        self.assertIn("Norsk bokmål", os.listdir(root))
        self.assertNotIn("Rate.json", os.listdir(os.path.join(root, "English")))
        with open(os.path.join(root, "English", "Settings.json"), encoding="utf-8") as f:
            self.assertIn("SUBMIT", json.load(f))

    def test_damaged_sources_give_clear_errors(self):
        with open(os.path.join(self.src, "se.json"), "w", encoding="utf-8") as f:
            f.write('{"PLAY": "SPELA",')
        self.assert_build_fails("se.json", "not valid JSON")
        os.remove(os.path.join(self.src, "se.json"))
        self.assert_build_fails("se.json", "cannot read")

    def test_language_order_is_enforced(self):
        def swap(d):
            items = list(d.items())
            items[0], items[1] = items[1], items[0]
            d.clear()
            d.update(items)
        self.edit("languages.json", swap)
        self.assert_build_fails("EN DE FR")

    def test_check_keys_lists_what_each_language_lacks(self):
        self.edit("hu.json", lambda d: (d.pop("Music"), d.pop("Level")))
        self.edit("fi.json", lambda d: d.pop("COLLECT"))
        languages = localization.load_languages(self.src)
        table = localization.load_key_table(self.src)
        lacking = localization.missing_keys(table, localization.load_translations(self.src, languages))
        self.assertEqual(lacking, {"HU": ["Level", "Music"], "FI": ["COLLECT"]})

    def test_check_keys_command_on_shipped_sources(self):
        out = io.StringIO()
        with redirect_stdout(out):
            rc = build_media.main(["--check-keys"])
        self.assertEqual(rc, 0, out.getvalue())


class LocalizationOutputTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.out = tempfile.mkdtemp()
        localization.build(build_media.LOCALIZATION_SRC, cls.out)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.out)

    def test_config_names_sixteen_folders_in_language_order(self):
        with open(os.path.join(self.out, "LocalizationConfig.json"), encoding="utf-8") as f:
            config = json.load(f)
        self.assertEqual(list(config.keys()), localization.LANGUAGE_ORDER)
        for name in config.values():
            self.assertTrue(os.path.isdir(os.path.join(self.out, "Localization", name)), name)
        self.assertEqual(config["JP"], "日本語")
        self.assertEqual(config["RU"], "Русский")

    def test_every_language_has_the_same_files_and_no_key_twice(self):
        with open(os.path.join(build_media.LOCALIZATION_SRC, "keys.json"), encoding="utf-8") as f:
            table = json.load(f)
        root = os.path.join(self.out, "Localization")
        file_sets = set()
        for name in os.listdir(root):
            files = sorted(os.listdir(os.path.join(root, name)))
            file_sets.add(tuple(files))
            merged = {}
            for fn in files:
                with open(os.path.join(root, name, fn), encoding="utf-8") as f:
                    for key, text in json.load(f).items():
                        # A key in two files would be a "Duplicate string" warning in the game.
                        self.assertNotIn(key, merged, f"{name}/{fn}: {key}")
                        merged[key] = text
            self.assertEqual(set(merged), set(table), name)
        self.assertEqual(len(file_sets), 1)

    def test_scripts_of_japanese_and_russian(self):
        def texts(folder):
            d = os.path.join(self.out, "Localization", folder)
            out = ""
            for fn in os.listdir(d):
                with open(os.path.join(d, fn), encoding="utf-8") as f:
                    out += "".join(json.load(f).values())
            return out
        jp, ru = texts("日本語"), texts("Русский")
        self.assertTrue(any("\u3040" <= c <= "\u30ff" for c in jp))
        self.assertTrue(sum("\u0400" <= c <= "\u04ff" for c in ru) > len(ru) // 2)


class FontCoverageTest(unittest.TestCase):
    """Every text must be drawable in the fonts its language uses, or players see empty boxes."""

    def test_each_language_is_covered_by_its_fonts(self):
        fonts_by_file = {name: path for name, _, path, _ in fonts.FONTS}
        latin = [fonts_by_file["Comfortaa-Bold.ttf"], fonts_by_file["NotoSans-Regular.ttf"],
                 fonts_by_file["NotoSans-Bold.ttf"]]
        japanese = [fonts_by_file["VL-Gothic-Regular.ttf"]]
        covered = {path: fonts.codepoints(path) for path in latin + japanese}
        src = build_media.LOCALIZATION_SRC
        languages = localization.load_languages(src)
        translations = localization.load_translations(src, languages)
        for code, texts in translations.items():
            used = {ord(c) for text in list(texts.values()) + [languages[code]] for c in text} - {10}
            for path in japanese if code == "JP" else latin:
                with self.subTest(language=code, font=os.path.basename(path)):
                    missing = "".join(sorted(chr(c) for c in used - covered[path]))
                    self.assertEqual(missing, "")

    def test_cmap_reader_knows_plain_and_missing_letters(self):
        comfortaa = fonts.codepoints(fonts.FONTS[0][2])
        self.assertTrue({ord("A"), ord("z"), ord("ő"), ord("Ж")} <= comfortaa)
        self.assertNotIn(ord("語"), comfortaa)
        self.assertIn(ord("語"), fonts.codepoints("/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf"))


class MidiTest(unittest.TestCase):
    def test_variable_length_quantities(self):
        cases = [(0, b"\x00"), (0x7F, b"\x7f"), (0x80, b"\x81\x00"), (0x3FFF, b"\xff\x7f"),
                 (0x4000, b"\x81\x80\x00"), (0x0FFFFFFF, b"\xff\xff\xff\x7f")]
        for value, encoded in cases:
            with self.subTest(value=value):
                self.assertEqual(midi._varlen(value), encoded)

    def test_events_are_sorted_with_note_off_before_note_on_at_one_tick(self):
        t = midi.Track()
        t.note(480, 480, 0, 60, 90)   # ends at 960
        t.note(960, 240, 0, 60, 80)   # restrikes the same pitch at 960
        t.note(0, 480, 1, 64, 70)     # added last, plays first
        data = t.encode()[8:]
        events, pos, now = [], 0, 0
        while pos < len(data):
            delta = 0
            while True:
                b = data[pos]
                pos += 1
                delta = (delta << 7) | (b & 0x7F)
                if b < 0x80:
                    break
            now += delta
            if data[pos] == 0xFF:
                length = data[pos + 2]
                events.append((now, "meta", data[pos + 1]))
                pos += 3 + length
            else:
                events.append((now, data[pos] & 0xF0, data[pos + 1]))
                pos += 3
        self.assertEqual(events, [(0, 0x90, 64), (480, 0x80, 64), (480, 0x90, 60), (960, 0x80, 60),
                                  (960, 0x90, 60), (1200, 0x80, 60), (1200, "meta", 0x2F)])

    def test_bad_notes_are_refused(self):
        t = midi.Track()
        for args in [(0, 0, 0, 60, 90), (0, 10, 0, 128, 90), (0, 10, 0, 60, 0), (-1, 10, 0, 60, 90)]:
            with self.subTest(args=args):
                with self.assertRaises(ValueError):
                    t.note(*args)

    def test_music_file_has_one_track_per_part(self):
        data = music.compose(passes=1)
        fmt, ntracks, tpb = struct.unpack(">HHH", data[8:14])
        self.assertEqual((data[:4], fmt, ntracks, tpb), (b"MThd", 1, 4, music.TPB))
        self.assertEqual(data.count(b"MTrk"), 4)


class AudioOutputTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.out = tempfile.mkdtemp()
        cls.cache = MediaCache(cls.out)
        cls.names = sounds.build(cls.out, cls.cache)
        cls.music_rel = music.build(cls.out, cls.cache)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.out)

    def read(self, name):
        with wave.open(os.path.join(self.out, "AudioClip", name + ".wav")) as w:
            params = w.getparams()
            frames = w.readframes(w.getnframes())
        samples = struct.unpack("<%dh" % (len(frames) // 2), frames)
        return params, samples

    def test_the_names_the_game_plays_exist(self):
        wanted = [f"letter{i}" for i in range(1, 11)] + [
            "word_right", "word_wrong", "word_already", "word_bonus", "hint", "shuffle", "win",
            "welldone", "click", "play", "coin", "coin_done"]
        self.assertEqual(sorted(self.names), sorted(wanted))
        self.assertTrue(os.path.isfile(os.path.join(self.out, self.music_rel)))

    def test_clips_are_mono_16_bit_44100_soft_and_not_silent(self):
        for name in self.names:
            with self.subTest(name):
                params, samples = self.read(name)
                self.assertEqual((params.nchannels, params.sampwidth, params.framerate), (1, 2, 44100))
                peak = max(abs(s) for s in samples)
                self.assertLess(peak, 32767 * 0.75, "too loud or clipped")
                self.assertGreater(peak, 32767 * 0.1, "nearly silent")
                self.assertLess(abs(samples[-1]), 200, "ends with a click")

    def test_letter_sounds_are_short_and_rise(self):
        pitches = []
        for i in range(1, 11):
            params, samples = self.read(f"letter{i}")
            self.assertLess(params.nframes / params.framerate, 0.25)
            first = samples[: params.framerate // 20]
            crossings = sum(1 for a, b in zip(first, first[1:]) if a < 0 <= b)
            pitches.append(crossings)
        self.assertEqual(pitches, sorted(pitches))
        self.assertEqual(len(set(pitches)), 10)

    def test_wrong_word_is_a_low_sound(self):
        params, samples = self.read("word_wrong")
        crossings = sum(1 for a, b in zip(samples, samples[1:]) if a < 0 <= b)
        self.assertLess(crossings / (params.nframes / params.framerate), 250)

    def test_music_loop_has_no_seam(self):
        path = os.path.join(self.out, self.music_rel)
        raw = subprocess.run(["sox", path, "-t", "raw", "-e", "signed-integer", "-b", "16", "-c", "1", "-"],
                             capture_output=True, check=True).stdout
        samples = struct.unpack("<%dh" % (len(raw) // 2), raw)
        self.assertAlmostEqual(len(samples) / 44100, music.loop_seconds(), delta=0.01)
        steps = sorted(abs(a - b) for a, b in zip(samples[:44100], samples[1:44101]))
        typical = steps[int(len(steps) * 0.99)]
        # Wrapping from the last sample to the first must look like an ordinary step of the music
        # (the encoder blurs the very edges a little); a plain cut would jump by thousands.
        self.assertLessEqual(abs(samples[-1] - samples[0]), 2 * typical)
        # The start carries the reverb of the end (the loop was cut from a second pass), so the
        # level of the first and last few milliseconds match.
        def rms(xs):
            return (sum(x * x for x in xs) / len(xs)) ** 0.5
        ratio = rms(samples[:220]) / rms(samples[-220:])
        self.assertTrue(0.67 < ratio < 1.5, f"level jumps by {ratio:.2f} at the seam")

    def test_rebuild_skips_unchanged_clips(self):
        before = self.cache.built
        sounds.build(self.out, self.cache)
        music.build(self.out, self.cache)
        self.assertEqual(self.cache.built, before)


def read_png_rgba(path):
    """Rows of (r, g, b, a) tuples of an 8-bit RGBA, non-interlaced PNG (what rsvg-convert writes)."""
    import zlib
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", chunk[:10])
            assert (depth, colour) == (8, 6), (path, depth, colour)
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
        prev = line
    return rows


class SpritesTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.art = os.path.join(self.tmp, "art")
        shutil.copytree(build_media.ART_SRC, self.art)
        self.scenes = os.path.join(self.tmp, "scenes.txt")
        shutil.copyfile(build_media.SCENES_LIST, self.scenes)
        self.out = os.path.join(self.tmp, "out")

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def test_atlas_matches_the_rendered_images(self):
        cache = MediaCache(self.out)
        count = sprites.build(self.art, self.scenes, self.out, cache)
        with open(os.path.join(self.out, "Sprites", "atlas.json")) as f:
            atlas = json.load(f)["sprites"]
        self.assertEqual(len(atlas), count)
        for name, item in atlas.items():
            self.assertEqual(png_size(os.path.join(self.out, "Sprites", item["file"])),
                             (item["width"], item["height"]), name)
        with open(self.scenes) as f:
            for scene in (line.strip() for line in f if line.strip()):
                self.assertEqual((atlas["bg/" + scene]["width"], atlas["bg/" + scene]["height"]), (1080, 1920))
        for i, side in enumerate(range(5, 11), start=1):
            self.assertEqual(atlas[f"ui/capsule_{i}"]["height"], round(0.75 * 924 / side))
        self.assertIn("border", atlas["ui/card"])
        for name, item in atlas.items():
            side = os.path.join(self.out, "Sprites", name + ".border.json")
            if "border" in item:
                with open(side) as f:
                    self.assertEqual(json.load(f), {"border": item["border"]}, name)
            else:
                self.assertFalse(os.path.exists(side), name)

        # A changed drawing is rendered again; the others are left alone.
        built = cache.built
        with open(os.path.join(self.art, "icons", "coin.svg"), "a") as f:
            f.write("\n")
        sprites.build(self.art, self.scenes, self.out, cache)
        self.assertEqual(cache.built, built + 1)

    def test_nine_slice_middles_stretch_without_distortion(self):
        # Stretching repeats the middle band; if a border cuts into a rounded corner, the band
        # differs from column to column (or row to row) and the stretched shape looks dented.
        cache = MediaCache(self.out)
        sprites.build(self.art, self.scenes, self.out, cache)
        with open(os.path.join(self.out, "Sprites", "atlas.json")) as f:
            atlas = json.load(f)["sprites"]
        for name, item in atlas.items():
            if "border" not in item:
                continue
            with self.subTest(name):
                rows = read_png_rgba(os.path.join(self.out, "Sprites", item["file"]))
                left, bottom, right, top = item["border"]
                w, h = item["width"], item["height"]

                def worst(a, b):
                    # Premultiplied, so the colour noise of nearly clear pixels does not count.
                    return max(max(abs(pa[3] - pb[3]), *(abs(p * pa[3] - q * pb[3]) // 255
                                                         for p, q in zip(pa[:3], pb[:3])))
                               for pa, pb in zip(a, b))
                cols = [[rows[y][x] for y in range(h)] for x in range(left, w - right)]
                self.assertLessEqual(max((worst(cols[0], c) for c in cols), default=0), 4)
                mids = rows[top:h - bottom]
                self.assertLessEqual(max((worst(mids[0], r) for r in mids), default=0), 4)

    def append_scene(self, name):
        with open(self.scenes, "a") as f:
            f.write(name + "\n")

    def test_manifest_faults(self):
        def with_entry(entry):
            path = os.path.join(self.art, "sprites.json")
            with open(path) as f:
                data = json.load(f)
            data["sprites"].append(entry)
            with open(path, "w") as f:
                json.dump(data, f)

        cases = [
            ("scene without art", lambda: self.append_scene("volcano"), "scenes/volcano.svg"),
            ("border wider than sprite",
             lambda: with_entry({"name": "ui/x", "svg": "ui/dot.svg", "width": 32, "height": 32,
                                 "border": [20, 0, 20, 0]}), "does not fit"),
            ("missing drawing", lambda: with_entry({"name": "ui/y", "svg": "ui/none.svg", "width": 8,
                                                    "height": 8}), "missing file"),
            ("name used twice", lambda: with_entry({"name": "icons/coin", "svg": "icons/coin.svg",
                                                    "width": 8, "height": 8}), "used twice"),
        ]
        for label, damage, fragment in cases:
            with self.subTest(label):
                self.tearDown()
                self.setUp()
                damage()
                with self.assertRaises(sprites.SpriteError) as ctx:
                    sprites.load_manifest(self.art, self.scenes)
                self.assertIn(fragment, str(ctx.exception))


class ToolRunTest(unittest.TestCase):
    def test_missing_or_failing_programs_are_reported(self):
        import tools_run
        cases = [(["wordlamp-no-such-program"], "is not installed"),
                 (["sox", "-n", "/nonexistent/dir/x.wav", "synth", "0.1", "sine", "440"], "sox failed")]
        for args, fragment in cases:
            with self.subTest(args[0]):
                with self.assertRaises(tools_run.ToolError) as ctx:
                    tools_run.run(args)
                self.assertIn(fragment, str(ctx.exception))


class CommandLineTest(unittest.TestCase):
    def test_missing_key_makes_the_command_fail_with_a_message(self):
        tmp = tempfile.mkdtemp()
        try:
            src = os.path.join(tmp, "loc")
            shutil.copytree(build_media.LOCALIZATION_SRC, src)
            path = os.path.join(src, "cs.json")
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
            data.pop("FreeCoins")
            with open(path, "w", encoding="utf-8") as f:
                json.dump(data, f, ensure_ascii=False)
            old = build_media.LOCALIZATION_SRC
            build_media.LOCALIZATION_SRC = src
            err, out = io.StringIO(), io.StringIO()
            try:
                with redirect_stderr(err), redirect_stdout(out):
                    rc_build = build_media.main(["--out", os.path.join(tmp, "out"), "--only", "texts"])
                    rc_check = build_media.main(["--check-keys"])
            finally:
                build_media.LOCALIZATION_SRC = old
            self.assertEqual(rc_build, 1)
            self.assertIn("cs.json lacks 1 key(s): FreeCoins", err.getvalue())
            self.assertEqual(rc_check, 1)
            self.assertIn("CS (Čeština) lacks 1: FreeCoins", out.getvalue())
        finally:
            shutil.rmtree(tmp)


if __name__ == "__main__":
    unittest.main()
