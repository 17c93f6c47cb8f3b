#!/usr/bin/env python3
"""Checks the player texts: every identifier the scenes, levels and code use is in every table
under assets/Texts, every table's identifier is used somewhere, and no text of the content or the
code is shown as written unless it is a number, a mark or the game's name.

    python3 tools/content/check_texts.py [ROOT]
"""
import glob
import json
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                       os.path.join(os.path.dirname(__file__), "..", ".."))
# Shown as written in every language: the game's name, and the developer's level entry.
AS_WRITTEN = {"SLUICE", "Level"}
CODE_MARK = re.compile(r'TextId\("([^"]+)"\)')
# Words handed to a Text as written: a player would read them untranslated. Marks ("X") pass.
CODE_WORDS = re.compile(r'(?:SetText\(|->text = )"([^"]*[^\W\d_][^"]*[^\W\d_][^"]*)"')


def walk(value, found):
    if isinstance(value, dict):
        if value.get("type") == "Text":
            found.append(value)
        for v in value.values():
            walk(v, found)
    elif isinstance(value, list):
        for v in value:
            walk(v, found)


def strings(value):
    if isinstance(value, dict):
        for v in value.values():
            yield from strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)
    elif isinstance(value, str):
        yield value


def main():
    faults = []
    tables = {}
    for path in sorted(glob.glob(os.path.join(ROOT, "assets", "Texts", "*.json"))):
        with open(path, encoding="utf-8") as f:
            tables[os.path.basename(path)[:-5]] = json.load(f)["texts"]
    english = tables.get("en")
    if not english:
        print("no assets/Texts/en.json")
        return 1

    used = set()
    # Every content file, wherever a level format keeps its parts.
    content = [p for p in glob.glob(os.path.join(ROOT, "assets", "**", "*.json"), recursive=True)
               if os.sep + "Texts" + os.sep not in p]
    for path in content:
        with open(path, encoding="utf-8") as f:
            tree = json.load(f)
        texts = []
        walk(tree, texts)
        for t in texts:
            if t.get("textId"):
                used.add(t["textId"])
                if t["textId"] not in english:
                    faults.append(f"{os.path.basename(path)}: unknown text {t['textId']}")
            words = t.get("text", "")
            if re.search(r"[^\W\d_]", words) and words not in AS_WRITTEN:
                faults.append(f"{os.path.basename(path)}: \"{words}\" is not an identifier")
        # Components name identifiers in their own fields (tips, the map's footer words).
        used.update(s for s in strings(tree) if s in english)

    for folder in ("game", "platform", "app"):
        for path in glob.glob(os.path.join(ROOT, folder, "**", "*.cpp"), recursive=True):
            with open(path, encoding="utf-8") as f:
                source = f.read()
                for words in CODE_WORDS.findall(source):
                    faults.append(f"{os.path.relpath(path, ROOT)}: \"{words}\" is not an identifier")
                for id_ in CODE_MARK.findall(source):
                    used.add(id_)
                    if id_ not in english:
                        faults.append(f"{os.path.relpath(path, ROOT)}: unknown text {id_}")

    for id_ in sorted(set(english) - used):
        faults.append(f"en.json: {id_} is used nowhere")
    for code, table in sorted(tables.items()):
        for id_ in sorted(set(english) - set(table)):
            faults.append(f"{code}.json: {id_} is missing")
        for id_ in sorted(set(table) - set(english)):
            faults.append(f"{code}.json: {id_} is not in en.json")

    for line in faults:
        print(line)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
