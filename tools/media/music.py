"""The background music: a calm loop in C major written as MIDI and rendered with fluidsynth.

Piano arpeggios over a soft string pad, 72 beats a minute, 18 bars (one minute). The piece is
rendered twice in a row and the second pass cut out, so the reverb tail of the end is already
under the start: the loop joins without a seam.
"""

import os
import tempfile

from media_cache import digest
from midi import Track, encode_file
from tools_run import run

SOUND_FONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"
TPB = 480
BPM = 72
BAR = 4 * TPB

# (root, chord tones as MIDI pitches above the bass, bass pitch) per bar; ends on G to lead home.
PROGRESSION = [
    ("C", [60, 64, 67, 72], 48), ("G/B", [59, 62, 67, 71], 47), ("Am", [57, 60, 64, 69], 45),
    ("Em/G", [55, 59, 64, 67], 43), ("F", [53, 57, 60, 65], 41), ("C/E", [55, 60, 64, 67], 40),
    ("Dm", [57, 62, 65, 69], 38), ("G", [55, 59, 62, 67], 43),
    ("C", [60, 64, 67, 72], 48), ("Am", [57, 60, 64, 69], 45), ("F", [57, 60, 65, 69], 41),
    ("G", [55, 59, 62, 67], 43), ("Em", [55, 59, 64, 67], 40), ("Am", [57, 60, 64, 69], 45),
    ("Dm7", [57, 60, 62, 65], 38), ("Fm6/G", [56, 60, 62, 65], 43), ("Gsus", [55, 60, 62, 67], 43),
    ("G", [55, 59, 62, 65], 43),
]

# Arpeggio shape over one bar of eighth notes: indexes into the chord tones.
ARPEGGIO = [0, 1, 2, 3, 2, 1, 2, 1]
# A simple melody line, one entry per bar: (beat offset in eighths, pitch, length in eighths).
MELODY = {
    0: [(0, 76, 6), (6, 74, 2)], 1: [(0, 74, 8)], 2: [(0, 72, 4), (4, 76, 4)], 3: [(0, 71, 8)],
    4: [(0, 69, 4), (4, 72, 4)], 5: [(0, 72, 8)], 6: [(0, 74, 4), (4, 72, 2), (6, 69, 2)], 7: [(0, 71, 8)],
    8: [(0, 79, 6), (6, 76, 2)], 9: [(0, 76, 8)], 10: [(0, 77, 4), (4, 76, 2), (6, 72, 2)],
    11: [(0, 74, 8)], 12: [(0, 71, 4), (4, 72, 4)], 13: [(0, 72, 8)], 14: [(0, 74, 6), (6, 72, 2)],
    15: [(0, 72, 8)], 16: [(0, 74, 8)], 17: [(0, 71, 8)],
}


def loop_seconds():
    return len(PROGRESSION) * 4 * 60.0 / BPM


def compose(passes=2):
    """The MIDI bytes of `passes` back-to-back repeats of the loop."""
    meta = Track("wordlamp")
    meta.tempo(0, BPM)
    meta.time_signature(0, 4, 2)
    piano, strings, melody = Track("piano"), Track("strings"), Track("melody")
    piano.program(0, 0, 0)        # acoustic grand
    strings.program(0, 1, 49)     # slow strings
    melody.program(0, 2, 11)      # vibraphone, soft
    for ch, vol, rev in ((0, 84, 70), (1, 52, 90), (2, 54, 80)):
        t = {0: piano, 1: strings, 2: melody}[ch]
        t.control(0, ch, 7, vol)
        t.control(0, ch, 91, rev)
    eighth = TPB // 2
    for p in range(passes):
        for i, (_, tones, bass) in enumerate(PROGRESSION):
            start = (p * len(PROGRESSION) + i) * BAR
            piano.note(start, BAR - 40, 0, bass, 58)
            for k, idx in enumerate(ARPEGGIO):
                piano.note(start + k * eighth, eighth * 2, 0, tones[idx], 46 + (8 if k == 0 else 0))
            for pitch in (bass + 12, tones[1], tones[2]):
                strings.note(start, BAR - 10, 1, pitch, 40)
            for off, pitch, length in MELODY.get(i, []):
                melody.note(start + off * eighth, length * eighth - 20, 2, pitch, 50)
    return encode_file([meta, piano, strings, melody], TPB)


def sox_writes_ogg():
    help_text = run(["sox", "-h"])
    return "vorbis" in help_text or " ogg " in help_text


def build(out_dir, cache):
    if not os.path.isfile(SOUND_FONT):
        raise RuntimeError(f"sound font not found: {SOUND_FONT} (package timgm6mb-soundfont)")
    ext = "ogg" if sox_writes_ogg() else "wav"
    rel = f"AudioClip/background_music.{ext}"
    midi_bytes = compose()
    key = digest("fluidsynth-music-v1", [SOUND_FONT], midi_bytes)
    if cache.fresh(rel, key):
        return rel
    with tempfile.TemporaryDirectory() as tmp:
        mid = os.path.join(tmp, "music.mid")
        with open(mid, "wb") as f:
            f.write(midi_bytes)
        raw = os.path.join(tmp, "render.wav")
        run(["fluidsynth", "-n", "-i", "-q", "-F", raw, "-r", "44100", "-g", "0.6",
              "-R", "1", "-C", "0", "-o", "synth.reverb.room-size=0.6", SOUND_FONT, mid])
        length = loop_seconds()
        out_tmp = os.path.join(tmp, "music." + ext)
        encode = ["-C", "0"] if ext == "ogg" else ["-b", "16"]
        run(["sox", "-R", "-D", raw, "-c", "1", "-r", "44100"] + encode + [out_tmp,
              "trim", f"{length:.6f}", f"{length:.6f}", "gain", "-n", "-3"])
        os.makedirs(os.path.join(out_dir, "AudioClip"), exist_ok=True)
        os.replace(out_tmp, os.path.join(out_dir, rel))
    cache.record(rel, key)
    return rel
