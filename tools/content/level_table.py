#!/usr/bin/env python3
"""Prints a table of the shipped levels from their files: number, name, stars, what the truck
needs, height in screens and strokes of the solution, as Markdown.

    python3 tools/content/level_table.py            # every level
    python3 tools/content/level_table.py --theme 3  # levels 31 to 40
    python3 tools/content/level_table.py --ideas    # each level's idea, one line each
    python3 tools/content/level_table.py --pieces   # which levels have which piece, first first
    python3 tools/content/level_table.py --budget   # the water each level starts with, and needs
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_file import DEFAULT_CAMERA_START, DEFAULT_REQUIRED  # noqa: E402
from make_levels import shipped_levels  # noqa: E402

SCREEN = 8.0  # camera heights a screen apart, as the levels were laid out


def screens(level):
    camera = level.get("camera", DEFAULT_CAMERA_START)
    return 1 + max(0.0, camera - DEFAULT_CAMERA_START) / SCREEN


# What a piece is known by in a level file: the component (or tag) its node carries.
PIECES = [
    ("level-start hole", lambda c, n: c.get("type") == "AwakeClipper"),
    ("lava", lambda c, n: c.get("type") == "LavaColorPicker"),
    ("deleting bar", lambda c, n: c.get("type") == "DeleteParticles"),
    ("spill pit", lambda c, n: c.get("type") == "SpilledWaterRemover"),
    ("drain", lambda c, n: c.get("type") == "WaterDrainer"),
    ("hot spike", lambda c, n: c.get("type") == "HotSpikes" and not c.get("IsScaleDownSlab")),
    ("hot slab", lambda c, n: c.get("type") == "HotSpikes" and c.get("IsScaleDownSlab")),
    ("grey water", lambda c, n: c.get("particleTag") == "GreyWater"),
    ("bomb", lambda c, n: c.get("type") == "Bomb"),
    ("glass", lambda c, n: c.get("type") == "GlassObstaclemanager"),
    ("switch", lambda c, n: c.get("type") == "Wheel" and not body(n)),
    ("water wheel", lambda c, n: c.get("type") == "Wheel" and body(n)),
    ("gear", lambda c, n: c.get("type") == "ExtraMechanisms"),
    ("ball", lambda c, n: c.get("type") == "DoorTrigger"),
    ("bobbing plate", lambda c, n: c.get("type") == "ObstacleMover"),
    ("paddle", lambda c, n: c.get("type") == "Rotate"),
]
def body(node):
    return any(c.get("type") == "Rigidbody2D" for c in node.get("components", []))


# Water a star keeps once it fills.
STAR_TAKES = 6


def nodes(node):
    yield node
    for child in node.get("children", []):
        yield from nodes(child)


def pieces(level):
    found = set()
    for item in level.get("items", []):
        for n in nodes(item.get("node", {})):
            for c in n.get("components", []):
                found.update(name for name, has in PIECES if has(c, n))
    return found


def water(level):
    """Particles of water the level starts with: its pools and any grey water."""
    total = sum(item.get("count", 0) for item in level.get("items", []) if "pool" in item)
    for item in level.get("items", []):
        for n in nodes(item.get("node", {})):
            total += sum(c.get("count", 0) for c in n.get("components", [])
                         if c.get("type") == "LiquidSpawner" and c.get("particleTag") == "GreyWater")
    return total


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--theme", type=int, help="one theme: 0 for levels 1 to 10")
    parser.add_argument("--ideas", action="store_true", help="each level's idea, one a line")
    parser.add_argument("--pieces", action="store_true", help="the levels each piece is in")
    parser.add_argument("--budget", action="store_true", help="each level's water and its need")
    args = parser.parse_args()
    levels = [(n, lv) for n, lv in shipped_levels()
              if args.theme is None or (n - 1) // 10 == args.theme]
    if args.ideas:
        for number, level in levels:
            name, idea = level.get("name", ""), level.get("idea", "")
            print(f"{number}. {idea}" if idea.startswith(name) else f"{number}. {name}: {idea}")
        return
    if args.pieces:
        print("| Piece | Taught in | Then in |")
        print("|---|---|---|")
        for name, _ in PIECES:
            where = [n for n, lv in levels if name in pieces(lv)]
            if where:
                print(f"| {name} | {where[0]} | {', '.join(map(str, where[1:]))} |")
        return
    if args.budget:
        print("| Level | Water | Truck | Stars | Water / (truck + stars) |")
        print("|---|---|---|---|---|")
        for number, level in levels:
            stars = sum(1 for item in level.get("items", []) if "star" in item)
            need = level.get("required", DEFAULT_REQUIRED) + STAR_TAKES * stars
            print(f"| {number} | {water(level)} | {level.get('required', DEFAULT_REQUIRED):g} | "
                  f"{stars} | {water(level) / need:.2f} |")
        return
    print("| Level | Name | Idea | Stars | Truck needs | Screens | Strokes |")
    print("|---|---|---|---|---|---|---|")
    for number, level in levels:
        stars = sum(1 for item in level.get("items", []) if "star" in item)
        print(f"| {number} | {level.get('name', '')} | {level.get('idea', '')} | {stars} | "
              f"{level.get('required', DEFAULT_REQUIRED):g} | {screens(level):.1f} | "
              f"{len(level.get('solution', []))} |")


if __name__ == "__main__":
    main()
