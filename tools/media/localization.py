"""Interface texts: checks the key table against every language and writes the text files.

Sources (assets-src/localization/):
  languages.json  language code -> folder name, in the order of the game's language enumeration
  keys.json       key -> {"file": text file, "text": English text, "note": where it is shown}
  <code>.json     key -> text, one per language (lower-case code, "en" included)
Output: LocalizationConfig.json and Localization/<folder name>/<file>.json.
"""

import json
import os
import re

from media_cache import write_if_changed

LANGUAGE_ORDER = ["EN", "DE", "FR", "ES", "IT", "NL", "DA", "PT",
                  "PL", "SE", "CS", "HU", "JP", "FI", "NO", "RU"]

PLACEHOLDER = re.compile(r"\{(\d+)\}")
FILE_NAME = re.compile(r"^[A-Za-z][A-Za-z0-9_]*$")


class LocalizationError(Exception):
    pass


def _load_json_object(path):
    try:
        with open(path, encoding="utf-8") as f:
            value = json.load(f)
    except OSError as e:
        raise LocalizationError(f"{path}: cannot read ({e.strerror})")
    except ValueError as e:
        raise LocalizationError(f"{path}: not valid JSON ({e})")
    if not isinstance(value, dict):
        raise LocalizationError(f"{path}: expected a JSON object")
    return value


def load_languages(src_dir):
    path = os.path.join(src_dir, "languages.json")
    languages = _load_json_object(path)
    codes = list(languages.keys())
    if codes != LANGUAGE_ORDER:
        raise LocalizationError(
            f"{path}: languages must be {' '.join(LANGUAGE_ORDER)} in this order, found {' '.join(codes)}")
    names = list(languages.values())
    for code, name in languages.items():
        if not isinstance(name, str) or not name.strip() or "/" in name or name in (".", ".."):
            raise LocalizationError(f"{path}: {code} needs a folder name, got {name!r}")
    if len(set(names)) != len(names):
        raise LocalizationError(f"{path}: folder names must be distinct")
    return languages


def load_key_table(src_dir):
    path = os.path.join(src_dir, "keys.json")
    table = _load_json_object(path)
    if not table:
        raise LocalizationError(f"{path}: the key table is empty")
    for key, entry in table.items():
        if not isinstance(entry, dict) or not isinstance(entry.get("text"), str) \
                or not isinstance(entry.get("file"), str):
            raise LocalizationError(f"{path}: key {key!r} needs a \"file\" and a \"text\" string")
        if not FILE_NAME.match(entry["file"]):
            raise LocalizationError(f"{path}: key {key!r} has a bad file name {entry['file']!r}")
    return table


def load_translations(src_dir, languages):
    result = {}
    for code in languages:
        path = os.path.join(src_dir, code.lower() + ".json")
        texts = _load_json_object(path)
        for key, text in texts.items():
            if not isinstance(text, str):
                raise LocalizationError(f"{path}: the text of {key!r} is not a string")
        result[code] = texts
    return result


def missing_keys(table, translations):
    """{code: [keys of the table that the language lacks or leaves empty]}, only non-empty lists."""
    result = {}
    for code, texts in translations.items():
        lacking = [k for k in table if not texts.get(k, "").strip()]
        if lacking:
            result[code] = lacking
    return result


def problems(table, translations):
    """Every fault that makes the texts unusable, as readable lines."""
    lines = []
    for code, keys in missing_keys(table, translations).items():
        lines.append(f"{code.lower()}.json lacks {len(keys)} key(s): {', '.join(keys)}")
    for code, texts in translations.items():
        extra = [k for k in texts if k not in table]
        if extra:
            lines.append(f"{code.lower()}.json has key(s) missing from keys.json: {', '.join(extra)}")
        for key, entry in table.items():
            text = texts.get(key)
            if not text:
                continue
            want = sorted(set(PLACEHOLDER.findall(entry["text"])))
            got = sorted(set(PLACEHOLDER.findall(text)))
            if want != got:
                lines.append(f"{code.lower()}.json: {key!r} uses placeholders {got or 'none'}, "
                             f"the English text uses {want or 'none'}")
    english = translations.get("EN", {})
    for key, entry in table.items():
        if key in english and english[key] != entry["text"]:
            lines.append(f"en.json: {key!r} differs from the English text in keys.json")
    return lines


def build(src_dir, out_dir):
    """Checks everything, then writes the files. Raises LocalizationError listing every fault."""
    languages = load_languages(src_dir)
    table = load_key_table(src_dir)
    translations = load_translations(src_dir, languages)
    faults = problems(table, translations)
    if faults:
        raise LocalizationError("interface texts are incomplete:\n  " + "\n  ".join(faults))

    written = 0
    config = json.dumps(languages, ensure_ascii=False, indent=2) + "\n"
    written += write_if_changed(os.path.join(out_dir, "LocalizationConfig.json"), config.encode("utf-8"))

    files = sorted({entry["file"] for entry in table.values()})
    root = os.path.join(out_dir, "Localization")
    for code, name in languages.items():
        folder = os.path.join(root, name)
        for file_name in files:
            group = {k: translations[code][k] for k, e in table.items() if e["file"] == file_name}
            data = json.dumps(group, ensure_ascii=False, indent=2) + "\n"
            written += write_if_changed(os.path.join(folder, file_name + ".json"), data.encode("utf-8"))
        # A file dropped from the table must not linger: the game loads every file in the folder.
        for stale in os.listdir(folder):
            if stale.endswith(".json") and stale[:-5] not in files:
                os.remove(os.path.join(folder, stale))
    for stale in os.listdir(root):
        if stale not in languages.values() and os.path.isdir(os.path.join(root, stale)):
            for f in os.listdir(os.path.join(root, stale)):
                os.remove(os.path.join(root, stale, f))
            os.rmdir(os.path.join(root, stale))
    # The languages' file counts with the others.
    return written, 1 + len(files) * len(languages)
