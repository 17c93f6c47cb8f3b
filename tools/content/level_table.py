#!/usr/bin/env python3
"""Prints a table of the shipped levels from their files: number, name, stars, what the truck
needs, height in screens and strokes of the solution, as Markdown.

    python3 tools/content/level_table.py            # every level
    python3 tools/content/level_table.py --theme 3  # levels 31 to 40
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


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--theme", type=int, help="one theme: 0 for levels 1 to 10")
    args = parser.parse_args()
    print("| Level | Name | Idea | Stars | Truck needs | Screens | Strokes |")
    print("|---|---|---|---|---|---|---|")
    for number, level in shipped_levels():
        if args.theme is not None and (number - 1) // 10 != args.theme:
            continue
        stars = sum(1 for item in level.get("items", []) if "star" in item)
        print(f"| {number} | {level.get('name', '')} | {level.get('idea', '')} | {stars} | "
              f"{level.get('required', DEFAULT_REQUIRED):g} | {screens(level):.1f} | "
              f"{len(level.get('solution', []))} |")


if __name__ == "__main__":
    main()
