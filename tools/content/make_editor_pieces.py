#!/usr/bin/env python3
"""Writes assets/Editor/Pieces.json: the editor's palette, one entry a piece a maker can place.

Each entry is the level file item the piece becomes, made at the origin by the same piece
functions the level scripts use (hazard_pieces.py, mechanism_pieces.py), and the picture of its
button. A piece of several nodes (a bomb and its wall, a glass and its gate) is one group node, so
it moves and turns as one. The editor gives each placed copy's ids a suffix of its own.
Run it after changing a piece: python3 tools/content/make_editor_pieces.py
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import hazard_pieces as h  # noqa: E402
import mechanism_pieces as m  # noqa: E402
from content_tree import comp, node  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))


def group(name, children):
    return node(name, children=children, position=[0, 0, 0])


def bomb_wall():
    bricks = [m.brick(f"Brick{r}{c}", -0.6 + 0.4 * c, -1.0 - 0.5 * r, push_x=(c - 1.5) * 0.3)
              for r in range(3) for c in range(4)]
    return group("Bomb", [m.bomb("Bomb", 0, 0, required=10, delay=1.0, radius=2.5), m.blast(),
                          *bricks])


def ball_run():
    return group("BallRun", [
        *m.ball_run(ramp=(-1.5, 0.3), ball=(-3.0, 1.05), block=(0.45, 0.25)),
        node("DoorControl", [comp("DoorController", Doors=["@gate"])]),
        m.door("Gate", "gate", (2.4, -1.5), (1.6, 0.3), to=(2.4, 0.6))])


# (button, picture, colour, item). The liquids' counts are what a new pool starts with; the
# editor changes them within the bounds the game's loader enforces.
PIECES = [
    ("Water", "drop", "#2f8fe8", {"pool": [0, 0], "size": [2.4, 1.6], "count": 40}),
    ("Lava", "drop", "#ff5a1f", {"node": h.lava_pool("lava", 0, 0, 30, [2.0, 1.0])}),
    ("Grey", "drop", "#8c939e", {"node": h.grey_pool("grey", 0, 0, 30, [1.5, 1.5])}),
    ("Star", "star_gold", "#ffffff", {"star": [0, 0]}),
    ("Spike", "spark", "#ff5a1f",
     {"node": h.hot_spike("spike", [[-0.5, -0.5], [0.4, 0.0], [-0.5, 0.5]], 0, 0)}),
    ("Slab", "rounded_rect", "#ff5a1f",
     {"node": h.slab("slab", 0, 0, [1.6, 0.35], [0.15, 1, 1])}),
    ("Drain", "rounded_rect", "#2c2440", {"node": h.drain("drain", 0, 0, [2, 0.4])}),
    ("Spill", "gradient_vertical", "#2c2440", {"node": h.spill_zone("spill", 0, 0, [2, 1])}),
    ("Deleter", "rounded_rect", "#6a3fa0", {"node": h.deleter("deleter", 0, 0, [2, 0.3])}),
    ("HoleDisc", "ring", "#6a4530", {"node": h.hole_disc(0, 0, 1.6)}),
    ("HoleRect", "pill", "#6a4530", {"node": h.hole_rect(0, 0, 3.0, 0.8)}),
    ("Bomb", "bomb", "#ffffff", {"node": bomb_wall()}),
    ("Glass", "rounded_rect", "#bfe6fb",
     {"node": group("GlassCup", m.glass(0, 0, required=40, initial=1.5, target=-1.1,
                                        threshold=-0.4, door_at=(0.9, -0.5),
                                        door_to=(0.9, 1.3)))}),
    ("Wheel", "water_wheel", "#ffffff",
     {"node": group("WheelGate", [
         m.wheel("Wheel", 0, 0.25, doors=["@exitDoor"]),
         m.door("ExitDoor", "exitDoor", (0, -1.15), (1.6, 0.3), to=(-2.4, -1.15))])}),
    ("Ball", "circle", "#d9333f", {"node": ball_run()}),
    ("Gear", "gear", "#ffffff", {"node": m.gear("Gear", 0, 0, max_speed=2.0)}),
    ("Bobber", "rounded_rect", "#8c94a3", {"node": m.bobber("Bobber", 0, 0)}),
    ("Spinner", "rounded_rect", "#4d9966", {"node": m.spinner("Spinner", 0, 0)}),
    ("Crate", "rounded_rect", "#c76b47",
     {"node": m.pushed("Crate", 0, 0, dict(forceDirection=[1, 0, 0]))}),
    ("Cactus", "rounded_rect", "#5f9447", {"cactus": 0}),
    ("Hollow", "circle", "#6a4530", {"hollow": [0, 0], "size": [2, 1.4]}),
    ("Block", "rounded_rect", "#8a8290",
     {"rock": [[-1, -0.3], [1, -0.3], [1, 0.3], [-1, 0.3]]}),
]


def palette():
    return {"pieces": [{"name": name, "sprite": sprite, "color": color, "item": item}
                       for name, sprite, color, item in PIECES]}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", metavar="ASSETS", default=os.path.join(ROOT, "assets"),
                        help="the asset folder to write Editor/ into")
    out = os.path.join(parser.parse_args().out, "Editor", "Pieces.json")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        json.dump(palette(), f, indent=1)
        f.write("\n")
    print("wrote", out)


if __name__ == "__main__":
    main()
