#!/usr/bin/env python3
"""Writes the small test levels of this folder that are made from shared pieces.

through-star/ and past-star/ are kept as they are; the folders below are regenerated with
python3 tests/assets/Levels/make_test_levels.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "content"))
from content_tree import node  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

WATER = [0.20, 0.55, 0.95, 0.92]
LAVA = [1.0, 0.35, 0.1, 0.95]


def sand(rectangles, name="Sand"):
    return node(name, [{"type": "SandTerrain", "blockSize": 0.5, "columns": 20, "rows": 22,
                        "rectangles": [{"min": a, "max": b} for a, b in rectangles]}],
                tag="Sand", position=[-5.0, -6.5, 0])


def walls_and_funnel():
    edge = lambda a, b: {"type": "EdgeCollider2D", "points": [a, b]}
    return [node("Walls", [edge([-5, 12], [-5, -12]), edge([5, -12], [5, 12])]),
            node("Funnel", [edge([-5, -6.5], [-1.3, -7.4]), edge([1.3, -7.4], [5, -6.5])])]


def pool(name, y, count, size, tag="Metaball_liquid", color=WATER, radius=0.1):
    return node(name, [{"type": "LiquidSpawner", "count": count, "radius": radius,
                        "spawnSize": size, "particleTag": tag, "fillColor": color}],
                position=[0.0, y, 0])


def star(id_, x, y, required=None):
    fields = {"type": "StarManager", "fill": "@" + id_ + "Fill"}
    if required is not None:
        fields["requiredAmount"] = required
    return node(id_[0].upper() + id_[1:], [
        {"type": "CircleCollider2D", "radius": 0.55, "isTrigger": True},
        fields,
        {"type": "TweenAnimation", "animationType": "scale", "to": [1.35, 1.35, 1],
         "duration": 0.25, "loops": 2, "loopType": "yoyo", "autoPlay": False,
         "onComplete": [{"target": "@" + id_, "method": "OnAnimationComplete",
                         "component": "StarManager"}]},
        {"type": "SpriteRenderer", "sprite": "star_outline", "size": [1.2, 1.2],
         "sortingOrder": 8}],
        [node("Fill", [{"type": "SpriteRenderer", "sprite": "star_gold", "size": [1.1, 1.1],
                        "sortingOrder": 9}], id=id_ + "Fill", scale=[1, 0, 1])],
        id=id_, position=[x, y, 0])


# An open channel from the pool straight down into the truck.
CHANNEL = [([0, 0], [4.2, 11]), ([5.8, 0], [10, 11])]
# Sand from wall to wall: the water rests on it and never reaches the truck.
SOLID = [([0, 0], [10, 11])]


def level(number, children):
    return {"nodes": [node(f"Level ({number})", children=children)]}


def channel_level(stars, extra=()):
    return level(1, [sand(CHANNEL), *walls_and_funnel(), pool("Pool", 6.2, 160, [1.5, 3.0]),
                     *stars, *extra])


def levels():
    pool_template = lambda id_: node("Drop", [{"type": "SpriteRenderer", "sprite": "circle",
                                               "size": [0.3, 0.3]}], id=id_, active=False)
    return {
        # Water through two or three stars in a row.
        "two-stars": {1: channel_level([star("star1", 0, 3), star("star2", 0, 0.5)])},
        "three-stars": {1: channel_level([star("star1", 0, 3), star("star2", 0, 0.5),
                                          star("star3", 0, -2)])},
        # As much water as the fullest levels ask for, at the game's own particle size, poured
        # straight into the truck: the load must settle inside the truck's drawn sides.
        "truck-load": {1: level(1, [sand(CHANNEL), *walls_and_funnel(),
                                    pool("Pool", 6.2, 45, [1.5, 3.0], radius=0.15),
                                    star("star1", 0, 3)])},
        # Lava below the water: it reaches the truck first.
        "lava-first": {1: channel_level([star("star1", 0, 3)],
                                        [pool("Lava", 2.0, 12, [1.2, 0.5], "Player", LAVA)])},
        # Lava on top of the water: it arrives after the truck is full.
        "lava-late": {1: channel_level([star("star1", 0, 0)],
                                       [pool("Lava", 9.6, 12, [1.2, 0.5], "Player", LAVA)])},
        # Nothing reaches the truck. Two stars and two pools sit away from the water, for tests
        # that feed them by hand.
        "sealed": {1: level(1, [
            sand(SOLID), *walls_and_funnel(), pool("Pool", 5.5, 30, [1.5, 0.6]),
            star("star", -3, -2), star("weakStar", 3, -2, required=3),
            node("PoolOfTwo", [{"type": "ObjectPooling", "pooledObject": "@dropTwo", "count": 2}],
                 [pool_template("dropTwo")]),
            node("PoolOfNone", [{"type": "ObjectPooling", "pooledObject": "@dropNone",
                                 "count": 0, "willGrow": False}], [pool_template("dropNone")]),
        ])},
        # The first theme's last level and the first of the second theme (level indices 9 and
        # 10), both won by the open channel, for the theme unlock and the map; 11 has a hint.
        "theme-two": {
            10: {"nodes": [dict(channel_level([star("star1", 0, 3), star("star2", 0, 0.5),
                                               star("star3", 0, -2)])["nodes"][0],
                                name="Level (10)")]},
            11: {"nodes": [dict(channel_level([star("star1", 0, 3)], [
                node("Hint", tag="Hint", active=False)])["nodes"][0], name="Level (11)")]},
        },
        # Level 99 alone, so that the level after it is missing whatever the game ships.
        "last-level": {99: {"nodes": [dict(channel_level([star("star1", 0, 3)])["nodes"][0],
                                           name="Level (99)")]}},
        # The game's last two levels (indices 98 and 99), won by the open channel with three
        # stars, whatever levels the game ships.
        "the-end": {n: {"nodes": [dict(channel_level([star("star1", 0, 3), star("star2", 0, 0.5),
                                                      star("star3", 0, -2)])["nodes"][0],
                                       name=f"Level ({n})")]} for n in (99, 100)},
        # Level index 9: the tag searches' order rules, and captions with two digits.
        "tags": {10: {"nodes": [node("Level (10)", tag="Sand", children=[
            node("SandA", tag="Sand", children=[node("SandA1", tag="Sand")]),
            node("Props", children=[node("SandB", tag="Sand"),
                                    node("DeepHint", tag="Hint", active=False)]),
            node("Hint", tag="Hint", active=False),
            node("SecondHint", tag="Hint", active=False),
            node("SandC", tag="Sand"),
        ])]}},
    }


def write_levels(folders):
    """Writes {folder: {number: level}} as each folder's Levels/Level (number).json."""
    for folder, files in folders.items():
        out_dir = os.path.join(HERE, folder, "Levels")
        os.makedirs(out_dir, exist_ok=True)
        for number, content in files.items():
            path = os.path.join(out_dir, f"Level ({number}).json")
            with open(path, "w") as f:
                json.dump(content, f, indent=1)
                f.write("\n")
            print("wrote", os.path.relpath(path, HERE))


def main():
    write_levels(levels())


if __name__ == "__main__":
    main()
