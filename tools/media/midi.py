"""A small Standard MIDI File writer (format 1), enough for the background music."""

import struct


def _varlen(value):
    if value < 0:
        raise ValueError("delta time cannot be negative")
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


class Track:
    """Events at absolute tick times; sorted and turned into delta times when written."""

    def __init__(self, name=""):
        self.events = []  # (tick, order, bytes); order keeps note-offs before note-ons at one tick
        self.name = name

    def _add(self, tick, order, data):
        if tick < 0:
            raise ValueError("events cannot come before the start")
        self.events.append((int(tick), order, len(self.events), bytes(data)))

    def tempo(self, tick, bpm):
        micros = round(60_000_000 / bpm)
        self._add(tick, 0, b"\xff\x51\x03" + micros.to_bytes(3, "big"))

    def time_signature(self, tick, num, denom_power):
        self._add(tick, 0, bytes([0xFF, 0x58, 0x04, num, denom_power, 24, 8]))

    def program(self, tick, channel, program):
        self._add(tick, 1, bytes([0xC0 | channel, program & 0x7F]))

    def control(self, tick, channel, controller, value):
        self._add(tick, 1, bytes([0xB0 | channel, controller & 0x7F, value & 0x7F]))

    def note(self, tick, length, channel, pitch, velocity):
        if length <= 0:
            raise ValueError("a note needs a positive length")
        if not 0 <= pitch <= 127 or not 1 <= velocity <= 127:
            raise ValueError(f"pitch {pitch} or velocity {velocity} out of range")
        self._add(tick, 3, bytes([0x90 | channel, pitch, velocity]))
        self._add(tick + length, 2, bytes([0x80 | channel, pitch, 0]))

    def encode(self):
        body = bytearray()
        if self.name:
            name = self.name.encode("ascii")
            body += _varlen(0) + b"\xff\x03" + _varlen(len(name)) + name
        last = 0
        for tick, _, _, data in sorted(self.events):
            body += _varlen(tick - last) + data
            last = tick
        body += _varlen(0) + b"\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


def encode_file(tracks, ticks_per_beat):
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), ticks_per_beat)
    return header + b"".join(t.encode() for t in tracks)
