"""Sound effects synthesised with sox: short, soft, all in C major.

Each clip is a list of voices mixed together. A voice is one sox `synth` tone with its own start,
length, loudness and decay, so bell and marimba colours come from a pure tone plus a quieter
overtone that dies away faster. Output: AudioClip/<name>.wav, 16-bit, 44100 Hz, mono.
"""

import os
import tempfile

from media_cache import digest
from tools_run import run

RATE = 44100

# Note frequencies, equal temperament, A4 = 440 Hz.
_SEMITONES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note(name):
    """'C5' -> frequency in Hz."""
    semis = _SEMITONES[name[0]] + 12 * (int(name[1:]) - 4)
    return round(440.0 * 2 ** (semis / 12.0), 3)


class Voice:
    def __init__(self, freq, length, start=0.0, vol=1.0, wave="sine", decay="l", attack=0.004,
                 lowpass=None):
        self.freq, self.length, self.start, self.vol = freq, length, start, vol
        self.wave, self.decay, self.attack, self.lowpass = wave, decay, attack, lowpass

    def effects(self):
        # The fade-out runs over the whole tone after the attack: that is the tone's decay.
        args = ["synth", f"{self.length:.3f}", self.wave, str(self.freq),
                "vol", f"{self.vol:.3f}",
                "fade", self.decay, f"{self.attack:.3f}", f"{self.length:.3f}",
                f"{self.length - self.attack:.3f}"]
        if self.lowpass:
            args += ["lowpass", str(self.lowpass)]
        if self.start > 0:
            args += ["pad", f"{self.start:.3f}"]
        return args

    def __repr__(self):
        return repr(self.effects())


def mallet(freq, length, start=0.0, vol=1.0):
    """A marimba-like strike: the tone, its fourth harmonic briefly, and a soft knock."""
    return [Voice(freq, length, start, vol),
            Voice(freq * 4, min(0.06, length), start, vol * 0.12),
            Voice(freq * 2, min(0.10, length), start, vol * 0.18, wave="triangle")]


def bell(freq, length, start=0.0, vol=1.0):
    """A small bell: the tone and two inharmonic partials that fade first."""
    return [Voice(freq, length, start, vol),
            Voice(round(freq * 2.76, 3), length * 0.5, start, vol * 0.22),
            Voice(round(freq * 5.4, 3), length * 0.25, start, vol * 0.08)]


PENTATONIC = ["C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6", "G6", "A6"]


def clip_table():
    """name -> (voices, peak level in dBFS, extra effects on the mix)."""
    clips = {}
    for i, name in enumerate(PENTATONIC, start=1):
        clips[f"letter{i}"] = (mallet(note(name), 0.22), -5.0, ["lowpass", "6000"])
    clips["word_right"] = (
        sum([bell(note(n), 0.45, 0.07 * k, 1.0 - 0.08 * k) for k, n in enumerate(["C5", "E5", "G5", "C6"])], []),
        -4.0, ["lowpass", "9000"])
    clips["word_wrong"] = (
        # A low, muffled double knock: no high partials, so it never sounds harsh.
        [Voice("150-90", 0.18, 0.0, 1.0, decay="q", lowpass=500),
         Voice("120-75", 0.20, 0.11, 0.8, decay="q", lowpass=450)],
        -4.0, ["lowpass", "600"])
    clips["word_already"] = (
        mallet(note("E5"), 0.16, 0.0, 0.8) + mallet(note("E5"), 0.2, 0.12, 0.6),
        -8.0, ["lowpass", "3000"])
    clips["word_bonus"] = (
        sum([bell(note(n), 0.3, 0.045 * k, 0.9) for k, n in enumerate(["G5", "A5", "C6", "D6", "E6", "G6"])], []),
        -5.0, [])
    clips["hint"] = (
        sum([bell(note(n), 0.55, 0.06 * k, 0.8) for k, n in enumerate(["E6", "G6", "C7"])], [])
        + [Voice(note("C5"), 0.6, 0.0, 0.35, wave="triangle")],
        -6.0, [])
    clips["shuffle"] = (
        # A soft whoosh of filtered noise with a swell in the middle.
        [Voice(0, 0.38, 0.0, 1.0, wave="pinknoise", decay="h", attack=0.17, lowpass=1400),
         Voice(note("G4"), 0.12, 0.24, 0.3, wave="sine")],
        -9.0, ["highpass", "150"])
    clips["win"] = (
        sum([bell(note(n), 0.5, 0.08 * k, 0.9) for k, n in enumerate(["C5", "E5", "G5", "C6", "E6"])], [])
        + sum([bell(note(n), 1.1, 0.45, 0.7) for n in ["C5", "G5", "C6", "E6"]], []),
        -4.0, [])
    clips["welldone"] = (
        sum([mallet(note(n), 0.35, 0.1 * k, 0.9) for k, n in enumerate(["G5", "A5", "C6"])], [])
        + sum([bell(note(n), 1.3, 0.32, 0.6) for n in ["C4", "E5", "G5", "C6"]], []),
        -4.0, [])
    clips["click"] = ([Voice(note("C6"), 0.05, 0.0, 1.0, decay="l", attack=0.002),
                       Voice(note("C7"), 0.03, 0.0, 0.2, decay="l", attack=0.002)], -9.0, [])
    clips["play"] = (mallet(note("G5"), 0.14, 0.0, 0.9) + mallet(note("C6"), 0.26, 0.08, 1.0), -5.0, [])
    clips["coin"] = (bell(note("E6"), 0.12, 0.0, 0.8) + bell(note("A6"), 0.2, 0.05, 1.0), -8.0, [])
    clips["coin_done"] = (
        sum([bell(note(n), 0.35, 0.05 * k, 0.9) for k, n in enumerate(["C6", "E6", "G6"])], []),
        -6.0, [])
    return clips


def render_clip(voices, peak_db, extra, out_path):
    # -R: sox's fixed random seed, -D: no dither; both keep the output byte-identical run to run.
    with tempfile.TemporaryDirectory() as tmp:
        parts = []
        for i, v in enumerate(voices):
            part = os.path.join(tmp, f"v{i}.wav")
            run(["sox", "-R", "-D", "-n", "-r", str(RATE), "-b", "32", "-e", "floating-point", "-c", "1",
                  part] + v.effects())
            parts.append(part)
        mix = ["sox", "-R", "-D"] + (["-m"] if len(parts) > 1 else []) + parts
        tmp_out = os.path.join(tmp, "out.wav")
        run(mix + ["-r", str(RATE), "-b", "16", "-e", "signed-integer", "-c", "1", tmp_out]
             + extra + ["gain", "-n", f"{peak_db}"])
        os.makedirs(os.path.dirname(out_path), exist_ok=True)
        os.replace(tmp_out, out_path)


def build(out_dir, cache):
    names = []
    for name, (voices, peak, extra) in clip_table().items():
        rel = f"AudioClip/{name}.wav"
        key = digest("sox-clip-v1", [], repr((voices, peak, extra)).encode())
        names.append(name)
        if cache.fresh(rel, key):
            continue
        render_clip(voices, peak, extra, os.path.join(out_dir, rel))
        cache.record(rel, key)
    return names
