"""Builds the bonus-word lists of every language from Debian's word lists."""

import subprocess

LATIN = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
DICT = "/usr/share/dict/"

# (source kind, source, encoding, letters beyond A-Z that the language writes)
SOURCES = {
    "en": ("file", DICT + "american-english", "utf-8", ""),
    "de": ("file", DICT + "ngerman", "utf-8", "ÄÖÜ"),
    "fr": ("file", DICT + "french", "utf-8", "ÀÂÆÇÉÈÊËÎÏŒÔÛÙÜŸ"),
    "es": ("file", DICT + "spanish", "utf-8", "ÁÉÍÑÓÚÜ"),
    "it": ("file", DICT + "italian", "utf-8", "ÀÈÉÌÍÎÒÓÙÚ"),
    "nl": ("file", DICT + "dutch", "utf-8", "ÄËÏÖÜÁÉÍÓÚÈ"),
    "da": ("file", DICT + "danish", "utf-8", "ÆØÅÉ"),
    "pt": ("file", DICT + "portuguese", "utf-8", "ÃÁÀÂÇÉÊÍÕÓÔÚÜ"),
    "pl": ("file", DICT + "polish", "utf-8", "ĄĆĘŁŃÓŚŹŻ"),
    "se": ("file", DICT + "swedish", "iso-8859-1", "ÅÄÖÉ"),
    "no": ("file", DICT + "bokmaal", "iso-8859-1", "ÆØÅÉ"),
    "cs": ("aspell", "cs", "utf-8", "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ"),
    "hu": ("aspell", "hu", "utf-8", "ÁÉÍÓÖŐÚÜŰ"),
    "fi": ("dictd", "/usr/share/dictd/freedict-fin-eng.index", "utf-8", "ÄÖÅ"),
}
# The grid holds Latin letters, so these languages play with the English list.
ENGLISH_LIST = ("jp", "ru")
CODES = ["en", "de", "fr", "es", "it", "nl", "da", "pt", "pl", "se", "cs", "hu", "jp", "fi", "no",
         "ru"]
# German writes every noun with a capital, so there a capital does not mark a name.
NOUNS_CAPITALISED = {"de"}


def raw_words(code):
    kind, src, enc, _ = SOURCES[code]
    if kind == "file":
        with open(src, encoding=enc) as f:
            return f.read().splitlines()
    if kind == "aspell":
        out = subprocess.run(["aspell", "-d", src, "dump", "master"], check=True,
                             capture_output=True).stdout.decode(enc)
        # Hungarian ships stems with affix flags after a slash.
        return [line.split("/", 1)[0] for line in out.splitlines()]
    words = []
    with open(src, encoding=enc) as f:
        for line in f:
            head = line.split("\t", 1)[0]
            if not head.startswith("00database"):
                words.append(head)
    return words


def clean(words, code):
    """Upper-cased, letters of the language only, 3-10 letters, names dropped, sorted, unique."""
    letters = set(LATIN + SOURCES[code][3])
    out = set()
    for w in words:
        w = w.strip()
        if not w or not w.isalpha():
            continue
        if w[0].isupper() and code not in NOUNS_CAPITALISED:
            continue  # a name
        if len(w) > 1 and w.isupper():
            continue  # an abbreviation
        up = w.upper()
        if 3 <= len(up) <= 10 and all(c in letters for c in up):
            out.add(up)
    return sorted(out)


def build(code):
    """The word list text of `code`: one upper-case word per line."""
    src = "en" if code in ENGLISH_LIST else code
    return "\n".join(clean(raw_words(src), src)) + "\n"
