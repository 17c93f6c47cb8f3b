"""The desert theme, levels 11 to 20: holes dug before the level starts (discs, rectangles and
turned rectangles that open or shape a route), then lava (keep it from the truck, drown it with
water first, lead the water around it), then both together. One to three strokes, one to two
screens. make_levels.py writes them with the rest (THEME_MODULES)."""
from content_tree import comp, node
from hazard_pieces import hole_disc, hole_rect, lava_pool
from make_levels import Level

SCRUB = "#a9a04e"
SCRUB_EDGE = "#857a35"
CACTUS = "#5f9447"
CACTUS_EDGE = "#44743a"
GROUND = "#c8a26a"
ROAD = "#8a7a6a"
SUN = [1.0, 0.86, 0.42, 1.0]
SUN_GLOW = [1.0, 0.8, 0.35, 0.45]


class DesertLevel(Level):
    """A level in the desert look: dry scrub on the sand's top, a cactus or two, a hot sun."""

    sand_color = "#e0b46e"
    sand_side_color = "#f6dcaa"
    ground_color = GROUND
    road_color = ROAD

    def __init__(self, number, teaches, rating, cacti=()):
        super().__init__(number, teaches, rating)
        self.cacti = cacti  # x of each cactus standing on the sand's top

    def decorations(self, top):
        out = []
        for item in super().decorations(top):
            if not item["name"].startswith("Grass"):
                continue  # no clouds over the desert
            item["components"][0]["color"] = SCRUB
            item["children"][0]["components"][0]["color"] = SCRUB_EDGE
            out.append(item)
        for i, x in enumerate(self.cacti):
            out.append(node(f"Cactus {i + 1}", [
                comp("SpriteRenderer", sprite="rounded_rect", color=CACTUS, size=[0.34, 1.2],
                     sortingOrder=1)], [
                node("Arm", [comp("SpriteRenderer", sprite="rounded_rect", color=CACTUS,
                                  size=[0.22, 0.55], sortingOrder=1)], position=[0.3, 0.12, 0]),
                node("Elbow", [comp("SpriteRenderer", sprite="rounded_rect", color=CACTUS,
                                    size=[0.4, 0.2], sortingOrder=1)], position=[0.17, -0.1, 0]),
                node("Rib", [comp("SpriteRenderer", sprite="rounded_rect", color=CACTUS_EDGE,
                                  size=[0.06, 1.0], sortingOrder=1)])],
                position=[x, round(top + 0.55, 3), 0]))
        out.append(node("Sun", [
            comp("SpriteRenderer", sprite="soft_circle", color=SUN_GLOW, size=[3.2, 3.2],
                 sortingOrder=-91)], [
            node("Disc", [comp("SpriteRenderer", sprite="circle", color=SUN, size=[1.3, 1.3],
                               sortingOrder=-90)])],
            position=[3.2, round(top + 2.4, 3), 0]))
        return out

    def hole(self, piece):
        """A hole cut when the level starts (hazard_pieces.hole_disc / hole_rect)."""
        piece["name"] = f"Hole {len(self.nodes)}"
        self.nodes.append(piece)

    def bowl(self, x0, x1, floor, top, base=-5.6):
        """Sand from `base` up to `top`, with a bowl for the pool from x0 to x1 down to `floor`."""
        self.sand(poly=[(-5, base), (5, base), (5, top), (x1, top), (x1 - 0.2, floor),
                        (x0 + 0.2, floor), (x0, top), (-5, top)])


def level_11():
    lv = DesertLevel(11, "holes dug before you start: round hollows to join up in one stroke",
                     rating=3, cacti=(-0.2, 4.3))
    # Each star waits in a round hollow already dug; the hollows step down to the right, so one
    # stroke through them all is the way, and a tunnel straight down passes none of them.
    lv.bowl(-4.6, -1.3, -0.6, 1.4)
    lv.funnel()
    lv.pool(center=(-2.95, 0.45), size=(3.0, 2.05), count=72)
    for x, y in ((-1.6, -2.0), (0.6, -3.1), (2.6, -4.3)):
        lv.hole(hole_disc(x, y, diameter=1.7, segments=16))
        lv.star((x, y))
    lv.stroke(1.5, (-3.0, -0.5), (-1.6, -2.0), (0.6, -3.1), (2.6, -4.3), (2.4, -5.9))
    lv.careless("straight down from the pool", (1.5, (-3.0, -0.5), (-3.0, -6.0)))
    lv.careless("to the first hollow and down", (1.5, (-3.0, -0.5), (-1.6, -2.0), (-1.6, -6.0)))
    return lv


def level_12():
    lv = DesertLevel(12, "a rectangle hole is a shaft already dug: lead the water in at its top "
                     "and out at its foot", rating=3, cacti=(-4.2,))
    # The shaft on the left holds two stars but is sealed at both ends; the pool sits on the
    # right, so the first stroke crosses the level to the shaft's top through the third star.
    lv.bowl(1.5, 4.6, -0.6, 1.4)
    lv.funnel()
    lv.pool(center=(3.05, 0.45), size=(2.8, 2.05), count=70)
    lv.hole(hole_rect(-3.4, -3.2, 0.9, 3.4))
    lv.star((-0.4, -1.2))
    for y in (-2.4, -4.0):
        lv.star((-3.4, y))
    # Downhill all the way from the pool to the shaft, so no water waits in a dip.
    lv.stroke(1.5, (2.2, -0.5), (-0.4, -1.2), (-3.1, -1.7))
    lv.stroke(4.5, (-3.4, -4.7), (-3.0, -5.9))
    lv.careless("straight down from the pool", (1.5, (3.0, -0.5), (3.0, -6.0)))
    lv.careless("into the shaft only", (1.5, (2.2, -0.5), (-0.4, -1.2), (-3.1, -1.7)))
    return lv


def level_13():
    lv = DesertLevel(13, "turned rectangles are slides already dug: pick the one that leads on",
                     rating=3, cacti=(-4.0, 4.1))
    # Two slides fall away from under the pool, one each way. The left one ends sealed against
    # the wall far from every star; the right one carries a star to where the route goes down.
    lv.bowl(-1.7, 1.7, -0.6, 1.4)
    lv.funnel()
    lv.pool(center=(0, 0.45), size=(3.3, 2.05), count=72)
    lv.hole(hole_rect(-2.6, -2.2, 3.6, 0.8, angle=25))
    lv.hole(hole_rect(2.6, -2.2, 3.6, 0.8, angle=-25))
    for x, y in ((3.5, -2.6), (2.0, -4.3), (0.5, -5.0)):
        lv.star((x, y))
    lv.stroke(1.5, (0.6, -0.5), (1.2, -1.5))
    lv.stroke(3.5, (3.6, -2.9), (3.3, -3.8), (2.0, -4.3), (0.5, -5.0), (0.3, -5.9))
    lv.careless("the left slide and down", (1.5, (-0.6, -0.5), (-1.2, -1.5)),
                (3.5, (-4.0, -3.0), (-3.0, -5.9)))
    lv.careless("straight down between the slides", (1.5, (0, -0.5), (0, -5.9)))
    return lv


def level_14():
    lv = DesertLevel(14, "round the rock and back under it: a passage already dug beneath the "
                     "shelf carries the water across to the stars", rating=3, cacti=(0.6, 4.2))
    # A shelf of rock under the pool leaves a gap only at the right; below it a passage, sealed
    # at both ends, leans back to the left past a star.
    lv.bowl(-4.6, -1.3, -0.6, 1.4)
    lv.funnel()
    lv.pool(center=(-2.95, 0.45), size=(3.0, 2.05), count=72)
    lv.rock([(-5, -1.5), (3.0, -1.5), (3.0, -2.2), (-5, -2.2)])
    lv.hole(hole_rect(-0.4, -3.1, 6.4, 0.8, angle=7))
    for x, y in ((1.6, -0.8), (-0.4, -3.1), (-3.6, -4.7)):
        lv.star((x, y))
    lv.stroke(1.5, (-2.6, -0.5), (1.6, -0.8), (3.4, -1.3), (3.6, -2.6), (2.6, -2.8))
    lv.stroke(5.0, (-3.5, -3.6), (-3.6, -4.7), (-3.0, -5.9))
    lv.careless("round the shelf and straight down", (1.5, (-2.6, -0.5), (1.6, -0.8),
                (3.4, -1.3), (3.4, -5.9)))
    lv.careless("straight down from the pool", (1.5, (-3.0, -0.5), (-3.0, -6.0)))
    return lv


def level_15():
    lv = DesertLevel(15, "slides dug in a zigzag carry the water down a screen and a half; the "
                     "stars wait past their ends, off the shortest way", rating=3, cacti=(3.9,))
    # Each slide is sealed at both ends: the strokes link them, and a link that takes the
    # shortest way from one slide's foot to the next one's top passes no star.
    lv.bowl(-4.4, -1.1, 8.4, 10.4)
    lv.funnel()
    lv.pool(center=(-2.75, 9.45), size=(3.0, 2.05), count=78)
    lv.hole(hole_rect(1.0, 6.0, 4.0, 0.8, angle=-20))
    lv.hole(hole_rect(-0.8, 2.4, 4.0, 0.8, angle=20))
    lv.pebbles((-3.6, 5.6, 0.5), (3.6, 0.4, 0.45))
    for x, y in ((3.4, 4.4), (-3.8, 0.6), (-1.2, -3.0)):
        lv.star((x, y))
    lv.stroke(1.5, (-2.2, 8.5), (-0.9, 6.7))
    lv.stroke(4.5, (2.8, 5.4), (3.4, 4.4), (2.4, 3.4), (1.1, 3.1))
    lv.stroke(8.0, (-2.6, 1.8), (-3.8, 0.6), (-2.6, -1.6), (-1.2, -3.0), (-0.6, -5.9))
    lv.careless("from each slide's end straight to the next", (1.5, (-2.2, 8.5), (-0.9, 6.7)),
                (4.5, (2.8, 5.4), (1.2, 3.0)), (8.0, (-2.6, 1.8), (-1.0, -5.9)))
    return lv


def level_16():
    lv = DesertLevel(16, "lava in the truck loses the level: lead the water round the lava's "
                     "pocket, not through it", rating=3, cacti=(-4.0, 3.9))
    # The stars stand above and below a sealed pocket of lava right under the pool: the straight
    # way through them opens the pocket and the lava runs down ahead of the water.
    pocket = (-1.0, -3.6, 1.0, -2.6)
    lv.bowl(-1.7, 1.7, -0.6, 1.4, base=-2.6)
    lv.sand_around((-5, -5.6, 5, -2.6), [pocket])
    lv.funnel()
    lv.pool(center=(0, 0.45), size=(3.3, 2.05), count=72)
    lv.hole(lava_pool("lava", 0.0, -3.1, 18, (1.8, 0.8)))
    for x, y in ((0.0, -1.6), (-3.3, -3.1), (0.4, -4.6)):
        lv.star((x, y))
    lv.stroke(1.5, (0.0, -0.5), (0.0, -1.6), (-1.8, -1.8), (-3.3, -3.1), (-2.6, -4.4),
              (0.4, -4.6), (1.2, -5.9))
    lv.careless("straight down through the stars", (1.5, (0.0, -0.5), (0.0, -1.6), (0.4, -4.6),
                (0.6, -5.9)))
    return lv


def level_17():
    lv = DesertLevel(17, "drown the lava first: pour the water onto it, and only then open the "
                     "way on to the truck", rating=3, cacti=(0.2, 4.0))
    # A chamber from wall to wall with a floor of rock sloping to a plug of sand: the only way
    # down. Lava waits on the plug; opened before the water has put it out, it runs ahead.
    lv.bowl(-4.6, -1.3, 1.4, 3.4, base=-0.6)
    lv.sand(rect=(-5, -5.6, 5, -3.6))
    for side in (-1, 1):
        lv.rock([(side * 5, -1.6), (side * 0.7, -3.4), (side * 0.7, -3.6), (side * 5, -3.6)],
                name="ChamberFloor")
    lv.funnel()
    lv.pool(center=(-2.95, 2.45), size=(3.0, 2.05), count=100)
    lv.hole(lava_pool("lava", 0.0, -3.1, 16, (1.3, 0.5)))
    for x, y in ((-1.2, 0.3), (0.0, -4.4), (1.6, -5.0)):
        lv.star((x, y))
    lv.stroke(1.5, (-3.0, 1.5), (-1.2, 0.3), (-0.6, -0.8))
    lv.stroke(6.0, (0.0, -3.4), (0.0, -4.4), (1.6, -5.0), (1.8, -5.9))
    lv.careless("one stroke on down through the plug", (1.5, (-3.0, 1.5), (-1.2, 0.3),
                (-0.2, -0.8), (0.0, -4.4), (1.6, -5.0), (1.8, -5.9)))
    lv.careless("the plug first", (1.5, (0.0, -3.4), (0.0, -4.4), (1.6, -5.0), (1.8, -5.9)),
                (3.0, (-3.0, 1.5), (-1.2, 0.3), (-0.6, -0.8)))
    return lv


def level_18():
    lv = DesertLevel(18, "water puts lava out one for one: spend the small pool on the lava, "
                     "keep the big one for the truck", rating=3, cacti=(-0.2,))
    # The big pool alone can put the lava out or fill the truck, not both; the small pool right
    # above the lava's pocket is there to be spent on it.
    pocket = (1.0, -3.6, 3.0, -2.6)
    lv.sand(poly=[(-5, -2.6), (5, -2.6), (5, 1.4), (4.6, 1.4), (4.4, -0.6), (2.2, -0.6),
                  (2.0, 1.4), (-1.3, 1.4), (-1.5, -0.6), (-4.4, -0.6), (-4.6, 1.4), (-5, 1.4)])
    lv.sand_around((-5, -5.6, 5, -2.6), [pocket])
    lv.funnel()
    lv.pool(center=(-2.95, 0.45), size=(2.9, 2.05), count=56)
    lv.pool(center=(3.3, 0.45), size=(2.2, 2.05), count=46)
    lv.hole(lava_pool("lava", 2.0, -3.1, 20, (1.8, 0.9)))
    for x, y in ((-1.8, -1.8), (1.6, -3.1), (1.4, -4.7)):
        lv.star((x, y))
    lv.stroke(1.5, (3.2, -0.5), (1.8, -2.8))
    lv.stroke(6.0, (-3.0, -0.5), (-1.8, -1.8), (0.4, -2.6), (1.6, -3.1), (1.4, -4.7),
              (1.2, -5.9))
    lv.careless("the big pool straight through", (1.5, (-3.0, -0.5), (-1.8, -1.8), (0.4, -2.6),
                (1.6, -3.1), (1.4, -4.7), (1.2, -5.9)))
    lv.careless("the big pool on the lava first", (1.5, (-3.0, -0.5), (-1.8, -1.8), (0.4, -2.6),
                (1.3, -2.9)), (5.5, (1.6, -3.3), (1.4, -4.7), (1.2, -5.9)))
    return lv


def level_19():
    lv = DesertLevel(19, "holes and lava: empty the lava into the hollow dug below it, then "
                     "run the water right under its pocket", rating=3, cacti=(0.4, 4.2))
    # A star sits just under the round pocket of lava, so the water's way breaks the pocket;
    # emptied first into the hollow dug lower down beside it, the pocket has nothing to drop.
    lv.bowl(-4.6, -1.3, -0.6, 1.4)
    lv.hole(hole_disc(0.2, -2.3, diameter=1.8, segments=18))
    lv.hole(hole_disc(3.0, -3.9, diameter=1.6, segments=16))
    lv.funnel()
    lv.pool(center=(-2.95, 0.45), size=(3.0, 2.05), count=72)
    lv.hole(lava_pool("lava", 0.2, -2.55, 22, (1.2, 0.7)))
    for x, y in ((-2.6, -2.2), (0.2, -3.7), (0.8, -4.9)):
        lv.star((x, y))
    lv.stroke(1.5, (0.7, -3.0), (2.5, -3.7))
    lv.stroke(5.0, (-3.0, -0.5), (-2.6, -2.2), (-1.4, -3.5), (0.2, -3.7), (0.8, -4.9),
              (0.6, -5.9))
    lv.careless("the water's way first", (1.5, (-3.0, -0.5), (-2.6, -2.2), (-1.4, -3.5),
                (0.2, -3.7), (0.8, -4.9), (0.6, -5.9)))
    lv.careless("drown the lava, then on", (1.5, (-3.0, -0.5), (-2.4, -1.5), (-0.6, -1.9)),
                (5.5, (-2.6, -2.2), (-1.4, -3.5), (0.2, -3.7), (0.8, -4.9), (0.6, -5.9)))
    return lv


def level_20():
    lv = DesertLevel(20, "the desert together: a slide already dug, lava to drown at its foot, "
                     "lava to keep clear of below", rating=3, cacti=(0.6, 4.2))
    # The slide brings the water to the first pocket of lava, which only water poured in from
    # above puts out; the straight way on down from there runs into the second.
    lv.bowl(-4.6, -1.3, 4.4, 6.4)
    lv.hole(hole_rect(0.6, 3.0, 4.4, 0.8, angle=-20))
    lv.hole(hole_disc(3.2, 0.6, diameter=1.8, segments=18))
    lv.hole(hole_disc(0.6, -3.6, diameter=1.6, segments=16))
    lv.funnel()
    lv.pebbles((-3.6, 1.2, 0.5), (3.8, -4.4, 0.4))
    lv.pool(center=(-2.95, 5.45), size=(3.0, 2.05), count=84)
    lv.hole(lava_pool("lava", 3.2, 0.35, 20, (1.2, 0.7)))
    lv.hole(lava_pool("lavaBelow", 0.6, -3.8, 14, (1.0, 0.5)))
    for x, y in ((1.4, 2.7), (2.0, -1.6), (-2.0, -3.4)):
        lv.star((x, y))
    lv.stroke(1.5, (-2.6, 4.5), (-1.4, 3.7))
    lv.stroke(4.0, (2.7, 2.1), (3.1, 1.1))
    lv.stroke(8.0, (3.2, -0.1), (2.0, -1.6), (-0.4, -1.9), (-2.0, -3.4), (-1.8, -5.9))
    lv.careless("on down through the first pocket at once", (1.5, (-2.6, 4.5), (-1.4, 3.7)),
                (4.0, (2.7, 2.1), (3.2, 0.6), (3.2, -0.1), (2.0, -1.6), (-0.4, -1.9),
                 (-2.0, -3.4), (-1.8, -5.9)))
    lv.careless("straight down past the second", (1.5, (-2.6, 4.5), (-1.4, 3.7)),
                (4.0, (2.7, 2.1), (3.1, 1.1)), (8.0, (3.2, -0.1), (2.0, -1.6), (1.0, -5.9)))
    return lv


LEVELS = [level_11, level_12, level_13, level_14, level_15, level_16, level_17, level_18,
          level_19, level_20]
