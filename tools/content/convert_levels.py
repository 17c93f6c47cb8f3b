#!/usr/bin/env python3
"""One-off: writes each shipped level as a level file (assets/Levels/Level (N).json) from the
generators of a tree from before level files (its tools/content: the theme modules, the table of
counts and camera heights, Designed.json beside its levels). Deterministic: the same tree gives
the same bytes.

    python3 tools/content/convert_levels.py OLD_TREE [OUT_DIR]
"""
import json
import math
import os
import re
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_file import level_text, LEVELS_DIR  # noqa: E402

OLD = os.path.abspath(sys.argv[1])
sys.path.insert(0, os.path.join(OLD, "tools", "content"))
import make_levels  # noqa: E402
from make_levels import all_levels, hollow_inside, rock_details, pt  # noqa: E402
from levels_table import CAMERA_START, REQUIRED  # noqa: E402

LEVELS = os.path.join(OLD, "assets", "Levels")


def r3(v):
    return round(v, 3)


def num(v):
    """A number as a person writes it: 3 rather than 3.0, -4.7 rather than -4.699999999999999
    (the same float either way)."""
    if isinstance(v, float):
        # Only the noise of the generators' arithmetic goes: a change of 1e-12 is no float's.
        if abs(round(v, 9) - v) < 1e-12:
            v = round(v, 9)
        if v == int(v) and abs(v) < 1e15:
            return int(v)
    return v


def nums(v):
    if isinstance(v, (list, tuple)):
        return [nums(x) for x in v]
    if isinstance(v, dict):
        return {k: nums(x) for k, x in v.items()}
    return num(v) if isinstance(v, (int, float)) else v


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def same(a, b):
    """Equal as the game reads them: numbers as floats."""
    if isinstance(a, (int, float)) and isinstance(b, (int, float)) and \
            not isinstance(a, bool) and not isinstance(b, bool):
        return f32(a) == f32(b)
    if isinstance(a, list) and isinstance(b, list):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    if isinstance(a, dict) and isinstance(b, dict):
        return a.keys() == b.keys() and all(same(a[k], b[k]) for k in a)
    return a == b


def comps(n):
    return [c["type"] for c in n.get("components", [])]


def rock_item(n, index):
    if comps(n) != ["PolygonCollider2D", "MeshRenderer", "LineRenderer"]:
        return None
    m = re.fullmatch(r"(.*) (\d+)", n["name"])
    if not m or int(m.group(2)) != index:
        return None
    local = [tuple(p) for p in n["components"][0]["points"]]
    pos = n["position"]
    world = [(r3(x + pos[0]), r3(y + pos[1])) for x, y in local]
    c = (sum(p[0] for p in world) / len(world), sum(p[1] for p in world) / len(world))
    item = {"rock": nums([list(p) for p in world])}
    at = (r3(c[0]), r3(c[1]))
    if at != (pos[0], pos[1]) or [pt((x - at[0], y - at[1])) for x, y in world] != \
            [list(p) for p in local]:
        item["at"] = nums(pos[:2])
        at = tuple(pos[:2])
    if not same(n.get("children", []), rock_details([list(p) for p in local], index)):
        for seed in range(3):
            if same(n.get("children", []), rock_details([list(p) for p in local], seed)):
                item["seed"] = seed
                break
        else:
            return None
    if m.group(1) != "Rock":
        item["name"] = m.group(1)
    return item


def hollow_item(n, index):
    if comps(n) != ["MeshRenderer"] or "size" not in n["components"][0]:
        return None
    m = re.fullmatch(r"(.*) (\d+)", n["name"])
    w, h = n["components"][0]["size"]
    kids = n.get("children", [])
    seed = int(m.group(2)) if m else None
    if seed is None or not same(kids, hollow_inside(w, h, seed)):
        for s in range(200):
            if same(kids, hollow_inside(w, h, s)):
                seed = s
                break
        else:
            return None
    item = {"hollow": nums(n["position"][:2]), "size": nums([w, h])}
    base = m.group(1) if m else n["name"]
    if m is None or int(m.group(2)) != index:
        item["name"] = n["name"]
    elif base != "Hollow":
        item["name"] = base
    if seed != index:
        item["seed"] = seed
    return item


def pool_item(n):
    if comps(n) != ["LiquidSpawner"] or not n["name"].startswith("Pool "):
        return None
    c = n["components"][0]
    if set(c) - {"type", "count", "radius", "spawnSize"}:
        return None
    item = {"pool": nums(n["position"][:2]), "size": nums(c["spawnSize"]), "count": c["count"]}
    if c.get("radius", 0.15) != 0.15:
        item["radius"] = c["radius"]
    return item


def strokes(ss):
    return [{"at": num(at), "path": nums([list(p) for p in pts])} for at, pts in ss]


def convert(lv, content, designed, cacti):
    root = content["nodes"][0]
    kids = root["children"]
    items = [{"cactus": num(x)} for x in cacti]
    n_decor = len(kids) - 4 - len(lv.nodes)
    stars = 0
    for i, n in enumerate(kids[3 + n_decor:-1]):
        assert n is not None
        if n["name"].startswith("Star ") and comps(n)[:2] == ["CircleCollider2D", "StarManager"]:
            stars += 1
            items.append({"star": nums(n["position"][:2])})
            continue
        item = rock_item(n, i) or hollow_item(n, i) or pool_item(n)
        items.append(item if item else {"node": nums(n)})
    name, _, idea = lv.teaches.partition(": ")
    doc = {"level": lv.number, "name": name, "idea": idea or name, "rating": lv.rating,
           "required": num(REQUIRED[lv.number - 1]),
           "camera": num(CAMERA_START[lv.number - 1])}
    if designed.get("world_hash"):
        doc["hash"] = designed["world_hash"]
    # The sand as the generators left it, noise and all: where a piece of its top is a kerb's
    # length turns on it.
    exact = lambda v: [exact(x) for x in v] if isinstance(v, (list, tuple)) else (
        int(v) if isinstance(v, float) and v == int(v) else v)
    sand = [exact([list(p) for p in poly]) for poly in lv.sand_polys]
    sand += [{"rect": exact(list(r))} for r in lv.sand_rects]
    doc["sand"] = sand
    doc["items"] = items
    doc["solution"] = strokes(lv.strokes)
    if lv.careless_tries:
        doc["careless"] = [{"what": w, "strokes": strokes(s)} for w, s in lv.careless_tries]
    if lv.other_ways:
        doc["also"] = [{"what": w, "strokes": strokes(s)} for w, s in lv.other_ways]
    return doc


def main():
    out = sys.argv[2] if len(sys.argv) > 2 else LEVELS_DIR
    with open(os.path.join(LEVELS, "Designed.json")) as f:
        designed = {d["level"]: d for d in json.load(f)["levels"]}
    for make in all_levels():
        lv = make()
        content = lv.content()
        # The serialised content, as the game reads it.
        content = json.loads(json.dumps(content))
        doc = convert(lv, content, designed[lv.number], getattr(lv, "cacti", ()))
        with open(os.path.join(out, f"Level ({lv.number}).json"), "w") as f:
            f.write(level_text(doc))


if __name__ == "__main__":
    main()
