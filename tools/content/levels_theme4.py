"""The fourth theme, jungle: levels 41 to 50. Every hazard met so far, combined in taller levels —
lava kept from the truck or drowned first, drains beside the path, hot spikes to route around,
grey water to wake, holes that open routes at the start. Written by make_levels.py
(THEME_MODULES)."""
from content_tree import comp, node
from hazard_pieces import drain, grey_pool, hole_rect, hot_spike, lava_pool, slab
from make_levels import Level
from mechanism_pieces import gear

LEAVES = "#2f8a3c"
LEAVES_EDGE = "#1f5e2a"
VINE = "#2a6b2e"
JUNGLE_GROUND = "#4d7a3a"
MUD_ROAD = "#5e4a3a"


class JungleLevel(Level):
    """A level in the jungle look: thick dark leaves where the grass would be, vines hanging
    over the edge of the sand, and a muddy road."""

    sand_color = "#a0703f"
    sand_side_color = "#c99e6c"
    ground_color = JUNGLE_GROUND
    road_color = MUD_ROAD

    def decorations(self, top):
        out = []
        for item in super().decorations(top):
            if item["name"].startswith("Grass"):
                cap, blades = item["components"][0], item["children"][0]["components"][0]
                cap["color"], blades["color"] = LEAVES, LEAVES_EDGE
                cap["size"][1] = 0.42
                item["name"] = item["name"].replace("Grass", "Leaves")
                item["children"][0]["name"] = "Undergrowth"
                width = cap["size"][0]
                # Vines hang a little way down the sand below the leaves: pictures only.
                for k in range(max(1, int(width // 1.4))):
                    length = 0.5 + 0.25 * ((k * 7 + self.number) % 3)
                    x = -width / 2 + (k + 0.5) * width / max(1, int(width // 1.4))
                    item["children"].append(node(f"Vine {k + 1}", [comp(
                        "SpriteRenderer", sprite="rounded_rect", color=VINE,
                        size=[0.09, length], sortingOrder=1)],
                        position=[round(x, 3), round(-length / 2, 3), 0]))
            out.append(item)
        return out

    def designed(self, first, last=1e9):
        """The designed strokes pressed between first and last seconds, for a careless try
        that shares them."""
        return [(at, *points) for at, points in self.strokes if first <= at <= last]


def level_41():
    lv = JungleLevel(41, "grey water halfway down: wake it, the pool alone can't fill the truck, "
                         "and keep the stream off the drain beneath it", rating=3)
    grey = (-1.2, 9.6, 1.2, 11.6)
    lv.sand(poly=[(-5, 16.6), (5, 16.6), (5, 20.6), (4.6, 20.6), (4.4, 17.6), (1.0, 17.6),
                  (0.8, 20.6), (-5, 20.6)])
    lv.sand_around((-5, -3.4, 5, 16.6), [grey])
    lv.funnel()
    lv.pool(center=(2.7, 19.1), size=(3.3, 2.95), count=34)
    lv.add(grey_pool("grey", 0.0, 10.6, 32, (2.2, 1.9), radius=0.15))
    lv.add(drain("drain", 0.0, 7.4, (2.6, 0.5)))
    lv.pebbles((-3.6, 15.4, 0.5), (3.8, 12.6, 0.4), (-3.8, 3.0, 0.5))
    for x, y in ((0.6, 14.4), (-3.2, 7.0), (0.4, -1.8)):
        lv.star((x, y))
    lv.stroke(1.5, (2.2, 17.9), (0.6, 14.4), (0.0, 11.2))
    lv.stroke(6.0, (-0.8, 10.0), (-1.8, 9.3), (-2.8, 8.4), (-3.2, 7.0), (-2.6, 4.4))
    lv.stroke(10.5, (-2.6, 4.6), (-1.0, 1.0), (0.4, -1.8))
    lv.stroke(14.0, (0.4, -1.6), (0.2, -4.1))
    lv.careless("straight down from the grey water", (1.5, (2.2, 17.9), (0.6, 14.4), (0.0, 11.2)),
                (6.0, (0.0, 9.9), (0.0, 4.4)), (10.5, (0.0, 4.6), (0.4, -1.8), (0.2, -4.1)))
    lv.careless("past the grey water", (1.5, (2.2, 17.9), (3.4, 14.4), (3.2, 8.0)),
                (6.0, (3.2, 8.2), (-3.2, 7.0), (-2.6, 4.4)),
                (10.5, (-2.6, 4.6), (-1.0, 1.0), (0.4, -1.8), (0.2, -4.1)))
    return lv


def level_42():
    lv = JungleLevel(42, "spend the small pool on the lava: the big pool's only way down runs "
                         "under it, and the truck needs all of the big one", rating=3)
    pocket = (-4.4, 12.0, -1.4, 13.6)
    lv.sand(poly=[(-5, 16.6), (5, 16.6), (5, 20.6), (4.6, 20.6), (4.4, 17.6), (1.0, 17.6),
                  (0.8, 20.6), (-1.2, 20.6), (-1.4, 18.6), (-4.4, 18.6), (-4.6, 20.6),
                  (-5, 20.6)])
    lv.sand_around((-5, -3.4, 5, 16.6), [pocket])
    lv.funnel()
    lv.pool(center=(-2.9, 19.6), size=(2.8, 1.9), count=24)
    lv.pool(center=(2.7, 19.1), size=(3.3, 2.95), count=60)
    lv.add(lava_pool("lava", -2.9, 12.8, 18, (2.8, 1.4), radius=0.15))
    # A shelf from the right wall sends the way down under the lava.
    lv.rock([(-0.8, 11.4), (5, 11.4), (5, 10.7), (-0.8, 10.7)])
    lv.add(drain("drain", 2.6, 3.4, (3.0, 0.5)))
    lv.pebbles((3.6, 15.4, 0.45), (3.9, 7.6, 0.4), (-3.8, 6.0, 0.5))
    for x, y in ((1.0, 14.6), (-3.0, 9.2), (0.4, 1.6)):
        lv.star((x, y))
    lv.stroke(1.5, (-2.9, 18.8), (-2.9, 13.2))
    lv.stroke(4.5, (2.2, 17.9), (1.0, 14.6), (-1.2, 12.0), (-2.4, 11.0), (-3.0, 9.2),
              (-2.6, 6.8))
    lv.stroke(9.5, (-2.6, 7.0), (-1.0, 3.8), (0.4, 1.6), (0.3, 0.4))
    lv.stroke(13.5, (0.3, 0.6), (0.2, -4.1))
    lv.careless("the lava left alone", (1.5, (2.2, 17.9), (1.0, 14.6), (-1.2, 12.0),
                                         (-2.4, 11.0), (-3.0, 9.2), (-2.6, 6.8)),
                (6.5, (-2.6, 7.0), (-1.0, 3.8), (0.4, 1.6), (0.2, -4.1)))
    lv.careless("the big pool on the lava", (1.5, (2.2, 17.9), (1.0, 14.6), (-1.6, 13.2)),
                (4.5, (-2.9, 18.8), (-2.9, 13.2)),
                (6.5, (-2.4, 12.2), (-2.4, 11.0), (-3.0, 9.2), (-2.6, 6.8)),
                (10.5, (-2.6, 7.0), (-1.0, 3.8), (0.4, 1.6), (0.2, -4.1)))
    lv.careless("straight down beside the shelf", (1.5, (-2.9, 18.8), (-2.9, 13.2)),
                (4.5, (2.2, 17.9), (1.0, 14.6), (-1.2, 12.0), (-1.4, 8.0)),
                (9.5, (-1.4, 8.2), (1.6, 3.8), (0.4, 1.6), (0.2, -4.1)))
    return lv


def level_43():
    lv = JungleLevel(43, "a channel cut at the start carries the water across; lava waits over "
                         "the truck: go round it, never through it", rating=3)
    pocket = (-0.8, 3.6, 2.0, 5.6)
    lv.sand(poly=[(-5, 24.6), (5, 24.6), (5, 28.6), (4.5, 28.6), (4.3, 25.6), (0.9, 25.6),
                  (0.7, 28.6), (-5, 28.6)])
    lv.sand_around((-5, -0.4, 5, 24.6), [pocket])
    lv.funnel()
    lv.supports(-0.4)
    lv.pool(center=(2.6, 27.1), size=(3.3, 2.95), count=90)
    lv.add(hole_rect(-0.3, 18.6, 6.4, 0.9, angle=-30, name="Channel"))
    lv.add(lava_pool("lava", 0.6, 4.5, 42, (2.6, 1.8), radius=0.15))
    lv.rock([(-5, 13.0), (-1.8, 13.0), (-1.8, 12.3), (-5, 12.3)])
    lv.pebbles((3.8, 21.6, 0.45), (-3.9, 16.0, 0.4), (4.0, 7.0, 0.5))
    for x, y in ((-2.6, 23.0), (2.8, 14.5), (-2.7, 3.2)):
        lv.star((x, y))
    lv.stroke(1.5, (1.2, 25.9), (-1.2, 24.4), (-2.6, 23.0), (-3.0, 20.3))
    lv.stroke(6.0, (2.3, 17.2), (2.8, 14.5), (1.4, 11.2), (-1.2, 9.6))
    lv.stroke(10.5, (-1.2, 9.8), (-2.8, 6.2), (-2.7, 3.2))
    lv.stroke(15.0, (-2.7, 3.4), (-2.1, 0.6), (-1.4, -1.0))
    lv.careless("straight on to the truck", (1.5, (1.2, 25.9), (-1.2, 24.4), (-2.6, 23.0),
                                               (-3.0, 20.3)),
                (6.0, (2.3, 17.2), (2.8, 14.5), (1.4, 11.2), (0.8, 9.6)),
                (10.5, (0.8, 9.8), (0.6, 4.0)), (15.0, (0.6, 4.2), (0.2, -1.0)))
    return lv


def level_44():
    lv = JungleLevel(44, "thread the gap between two drains, then steer past a hot spike to the "
                         "grey water the truck needs", rating=3)
    grey = (1.2, 13.0, 4.2, 15.0)
    lv.sand(poly=[(-5, 24.6), (5, 24.6), (5, 28.6), (-0.7, 28.6), (-0.9, 25.6), (-4.3, 25.6),
                  (-4.5, 28.6), (-5, 28.6)])
    lv.sand_around((-5, -0.4, 5, 24.6), [grey])
    lv.funnel()
    lv.supports(-0.4)
    # Fewer than the truck needs: only the grey water makes up the count.
    lv.pool(center=(-2.6, 27.1), size=(3.3, 2.95), count=36)
    lv.add(drain("drainLeft", -3.3, 21.0, (2.8, 0.5)))
    lv.add(drain("drainRight", 3.2, 21.0, (3.0, 0.5)))
    lv.add(grey_pool("grey", 2.7, 14.0, 32, (2.8, 1.9), radius=0.15))
    lv.add(hot_spike("spike", [[-0.6, -0.5], [0.6, -0.5], [0.0, 0.7]], -0.1, 16.4))
    lv.rock([(1.0, 12.6), (5, 12.6), (5, 11.9), (3.0, 11.9)], name="Shelf")
    lv.pebbles((-3.8, 18.0, 0.45), (3.8, 8.0, 0.4), (-4.0, 10.6, 0.5))
    for x, y in ((-0.1, 21.0), (0.6, 10.4), (-2.7, 3.4)):
        lv.star((x, y))
    lv.stroke(1.5, (-1.6, 25.8), (-0.4, 23.4), (-0.1, 21.0), (0.4, 19.6))
    lv.stroke(6.0, (0.4, 19.8), (1.6, 18.0), (2.4, 15.3), (2.6, 14.8))
    lv.stroke(10.5, (2.0, 13.6), (0.9, 13.0), (0.6, 10.4), (-1.4, 7.6), (-2.4, 6.2))
    lv.stroke(15.0, (-2.4, 6.4), (-2.7, 3.4), (-2.0, 0.8), (-1.3, -1.0))
    lv.careless("straight down from the gap", (1.5, (-1.6, 25.8), (-0.4, 23.4), (-0.1, 21.0),
                                                (0.4, 19.6)),
                (6.0, (0.2, 19.8), (0.0, 14.0)), (10.5, (0.0, 14.2), (-1.4, 7.6), (-2.4, 6.2)),
                (15.0, (-2.4, 6.4), (-2.7, 3.4), (-2.0, 0.8), (-1.3, -1.0)))
    lv.careless("straight down from the pool", (1.5, (-2.6, 25.8), (-2.6, 19.8)),
                (6.0, (-2.6, 20.0), (-1.4, 7.6), (-2.4, 6.2)),
                (10.5, (-2.4, 6.4), (-2.7, 3.4), (-2.0, 0.8), (-1.3, -1.0)))
    return lv


def level_45():
    lv = JungleLevel(45, "the pool can't drown the lava and fill the truck too: wake the grey "
                         "water first, then take it all through the lava", rating=3)
    grey, lava = (-4.2, 26.0, -1.2, 28.0), (-1.5, 14.0, 1.5, 16.0)
    lv.sand(poly=[(-5, 30.8), (5, 30.8), (5, 35.8), (4.6, 35.8), (4.4, 33.8), (1.3, 33.8),
                  (1.1, 35.8), (-5, 35.8)])
    lv.sand_around((-5, 0.8, 5, 30.8), [grey, lava])
    lv.funnel()
    lv.supports(0.8)
    lv.pool(center=(2.85, 34.85), size=(3.0, 2.05), count=56)
    lv.add(grey_pool("grey", -2.7, 27.0, 38, (2.8, 1.9), radius=0.15))
    lv.add(lava_pool("lava", 0.0, 14.8, 20, (2.8, 1.4), radius=0.15))
    # Rock on both sides of the lava: the only way down goes through it.
    lv.rock([(-5, 14.8), (-1.5, 14.8), (-1.5, 13.4), (-5, 13.4)])
    lv.rock([(1.5, 14.8), (5, 14.8), (5, 13.4), (1.5, 13.4)])
    lv.rock([(1.6, 29.0), (5, 29.0), (5, 28.3), (1.6, 28.3)])
    lv.pebbles((3.8, 24.0, 0.45), (-3.9, 20.0, 0.5), (3.6, 9.0, 0.5), (3.8, 3.0, 0.4))
    for x, y in ((-0.5, 31.0), (0.8, 22.0), (-2.8, 8.0)):
        lv.star((x, y))
    lv.stroke(1.5, (1.6, 34.0), (-0.5, 31.0), (-2.6, 28.6), (-2.7, 27.6))
    lv.stroke(6.0, (-2.0, 26.6), (-1.0, 25.6), (0.8, 22.0), (0.3, 19.5))
    lv.stroke(10.5, (0.3, 19.7), (0.0, 16.5), (0.0, 15.4))
    lv.stroke(15.0, (-0.6, 14.4), (-1.2, 12.6), (-2.6, 10.0), (-2.8, 8.0), (-2.6, 7.0))
    lv.stroke(19.5, (-2.6, 7.2), (-1.0, 3.0), (-0.2, 0.0))
    lv.careless("past the grey water", (1.5, (1.6, 34.0), (-0.5, 31.0), (0.0, 28.0), (0.4, 25.6)),
                (6.0, (0.4, 25.8), (0.8, 22.0), (0.3, 19.5)),
                *lv.designed(10))
    lv.careless("the lava let out before the water came", *lv.designed(0, 10),
                (10.5, (-0.6, 14.4), (-1.2, 12.6), (-2.6, 10.0), (-2.8, 8.0), (-2.6, 7.0)),
                (14.0, (-2.6, 7.2), (-1.0, 3.0), (-0.2, 0.0)),
                (18.0, (0.3, 19.7), (0.0, 16.5), (0.0, 15.4)))
    return lv


def level_46():
    lv = JungleLevel(46, "a gear plugs the gap in the rock: water on it lets it fall down the "
                         "shaft, so lead the water out of the shaft's side, above where the gear "
                         "lands", rating=3)
    lv.sand(poly=[(-5, 30.8), (5, 30.8), (5, 35.8), (-1.1, 35.8), (-1.3, 32.8), (-4.4, 32.8),
                  (-4.6, 35.8), (-5, 35.8)])
    lv.sand(rect=(-5, 0.8, 5, 30.8))
    lv.funnel()
    lv.supports(0.8)
    lv.pool(center=(-2.85, 34.3), size=(3.0, 2.95), count=90)
    lv.rock([(-5, 28.2), (-0.8, 28.2), (-0.8, 27.4), (-5, 27.4)])
    lv.rock([(0.8, 28.2), (5, 28.2), (5, 27.4), (0.8, 27.4)])
    lv.add(gear("Gear", 0.0, 27.8, max_speed=2.0))
    # The shaft is cut at the start, up through the gap the gear sits in.
    lv.add(hole_rect(0.0, 24.9, 1.6, 7.4, name="Shaft"))
    lv.add(hot_spike("spike", [[-0.6, -0.5], [0.6, -0.5], [0.0, 0.7]], 1.6, 13.6))
    lv.pebbles((3.8, 32.0, 0.45), (-3.8, 22.0, 0.5), (3.9, 8.0, 0.45), (-4.0, 3.0, 0.4))
    for x, y in ((-0.6, 31.2), (3.0, 20.2), (-2.8, 8.0)):
        lv.star((x, y))
    lv.stroke(1.5, (-2.0, 33.0), (-0.6, 31.2), (0.0, 28.9))
    lv.stroke(5.5, (0.6, 23.4), (2.4, 22.0), (3.0, 20.2), (2.9, 19.4))
    lv.stroke(10.0, (2.9, 19.6), (2.6, 17.6), (0.0, 15.4), (-1.8, 12.0), (-2.2, 11.0))
    lv.stroke(14.5, (-2.2, 11.2), (-2.8, 8.0), (-2.4, 5.4))
    lv.stroke(19.0, (-2.4, 5.6), (-1.2, 2.4), (-0.4, 0.0))
    lv.careless("out of the shaft's foot", (1.5, (-2.0, 33.0), (-0.6, 31.2), (0.0, 28.9)),
                (5.5, (0.0, 21.4), (0.4, 19.0), (2.9, 19.4)),
                *lv.designed(6))
    lv.careless("straight on down the right", *lv.designed(0, 6),
                (10.0, (2.9, 19.6), (2.6, 17.6), (1.8, 12.0)), (14.5, (1.8, 12.2), (1.0, 5.4)),
                (19.0, (1.0, 5.6), (0.4, 0.0)))
    return lv


def level_47():
    lv = JungleLevel(47, "grey water lies on a hot slab: wake it and the slab shrinks from under "
                         "it, so dig its way on first, clear of the drain below", rating=3)
    chamber = (0.2, 22.6, 3.8, 26.0)
    lv.sand(poly=[(-5, 30.8), (5, 30.8), (5, 35.8), (-1.1, 35.8), (-1.3, 32.8), (-4.4, 32.8),
                  (-4.6, 35.8), (-5, 35.8)])
    lv.sand_around((-5, 0.8, 5, 30.8), [chamber])
    lv.funnel()
    lv.supports(0.8)
    # Fewer than the truck needs: the grey water makes up the count.
    lv.pool(center=(-2.85, 34.3), size=(3.0, 2.95), count=40)
    lv.add(slab("slab", 2.0, 22.8, (3.6, 0.4), (0.1, 1, 1)))
    lv.add(grey_pool("grey", 2.0, 24.5, 46, (3.2, 2.6), radius=0.15))
    lv.add(drain("drain", 2.2, 19.4, (3.2, 0.5)))
    lv.add(hot_spike("spike", [[-0.6, -0.5], [0.6, -0.5], [0.0, 0.7]], -2.4, 12.4))
    lv.pebbles((3.8, 32.0, 0.45), (-3.8, 25.0, 0.5), (3.9, 12.0, 0.45), (-4.0, 3.0, 0.4))
    for x, y in ((-0.4, 30.0), (-2.0, 20.0), (0.4, 11.0)):
        lv.star((x, y))
    lv.stroke(1.5, (-2.0, 33.0), (-0.4, 30.0), (1.4, 27.2), (1.6, 25.6))
    lv.stroke(4.0, (2.6, 22.2), (0.8, 21.6), (-1.2, 20.8), (-2.0, 20.0), (-2.3, 19.2))
    lv.stroke(9.0, (-2.3, 19.4), (-2.4, 16.4), (-0.6, 14.0), (0.4, 11.0), (0.2, 9.6))
    lv.stroke(14.5, (0.2, 9.8), (2.6, 6.4), (2.4, 4.0))
    lv.stroke(19.0, (2.4, 4.2), (1.0, 0.0))
    lv.careless("straight down from the slab", *lv.designed(0, 2),
                (8.0, (2.0, 22.2), (2.0, 17.0)), (12.0, (2.0, 17.2), (0.4, 11.0), (0.2, 9.6)),
                *lv.designed(14))
    lv.careless("past the grey water", (1.5, (-2.0, 33.0), (-0.4, 30.0), (-0.6, 22.0),
                                        (-2.0, 20.0), (-2.3, 19.2)),
                *lv.designed(9))
    return lv


def level_48():
    lv = JungleLevel(48, "the channel cut at the start ends on a hot spike: leave it halfway, dig "
                         "the way out before the water comes, then weave between two drains and "
                         "round the lava over the truck", rating=3)
    pocket = (-1.4, 4.0, 1.6, 6.0)
    lv.sand(poly=[(-5, 30.8), (5, 30.8), (5, 35.8), (-1.1, 35.8), (-1.3, 32.8), (-4.4, 32.8),
                  (-4.6, 35.8), (-5, 35.8)])
    lv.sand_around((-5, 0.8, 5, 30.8), [pocket])
    lv.funnel()
    lv.supports(0.8)
    lv.pool(center=(-2.85, 34.3), size=(3.0, 2.95), count=80)
    lv.add(hole_rect(0.6, 29.4, 6.4, 0.9, angle=-18, name="Channel"))
    lv.add(hot_spike("spike", [[-0.5, -0.4], [0.5, -0.4], [0.0, 0.5]], 3.3, 28.5))
    lv.add(drain("drainRight", 2.6, 21.0, (3.0, 0.5)))
    lv.add(drain("drainLeft", -2.6, 16.0, (3.0, 0.5)))
    lv.add(lava_pool("lava", 0.1, 4.9, 40, (2.8, 1.7), radius=0.15))
    lv.pebbles((3.8, 33.0, 0.45), (-3.9, 26.0, 0.5), (3.9, 14.0, 0.45), (-3.8, 9.0, 0.5))
    for x, y in ((-1.2, 25.4), (0.6, 17.4), (3.0, 7.6)):
        lv.star((x, y))
    lv.stroke(1.5, (0.2, 29.0), (0.0, 27.0), (-1.2, 25.4), (-1.8, 24.2))
    lv.stroke(3.5, (-2.0, 33.0), (-2.4, 30.4))
    lv.stroke(7.5, (-1.8, 24.4), (-0.6, 22.0), (-0.4, 19.0), (0.6, 17.4), (0.6, 15.0))
    lv.stroke(12.0, (0.6, 15.2), (2.6, 11.0), (3.0, 7.6), (2.8, 6.0))
    lv.stroke(16.5, (2.8, 6.2), (2.6, 3.0), (2.4, 1.8))
    # The water gathers over the truck before the last tap lets it fall.
    lv.stroke(20.0, (2.4, 2.0), (1.6, 0.0))
    lv.careless("the channel first", (1.5, (-2.0, 33.0), (-2.4, 30.4)),
                (3.5, (0.2, 29.0), (0.0, 27.0), (-1.2, 25.4), (-1.8, 24.2)), *lv.designed(7))
    lv.careless("straight down from the first star", *lv.designed(0, 4),
                (7.5, (-1.8, 24.4), (-1.8, 15.0)), (12.0, (-1.8, 15.2), (2.6, 11.0), (3.0, 7.6),
                                                     (2.8, 6.0)), *lv.designed(16))
    lv.careless("straight on to the truck", *lv.designed(0, 8),
                (12.0, (0.6, 15.2), (0.4, 6.0)), (16.5, (0.4, 6.2), (0.2, 0.0)))
    return lv


def level_49():
    lv = JungleLevel(49, "three and a half screens of the long way round: every short cut meets "
                         "a drain, a hot spike or the lava, and the grey water halfway down "
                         "makes up the truck's count", rating=3)
    grey, lava = (-1.0, 22.0, 2.0, 24.0), (-2.4, 14.0, 1.0, 16.0)
    lv.sand(poly=[(-5, 37.8), (5, 37.8), (5, 42.8), (4.6, 42.8), (4.4, 39.8), (1.3, 39.8),
                  (1.1, 42.8), (-5, 42.8)])
    lv.sand_around((-5, 0.8, 5, 37.8), [grey, lava])
    lv.funnel()
    lv.supports(0.8)
    lv.pool(center=(2.85, 41.3), size=(3.0, 2.95), count=46)
    lv.rock([(-5, 35.9), (1.8, 35.9), (1.8, 35.2), (-5, 35.2)])
    lv.add(drain("drain", 3.0, 31.4, (3.4, 0.5)))
    lv.add(hot_spike("spike", [[-0.6, -0.5], [0.6, -0.5], [0.0, 0.7]], -0.6, 29.0))
    lv.add(grey_pool("grey", 0.5, 23.0, 34, (2.8, 1.9), radius=0.15))
    lv.add(lava_pool("lava", -0.7, 14.8, 30, (3.2, 1.5), radius=0.15))
    lv.rock([(-2.8, 13.6), (1.4, 13.6), (1.4, 13.0), (-2.8, 13.0)], name="LavaFloor")
    lv.pebbles((-3.8, 39.0, 0.45), (3.9, 26.0, 0.5), (-4.0, 19.0, 0.45), (-3.6, 6.0, 0.5),
               (3.9, 3.0, 0.4))
    for x, y in ((3.4, 34.4), (-3.4, 29.2), (3.2, 18.0)):
        lv.star((x, y))
    lv.stroke(1.5, (2.2, 39.9), (3.2, 37.0), (3.4, 34.4), (2.2, 33.4), (-1.0, 32.8))
    lv.stroke(5.5, (-1.0, 33.0), (-3.0, 31.5), (-3.4, 29.2), (-3.0, 27.0))
    # Into the grey water and out of its far side in one stroke.
    lv.stroke(10.0, (-3.0, 27.2), (-1.6, 25.0), (-0.4, 23.6), (1.6, 22.4), (3.0, 20.5),
              (3.2, 18.0), (2.9, 16.6))
    lv.stroke(15.0, (2.9, 16.8), (3.0, 12.0), (2.0, 9.0))
    lv.stroke(19.5, (2.0, 9.2), (0.6, 4.0), (-1.2, 2.0))
    # The water gathers over the truck before the last tap lets it fall.
    lv.stroke(23.5, (-1.2, 2.2), (-1.8, 0.0))
    lv.careless("straight down from the pool", (1.5, (2.2, 39.9), (3.2, 37.0), (3.4, 34.4),
                                                 (3.2, 31.0)),
                *lv.designed(5))
    lv.careless("straight down past the shelf", *lv.designed(0, 2),
                (5.5, (-1.0, 33.0), (-0.6, 27.0)), (10.0, (-0.6, 27.2), (-0.2, 23.6),
                                                    (1.6, 22.4), (3.0, 20.5), (3.2, 18.0),
                                                    (2.9, 16.6)),
                *lv.designed(14))
    lv.careless("past the grey water", *lv.designed(0, 6),
                (10.0, (-3.0, 27.2), (-3.2, 21.0), (-2.8, 19.2), (2.0, 18.6), (3.2, 18.0),
                 (2.9, 16.6)), *lv.designed(14))
    lv.careless("straight on through the lava", *lv.designed(0, 6),
                (10.0, (-3.0, 27.2), (-1.6, 25.0), (-0.4, 23.6), (1.6, 22.4), (0.0, 20.0),
                 (-0.6, 16.6)),
                (15.0, (-0.6, 16.8), (-0.4, 12.0), (2.0, 9.0)), *lv.designed(19))
    return lv


def level_50():
    lv = JungleLevel(50, "everything at once, three and a half screens: free the gear, wake the "
                         "grey water, drown the lava with it all, then pass a drain and a hot "
                         "spike on the way to the truck", rating=3)
    grey, lava = (0.8, 26.0, 3.8, 28.0), (-1.5, 20.0, 1.5, 22.0)
    lv.sand(poly=[(-5, 37.8), (5, 37.8), (5, 42.8), (4.6, 42.8), (4.4, 39.8), (1.3, 39.8),
                  (1.1, 42.8), (-5, 42.8)])
    lv.sand_around((-5, 0.8, 5, 37.8), [grey, lava])
    lv.funnel()
    lv.supports(0.8)
    # The pool alone can't both drown the lava and fill the truck.
    lv.pool(center=(2.85, 41.3), size=(3.0, 2.95), count=62)
    lv.rock([(-5, 35.4), (-2.4, 35.4), (-2.4, 34.6), (-5, 34.6)])
    lv.rock([(-0.8, 35.4), (5, 35.4), (5, 34.6), (-0.8, 34.6)])
    lv.add(gear("Gear", -1.6, 35.0, max_speed=2.0))
    lv.add(hole_rect(-1.6, 32.5, 1.6, 6.6, name="Shaft"))
    lv.add(grey_pool("grey", 2.3, 27.0, 40, (2.8, 1.9), radius=0.15))
    lv.add(lava_pool("lava", 0.0, 20.8, 20, (2.8, 1.4), radius=0.15))
    # Rock on both sides of the lava: the way down goes through it.
    lv.rock([(-5, 20.8), (-1.5, 20.8), (-1.5, 19.4), (-5, 19.4)])
    lv.rock([(1.5, 20.8), (5, 20.8), (5, 19.4), (1.5, 19.4)])
    lv.add(drain("drain", -0.2, 16.0, (3.0, 0.5)))
    lv.add(hot_spike("spike", [[-0.6, -0.5], [0.6, -0.5], [0.0, 0.7]], 1.4, 8.2))
    lv.pebbles((-3.8, 39.0, 0.45), (3.9, 31.0, 0.5), (-4.0, 24.0, 0.45), (-3.8, 13.0, 0.5),
               (3.9, 4.0, 0.4))
    for x, y in ((0.6, 37.6), (3.5, 16.8), (-3.3, 6.0)):
        lv.star((x, y))
    lv.stroke(1.5, (2.2, 39.9), (0.6, 37.6), (-1.6, 35.9))
    lv.stroke(5.0, (-1.0, 31.6), (0.6, 30.4), (1.6, 28.8), (2.2, 27.6))
    lv.stroke(9.5, (1.4, 26.4), (0.2, 24.4), (0.0, 21.6))
    lv.stroke(14.5, (0.6, 20.4), (1.8, 18.6), (3.5, 16.8), (3.2, 15.0))
    lv.stroke(19.0, (3.2, 15.2), (1.6, 12.0), (-2.0, 10.4), (-3.0, 8.6))
    lv.stroke(23.5, (-3.0, 8.8), (-3.3, 6.0), (-1.8, 2.6), (-0.4, 0.0))
    lv.careless("out of the shaft's foot", *lv.designed(0, 2),
                (5.0, (-1.6, 29.4), (0.0, 28.8), (1.6, 28.8), (2.2, 27.6)), *lv.designed(9))
    lv.careless("past the grey water", *lv.designed(0, 2),
                (5.0, (-1.0, 31.6), (0.0, 28.0), (0.0, 24.4)), (9.5, (0.0, 24.6), (0.0, 21.6)),
                *lv.designed(14))
    lv.careless("the lava let out before the water came", *lv.designed(0, 6),
                (9.0, (0.6, 20.4), (1.8, 18.6), (3.5, 16.8), (3.2, 15.0)),
                (11.5, (3.2, 15.2), (1.6, 12.0), (-2.0, 10.4), (-3.0, 8.6)),
                (14.0, (-3.0, 8.8), (-3.3, 6.0), (-1.8, 2.6), (-0.4, 0.0)),
                (17.0, (1.4, 26.4), (0.2, 24.4), (0.0, 21.6)))
    lv.careless("straight down from the lava", *lv.designed(0, 10),
                (14.5, (0.6, 20.4), (0.2, 15.0)), (19.0, (0.2, 15.2), (-2.0, 10.4), (-3.0, 8.6)),
                *lv.designed(23))
    lv.careless("straight on past the spike", *lv.designed(0, 15),
                (19.0, (3.2, 15.2), (1.6, 12.0), (1.4, 8.6)),
                (23.5, (1.4, 8.8), (0.6, 2.6), (-0.4, 0.0)))
    return lv


LEVELS = [level_41, level_42, level_43, level_44, level_45, level_46, level_47, level_48,
          level_49, level_50]
