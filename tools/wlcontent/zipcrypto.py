"""Writes ZIP archives with traditional PKWARE encryption, deterministically.

The game's archive reader needs the sizes in the local headers (no trailing data
descriptor), so every entry is compressed in memory first and written in one piece.
The 12-byte encryption header is derived from the content instead of a random source,
so the same input always gives the same archive.
"""

import hashlib
import struct
import zlib

_CRC_TABLE = []
for _n in range(256):
    _c = _n
    for _ in range(8):
        _c = (0xEDB88320 ^ (_c >> 1)) if _c & 1 else (_c >> 1)
    _CRC_TABLE.append(_c)
# Keystream byte for every possible low half-word of key 2.
_STREAM = [(((k | 2) * ((k | 2) ^ 1)) >> 8) & 0xFF for k in range(65536)]

# 1 January 2020, 00:00, in DOS format: a fixed stamp keeps the output reproducible.
DOS_TIME = 0
DOS_DATE = ((2020 - 1980) << 9) | (1 << 5) | 1


def _init_keys(password):
    keys = [0x12345678, 0x23456789, 0x34567890]
    for b in password:
        keys = _update(keys, b)
    return keys


def _update(keys, b):
    k0, k1, k2 = keys
    k0 = _CRC_TABLE[(k0 ^ b) & 0xFF] ^ (k0 >> 8)
    k1 = ((k1 + (k0 & 0xFF)) * 134775813 + 1) & 0xFFFFFFFF
    k2 = _CRC_TABLE[(k2 ^ (k1 >> 24)) & 0xFF] ^ (k2 >> 8)
    return [k0, k1, k2]


def encrypt(data, password):
    """Encrypts `data` after a 12-byte header whose last byte checks the password."""
    k0, k1, k2 = _init_keys(password)
    crc = _CRC_TABLE
    stream = _STREAM
    out = bytearray(len(data))
    i = 0
    for b in data:
        out[i] = b ^ stream[k2 & 0xFFFF]
        k0 = crc[(k0 ^ b) & 0xFF] ^ (k0 >> 8)
        k1 = ((k1 + (k0 & 0xFF)) * 134775813 + 1) & 0xFFFFFFFF
        k2 = crc[(k2 ^ (k1 >> 24)) & 0xFF] ^ (k2 >> 8)
        i += 1
    return bytes(out)


def _entry_bytes(name, text_bytes, password):
    crc = zlib.crc32(text_bytes) & 0xFFFFFFFF
    comp = zlib.compressobj(9, zlib.DEFLATED, -15)
    deflated = comp.compress(text_bytes) + comp.flush()
    seed = hashlib.sha256(name.encode() + b"\0" + text_bytes).digest()
    header = seed[:11] + bytes([crc >> 24])
    payload = encrypt(header + deflated, password)
    return crc, payload


def write_zip(path, entries, password):
    """Writes `entries` (list of (name, bytes)) as an encrypted, deflated ZIP."""
    pw = password.encode("utf-8")
    local = bytearray()
    central = bytearray()
    for name, data in entries:
        nb = name.encode("utf-8")
        crc, payload = _entry_bytes(name, data, pw)
        offset = len(local)
        flags = 0x0001 | 0x0800  # encrypted, UTF-8 name
        local += struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, flags, 8, DOS_TIME, DOS_DATE,
                             crc, len(payload), len(data), len(nb), 0)
        local += nb + payload
        central += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, flags, 8, DOS_TIME,
                               DOS_DATE, crc, len(payload), len(data), len(nb), 0, 0, 0, 0,
                               0o100644 << 16, offset)
        central += nb
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(entries), len(entries), len(central),
                      len(local), 0)
    with open(path, "wb") as f:
        f.write(bytes(local) + bytes(central) + end)


def read_zip(path, password):
    """Reads every entry of an encrypted ZIP: list of (name, bytes). Raises on any fault.

    The entries are extracted by Info-ZIP's unzip, a reader independent of the writer above
    (and far faster than Python's own decryption).
    """
    import subprocess
    import zipfile
    with zipfile.ZipFile(path) as z:
        infos = z.infolist()
    out = []
    for info in infos:
        if info.flag_bits & 0x8:
            raise ValueError(f"{path}: entry {info.filename} has no sizes in its header")
        if not info.flag_bits & 0x1:
            raise ValueError(f"{path}: entry {info.filename} is not encrypted")
        r = subprocess.run(["unzip", "-P", password, "-p", path, info.filename],
                           capture_output=True)
        if r.returncode != 0 or len(r.stdout) != info.file_size:
            why = "wrong password" if r.returncode == 82 else f"unzip exit {r.returncode}"
            raise ValueError(f"{path}: entry {info.filename} does not extract ({why})")
        if zlib.crc32(r.stdout) & 0xFFFFFFFF != info.CRC:
            raise ValueError(f"{path}: entry {info.filename} fails its checksum")
        out.append((info.filename, r.stdout))
    return out
