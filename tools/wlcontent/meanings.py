"""Builds the meanings of the dictionary views from WordNet, and packs them into the index the
game looks words up in without reading the whole list."""

import json
import re
import struct

# Senses from the scripture come first for the words of the passages ("Aaron" is Moses'
# brother before he is a baseball player).
_SCRIPTURE = re.compile(r"Testament|Bible|biblical|Christian|Jesus|Christ\b|God\b|Hebrew|Israel"
                        r"|apostle|prophet|Judaism|church", re.IGNORECASE)


def build(wordnet, bonus_words, target_words, per_pos=2):
    """JSON text: one entry per word WordNet knows, keyed by the lower-case word."""
    entries = {}
    for word in sorted({w.lower() for w in bonus_words}):
        m = wordnet.meanings(word, per_pos)
        if m:
            entries[word] = m
    for word in sorted({w.lower() for w in target_words}):
        # Target words may carry the old verb endings of the scripture text (believeth).
        m = wordnet.meanings(word, per_pos + 4, archaic=True)
        if m:
            entries[word] = [(pos, sorted(gl, key=lambda g: not _SCRIPTURE.search(g))[:per_pos + 1])
                             for pos, gl in m]
    out = [{"Word": w, "PartOfSpeechMeanings": [{"PartOfSpeech": pos, "MeaningList": glosses}
                                                 for pos, glosses in entries[w]]}
           for w in sorted(entries)]
    return json.dumps(out, ensure_ascii=False, separators=(",", ":")) + "\n"


# The packed form (little-endian): the magic, the entry count, the sizes of the key and record
# blocks, a 32-bit FNV-1a digest of the offset table and the keys; then count + 1 pairs of offsets
# (key, record) into the two blocks, the keys sorted by their UTF-8 bytes, and the records. A
# record is its parts of speech joined by RS (0x1e); a part is its name and its meanings joined by
# US (0x1f). The game keeps the table and the keys in memory and reads a record when asked.
MAGIC = b"WLMEAN1\n"
_HEADER = struct.Struct("<8sIIII")
RS, US = "\x1e", "\x1f"


def fnv1a(data, h=0x811C9DC5):
    for b in data:
        h = ((h ^ b) * 0x01000193) & 0xFFFFFFFF
    return h


def pack(json_text):
    """The packed index of a meaning JSON text made by build()."""
    entries = sorted(((e["Word"].encode("utf-8"), e["PartOfSpeechMeanings"])
                      for e in json.loads(json_text)), key=lambda e: e[0])
    keys, records, table = bytearray(), bytearray(), bytearray()
    for word, parts in entries:
        table += struct.pack("<II", len(keys), len(records))
        keys += word
        text = RS.join(US.join([p["PartOfSpeech"]] + p["MeaningList"]) for p in parts)
        records += text.encode("utf-8")
    table += struct.pack("<II", len(keys), len(records))
    digest = fnv1a(bytes(table) + bytes(keys))
    return _HEADER.pack(MAGIC, len(entries), len(keys), len(records), digest) + bytes(table) + \
        bytes(keys) + bytes(records)


def unpack(data):
    """{word: [(part of speech, [meanings])]} of a packed index; ValueError when it is damaged."""
    if len(data) < _HEADER.size:
        raise ValueError("shorter than its header")
    magic, count, key_size, rec_size, digest = _HEADER.unpack_from(data)
    if magic != MAGIC:
        raise ValueError("not a meaning index")
    table_size = (count + 1) * 8
    if len(data) != _HEADER.size + table_size + key_size + rec_size:
        raise ValueError("its length does not match its header")
    table_end = _HEADER.size + table_size
    if fnv1a(data[_HEADER.size:table_end + key_size]) != digest:
        raise ValueError("its table or keys are damaged")
    offsets = [struct.unpack_from("<II", data, _HEADER.size + 8 * i) for i in range(count + 1)]
    keys = data[table_end:table_end + key_size]
    recs = data[table_end + key_size:]
    out, last = {}, None
    for (k0, r0), (k1, r1) in zip(offsets, offsets[1:]):
        if k1 <= k0 or r1 < r0 or k1 > key_size or r1 > rec_size:
            raise ValueError("offsets out of order")
        if last is not None and keys[k0:k1] <= last:
            raise ValueError("keys out of order")  # the game looks them up by halving
        last = keys[k0:k1]
        parts = []
        for part in recs[r0:r1].decode("utf-8").split(RS):
            name, *glosses = part.split(US)
            parts.append((name, glosses))
        out[keys[k0:k1].decode("utf-8")] = parts
    return out
