"""Builds the meaning JSON of the dictionary views from WordNet."""

import json
import re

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
