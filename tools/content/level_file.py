"""Reads and writes level files (assets/Levels/Level (N).json) as the game does: a level's facts
one a line, its sand, items and strokes one a line each, so a diff shows what changed."""
import glob
import json
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVELS_DIR = os.path.join(ROOT, "assets", "Levels")

# The game scene has a slot for this many levels; one that has no file keeps the defaults.
LEVEL_COUNT = 100
DEFAULT_REQUIRED = 40
DEFAULT_CAMERA_START = -3.0  # one screen: the view from the pool down to the truck

LISTS = ("sand", "items", "solution", "careless", "also")


def compact(v):
    return json.dumps(v, separators=(", ", ": "), ensure_ascii=False)


def level_text(doc):
    lines = ["{"]
    keys = list(doc)
    for i, key in enumerate(keys):
        end = "," if i + 1 < len(keys) else ""
        value = doc[key]
        if key in LISTS and isinstance(value, list) and value:
            lines.append(f" {compact(key)}: [")
            for j, e in enumerate(value):
                lines.append("  " + compact(e) + ("," if j + 1 < len(value) else ""))
            lines.append(" ]" + end)
        else:
            lines.append(f" {compact(key)}: {compact(value)}{end}")
    lines.append("}")
    return "\n".join(lines) + "\n"


def read_level(path):
    with open(path) as f:
        return json.load(f)


def strokes_of(entries):
    """[(press time, [points])] of a list of {"at", "path"}."""
    return [(s["at"], [tuple(p) for p in s["path"]]) for s in entries]


def level_tables(levels_dir=LEVELS_DIR):
    """The game scene's tables, one entry per level index: the truck's required count and the
    camera's start height, as each level file says."""
    required = [float(DEFAULT_REQUIRED)] * LEVEL_COUNT
    camera = [DEFAULT_CAMERA_START] * LEVEL_COUNT
    for path in glob.glob(os.path.join(levels_dir, "Level (*).json")):
        m = re.search(r"Level \((\d+)\)\.json$", path)
        if not m or not 1 <= int(m.group(1)) <= LEVEL_COUNT:
            continue
        level = read_level(path)
        i = int(m.group(1)) - 1
        required[i] = float(level.get("required", DEFAULT_REQUIRED))
        camera[i] = float(level.get("camera", DEFAULT_CAMERA_START))
    return required, camera
