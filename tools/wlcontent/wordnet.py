"""Reads Debian's WordNet files: the parts of speech of a word and their glosses."""

import os

WORDNET_DIR = "/usr/share/wordnet"
POS_FILES = [("noun", "noun"), ("verb", "verb"), ("adjective", "adj"), ("adverb", "adv")]

# Suffix rules that turn an inflected form into the lemma WordNet lists (its own "morphy"
# rules), plus the archaic endings of the King James text (believeth, lovest).
_RULES = {
    "noun": [("s", ""), ("ses", "s"), ("xes", "x"), ("zes", "z"), ("ches", "ch"), ("shes", "sh"),
             ("men", "man"), ("ies", "y")],
    "verb": [("s", ""), ("ies", "y"), ("es", "e"), ("es", ""), ("ed", "e"), ("ed", ""),
             ("ing", "e"), ("ing", "")],
    "adjective": [("er", ""), ("est", ""), ("er", "e"), ("est", "e")],
    "adverb": [],
}
_ARCHAIC = [("eth", ""), ("eth", "e"), ("est", ""), ("est", "e"), ("edst", ""), ("edst", "e"),
            ("st", "")]


class WordNet:
    def __init__(self, root=WORDNET_DIR):
        self.root = root
        self.index = {}  # pos label -> {lemma: [synset offsets]}
        self.exceptions = {}  # pos label -> {form: [lemmas]}
        for label, suffix in POS_FILES:
            self.index[label] = self._read_index(os.path.join(root, "index." + suffix))
            self.exceptions[label] = self._read_exc(os.path.join(root, suffix + ".exc"))
        self._data = {}

    @staticmethod
    def _read_index(path):
        out = {}
        with open(path, encoding="latin-1") as f:
            for line in f:
                if line.startswith("  "):
                    continue
                parts = line.split()
                lemma, count = parts[0], int(parts[2])
                if "_" in lemma:
                    continue
                out[lemma] = parts[-count:]
        return out

    @staticmethod
    def _read_exc(path):
        out = {}
        if not os.path.exists(path):
            return out
        with open(path, encoding="latin-1") as f:
            for line in f:
                parts = line.split()
                if len(parts) >= 2:
                    out.setdefault(parts[0], []).extend(parts[1:])
        return out

    def licence(self):
        """WordNet's licence notice, as its index files carry it."""
        lines = []
        with open(os.path.join(self.root, "index.noun"), encoding="latin-1") as f:
            for line in f:
                if not line.startswith("  "):
                    break
                lines.append(line[2:].split(" ", 1)[1].rstrip() if " " in line[2:] else "")
        return "\n".join(l.strip() for l in lines) + "\n"

    def lemmas(self, word, pos, archaic=False):
        """Lemmas of `word` (lower case) as part of speech `pos`, the word itself first."""
        idx = self.index[pos]
        found = []
        if word in idx:
            found.append(word)
        for base in self.exceptions[pos].get(word, []):
            if base in idx and base not in found:
                found.append(base)
        rules = _RULES[pos] + (_ARCHAIC if archaic and pos == "verb" else [])
        for old, new in rules:
            if word.endswith(old) and len(word) > len(old):
                base = word[: len(word) - len(old)] + new
                if base in idx and base not in found:
                    found.append(base)
        return found

    def parts_of_speech(self, word, archaic=False):
        """The part-of-speech labels WordNet gives `word` or its lemma."""
        return [pos for pos, _ in POS_FILES if self.lemmas(word, pos, archaic)]

    def _gloss(self, pos, offset):
        suffix = dict(POS_FILES)[pos]
        f = self._data.get(pos)
        if f is None:
            f = open(os.path.join(self.root, "data." + suffix), "rb")
            self._data[pos] = f
        f.seek(int(offset))
        line = f.readline().decode("latin-1")
        gloss = line.split(" | ", 1)[1].strip() if " | " in line else ""
        # The definition comes first; quoted example sentences follow it.
        q = gloss.find('"')
        if q >= 0:
            gloss = gloss[:q]
        return gloss.strip().rstrip(";").strip()

    def meanings(self, word, per_pos=3, archaic=False):
        """[(part of speech, [glosses])] for `word` (lower case), most frequent senses first."""
        out = []
        for pos, _ in POS_FILES:
            glosses = []
            for lemma in self.lemmas(word, pos, archaic):
                for offset in self.index[pos][lemma]:
                    g = self._gloss(pos, offset)
                    if g and g not in glosses:
                        glosses.append(g)
                    if len(glosses) >= per_pos:
                        break
                if len(glosses) >= per_pos:
                    break
            if glosses:
                out.append((pos, glosses))
        return out
