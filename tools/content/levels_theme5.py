"""The volcano theme, levels 51 to 60: bombs and their bricks. The first levels teach the bomb on
its own (lead water to it, let it count down, and its blast frees the bricks that bar the way),
then with the lava and sinks of the themes before, then bombs chained, one bomb's water route
opened by another's blast. Written by make_levels.py (THEME_MODULES)."""
import math

from content_tree import comp, node
from hazard_pieces import deleter, drain, hot_spike, lava_pool
from make_levels import Level
from mechanism_pieces import blast, bomb, brick

ASH = "#4a3d3d"
ASH_EDGE = "#2e2424"
EMBER = [1.0, 0.55, 0.2, 0.9]
GROUND = "#5a4444"
ROAD = "#3a2d2d"
SMOKE = [0.45, 0.4, 0.4, 0.5]
# Darker than the sand and the stock brick, so a wall reads as a wall at a glance.
BRICK = [0.62, 0.24, 0.18, 1]
REACH = [1.0, 0.45, 0.2, 0.45]


class VolcanoLevel(Level):
    """A level in the volcano look: a crust of ash on the sand's top with embers in it, smoke in
    the sky, and bombs whose reach is drawn round them."""

    sand_color = "#8c5e4c"
    sand_side_color = "#b08574"
    ground_color = GROUND
    road_color = ROAD

    def decorations(self, top):
        out = []
        for item in super().decorations(top):
            if item["name"].startswith("Grass"):
                cap, blades = item["components"][0], item["children"][0]["components"][0]
                cap["color"], blades["color"] = ASH, ASH_EDGE
                item["name"] = item["name"].replace("Grass", "Ash")
                item["children"][0]["name"] = "Cinders"
                w = cap["size"][0]
                item["children"].append(node("Embers", [comp(
                    "SpriteRenderer", sprite="rounded_rect", color=EMBER,
                    size=[round(max(w * 0.3, 0.1), 3), 0.06], sortingOrder=1)],
                    position=[round(w * 0.15, 3), 0.02, 0]))
            elif item["name"].startswith("Cloud"):
                for puff in item["children"]:
                    puff["components"][0]["color"] = SMOKE
            out.append(item)
        return out

    def bomb(self, name, x, y, required, delay, radius):
        """A bomb with its reach drawn as a faint ring: the bricks inside it are the ones its
        blast frees. The level's blast template comes with its first bomb."""
        b = bomb(name, x, y, required, delay, radius)
        ring = [[round(radius * math.cos(2 * math.pi * k / 48), 3),
                 round(radius * math.sin(2 * math.pi * k / 48), 3), 0] for k in range(48)]
        b["children"].append(node("Reach", [comp(
            "LineRenderer", positions=ring, loop=True, width=0.05, color=REACH,
            useWorldSpace=False, sortingOrder=5)]))
        if not any(n.get("id") == "blast" for n in self.nodes):
            self.nodes.append(blast())
        self.nodes.append(b)

    def bricks(self, name, box, columns, rows):
        """A wall of frozen bricks filling box (x0, y0, x1, y1); freed, they fly out towards the
        viewer, fanned left and right."""
        x0, y0, x1, y1 = box
        w, h = (x1 - x0) / columns, (y1 - y0) / rows
        for r in range(rows):
            for c in range(columns):
                spread = (c - (columns - 1) / 2) * 0.3
                self.nodes.append(brick(f"{name}{r}{c}", round(x0 + (c + 0.5) * w, 3),
                                        round(y0 + (r + 0.5) * h, 3), push_x=round(spread, 3),
                                        size=(round(w, 3), round(h, 3), 0.5), color=BRICK))

    def crust(self, *openings, floor=-0.6, top=1.4):
        """The top layer of sand from `floor` to `top`, open for a pool over each (x0, x1) of
        `openings`, left to right (their sides lean out a little); the layers below are the
        level's own."""
        x = -5.0
        for x0, x1 in openings:
            if x0 > x + 0.1:
                lean = 0.1 if x > -4.9 else 0.0
                self.sand(poly=[(x - lean, floor), (x0 + 0.1, floor), (x0 - 0.1, top),
                                (x + lean, top)])
            x = x1
        if x < 4.9:
            self.sand(poly=[(x - 0.1, floor), (5, floor), (5, top), (x + 0.1, top)])


def level_51():
    lv = VolcanoLevel(51, "a bomb: lead the water to it, let it count down, and its blast frees "
                          "the bricks that bar the way", rating=3)
    # A shelf of rock spans the level but for a gap walled with bricks; the bomb sits on the
    # bricks, so the first water to reach the wall lights it.
    gap = (0.2, -2.6, 1.8, -2.0)
    lv.crust((-4.6, -1.1))
    lv.sand_around((-5, -5.6, 5, -0.6), [gap])
    lv.funnel()
    lv.pool(center=(-3.0, 0.45), size=(3.1, 2.05), count=75)
    lv.rock([(-5, -2.0), (0.2, -2.0), (0.2, -2.6), (-5, -2.6)])
    lv.rock([(1.8, -2.0), (5, -2.0), (5, -2.6), (1.8, -2.6)])
    lv.bricks("Brick", gap, 4, 2)
    lv.bomb("Bomb", 1.0, -1.45, required=8, delay=1.5, radius=1.4)
    for x, y in ((-0.9, -1.1), (2.9, -3.5), (0.6, -4.7)):
        lv.star((x, y))
    lv.stroke(1.5, (-2.4, -0.5), (-0.9, -1.1), (1.0, -1.6))
    lv.stroke(3.5, (1.0, -2.8), (2.9, -3.5), (3.0, -4.1))
    lv.stroke(5.5, (2.8, -4.2), (0.6, -4.7), (0.2, -6.0))
    lv.careless("straight down onto the shelf", (1.5, (-3.0, -0.5), (-3.0, -5.9)))
    lv.careless("to the bomb and straight down", (1.5, (-2.4, -0.5), (-0.9, -1.1), (1.0, -1.6)),
                (3.5, (1.0, -2.8), (0.4, -6.0)))
    return lv


def level_52():
    lv = VolcanoLevel(52, "the bomb needn't stand in the way: skim the top of the pool to light "
                          "it, and its blast opens the pool's floor of bricks", rating=3)
    # The pool stands on rock but for a patch of bricks; the bomb waits in the sand to its
    # right, and a tunnel from the pool's brim feeds it only what lies above the brim.
    floor = (-2.9, -1.2, -1.7, -0.6)
    lv.crust((-4.4, -0.4))
    lv.sand_around((-5, -5.6, 5, -0.6), [floor])
    lv.funnel()
    lv.pool(center=(-2.4, 0.35), size=(3.6, 1.8), count=80)
    lv.rock([(-4.5, -0.6), (-2.9, -0.6), (-2.9, -1.2), (-4.5, -1.2)])
    lv.rock([(-1.7, -0.6), (-0.3, -0.6), (-0.3, -1.2), (-1.7, -1.2)])
    lv.bricks("Brick", floor, 3, 2)
    lv.bomb("Bomb", 1.4, -1.7, required=8, delay=1.5, radius=3.9)
    for x, y in ((-3.7, -2.7), (-1.3, -3.8), (1.2, -4.8)):
        lv.star((x, y))
    lv.stroke(1.5, (-0.6, 0.95), (0.4, 0.2), (1.4, -1.8))
    lv.stroke(3.5, (-2.3, -1.4), (-3.7, -2.7), (-2.6, -3.6), (-1.3, -3.8))
    lv.stroke(5.5, (-1.4, -3.8), (1.2, -4.8), (0.4, -6.0))
    lv.careless("straight down under the pool", (1.5, (-2.3, -1.4), (-2.3, -6.0)))
    lv.careless("through the bomb to the truck", (1.5, (-0.6, 0.95), (0.4, 0.2), (1.4, -1.8),
                                                  (0.4, -6.0)))
    return lv


def level_53():
    lv = VolcanoLevel(53, "two pools: the little one lights the bomb, whose blast lets the big "
                          "one out through the side of its rock cup", rating=3)
    # The big pool sits in a cup of rock whose right side is a wall of bricks; the little pool
    # lies over the bomb on the right, and a deleting bar under it punishes the straight way.
    wall = (-1.0, -2.2, -0.6, -0.2)
    lv.crust((-4.8, -0.6), (1.6, 4.4), floor=-0.2)
    lv.sand_around((-5, -5.6, 5, -0.2), [wall, (-4.8, -2.2, -1.0, -0.2)])
    lv.funnel()
    lv.rock([(-5, -2.2), (-0.6, -2.2), (-0.6, -2.7), (-5, -2.7)], name="CupFloor")
    lv.bricks("Brick", wall, 1, 5)
    lv.pool(center=(-2.9, -1.1), size=(3.6, 2.0), count=72)
    lv.pool(center=(3.0, 0.5), size=(2.8, 1.2), count=30)
    lv.add(deleter("bar", 3.0, -3.6, (2.4, 0.3)))
    lv.bomb("Bomb", 1.0, -1.6, required=8, delay=1.5, radius=1.9)
    for x, y in ((1.7, -0.7), (0.2, -3.0), (-2.4, -4.4)):
        lv.star((x, y))
    lv.stroke(1.5, (2.4, 0.0), (1.7, -0.7), (1.0, -1.7))
    lv.stroke(3.5, (-0.4, -1.9), (0.2, -3.0), (-1.0, -3.9), (-2.4, -4.4))
    lv.stroke(5.5, (-2.3, -4.5), (-0.6, -5.1), (0.0, -6.0))
    lv.careless("the little pool straight down", (1.5, (3.0, 0.0), (3.0, -6.0)))
    lv.careless("the little pool alone", (1.5, (2.4, 0.0), (1.7, -0.7), (1.0, -1.7),
                                          (0.2, -3.0), (-1.0, -3.9), (-2.4, -4.4),
                                          (-0.6, -5.1), (0.0, -6.0)))
    return lv


def level_54():
    lv = VolcanoLevel(54, "lava sleeps between the pool and the bomb: go round it, or it eats "
                          "the water that should light the fuse", rating=3)
    # The straight way to the bomb cuts through a hollow of lava; the way round it passes a
    # star, and the bomb's wall of bricks opens onto the rest of the route.
    gap = (-2.4, -3.6, -1.2, -3.0)
    lava = (-1.4, -1.4, 1.0, -0.6)
    lv.crust((1.1, 4.6))
    lv.sand_around((-5, -5.6, 5, -0.6), [gap, lava])
    lv.funnel()
    lv.pool(center=(2.85, 0.45), size=(3.1, 2.05), count=80)
    lv.add(lava_pool("lava", -0.2, -1.0, 22, (2.2, 0.7)))
    lv.rock([(-5, -3.0), (-2.4, -3.0), (-2.4, -3.6), (-5, -3.6)])
    lv.rock([(-1.2, -3.0), (5, -3.0), (5, -3.6), (-1.2, -3.6)])
    lv.bricks("Brick", gap, 3, 2)
    lv.bomb("Bomb", -1.8, -2.45, required=8, delay=1.5, radius=1.4)
    for x, y in ((2.4, -1.9), (-3.4, -4.2), (-0.6, -4.6)):
        lv.star((x, y))
    lv.stroke(1.5, (1.8, -0.5), (2.4, -1.9), (1.4, -2.55), (-0.6, -2.6), (-1.8, -2.5))
    lv.stroke(3.5, (-1.8, -3.4), (-3.4, -4.2), (-2.4, -4.7), (-0.6, -4.6))
    lv.stroke(5.5, (-0.7, -4.6), (0.0, -6.0))
    lv.careless("straight at the bomb, through the lava", (1.5, (1.8, -0.5), (-0.2, -1.2),
                                                            (-1.8, -2.5)),
                (3.5, (-1.8, -3.4), (-3.4, -4.2), (-2.4, -4.7), (-0.6, -4.6)),
                (5.5, (-0.7, -4.6), (0.0, -6.0)))
    return lv


def level_55():
    lv = VolcanoLevel(55, "a screen and a half: thread the water past a drain and a hot spike to "
                          "the bomb, then on through its bricks", rating=3)
    gap = (0.6, 0.4, 2.0, 1.0)
    lv.crust((-4.6, -1.2), floor=7.4, top=9.4)
    lv.sand_around((-5, -5.6, 5, 7.4), [gap])
    lv.funnel()
    lv.pool(center=(-2.9, 8.45), size=(3.1, 2.05), count=85)
    lv.add(drain("drain", -2.6, 4.6, (2.6, 0.5)))
    lv.add(hot_spike("spike", [(-0.5, -0.6), (0.5, -0.6), (0.0, 0.7)], 1.8, 4.75))
    lv.rock([(-5, 1.0), (0.6, 1.0), (0.6, 0.4), (-5, 0.4)])
    lv.rock([(2.0, 1.0), (5, 1.0), (5, 0.4), (2.0, 0.4)])
    lv.bricks("Brick", gap, 4, 2)
    lv.bomb("Bomb", 1.3, 1.55, required=8, delay=1.5, radius=1.4)
    for x, y in ((-0.4, 5.6), (3.6, 3.0), (-1.6, -1.8)):
        lv.star((x, y))
    lv.stroke(1.5, (-1.9, 7.5), (-0.4, 5.6), (0.2, 4.4), (0.4, 3.6))
    lv.stroke(6.0, (0.4, 3.8), (2.6, 3.2), (3.6, 3.0), (2.6, 2.0), (1.3, 1.2))
    lv.stroke(10.5, (1.3, 0.2), (-0.6, -0.8), (-1.6, -1.8), (-0.6, -4.0))
    lv.stroke(14.5, (-0.6, -3.8), (0.0, -6.0))
    lv.careless("straight down onto the drain", (1.5, (-2.9, 7.5), (-2.6, 4.0)))
    lv.careless("past the spike's near side", (1.5, (-1.9, 7.5), (-0.4, 5.6), (0.2, 4.4),
                                                (0.4, 3.6)),
                (6.0, (0.4, 3.8), (1.3, 3.2), (1.3, 1.6)),
                (10.5, (1.3, 0.2), (0.2, -4.0)), (14.5, (0.2, -3.8), (0.0, -6.0)))
    return lv


def level_56():
    lv = VolcanoLevel(56, "bombs in a chain: the first blast lets the water down to the second "
                          "bomb, whose blast opens the last wall", rating=3)
    # Two shelves, each walled with bricks at the opposite end; each bomb's ring holds its own
    # wall only, so the second waits until the first blast sends it water.
    gap_a, gap_b = (1.6, -1.8, 2.8, -1.3), (-3.4, -3.8, -2.2, -3.3)
    lv.crust((-4.6, -1.1))
    lv.sand_around((-5, -5.6, 5, -0.6), [gap_a, gap_b])
    lv.funnel()
    lv.pool(center=(-3.0, 0.45), size=(3.1, 2.05), count=85)
    lv.rock([(-5, -1.3), (1.6, -1.3), (1.6, -1.8), (-5, -1.8)])
    lv.rock([(2.8, -1.3), (5, -1.3), (5, -1.8), (2.8, -1.8)])
    lv.rock([(-5, -3.3), (-3.4, -3.3), (-3.4, -3.8), (-5, -3.8)])
    lv.rock([(-2.2, -3.3), (5, -3.3), (5, -3.8), (-2.2, -3.8)])
    lv.bricks("BrickA", gap_a, 3, 2)
    lv.bricks("BrickB", gap_b, 3, 2)
    lv.bomb("BombA", 2.2, -0.75, required=8, delay=1.5, radius=1.3)
    lv.bomb("BombB", -2.8, -2.75, required=8, delay=1.5, radius=1.3)
    for x, y in ((-0.2, -0.9), (0.0, -2.5), (-1.2, -4.6)):
        lv.star((x, y))
    lv.stroke(1.5, (-2.4, -0.5), (-0.2, -0.9), (2.2, -0.9))
    lv.stroke(3.5, (2.2, -2.0), (0.0, -2.5), (-2.8, -2.9))
    lv.stroke(5.5, (-2.8, -4.0), (-1.2, -4.6), (0.0, -6.0))
    lv.careless("straight down from the first bomb", (1.5, (-2.4, -0.5), (-0.2, -0.9),
                                                      (2.2, -0.9)),
                (3.5, (2.2, -2.0), (2.2, -3.1)), (5.5, (-2.8, -4.0), (-1.2, -4.6), (0.0, -6.0)))
    lv.careless("straight down from the pool", (1.5, (-3.0, -0.5), (-3.0, -5.9)))
    return lv


def level_57():
    lv = VolcanoLevel(57, "two screens: the first bomb frees a pool held on bricks, and that pool's "
                          "water lights the second bomb, the long way round a hollow of lava",
                      rating=3)
    # The top pool only lights the first bomb and stays in its pocket; the truck's water waits
    # in a cup of rock whose floor the first blast opens. The straight way from the cup to the
    # second bomb cuts into the lava.
    cup, gap_a, gap_b = (1.2, 10.0, 4.6, 12.4), (1.2, 9.5, 2.4, 10.0), (-3.4, 4.0, -2.2, 4.6)
    lava = (-1.6, 6.6, 0.4, 7.6)
    lv.crust((-4.6, -1.1), floor=17.6, top=20.6)
    lv.sand_around((-5, -5.6, 5, 17.6), [cup, gap_a, gap_b, lava])
    lv.funnel()
    lv.pool(center=(-2.9, 19.1), size=(3.1, 2.95), count=60)
    lv.rock([(0.8, 12.6), (1.2, 12.6), (1.2, 9.5), (0.8, 9.5)], name="CupWall")
    lv.rock([(2.4, 10.0), (5, 10.0), (5, 9.5), (2.4, 9.5)], name="CupFloor")
    lv.rock([(0.8, 12.8), (5, 12.8), (5, 12.4), (0.8, 12.4)], name="CupRoof")
    lv.bricks("BrickA", gap_a, 3, 1)
    lv.pool(center=(2.9, 11.1), size=(3.2, 2.0), count=70)
    lv.add(lava_pool("lava", -0.6, 7.1, 22, (1.9, 0.8)))
    lv.rock([(-5, 4.6), (-3.4, 4.6), (-3.4, 4.0), (-5, 4.0)])
    lv.rock([(-2.2, 4.6), (5, 4.6), (5, 4.0), (-2.2, 4.0)])
    lv.bricks("BrickB", gap_b, 3, 2)
    lv.bomb("BombA", 0.2, 10.6, required=8, delay=1.5, radius=2.0)
    lv.bomb("BombB", -2.8, 5.1, required=8, delay=1.5, radius=1.3)
    lv.pebbles((-3.8, 13.0, 0.45), (3.6, 15.4, 0.4), (3.7, 1.6, 0.5))
    for x, y in ((-0.6, 15.4), (2.8, 7.3), (-1.0, 1.0)):
        lv.star((x, y))
    lv.stroke(1.5, (-2.4, 17.7), (-0.6, 15.4), (0.2, 12.8), (0.2, 10.7))
    lv.stroke(5.0, (1.8, 9.3), (2.8, 7.3), (1.6, 5.7), (-0.6, 5.4), (-2.8, 4.9))
    lv.stroke(9.5, (-2.8, 3.8), (-1.0, 1.0), (-0.5, -1.0))
    lv.stroke(13.5, (-0.5, -0.8), (0.0, -6.0))
    lv.careless("straight through the lava", (1.5, (-2.4, 17.7), (-0.6, 15.4), (0.2, 12.8),
                                              (0.2, 10.7)),
                (5.0, (1.8, 9.3), (-0.6, 7.1), (-2.8, 4.9)),
                (9.5, (-2.8, 3.8), (-1.0, 1.0), (-0.5, -1.0)), (13.5, (-0.5, -0.8), (0.0, -6.0)))
    lv.careless("straight down from the pool", (1.5, (-2.9, 17.7), (-2.9, 11.0)))
    return lv


def level_58():
    lv = VolcanoLevel(58, "split the stream to light two bombs: each frees a pool of its own, and "
                          "the truck needs both", rating=3)
    # The top pool only lights the bombs; the truck's water waits in two cups of rock, one each
    # side, whose floors of bricks lie in one bomb's ring each. One side alone leaves the truck
    # short.
    cups = [(-4.6, 2.4, -1.6, 4.4), (1.6, 2.4, 4.6, 4.4)]
    gaps = [(-3.6, 1.9, -2.4, 2.4), (2.4, 1.9, 3.6, 2.4)]
    lv.crust((-1.8, 1.8), floor=6.9, top=9.4)
    lv.sand_around((-5, -5.6, 5, 6.9), cups + gaps)
    lv.funnel()
    lv.pool(center=(0, 8.15), size=(3.3, 2.5), count=90)
    for side, (x0, y0, x1, y1), (g0, _, g1, _) in zip((-1, 1), cups, gaps):
        inner = x1 if side < 0 else x0
        wall = (inner, inner - 0.4 * side)
        lv.rock([(min(wall), y1 + 0.4), (max(wall), y1 + 0.4), (max(wall), y0 - 0.5),
                 (min(wall), y0 - 0.5)], name="CupWall")
        lv.rock([(x0, y1 + 0.4), (x1, y1 + 0.4), (x1, y1), (x0, y1)], name="CupRoof")
        for a, b in ((x0, g0), (g1, x1)):
            if b - a > 0.05:
                lv.rock([(a, y0), (b, y0), (b, y0 - 0.5), (a, y0 - 0.5)], name="CupFloor")
        lv.pool(center=((x0 + x1) / 2, 3.4), size=(x1 - x0 - 0.2, 1.8), count=42)
    lv.bricks("BrickA", gaps[0], 3, 1)
    lv.bricks("BrickB", gaps[1], 3, 1)
    lv.bomb("BombA", -0.9, 3.0, required=8, delay=1.5, radius=2.6)
    lv.bomb("BombB", 0.9, 3.0, required=8, delay=1.5, radius=2.6)
    lv.pebbles((-3.8, 6.2, 0.45), (3.9, 5.8, 0.4), (-4.0, -2.8, 0.45))
    for x, y in ((-1.3, 5.4), (1.3, 5.4), (0.0, -3.2)):
        lv.star((x, y))
    lv.stroke(1.5, (-0.8, 7.0), (-1.3, 5.4), (-0.9, 3.3))
    lv.stroke(2.5, (0.8, 7.0), (1.3, 5.4), (0.9, 3.3))
    lv.stroke(5.0, (-3.0, 1.7), (-1.8, -0.6), (-0.2, -3.0))
    lv.stroke(6.5, (3.0, 1.7), (1.8, -0.6), (0.2, -3.0))
    lv.stroke(10.0, (0.0, -3.2), (0.0, -6.0))
    lv.careless("one side only", (1.5, (-0.8, 7.0), (-1.3, 5.4), (-0.9, 3.3)),
                (5.0, (-3.0, 1.7), (-1.8, -0.6), (-0.2, -3.0)), (10.0, (0.0, -3.2), (0.0, -6.0)))
    lv.careless("straight down from the pool", (1.5, (0.0, 7.0), (0.0, -3.0)),
                (10.0, (0.0, -3.2), (0.0, -6.0)))
    return lv


def level_59():
    lv = VolcanoLevel(59, "three bombs down two and a half screens: each blast opens the way to "
                          "the next, and the straight way between them meets a drain, a hot "
                          "spike or a deleting bar", rating=3)
    # Three shelves, each walled with bricks at the end away from the one above, so the stream
    # zigzags; each stage's shortest way runs into its sink or spike.
    gaps = [(-3.6, 21.4, -2.4, 22.0), (2.4, 15.4, 3.6, 16.0), (-3.6, 9.4, -2.4, 10.0)]
    lv.crust((0.9, 4.5), floor=25.6, top=28.6)
    lv.sand_around((-5, -0.4, 5, 25.6), gaps)
    lv.funnel()
    lv.supports(-0.4)
    lv.pool(center=(2.7, 27.1), size=(3.3, 2.95), count=110)
    for i, (x0, y0, x1, y1) in enumerate(gaps):
        lv.rock([(-5, y1), (x0, y1), (x0, y0), (-5, y0)], name="Shelf")
        lv.rock([(x1, y1), (5, y1), (5, y0), (x1, y0)], name="Shelf")
        name = "ABC"[i]
        lv.bricks("Brick" + name, (x0, y0, x1, y1), 3, 1)
        lv.bomb("Bomb" + name, round((x0 + x1) / 2, 3), y1 + 0.55, required=8, delay=1.5,
                radius=1.3)
    lv.add(drain("drain", -0.6, 23.6, (1.6, 0.4)))
    lv.add(hot_spike("spike", [(-0.5, -0.6), (0.5, -0.6), (0.0, 0.7)], 0.0, 18.8))
    lv.add(deleter("bar", 0.0, 12.6, (2.6, 0.3)))
    lv.pebbles((3.8, 23.6, 0.4), (-3.9, 13.4, 0.45), (3.6, 4.6, 0.5))
    for x, y in ((-0.6, 25.3), (-1.2, 17.2), (-1.0, 5.0)):
        lv.star((x, y))
    lv.stroke(1.5, (1.2, 25.7), (-0.6, 25.3), (-2.2, 25.0), (-3.0, 22.3))
    lv.stroke(6.0, (-3.0, 21.2), (-3.2, 18.4), (-1.2, 17.2), (3.0, 16.25))
    lv.stroke(11.0, (3.0, 15.2), (3.3, 11.4), (0.0, 11.0), (-3.0, 10.25))
    lv.stroke(16.0, (-3.0, 9.2), (-1.0, 5.0), (-0.2, 1.5))
    lv.stroke(20.0, (-0.2, 1.7), (0.0, -1.8))
    lv.careless("the straight way to the first bomb", (1.5, (1.2, 25.7), (-3.0, 22.3)))
    lv.careless("under the spike the short way", (1.5, (1.2, 25.7), (-0.6, 25.3), (-2.2, 25.0),
                                                  (-3.0, 22.3)),
                (6.0, (-3.0, 21.2), (0.0, 17.9), (3.0, 16.25)),
                (11.0, (3.0, 15.2), (3.3, 11.4), (0.0, 11.0), (-3.0, 10.25)),
                (16.0, (-3.0, 9.2), (-1.0, 5.0), (-0.2, 1.5)), (20.0, (-0.2, 1.7), (0.0, -1.8)))
    lv.careless("through the deleting bar", (1.5, (1.2, 25.7), (-0.6, 25.3), (-2.2, 25.0),
                                             (-3.0, 22.3)),
                (6.0, (-3.0, 21.2), (-3.2, 18.4), (-1.2, 17.2), (3.0, 16.25)),
                (11.0, (3.0, 15.2), (0.0, 12.4), (-3.0, 10.25)),
                (16.0, (-3.0, 9.2), (-1.0, 5.0), (-0.2, 1.5)), (20.0, (-0.2, 1.7), (0.0, -1.8)))
    return lv


def level_60():
    lv = VolcanoLevel(60, "the whole volcano: three bombs in a chain over three screens, a pool "
                          "freed halfway, lava to go round and a drain under the last wall",
                      rating=3)
    # The top pool lights the first two bombs and stays in the second one's pocket; the second
    # blast frees the pool the truck needs, which lights the third bomb on its way down.
    gap_a, gap_c = (2.4, 28.0, 3.6, 28.6), (2.4, 15.0, 3.6, 15.6)
    cup, gap_b = (-4.6, 23.6, -1.2, 26.0), (-3.6, 23.1, -2.4, 23.6)
    lava = (-1.2, 18.8, 1.2, 19.8)
    lv.crust((-4.6, -1.2), floor=32.8, top=35.8)
    lv.sand_around((-5, 0.8, 5, 32.8), [gap_a, gap_c, cup, gap_b, lava])
    lv.funnel()
    lv.supports(0.8)
    lv.pool(center=(-2.9, 34.3), size=(3.1, 2.9), count=75)
    for x0, y0, x1, y1 in (gap_a, gap_c):
        lv.rock([(-5, y1), (x0, y1), (x0, y0), (-5, y0)], name="Shelf")
        lv.rock([(x1, y1), (5, y1), (5, y0), (x1, y0)], name="Shelf")
    lv.rock([(-1.2, 26.4), (-0.8, 26.4), (-0.8, 23.1), (-1.2, 23.1)], name="CupWall")
    lv.rock([(-5, 26.4), (-1.2, 26.4), (-1.2, 26.0), (-5, 26.0)], name="CupRoof")
    lv.rock([(-5, 23.6), (-3.6, 23.6), (-3.6, 23.1), (-5, 23.1)], name="CupFloor")
    lv.rock([(-2.4, 23.6), (-1.2, 23.6), (-1.2, 23.1), (-2.4, 23.1)], name="CupFloor")
    lv.pool(center=(-2.9, 24.7), size=(3.2, 2.0), count=65)
    lv.bricks("BrickA", gap_a, 3, 1)
    lv.bricks("BrickB", gap_b, 3, 1)
    lv.bricks("BrickC", gap_c, 3, 1)
    lv.bomb("BombA", 3.0, 29.15, required=8, delay=1.5, radius=1.3)
    lv.bomb("BombB", -0.3, 24.2, required=8, delay=1.5, radius=3.0)
    lv.bomb("BombC", 3.0, 16.15, required=8, delay=1.5, radius=1.3)
    lv.add(lava_pool("lava", 0.0, 19.3, 22, (2.2, 0.8)))
    lv.add(drain("drain", 3.0, 11.6, (2.0, 0.4)))
    lv.pebbles((3.8, 33.4, 0.4), (-3.8, 30.0, 0.45), (3.7, 21.0, 0.5), (-3.8, 13.0, 0.45),
               (3.6, 6.0, 0.5))
    for x, y in ((0.2, 31.4), (2.6, 25.8), (-1.6, 10.4)):
        lv.star((x, y))
    lv.stroke(1.5, (-1.6, 32.9), (0.2, 31.4), (3.0, 28.85))
    lv.stroke(6.0, (3.0, 27.8), (2.6, 25.8), (-0.3, 23.9))
    lv.stroke(9.0, (-3.0, 22.8), (-3.4, 19.0), (-1.6, 17.2), (3.0, 15.85))
    lv.stroke(18.0, (3.0, 14.8), (0.4, 12.4), (-1.6, 10.4), (-1.8, 9.6))
    lv.stroke(22.0, (-1.8, 9.8), (-0.6, 5.0), (-0.2, 2.5))
    lv.stroke(26.0, (-0.2, 2.7), (0.0, -0.6))
    lv.careless("straight through the lava", (1.5, (-1.6, 32.9), (0.2, 31.4), (3.0, 28.85)),
                (6.0, (3.0, 27.8), (2.6, 25.8), (-0.3, 23.9)),
                (9.0, (-3.0, 22.8), (0.0, 19.3), (3.0, 15.85)),
                (18.0, (3.0, 14.8), (0.4, 12.4), (-1.6, 10.4), (-1.8, 9.6)),
                (22.0, (-1.8, 9.8), (-0.6, 5.0), (-0.2, 2.5)), (26.0, (-0.2, 2.7), (0.0, -0.6)))
    lv.careless("straight down from the last wall", (1.5, (-1.6, 32.9), (0.2, 31.4),
                                                     (3.0, 28.85)),
                (6.0, (3.0, 27.8), (2.6, 25.8), (-0.3, 23.9)),
                (9.0, (-3.0, 22.8), (-3.4, 19.0), (-1.6, 17.2), (3.0, 15.85)),
                (18.0, (3.0, 14.8), (2.6, 9.6)), (22.0, (2.6, 9.8), (0.2, 2.5)),
                (26.0, (0.2, 2.7), (0.0, -0.6)))
    return lv


LEVELS = [level_51, level_52, level_53, level_54, level_55, level_56, level_57, level_58,
          level_59, level_60]
