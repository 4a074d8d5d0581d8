"""Builds the meaning JSON of the dictionary views from WordNet."""

import json


def build(wordnet, bonus_words, target_words, per_pos=2):
    """JSON text: one entry per word WordNet knows, keyed by the lower-case word."""
    entries = {}
    for word in sorted({w.lower() for w in bonus_words}):
        m = wordnet.meanings(word, per_pos)
        if m:
            entries[word] = m
    for word in sorted({w.lower() for w in target_words}):
        if word not in entries:
            # Target words may carry the old verb endings of the scripture text (believeth).
            m = wordnet.meanings(word, per_pos + 1, archaic=True)
            if m:
                entries[word] = m
    out = [{"Word": w, "PartOfSpeechMeanings": [{"PartOfSpeech": pos, "MeaningList": glosses}
                                                 for pos, glosses in entries[w]]}
           for w in sorted(entries)]
    return json.dumps(out, ensure_ascii=False, separators=(",", ":")) + "\n"
