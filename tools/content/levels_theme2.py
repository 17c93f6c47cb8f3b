"""The second theme, snow: levels 21 to 30. Sinks that take water out of play — drains beside the
path, spill zones, deleting bars — first one at a time, then with the level-start holes and the
lava of the theme before. Written by make_levels.py (THEME_MODULES)."""
from content_tree import comp, node
from hazard_pieces import deleter, drain, hole_disc, hole_rect, lava_pool, spill_zone
from make_levels import Level

SNOW = "#f7fbff"
SNOW_EDGE = "#c6d9ef"
SNOW_GROUND = "#e4eef8"
ICE_ROAD = "#8a93a6"
CLOUD = [1, 1, 1, 0.85]


class SnowLevel(Level):
    """A level in the snow look: snow lies where the grass would, and on the ground."""

    def decorations(self, top):
        out = []
        for item in super().decorations(top):
            if item["name"].startswith("Grass"):
                cap, blades = item["components"][0], item["children"][0]["components"][0]
                cap["color"], blades["color"] = SNOW, SNOW_EDGE
                cap["size"][1] = 0.4
                item["name"] = item["name"].replace("Grass", "Snow")
                item["children"][0]["name"] = "Drift"
            out.append(item)
        return out

    def content(self):
        tree = super().content()
        for child in tree["nodes"][0]["children"]:
            if child["name"] == "Ground":
                child["components"][0]["color"] = SNOW_GROUND
                child["children"][0]["components"][0]["color"] = ICE_ROAD
        return tree

    def piece(self, n):
        self.nodes.append(n)


def level_21():
    lv = SnowLevel(21, "a drain swallows the water that touches it: dig round it, not onto it",
                   rating=3)
    # The drain lies right under the pool; the stars lead round its end and back beneath it.
    lv.sand(poly=[(-5, -5.6), (5, -5.6), (5, 1.4), (-1.1, 1.4), (-1.3, -0.6), (-4.5, -0.6),
                  (-4.6, 1.4), (-5, 1.4)])
    lv.funnel()
    lv.pool(center=(-2.9, 0.45), size=(3.1, 2.05), count=70)
    lv.piece(drain("drain", -2.9, -2.4, (2.4, 0.5)))
    for x, y in ((-0.3, -1.7), (-2.4, -4.1), (-1.0, -5.1)):
        lv.star((x, y))
    lv.stroke(1.5, (-1.6, -0.4), (-0.3, -1.7), (0.4, -2.8), (-1.0, -3.7))
    lv.stroke(3.5, (-1.0, -3.6), (-2.4, -4.1), (-1.0, -5.1), (-0.2, -6.0))
    lv.careless("straight down from the pool", (1.5, (-2.9, -0.5), (-2.6, -5.9)))
    lv.careless("the short way round the drain", (1.5, (-1.6, -0.4), (-0.3, -1.7), (0.4, -2.8),
                                                  (0.2, -6.0)))
    return lv


def pit(lv, box):
    """A hollow in the sand whose floor is a spill zone: water that falls in is lost."""
    x0, y0, x1, y1 = box
    lv.piece(spill_zone("spill", round((x0 + x1) / 2, 3), round((y0 + y1) / 2, 3),
                        (x1 - x0, y1 - y0)))


def level_22():
    lv = SnowLevel(22, "a spill zone loses the water that falls in: keep a floor of sand over it",
                   rating=3)
    # The pit lies under the pool and the first star above its roof, so the tunnel runs along
    # the roof without breaking through, round the pit's end and back beneath it.
    hollow = (-2.5, -3.6, 3.0, -2.4)
    lv.sand(poly=[(-5, -0.6), (1.1, -0.6), (1.3, 1.4), (-5, 1.4)])
    lv.sand(poly=[(4.5, -0.6), (5, -0.6), (5, 1.4), (4.7, 1.4)])
    lv.sand_around((-5, -5.6, 5, -0.6), [hollow])
    pit(lv, hollow)
    lv.funnel()
    lv.pool(center=(2.9, 0.45), size=(3.1, 2.05), count=70)
    for x, y in ((-1.0, -1.1), (-3.7, -2.9), (-1.5, -4.8)):
        lv.star((x, y))
    lv.stroke(1.5, (1.4, -0.4), (-1.0, -1.1), (-3.6, -1.9))
    lv.stroke(3.5, (-3.6, -1.8), (-3.7, -3.4), (-1.5, -4.8), (0.0, -6.0))
    lv.careless("straight down from the pool", (1.5, (2.9, -0.5), (2.4, -6.0)))
    lv.careless("through the pit's roof", (1.5, (1.4, -0.4), (-1.0, -1.1), (-1.6, -2.8)),
                (3.5, (-1.6, -2.8), (-1.5, -4.8), (0.0, -6.0)))
    return lv


def level_23():
    lv = SnowLevel(23, "deleting bars take water without a trace: thread the gaps between them",
                   rating=3)
    # Short bars hang at staggered heights; the stars sit in the gaps, so the route weaves
    # from one gap to the next without grazing a bar.
    lv.sand(poly=[(-5, -5.6), (5, -5.6), (5, 1.4), (4.6, 1.4), (4.5, -0.6), (1.6, -0.6),
                  (1.5, 1.4), (-5, 1.4)])
    lv.funnel()
    lv.pool(center=(3.05, 0.45), size=(2.8, 2.05), count=70)
    lv.piece(deleter("bar1", 3.8, -1.9, (2.6, 0.3)))
    lv.piece(deleter("bar2", -0.9, -1.3, (2.6, 0.3)))
    lv.piece(deleter("bar3", 1.6, -3.6, (3.0, 0.3)))
    lv.piece(deleter("bar4", -4.1, -3.2, (2.0, 0.3)))
    for x, y in ((1.2, -2.2), (-1.9, -2.9), (-0.9, -4.9)):
        lv.star((x, y))
    lv.stroke(1.5, (2.4, -0.4), (1.7, -1.0), (1.2, -2.2), (-0.3, -2.5), (-1.9, -2.9))
    lv.stroke(3.5, (-1.9, -2.8), (-1.6, -4.0), (-0.9, -4.9), (-0.2, -6.0))
    lv.careless("straight down from the pool", (1.5, (3.0, -0.5), (3.0, -6.0)))
    lv.careless("the short way past the first gap", (1.5, (2.4, -0.4), (1.7, -1.0), (1.2, -2.2),
                                                     (0.0, -6.0)))
    return lv


def level_24():
    lv = SnowLevel(24, "ready-made tunnels: join them up, and leave the star on the drain alone "
                       "(designed for two stars: the third is a trap)", rating=2)
    # A turned channel and a round chamber are cut when the level starts. The channel is half
    # the route; the chamber holds a star, but its floor is a drain that takes every drop.
    lv.sand(poly=[(-5, -5.6), (5, -5.6), (5, 1.4), (-1.1, 1.4), (-1.3, -0.6), (-4.5, -0.6),
                  (-4.6, 1.4), (-5, 1.4)])
    lv.funnel()
    lv.pool(center=(-2.9, 0.45), size=(3.1, 2.05), count=70)
    lv.piece(hole_rect(1.2, -2.0, 4.2, 1.1, angle=-28, name="Channel"))
    lv.piece(hole_disc(-3.0, -3.4, diameter=2.0, segments=16, name="Chamber"))
    lv.piece(drain("drain", -3.0, -4.25, (2.0, 0.4)))
    for x, y in ((1.3, -2.0), (-3.0, -3.4), (1.4, -4.6)):
        lv.star((x, y))
    lv.stroke(1.5, (-1.6, -0.4), (-0.4, -0.9))
    lv.stroke(4.0, (3.0, -3.0), (1.4, -4.6), (0.2, -6.0))
    lv.careless("the chamber's star first", (1.5, (-2.9, -0.5), (-3.0, -2.6)),
                (3.0, (-1.6, -0.4), (-0.4, -0.9)), (4.5, (3.0, -3.0), (1.4, -4.6), (0.2, -6.0)))
    lv.careless("all three stars, the chamber last", (1.5, (-1.6, -0.4), (-0.4, -0.9)),
                (3.0, (-2.9, -0.5), (-3.0, -2.6)), (4.5, (3.0, -3.0), (1.4, -4.6), (0.2, -6.0)))
    lv.careless("straight down from the pool", (1.5, (-2.9, -0.5), (-2.6, -6.0)))
    return lv


def level_25():
    lv = SnowLevel(25, "a deleting bar takes lava too: empty the lava onto it before the water "
                       "passes beneath", rating=3)
    # Rock shuts the right-hand way down, so the water has to pass under the lava's hollow and
    # breaks its floor: lava still in it follows the water into the truck.
    hollow = (-3.0, -2.2, 0.4, -0.8)
    lv.sand(poly=[(-5, -0.6), (1.1, -0.6), (1.3, 1.4), (-5, 1.4)])
    lv.sand(poly=[(4.5, -0.6), (5, -0.6), (5, 1.4), (4.7, 1.4)])
    lv.sand_around((-5, -5.6, 5, -0.6), [hollow])
    lv.funnel()
    lv.pool(center=(2.9, 0.45), size=(3.1, 2.05), count=70)
    lv.piece(lava_pool("lava", -1.3, -1.75, 24, (3.2, 0.8)))
    lv.rock([(0.9, -3.0), (5, -3.0), (5, -3.6), (0.9, -3.6)])
    lv.piece(deleter("bar", -4.0, -4.5, (1.6, 0.3)))
    for x, y in ((2.6, -1.9), (-0.6, -3.0), (-0.5, -4.8)):
        lv.star((x, y))
    lv.stroke(1.5, (-2.7, -2.0), (-3.7, -3.2), (-4.0, -4.1))
    lv.stroke(4.0, (1.4, -0.4), (2.6, -1.9), (1.0, -2.6), (-0.6, -3.0), (-0.5, -4.8),
              (0.0, -6.0))
    lv.careless("the water first", (1.5, (1.4, -0.4), (2.6, -1.9), (1.0, -2.6), (-0.6, -3.0),
                                    (-0.5, -4.8), (0.0, -6.0)))
    return lv


LEVELS = [level_21, level_22, level_23, level_24, level_25]
