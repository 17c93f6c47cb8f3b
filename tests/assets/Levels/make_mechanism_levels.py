#!/usr/bin/env python3
"""Writes the mechanism test levels of this folder, one folder each, as Level (1):

bomb/, glass/, wheel/, ball/, gear/, props/ and pour-600-mechanisms/ (the benchmark's level).
python3 tests/assets/Levels/make_mechanism_levels.py
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools", "content"))
sys.path.insert(0, HERE)  # the shared pieces of make_test_levels
from content_tree import node, comp  # noqa: E402
from make_test_levels import walls_and_funnel, pool, star  # noqa: E402
import mechanism_pieces as m  # noqa: E402

sys.path.insert(0, os.path.join(HERE, "tall"))
import make_levels as tall_levels  # noqa: E402

# The camera of level 1 stays at y -4: 54 pixels a unit on a 540 × 960 screen.
CAMERA_Y = -4.0
PIXELS_PER_UNIT = 54.0


def sand(world_rects):
    """Sand of the usual 10 × 11 field from rectangles given in world units."""
    rects = [{"min": [x0 + 5.0, y0 + 6.5], "max": [x1 + 5.0, y1 + 6.5]}
             for (x0, y0), (x1, y1) in world_rects]
    return node("Sand", [comp("SandTerrain", blockSize=0.5, columns=20, rows=22, rectangles=rects)],
                tag="Sand", position=[-5.0, -6.5, 0])


def level(children):
    return {"nodes": [node("Level (1)", children=children)]}


def screen(x, y):
    return 270.0 + x * PIXELS_PER_UNIT, 480.0 - (y - CAMERA_Y) * PIXELS_PER_UNIT


def stroke(t0, points, step=0.02):
    """A finger's stroke through world points, in the script format."""
    lines = []
    for i, (x, y) in enumerate(points):
        sx, sy = screen(x, y)
        lines.append(f"{t0 + i * step:.2f} {'down' if i == 0 else 'move'} {sx:.1f} {sy:.1f}")
    lines.append(f"{t0 + len(points) * step:.2f} up")
    return lines


def line(a, b, n):
    return [(a[0] + (b[0] - a[0]) * i / (n - 1), a[1] + (b[1] - a[1]) * i / (n - 1)) for i in range(n)]


LEFT = ((-5, -6.5), (-0.8, 4.5))
RIGHT = ((0.8, -6.5), (5, 4.5))
POOL = lambda: pool("Pool", 6.2, 160, [1.5, 3.0])


def bomb_level():
    # The channel is plugged by sand (dug by the script) above a wall of frozen 3D bricks; water
    # on the bricks feeds the bomb, whose blast throws them out towards the viewer.
    bricks = [m.brick(f"Brick{r}{c}", -0.6 + 0.4 * c, -2.25 - 0.5 * r, push_x=(c - 1.5) * 0.3)
              for r in range(2) for c in range(4)]
    # A frozen 2D crate sits in a pocket of the sand within the blast's reach: it stays held.
    right = [((0.8, -6.5), (5, -1.8)), ((0.8, -1.0), (5, 4.5)), ((0.8, -1.8), (1.3, -1.0)),
             ((2.1, -1.8), (5, -1.0))]
    crate = node("Crate2D", [comp("Rigidbody2D", constraints=7),
                             comp("BoxCollider2D", size=[0.4, 0.4]),
                             comp("SpriteRenderer", sprite="rounded_rect", size=[0.4, 0.4],
                                  color=m.STEEL, sortingOrder=6)], position=[1.7, -1.4, 0])
    return level([
        sand([LEFT, *right, ((-0.8, -0.5), (0.8, 0.5))]), *walls_and_funnel(), POOL(),
        m.bomb("Bomb", 0, -1.4, required=10, delay=1.0, radius=2.5), *bricks, crate,
        m.brick("FarRock", -3.2, 2.5, frozen=True, color=[0.5, 0.5, 0.55, 1]),
        star("star1", 0, -4.4), m.blast()])


def glass_level(initial=1.5):
    return level([
        sand([LEFT, ((0.8, 0.2), (5, 4.5)), ((0.8, -6.5), (1.7, -1.2)), ((2.5, -6.5), (5, 0.2)),
              ((-0.8, -6.5), (0.8, -1.2))]),
        *walls_and_funnel(), POOL(),
        *m.glass(0, 0, required=40, initial=initial, target=-1.1, threshold=-0.4,
                 door_at=(0.9, -0.5), door_to=(0.9, 1.3)),
        star("star1", 2.1, -3.5)])


def wheel_level():
    return level([
        sand([((-5, -6.5), (-1.6, 4.5)), ((1.6, -6.5), (5, 4.5)), ((-1.6, 1.5), (0.2, 4.5)),
              ((1.4, 1.5), (1.6, 4.5)), ((-1.6, -6.5), (-0.8, -1.0)), ((0.8, -6.5), (1.6, -1.0))]),
        *walls_and_funnel(), pool("Pool", 6.2, 160, [1.0, 3.0]) | {"position": [0.8, 6.2, 0]},
        m.wheel("Wheel", 0, 0.25, doors=["@exitDoor"]),
        m.door("ExitDoor", "exitDoor", (0, -1.15), (1.6, 0.3), to=(-2.4, -1.15)),
        star("star1", 0, -4)])


def ball_level():
    return level([
        sand([((-5, -6.5), (-0.8, 1.0)), ((-5, 3.5), (-0.8, 4.5)), RIGHT]),
        *walls_and_funnel(), POOL(),
        node("CavityWall", [comp("EdgeCollider2D", points=[[-0.8, 1.0], [-0.8, 3.5]])]),
        *m.ball_run(ramp=(-2.9, 1.8), ball=(-4.4, 2.55), block=(-0.95, 1.75)),
        node("DoorControl", [comp("DoorController", Doors=["@gate"])]),
        m.door("Gate", "gate", (0, 0), (1.6, 0.3), to=(-2.6, 0)),
        star("star1", 0, -4)])


def gear_level():
    return level([
        sand([LEFT, RIGHT]), *walls_and_funnel(), POOL(),
        m.gear("Gear", 0, 0, max_speed=2.0), star("star1", 0, -4)])


def props_level():
    solid = ((-5, -6.5), (5, 4.5))
    return level([
        sand([solid]), *walls_and_funnel(), pool("Pool", 5.5, 30, [1.5, 0.6]),
        m.bobber("Bobber", -3, 0), m.bobber("LateBobber", 3, 0, active=False),
        m.spinner("Spinner", 0, 2),
        m.pushed("Pushed", -3, -3, {}),
        m.pushed("LongPush", -1, -3, {"forceDirection": [0, 0, -1000]}),
        m.pushed("ZeroSpin", 1, -3, {"torqueDirection": [0, 0, 0], "torqueMagnitude": 50}),
        m.pushed("Spun", 3, -3, {"torqueDirection": [0, 0, 2], "torqueMagnitude": 50}),
        node("NoBody", [comp("ForceAdd", enabled=False)], position=[0, -4.5, 0]),
        node("Portal", [comp("Portal", out_="@portalExit")], position=[-2, -4.5, 0]),
        node("PortalExit", id="portalExit", position=[2, -4.5, 0])])


def bench_level():
    # The scene benchmark's level with a bomb's twenty freed pieces tumbling on a shelf beside
    # the shaft and a wheel turning in the pour.
    base = tall_levels.pour_600()
    root = base["nodes"][0]
    root["children"] += m.bench_extras()
    return base


def levels():
    return {
        "bomb": (bomb_level(), stroke(1.0, line((0, 0.9), (0, -0.9), 10))),
        "glass": (glass_level(), None),
        # The same glass with its base already below the threshold.
        "glass-low": (glass_level(initial=-0.6), None),
        "wheel": (wheel_level(), None),
        "ball": (ball_level(), None),
        "gear": (gear_level(), None),
        "props": (props_level(), None),
    }


def write(path, content):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(content, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, HERE))


def main():
    for folder, (content, script) in levels().items():
        write(os.path.join(HERE, folder, "Levels", "Level (1).json"), content)
        if script:
            with open(os.path.join(HERE, folder, "win.script"), "w") as f:
                f.write("# Digs the plug of the channel: generated by make_mechanism_levels.py.\n")
                f.write("\n".join(script) + "\n")
    write(os.path.join(HERE, "pour-600-mechanisms", "Levels", "Level (7).json"), bench_level())


if __name__ == "__main__":
    main()
