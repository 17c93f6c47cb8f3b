#!/usr/bin/env python3
"""Writes the play tests' levels and the tall level's winning script.

  tall/           Level (7): two screens high, a pool in a basin at the top, sand all the way
                  down to the truck, a star on the way; win.script digs it in three strokes.
  tall-open/      the same with an open channel from the pool to the truck, as Level (1), (2)
                  and (7), for the camera and the slider without digging.
  dig-field/      Level (1): sand on the right half of the screen (its origin at world x 0, so
                  screen and terrain coordinates can meet exactly), a band of it under the
                  settings button and four loose crumbs; no water.
  water-heights/  Level (1): three bare nodes tagged as water at heights 4, -2 and 7.
  pour-600/       Level (7): the benchmark's level, two screens high: 600 particles pour from a
                  wide pool down a shaft through the sand into a cavity above the sand's bottom,
                  so nothing reaches the truck and the level stays in play.
  pour-1000/, pour-2000/, pour-4000/  the same with more particles (a taller pool, higher
                  walls).

Run after changing a layout: python3 tests/assets/Levels/tall/make_levels.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "tools", "content"))
from content_tree import node  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
LEVELS = os.path.dirname(HERE)

# The tall level's index is 6; its camera starts at 16 (shipped level 7's "camera"), so on a
# 9:16 screen the first view shows y 7.1 to 24.9 and the bottom marker's view -12.9 to 4.9.
CAMERA_START = 16.0
SAND_BOTTOM = -6.5
BASIN_FLOOR = 18.5
SAND_TOP = 21.5
BASIN_HALF_WIDTH = 1.5
CHANNEL_HALF_WIDTH = 0.7
STAR_Y = 11.0


def sand_rect(x0, y0, x1, y1):
    # World corners to the terrain's local frame (origin at world (-5, SAND_BOTTOM)).
    return {"min": [x0 + 5, y0 - SAND_BOTTOM], "max": [x1 + 5, y1 - SAND_BOTTOM]}


def walls(top):
    return node("Walls", [
        {"type": "EdgeCollider2D", "points": [[-5, top], [-5, -12]]},
        {"type": "EdgeCollider2D", "points": [[5, -12], [5, top]]},
    ])


def funnel():
    return node("Funnel", [
        {"type": "EdgeCollider2D", "points": [[-5, SAND_BOTTOM], [-1.3, -7.4]]},
        {"type": "EdgeCollider2D", "points": [[1.3, -7.4], [5, SAND_BOTTOM]]},
    ])


def star(y):
    return node("Star", [
        {"type": "CircleCollider2D", "radius": 0.55, "isTrigger": True},
        {"type": "StarManager", "fill": "@fill"},
        {"type": "TweenAnimation", "animationType": "scale", "to": [1.35, 1.35, 1],
         "duration": 0.25, "loops": 2, "loopType": "yoyo", "autoPlay": False,
         "onComplete": [{"target": "@star", "method": "OnAnimationComplete",
                         "component": "StarManager"}]},
        {"type": "SpriteRenderer", "sprite": "star_outline", "size": [1.2, 1.2],
         "sortingOrder": 8},
    ], [node("Fill", [{"type": "SpriteRenderer", "sprite": "star_gold", "size": [1.1, 1.1],
                       "sortingOrder": 9}], id="fill", scale=[1, 0, 1])],
        id="star", position=[0, y, 0])


def hint():
    return node("Hint", tag="Hint", active=False)


def tall_level(name, open_channel):
    rects = []
    if open_channel:
        rects += [sand_rect(-5, SAND_BOTTOM, -CHANNEL_HALF_WIDTH, BASIN_FLOOR),
                  sand_rect(CHANNEL_HALF_WIDTH, SAND_BOTTOM, 5, BASIN_FLOOR)]
    else:
        rects.append(sand_rect(-5, SAND_BOTTOM, 5, BASIN_FLOOR))
    rects += [sand_rect(-5, BASIN_FLOOR, -BASIN_HALF_WIDTH, SAND_TOP),
              sand_rect(BASIN_HALF_WIDTH, BASIN_FLOOR, 5, SAND_TOP)]
    rows = int(SAND_TOP - SAND_BOTTOM)
    return {"nodes": [node(name, children=[
        node("Sand", [{"type": "SandTerrain", "blockSize": 1.0, "columns": 10, "rows": rows,
                       "rectangles": rects}], tag="Sand", position=[-5, SAND_BOTTOM, 0]),
        walls(SAND_TOP + 6),
        funnel(),
        node("Pool", [{"type": "LiquidSpawner", "count": 160, "radius": 0.1,
                       "spawnSize": [2.8, 2.3]}], position=[0, BASIN_FLOOR + 1.3, 0]),
        star(STAR_Y),
        hint(),
    ])]}


def dig_field():
    # Terrain-local = world + (0, 6.5). Solid sand below world y -0.5, a band under the settings
    # button at the top right, and crumbs between: small enough for one disc to take whole, far
    # enough apart for one disc each.
    crumbs = [[0.8, 8.5], [2.0, 8.5], [3.2, 8.5], [4.4, 8.5]]
    rects = [{"min": [0, 0], "max": [5, 6]}, {"min": [2.5, 11], "max": [5, 13.5]}]
    rects += [{"min": [x - 0.15, y - 0.15], "max": [x + 0.15, y + 0.15]} for x, y in crumbs]
    return {"nodes": [node("Level (1)", children=[
        node("Sand", [{"type": "SandTerrain", "blockSize": 1.0, "columns": 5, "rows": 14,
                       "rectangles": rects}], tag="Sand", position=[0, -6.5, 0]),
        hint(),
    ])]}


def pour(count):
    shaft, cavity_top, cavity_bottom = 0.7, -1.5, -5.5
    top = 19.5
    rects = [sand_rect(-5, SAND_BOTTOM, 5, cavity_bottom),
             sand_rect(-5, cavity_bottom, -4, cavity_top),
             sand_rect(4, cavity_bottom, 5, cavity_top),
             sand_rect(-5, cavity_top, -shaft, top),
             sand_rect(shaft, cavity_top, 5, top)]
    # 31 particles a row, 0.265 a row; 600 fill the first 5.6. A spawner makes at most 2000, so
    # more come from pools stacked one above the other.
    height = lambda n: 5.6 if n <= 600 else round((n / 31 + 1) * 0.265 + 0.3, 1)
    counts = [min(2000, count - k) for k in range(0, count, 2000)]
    pools, y = [], top + 0.2
    for i, n in enumerate(counts):
        pools.append(node("Pool" if i == 0 else f"Pool{i + 1}", [
            {"type": "LiquidSpawner", "count": n, "radius": 0.15,
             "spawnSize": [9.6, height(n)]}], position=[0, y + height(n) / 2, 0]))
        y += height(n) + 0.2
    return {"nodes": [node("Level (7)", children=[
        node("Sand", [{"type": "SandTerrain", "blockSize": 1.0, "columns": 10,
                       "rows": int(top - SAND_BOTTOM), "rectangles": rects}],
             tag="Sand", position=[-5, SAND_BOTTOM, 0]),
        walls(y + 6.0),
        funnel(),
        *pools,
        hint(),
    ])]}


def pour_600():
    return pour(600)


def water_heights():
    return {"nodes": [node("Level (1)", children=[
        node("DropA", tag="Metaball_liquid", position=[0, 4, 0]),
        node("DropB", tag="Metaball_liquid", position=[1, -2, 0]),
        node("DropC", tag="Metaball_liquid", position=[2, 7, 0]),
        hint(),
    ])]}


# The winning strokes on the tall level, on the default 540 x 960 screen (54 pixels a unit,
# camera x at 0). Each stroke starts inside the tunnel the last one left, once the camera has
# come down to the water at its end; the finger holds the camera still while it digs.
SCREEN_W, SCREEN_H, PIXELS_PER_UNIT = 540, 960, 54.0
STROKES = [  # (start seconds, camera y then, from world y, to world y)
    (1.0, CAMERA_START, 18.9, 8.4),
    (7.5, 5.67, 9.5, 0.6),
    (12.5, -2.49, 1.9, -7.3),
]
STEP_UNITS = 0.25
STEP_SECONDS = 0.02


def screen_y(world_y, camera_y):
    return SCREEN_H / 2 - (world_y - camera_y) * PIXELS_PER_UNIT


def win_script():
    lines = ["# Digs the tall level (Level (7) of tests/assets/Levels/tall) from the pool through",
             "# the star to the truck: generated by make_levels.py."]
    x = SCREEN_W / 2
    for start, camera_y, y0, y1 in STROKES:
        t = start
        lines.append(f"{t:.2f} down {x:.1f} {screen_y(y0, camera_y):.1f}")
        y = y0
        while y > y1:
            y = max(y1, y - STEP_UNITS)
            t += STEP_SECONDS
            lines.append(f"{t:.2f} move {x:.1f} {screen_y(y, camera_y):.1f}")
        lines.append(f"{t + 0.1:.2f} up")
    return "\n".join(lines) + "\n"


def write(folder, file_name, content):
    path = os.path.join(LEVELS, folder, file_name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        if isinstance(content, str):
            f.write(content)
        else:
            json.dump(content, f, indent=1)
            f.write("\n")
    print("wrote", os.path.relpath(path, LEVELS))


def main():
    write("tall", "Levels/Level (7).json", tall_level("Level (7)", False))
    write("tall", "win.script", win_script())
    for number in (1, 2, 7):
        write("tall-open", f"Levels/Level ({number}).json",
              tall_level(f"Level ({number})", True))
    write("dig-field", "Levels/Level (1).json", dig_field())
    write("water-heights", "Levels/Level (1).json", water_heights())
    for count in (600, 1000, 2000, 4000):
        write(f"pour-{count}", "Levels/Level (7).json", pour(count))


if __name__ == "__main__":
    main()
