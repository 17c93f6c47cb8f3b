"""The second theme, snow: levels 21 to 30. Sinks that take water out of play — drains beside the
path, spill zones, deleting bars — first one at a time, then with the level-start holes and the
lava of the theme before. Written by make_levels.py (THEME_MODULES)."""
from hazard_pieces import deleter, drain, hole_disc, hole_rect, lava_pool, spill_zone
from make_levels import Level

SNOW = "#f7fbff"
SNOW_EDGE = "#c6d9ef"
SNOW_GROUND = "#e4eef8"
ICE_ROAD = "#8a93a6"
CLOUD = [1, 1, 1, 0.85]


class SnowLevel(Level):
    """A level in the snow look: snow lies where the grass would, and on the ground."""

    sand_color = "#b39478"
    sand_side_color = "#e2d6c8"
    ground_color = SNOW_GROUND
    road_color = ICE_ROAD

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

    def upright_drain(self, id_, x, y, length, thickness=0.45):
        """A drain standing on end: its grate turned a quarter round, bars and all."""
        self.add(drain(id_, x, y, (length, thickness)) | {"rotation": [0, 0, 90]})


def pit(lv, box, id_="spill"):
    """A hollow in the sand that is a spill zone: water that falls in is lost."""
    x0, y0, x1, y1 = box
    lv.add(spill_zone(id_, round((x0 + x1) / 2, 3), round((y0 + y1) / 2, 3),
                        (x1 - x0, y1 - y0)))


def level_21():
    lv = SnowLevel(21, "deleting bars take water without a trace: thread the gaps between them",
                   rating=3)
    # Short bars hang at staggered heights; the stars sit in the gaps, so the route weaves
    # from one gap to the next without grazing a bar.
    lv.sand(poly=[(-5, -5.6), (5, -5.6), (5, 1.4), (4.6, 1.4), (4.5, -0.6), (1.6, -0.6),
                  (1.5, 1.4), (-5, 1.4)])
    lv.funnel()
    lv.pool(center=(3.05, 0.45), size=(2.8, 2.05), count=70)
    lv.add(deleter("bar1", 3.8, -1.9, (2.6, 0.3)))
    lv.add(deleter("bar2", -0.9, -1.3, (2.6, 0.3)))
    lv.add(deleter("bar3", 1.6, -3.6, (3.0, 0.3)))
    lv.add(deleter("bar4", -4.1, -3.2, (2.0, 0.3)))
    for x, y in ((1.2, -2.2), (-1.9, -2.9), (-0.9, -4.9)):
        lv.star((x, y))
    lv.stroke(1.5, (2.4, -0.4), (1.7, -1.0), (1.2, -2.2), (-0.3, -2.5), (-1.9, -2.9))
    lv.stroke(3.5, (-1.9, -2.8), (-1.6, -4.0), (-0.9, -4.9), (-0.2, -6.0))
    lv.careless("straight down from the pool", (1.5, (3.0, -0.5), (3.0, -6.0)))
    lv.careless("the short way past the first gap", (1.5, (2.4, -0.4), (1.7, -1.0), (1.2, -2.2),
                                                     (0.0, -6.0)))
    return lv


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
    lv = SnowLevel(23, "a drain swallows the water that touches it: dig round it, not onto it",
                   rating=3)
    # The drain lies right under the pool; the stars lead round its end and back beneath it.
    lv.sand(poly=[(-5, -5.6), (5, -5.6), (5, 1.4), (-1.1, 1.4), (-1.3, -0.6), (-4.5, -0.6),
                  (-4.6, 1.4), (-5, 1.4)])
    lv.funnel()
    lv.pool(center=(-2.9, 0.45), size=(3.1, 2.05), count=70)
    lv.add(drain("drain", -2.9, -2.4, (2.4, 0.5)))
    for x, y in ((-0.3, -1.7), (-2.4, -4.1), (-1.0, -5.1)):
        lv.star((x, y))
    lv.stroke(1.5, (-1.6, -0.4), (-0.3, -1.7), (0.4, -2.8), (-1.0, -3.7))
    lv.stroke(3.5, (-1.0, -3.6), (-2.4, -4.1), (-1.0, -5.1), (-0.2, -6.0))
    lv.careless("straight down from the pool", (1.5, (-2.9, -0.5), (-2.6, -5.9)))
    lv.careless("the short way round the drain", (1.5, (-1.6, -0.4), (-0.3, -1.7), (0.4, -2.8),
                                                  (0.2, -6.0)))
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
    lv.add(hole_rect(1.2, -2.0, 4.2, 1.1, angle=-28, name="Channel"))
    lv.add(hole_disc(-3.0, -3.4, diameter=2.0, segments=16, name="Chamber"))
    lv.add(drain("drain", -3.0, -4.25, (2.0, 0.4)))
    for x, y in ((1.3, -2.0), (-3.0, -3.4), (3.3, -4.4)):
        lv.star((x, y))
    lv.stroke(1.5, (-1.6, -0.4), (-0.4, -0.9))
    lv.stroke(4.0, (3.0, -3.0), (3.55, -3.6), (3.3, -4.6))
    lv.stroke(5.5, (3.1, -4.7), (1.6, -5.0), (0.3, -6.0))
    lv.careless("the chamber's star first", (1.5, (-2.9, -0.5), (-3.0, -2.6)),
                *[(at + 1.5, *pts) for at, pts in lv.strokes])
    lv.careless("all three stars, the chamber last", (1.5, *lv.strokes[0][1]),
                (3.0, (-2.9, -0.5), (-3.0, -2.6)), *[(at + 1.0, *pts) for at, pts in lv.strokes[1:]])
    lv.careless("from the channel's end straight to the truck", (1.5, *lv.strokes[0][1]),
                (4.0, (3.0, -3.0), (0.3, -6.0)))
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
    lv.add(lava_pool("lava", -1.3, -1.75, 24, (3.2, 0.8)))
    lv.rock([(0.9, -3.0), (5, -3.0), (5, -3.6), (0.9, -3.6)])
    lv.add(deleter("bar", -4.0, -4.5, (1.6, 0.3)))
    for x, y in ((2.6, -1.9), (-0.6, -3.0), (-0.5, -4.8)):
        lv.star((x, y))
    lv.stroke(1.5, (-2.7, -2.0), (-3.7, -3.2), (-4.0, -4.1))
    lv.stroke(4.0, (1.4, -0.4), (2.6, -1.9), (1.0, -2.6), (-0.6, -3.0), (-0.5, -4.8),
              (0.0, -6.0))
    lv.careless("the water first", (1.5, (1.4, -0.4), (2.6, -1.9), (1.0, -2.6), (-0.6, -3.0),
                                    (-0.5, -4.8), (0.0, -6.0)))
    return lv


def level_26():
    lv = SnowLevel(26, "not every ready-made tunnel helps: one ends on a deleting bar, another "
                       "above a pit", rating=3)
    # The channel just under the pool is the tempting one, and a bar stands across its far end.
    # The useful one lies lower down the left-hand wall; its low end hangs over a spill pit,
    # so the way on turns back left.
    hollow = (1.6, 5.8, 4.6, 7.8)
    lv.sand(poly=[(-1.1, 17.6), (5, 17.6), (5, 20.6), (-1.3, 20.6)])
    lv.sand(poly=[(-5, 17.6), (-4.5, 17.6), (-4.7, 20.6), (-5, 20.6)])
    lv.sand_around((-5, -3.4, 5, 17.6), [hollow])
    pit(lv, hollow)
    lv.funnel()
    lv.pool(center=(-2.9, 19.1), size=(3.1, 2.95), count=95)
    lv.add(hole_rect(-0.6, 15.8, 4.4, 1.0, angle=-24, name="ChannelA"))
    lv.add(deleter("bar", 1.3, 14.9, (0.35, 1.3)))
    lv.add(hole_rect(-1.0, 10.6, 5.0, 1.0, angle=-20, name="ChannelB"))
    lv.pebbles((3.6, 16.0, 0.5), (3.4, 11.4, 0.45), (-3.8, 7.6, 0.5), (3.6, 0.6, 0.4))
    for x, y in ((-4.0, 14.4), (-1.0, 10.6), (-2.2, 4.2)):
        lv.star((x, y))
    lv.stroke(1.5, (-4.1, 17.9), (-4.0, 14.4), (-3.8, 12.4), (-3.3, 11.6))
    lv.stroke(6.5, (1.2, 9.8), (0.2, 8.2), (-1.5, 6.4), (-2.2, 4.2), (-2.0, 3.0))
    lv.stroke(11.0, (-2.0, 3.2), (-1.0, 0.5), (-0.2, -2.0), (0.0, -4.1))
    lv.careless("into the tunnel under the pool", (1.5, (-2.4, 17.9), (-2.3, 16.6)),
                (4.0, (-4.1, 17.9), (-4.0, 14.4), (-3.8, 12.4), (-3.3, 11.6)),
                (8.5, (1.2, 9.8), (0.2, 8.2), (-1.5, 6.4), (-2.2, 4.2), (-2.0, 3.0)),
                (13.0, (-2.0, 3.2), (-1.0, 0.5), (-0.2, -2.0), (0.0, -4.1)))
    lv.careless("straight on down from the lower tunnel",
                (1.5, (-4.1, 17.9), (-4.0, 14.4), (-3.8, 12.4), (-3.3, 11.6)),
                (6.5, (1.2, 9.8), (1.6, 6.0), (0.4, 3.0)),
                (11.0, (0.4, 3.2), (-0.2, -2.0), (0.0, -4.1)))
    return lv


def level_27():
    lv = SnowLevel(27, "drown the lava with both pools before opening the way down, then steer "
                       "round the drain beneath", rating=3)
    # The only gap in the rock lies under the lava. Water and lava destroy each other one for
    # one, so one pool alone is left too short for the truck.
    hollow = (-1.4, -1.4, 1.4, -0.4)
    lv.sand(poly=[(-5, 1.4), (-4.6, 1.4), (-4.5, 3.4), (-5, 3.4)])
    lv.sand(poly=[(-1.7, 1.4), (1.5, 1.4), (1.4, 3.4), (-1.6, 3.4)])
    lv.sand(poly=[(4.6, 1.4), (5, 1.4), (5, 3.4), (4.7, 3.4)])
    lv.sand_around((-5, -5.6, 5, 1.4), [hollow])
    lv.funnel()
    lv.pool(center=(-3.15, 2.3), size=(2.7, 1.75), count=30)
    lv.pool(center=(3.05, 2.3), size=(2.9, 1.75), count=60)
    lv.add(lava_pool("lava", 0.0, -0.95, 20, (2.6, 0.8)))
    lv.rock([(-5, -2.0), (-0.9, -2.0), (-0.9, -2.5), (-5, -2.5)])
    lv.rock([(0.9, -2.0), (5, -2.0), (5, -2.5), (0.9, -2.5)])
    lv.add(drain("drain", 0.0, -4.1, (1.2, 0.4)))
    # A press must miss the buttons down the top left, so the small pool is opened from its
    # right-hand side.
    for x, y in ((-2.2, 0.2), (2.6, 0.2), (1.9, -4.1)):
        lv.star((x, y))
    lv.stroke(1.5, (-2.0, 1.6), (-2.2, 0.2), (-1.2, -0.8))
    lv.stroke(5.0, (2.6, 1.6), (2.6, 0.2), (1.2, -0.8))
    lv.stroke(8.0, (0.0, -1.0), (0.0, -2.6), (1.9, -3.5), (1.9, -4.8), (0.5, -6.0))
    lv.careless("the way down first", (1.5, (0.0, -1.0), (0.0, -2.6), (1.9, -3.5), (1.9, -4.8),
                                       (0.5, -6.0)),
                (4.0, (2.6, 1.6), (2.6, 0.2), (1.2, -0.8)))
    lv.careless("the big pool alone", (1.5, (2.6, 1.6), (2.6, 0.2), (1.2, -0.8)),
                (5.0, (0.0, -1.0), (0.0, -2.6), (1.9, -3.5), (1.9, -4.8), (0.5, -6.0)))
    lv.careless("straight down through the gap", (1.5, (-2.0, 1.6), (-2.2, 0.2), (-1.2, -0.8)),
                (5.0, (2.6, 1.6), (2.6, 0.2), (1.2, -0.8)), (8.0, (0.0, -1.0), (0.0, -6.0)))
    return lv


def level_28():
    lv = SnowLevel(28, "two screens of drains: the way to the truck runs down beside one and "
                       "over another", rating=3)
    # The truck lies down and to the right of the pool, and the first drain stands across that
    # diagonal: the water goes straight down past it, then along above the second.
    lv.sand(poly=[(-5, -3.4), (5, -3.4), (5, 20.6), (-1.1, 20.6), (-1.3, 17.6), (-4.5, 17.6),
                  (-4.6, 20.6), (-5, 20.6)])
    lv.funnel()
    lv.pool(center=(-2.9, 19.1), size=(3.1, 2.95), count=95)
    lv.upright_drain("drainA", -1.4, 14.3, 5.4)
    lv.add(drain("drainB", -1.0, 8.4, (4.4, 0.45)))
    lv.pebbles((3.4, 15.8, 0.5), (-3.8, 4.6, 0.55), (3.6, -1.6, 0.4))
    for x, y in ((-3.2, 14.5), (1.0, 10.0), (1.6, 2.0)):
        lv.star((x, y))
    lv.stroke(1.5, (-3.1, 17.9), (-3.2, 14.5), (-3.2, 12.2))
    lv.stroke(6.0, (-3.2, 12.4), (-1.5, 10.6), (1.0, 10.0), (2.8, 8.6), (2.8, 6.4))
    lv.stroke(10.5, (2.8, 6.6), (2.2, 3.6), (1.6, 2.0), (0.9, 0.6))
    lv.stroke(15.0, (0.9, 0.8), (0.3, -2.0), (0.0, -4.1))
    lv.careless("the diagonal to the truck", (1.5, (-2.8, 17.9), (-0.2, 12.0)),
                (6.0, (-0.2, 12.2), (1.0, 10.0), (1.6, 6.4)), (10.5, (1.6, 6.6), (1.6, 2.0),
                                                              (0.9, 0.6)),
                (15.0, (0.9, 0.8), (0.3, -2.0), (0.0, -4.1)))
    lv.careless("straight on down from the first drain", (1.5, (-3.1, 17.9), (-3.2, 14.5),
                                                          (-3.2, 12.2)),
                (6.0, (-3.2, 12.4), (-2.6, 6.4)), (10.5, (-2.6, 6.6), (-1.0, 0.6)),
                (15.0, (-1.0, 0.8), (0.0, -4.1)))
    return lv


def level_29():
    lv = SnowLevel(29, "two and a half screens past every sink: a bar under the pool, a pit, a "
                       "drain, more bars", rating=3)
    # Each stretch has its own sink right where the straight way would go; the stars mark the
    # way between them, one stroke a stretch as the camera comes down.
    upper_pit = (1.4, 16.0, 5.0, 18.4)
    lower_pit = (-1.6, 2.0, 1.0, 4.0)
    lv.sand(poly=[(-5, 25.6), (1.1, 25.6), (1.3, 28.6), (-5, 28.6)])
    lv.sand(poly=[(4.5, 25.6), (5, 25.6), (5, 28.6), (4.7, 28.6)])
    lv.sand_around((-5, -0.4, 5, 25.6), [upper_pit, lower_pit])
    pit(lv, upper_pit, "upperSpill")
    pit(lv, lower_pit, "lowerSpill")
    lv.funnel()
    lv.supports(-0.4)
    lv.pool(center=(2.9, 27.1), size=(3.1, 2.95), count=105)
    lv.add(deleter("bar1", 3.2, 23.4, (3.6, 0.35)))
    lv.add(drain("drain", -3.6, 15.6, (2.2, 0.45)))
    lv.add(deleter("bar2", 2.6, 12.0, (3.4, 0.35)))
    lv.add(deleter("bar3", -2.8, 8.4, (3.4, 0.35)))
    lv.pebbles((-3.6, 22.4, 0.5), (3.8, 20.4, 0.45), (-3.4, 4.6, 0.5), (-3.8, 11.6, 0.4))
    for x, y in ((0.6, 22.6), (-2.6, 18.2), (0.6, 9.8)):
        lv.star((x, y))
    lv.stroke(1.5, (1.4, 25.9), (0.8, 24.2), (0.6, 22.6), (-0.4, 20.4), (-2.6, 18.2),
              (-1.6, 17.0))
    lv.stroke(7.0, (-1.6, 17.2), (-0.6, 15.2), (-0.8, 12.6), (0.6, 9.8), (1.2, 9.0))
    lv.stroke(12.0, (1.2, 9.2), (2.2, 6.0), (2.4, 4.0), (2.2, 2.6))
    lv.stroke(16.5, (2.2, 2.8), (2.0, 1.0), (0.6, -0.6), (0.0, -1.8))
    lv.careless("straight down from the pool", (1.5, (2.9, 25.9), (2.6, 20.0)),
                (7.0, (2.6, 20.2), (2.4, 14.0)), (12.0, (2.4, 14.2), (2.2, 6.0), (2.4, 4.0), (2.2, 2.6)),
                (16.5, (2.2, 2.8), (2.0, 1.0), (0.6, -0.6), (0.0, -1.8)))
    lv.careless("down the left past the drain", (1.5, (1.4, 25.9), (0.8, 24.2), (0.6, 22.6),
                                                  (-0.4, 20.4), (-2.6, 18.2), (-3.0, 14.0)),
                (7.0, (-3.0, 14.2), (-1.0, 10.0), (1.2, 9.0)),
                (12.0, (1.2, 9.2), (2.2, 6.0), (2.4, 4.0), (2.2, 2.6)),
                (16.5, (2.2, 2.8), (2.0, 1.0), (0.6, -0.6), (0.0, -1.8)))
    lv.careless("straight on down from the last star", *[(at, *pts) for at, pts in lv.strokes[:2]],
                (12.0, (1.2, 9.2), (0.4, 6.0), (0.0, 1.0)), (16.5, (0.0, 1.2), (0.0, -1.8)))
    return lv


def level_30():
    lv = SnowLevel(30, "the whole theme at once: lava into a pit, under its hollow, round a "
                       "drain, down a ready-made tunnel and past a bar", rating=3)
    # A spill zone takes only water, so the pit keeps the lava it is given. There is more lava
    # than the pool can drown and still fill the truck. The rock makes the
    # water pass under the lava's hollow, which lets out whatever lava is still there.
    hollow = (-2.0, 20.9, 1.0, 22.1)
    lava_pit = (-5.0, 16.6, -2.6, 18.6)
    lv.sand(poly=[(-5, 25.6), (1.1, 25.6), (1.3, 28.6), (-5, 28.6)])
    lv.sand(poly=[(4.5, 25.6), (5, 25.6), (5, 28.6), (4.7, 28.6)])
    lv.sand_around((-5, -0.4, 5, 25.6), [hollow, lava_pit])
    pit(lv, lava_pit)
    lv.funnel()
    lv.supports(-0.4)
    lv.pool(center=(2.9, 27.1), size=(3.1, 2.95), count=90)
    lv.add(lava_pool("lava", -0.5, 21.4, 50, (2.8, 0.9)))
    lv.rock([(0.4, 20.0), (5, 20.0), (5, 19.4), (0.4, 19.4)])
    lv.add(drain("drain", 0.4, 11.0, (3.0, 0.45)))
    lv.add(hole_rect(0.5, 6.5, 5.2, 1.1, angle=-35.5, name="Channel"))
    lv.add(deleter("bar", 3.8, 2.2, (2.2, 0.35)))
    lv.pebbles((-3.6, 23.8, 0.5), (3.6, 15.4, 0.45), (-3.8, 4.4, 0.5), (3.8, 9.4, 0.4))
    for x, y in ((-0.4, 20.4), (-2.4, 12.0), (1.4, 3.2)):
        lv.star((x, y))
    lv.stroke(1.5, (-1.8, 21.2), (-3.2, 19.4), (-3.6, 18.4))
    lv.stroke(4.0, (1.4, 25.9), (2.6, 23.6), (2.2, 21.0), (-0.4, 20.5), (-0.6, 18.0),
              (0.0, 16.6))
    lv.stroke(8.5, (0.0, 16.8), (-1.0, 14.0), (-2.4, 12.0), (-2.6, 10.0), (-1.6, 8.4))
    lv.stroke(13.0, (2.4, 5.2), (1.4, 3.2), (0.6, 0.6), (0.0, -1.8))
    water = lv.strokes[1:]
    lv.careless("the water first", *[(at - 2.5, *pts) for at, pts in water])
    lv.careless("straight down from the tunnel's end", (1.5, *lv.strokes[0][1]),
                *[(at, *pts) for at, pts in lv.strokes[1:3]],
                (13.0, (2.4, 5.2), (2.8, 2.0), (1.0, -1.8)))
    lv.careless("straight down past the drain", (1.5, *lv.strokes[0][1]),
                (4.0, *lv.strokes[1][1]), (8.5, (0.0, 16.8), (0.0, 9.0), (-1.6, 8.4)),
                (13.0, *lv.strokes[3][1]))
    return lv


LEVELS = [level_21, level_22, level_23, level_24, level_25, level_26, level_27, level_28,
          level_29, level_30]
