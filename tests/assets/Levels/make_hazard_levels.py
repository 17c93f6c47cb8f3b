#!/usr/bin/env python3
"""Writes the test levels of the liquid hazards, the sinks and the level-start holes:
python3 tests/assets/Levels/make_hazard_levels.py

The pieces come from tools/content/hazard_pieces.py, the shared shapes from make_test_levels.py.
Level index 0 keeps the camera still at -4: the view shows y -12.9 to 4.9, and a world point
(x, y) is at pixel ((x + 5) * 54, (4.889 - y) * 54) of a 540x960 screen.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools", "content"))
from content_tree import comp, node  # noqa: E402
from hazard_pieces import (deleter, drain, grey_pool, hole_disc, hole_rect, hot_spike,  # noqa: E402
                           lava_pool, slab, spill_zone)
from make_test_levels import (CHANNEL, SOLID, level, pool, sand, star, walls_and_funnel,  # noqa: E402
                              write_levels)


def edge(a, b):
    return comp("EdgeCollider2D", points=[a, b])


def lava_water():
    # Water falls on a bed of lava in a wide chamber of sand: they destroy each other pairwise
    # until the lava is gone and the rest of the water stands on the floor.
    chamber = [([0, 0], [2.5, 11]), ([7.5, 0], [10, 11]), ([2.5, 0], [7.5, 3.5])]
    return level(1, [sand(chamber), *walls_and_funnel(),
                     lava_pool("lava", 0.0, -2.45, 100, [4.8, 1.0]),
                     pool("Pool", 2.6, 160, [4.6, 2.4])])


def hot_spike_level():
    # A slab plugs the channel until the water shrinks it; below, a spike on the channel's left
    # side boils away what brushes it. The rest pours through a star into the truck.
    return level(1, [sand(CHANNEL), *walls_and_funnel(), pool("Pool", 6.2, 160, [1.5, 3.0]),
                     slab("slab", 0.0, 1.5, [1.6, 0.35], [0.15, 1, 1]),
                     hot_spike("spike", [[-0.5, -0.5], [0.4, 0.0], [-0.5, 0.5]], -0.3, -1.5),
                     star("star1", 0, -4.2)])


def boil_away():
    # A hot slab across the channel: every drop of the pool boils away on it, layer by layer,
    # and nothing is left that could reach the truck.
    return level(1, [sand(CHANNEL), *walls_and_funnel(), pool("Pool", 3.2, 60, [1.5, 1.2]),
                     hot_spike("spike", [[-0.8, -0.3], [0.8, -0.3], [0.8, 0.3], [-0.8, 0.3]],
                               0.0, -1.5),
                     star("star1", 0, -4.2)])


def too_little():
    # Ten drops and an open channel: all of it reaches the truck, which needs more.
    return level(1, [sand(CHANNEL), *walls_and_funnel(), pool("Pool", 3.2, 10, [1.0, 0.4]),
                     star("star1", 0, -4.2)])


def sink_level(sink, lost, kept):
    # `lost` particles fall from high up (the water is first counted after 1 s, before they
    # land) into the sink on the left; `kept` rest on the sand on the right, walled off from it.
    right = [([5, 0], [10, 11])]
    left_floor = [([0, 0], [5, 2])]
    sinks = {"drain": drain, "spill": spill_zone, "delete": deleter}
    return level(1, [
        sand(right + left_floor), *walls_and_funnel(),
        node("Divider", [edge([0, 4.5], [0, 12])]),
        sinks[sink](sink, -2.5, -4.0, [4.8, 0.6]),
        pool("Lost", 9.5, lost, [2.5, 2.0]) | {"position": [-2.5, 9.5, 0]},
        pool("Kept", 5.0, kept, [2.5, 0.6]) | {"position": [2.5, 5.0, 0]},
    ])


def grey_water():
    # Live water waits above a plug of sand; grey water is held in the channel below it. Digging
    # the plug (wake.script) lets the water fall on the grey water, which wakes, and all of it
    # pours through a star into the truck.
    plug = [([4.2, 8], [5.8, 9])]
    return level(1, [sand(CHANNEL + plug), *walls_and_funnel(),
                     pool("Pool", 3.5, 30, [1.5, 1.8]),
                     grey_pool("grey", 0.0, -1.0, 40, [1.5, 2.5]),
                     star("star1", 0, -4.2)])


def holes_sand(children=()):
    return [sand(SOLID), *walls_and_funnel(), *children]


def half_sand(name, x):
    return node(name, [comp("SandTerrain", blockSize=0.5, columns=10, rows=22,
                            rectangles=[{"min": [0, 0], "max": [5, 11]}])],
                tag="Sand", position=[x, -6.5, 0])


def holes():
    # Terrain-local (u, v) is world (u - 5, v - 6.5); blocks are 0.5 wide.
    showcase = holes_sand([
        hole_disc(-3.0, -1.5),                                      # across a block corner
        hole_disc(-2.4, -1.1, diameter=0.9, name="Overlap"),        # overlaps the first
        hole_rect(2.25, -1.25, 2.4, 0.8, angle=30),                 # a turned channel
        hole_rect(0.0, 2.5, 3.0, 0.4, diameter=1.0, name="Trim"),   # trimmed to its square
        node("Tilted", children=[hole_rect(0, 0, 1.6, 0.8)], position=[0.0, -4.0, 0],
             rotation=[60, 0, 0]),
        # The designer's outline of the sand: gone in play.
        node("SandOutline", [comp("SandVisualiser"),
                             comp("SpriteRenderer", sprite="rounded_rect", color=[1, 1, 1, 0.3],
                                  size=[10, 11], sortingOrder=30)], position=[0, -1, 0]),
    ])
    one = lambda piece: level(1, holes_sand([piece]))
    return {
        1: level(1, showcase),
        # One hole each, for the area and position tests (see tests/game/dig/AwakeClipperTest).
        2: one(hole_disc(-3.0, -1.5)),
        3: one(hole_rect(2.25, -1.25, 1.2, 0.6, angle=30, diameter=2.0)),
        4: one(hole_rect(0.0, 2.5, 3.0, 0.4, diameter=1.0)),
        5: one(node("Tilted", children=[hole_rect(0, 0, 1.0, 0.8, diameter=2.0)],
                    position=[0.0, -4.0, 0], rotation=[60, 0, 0])),
        6: one(node("Hole", [comp("AwakeClipper", holeShape=2, diameter=2.0)],
                    position=[0.0, 0.0, 0])),
        # A hole in a level without sand: an error line, and the level runs on.
        7: level(1, [*walls_and_funnel(), hole_disc(0.0, 0.0, name="Lonely")]),
        # Two terrains side by side, a hole over each: both are cut.
        8: level(1, [half_sand("Sand", -5.0), half_sand("Sand right", 0.0), *walls_and_funnel(),
                     hole_disc(-2.5, 0.0, name="Left hole"),
                     hole_disc(2.5, 0.0, name="Right hole")]),
    }


def levels():
    return {
        "lava-water": {1: lava_water()},
        "hot-spike": {1: hot_spike_level()},
        "boil-away": {1: boil_away(), 2: too_little()},
        # Level 1: the drain takes all but 4 (fails); level 2: all but 5 (goes on).
        "drain": {1: sink_level("drain", 30, 4), 2: sink_level("drain", 30, 5)},
        # Level 1: all but 11 spilled (goes on); level 2: all but 10 (fails at the last one).
        "spill": {1: sink_level("spill", 30, 11), 2: sink_level("spill", 30, 10)},
        "delete": {1: sink_level("delete", 30, 5)},
        "grey-water": {1: grey_water()},
        "holes": holes(),
    }


def main():
    write_levels(levels())


if __name__ == "__main__":
    main()
