"""The sixth theme, beach: levels 61 to 70. Glass containers whose base sinks as water collects
and whose door opens at the threshold, and gates opened by water on a switch: each on its own,
then together, beside drains and lava. Written by make_levels.py (THEME_MODULES)."""
from content_tree import comp, node
from hazard_pieces import drain, lava_pool
from make_levels import Level
from levels_theme5 import VolcanoLevel
from mechanism_pieces import GLASS, RIM, STEEL, door

DUNE_GRASS = "#c9c46a"
DUNE_GRASS_EDGE = "#9c9a4a"
BEACH_GROUND = "#e8cf96"
BOARDWALK = "#a0785a"
SWITCH = [0.98, 0.78, 0.22, 1]
WALL = 0.5  # a container's rock walls
DOORWAY = 1.2


class BeachLevel(Level):
    """A level in the beach look: pale dune grass on the sand's top and a boardwalk over pale
    sand for the truck's road."""

    sand_color = "#ecd197"
    sand_side_color = "#faecc9"
    ground_color = BEACH_GROUND
    road_color = BOARDWALK

    def decorations(self, top):
        out = []
        for item in super().decorations(top):
            if item["name"].startswith("Grass"):
                cap, blades = item["components"][0], item["children"][0]["components"][0]
                cap["color"], blades["color"] = DUNE_GRASS, DUNE_GRASS_EDGE
                cap["size"][1] = 0.26
                item["name"] = item["name"].replace("Grass", "Dune grass")
            out.append(item)
        return out

    # Bombs and their brick walls look as they do on the volcano.
    bomb = VolcanoLevel.bomb
    bricks = VolcanoLevel.bricks

    def container(self, name, x0, floor, top, required, opens_at=0.6, side=1, also_opens=()):
        """A glass container in rock, filling the sand's hole (x0 .. x0 + 3, floor .. top): walls
        and floor of rock half a unit thick round an inside two wide. Its base starts near the
        top and sinks to the floor as `required` particles come in; past `opens_at` of the way
        its door (the lowest 1.2 of the wall on `side`) slides up, and so does every gate id in
        `also_opens`. The hole's edges should sit on the sand's block lines (whole units from
        its lower-left corner). Returns the hole."""
        id_ = name[0].lower() + name[1:]
        cx, bottom = x0 + 1.5, floor + WALL
        half = (top - bottom) / 2
        initial, target = round(half - 0.8, 3), round(-half + 0.1, 3)
        threshold = round(initial + (target - initial) * opens_at, 3)
        for wx in (x0, x0 + 2.5):
            door_side = (wx > cx) == (side > 0)
            y0 = bottom + DOORWAY if door_side else bottom
            self.rock([(wx, top), (wx + WALL, top), (wx + WALL, y0), (wx, y0)], name=name + "Wall")
        self.rock([(x0, bottom), (x0 + 3, bottom), (x0 + 3, floor), (x0, floor)],
                  name=name + "Floor")
        door_x = round(cx + side * (1.0 + WALL / 2), 3)
        door_y = round(bottom + DOORWAY / 2, 3)
        self.nodes += [
            node(name, [
                comp("BoxCollider2D", size=[2.0, round(top - bottom, 3)], isTrigger=True),
                comp("GlassObstaclemanager",
                     door=["@" + id_ + "Door", *["@" + g for g in also_opens]],
                     glassBase="@" + id_ + "Base", requiredWater=required, initialPos=initial,
                     targetPos=target, threshold=threshold),
                # In front of the water, so it reads as glass; its rim drawn on top.
                comp("SpriteRenderer", sprite="rounded_rect",
                     size=[2.1, round(top - bottom + 0.1, 3)], color=GLASS, sortingOrder=12),
                comp("LineRenderer", positions=[[-1.02, half, 0], [-1.02, -half, 0],
                                               [1.02, -half, 0], [1.02, half, 0]],
                     width=0.06, color=RIM, useWorldSpace=False, sortingOrder=13)],
                [node("Base", [comp("Rigidbody2D", bodyType=1),
                               comp("BoxCollider2D", size=[2.0, 0.2]),
                               comp("SpriteRenderer", sprite="rounded_rect", size=[2.0, 0.22],
                                    color=STEEL, sortingOrder=6)],
                      id=id_ + "Base", position=[0, initial, 0])],
                position=[cx, round((bottom + top) / 2, 3), 0]),
            door(name + "Door", id_ + "Door", (door_x, door_y), (WALL, DOORWAY),
                 (door_x, round(door_y + DOORWAY + 0.2, 3)), duration=0.5),
        ]
        return (x0, floor, x0 + 3, top)

    def lower(self, dy):
        """Moves the whole level down by dy, strokes and all: a level drawn on the grid of a
        taller one, whose sand should end nearer the truck."""
        fix = lambda p: (p[0], round(p[1] - dy, 3))
        self.sand_rects = [(x0, round(y0 - dy, 3), x1, round(y1 - dy, 3))
                           for x0, y0, x1, y1 in self.sand_rects]
        self.sand_polys = [[fix(p) for p in poly] for poly in self.sand_polys]
        self.strokes = [(at, [fix(p) for p in points]) for at, points in self.strokes]
        for tries in (self.careless_tries, self.other_ways):
            tries[:] = [(what, [(at, [fix(p) for p in points]) for at, points in strokes])
                        for what, strokes in tries]
        for n in self.nodes:
            if "position" in n:
                n["position"][1] = round(n["position"][1] - dy, 3)
            for c in n.get("components", []):
                if c.get("type") == "TweenAnimation" and c.get("animationType") == "localMove":
                    c["to"][1] = round(c["to"][1] - dy, 3)

    def gate(self, name, at, size, to):
        """A steel gate that a switch or a container opens."""
        self.nodes.append(door(name, name[0].lower() + name[1:], at, size, to))

    def switch(self, at, gates, width=1.2):
        """A yellow plate: the first water on it opens the gates (one switch a level)."""
        self.nodes.append(node("Switch", [
            comp("BoxCollider2D", size=[width, 0.3]),
            comp("Wheel", Doors=["@" + g for g in gates]),
            comp("DoorOpen"),
            comp("AudioSource"),
            comp("SpriteRenderer", sprite="rounded_rect", size=[width, 0.3], color=SWITCH,
                 sortingOrder=6)],
            position=[at[0], at[1], 0]))


def level_61():
    lv = BeachLevel(61, "a glass container: fill it and its base sinks until the door in its "
                        "side slides open and lets the water on", rating=3)
    lv.sand(poly=[(-5, -0.6), (5, -0.6), (5, 3.4), (-1.6, 3.4), (-1.7, 1.6), (-4.5, 1.6),
                  (-4.6, 3.4), (-5, 3.4)])
    glass = lv.container("Glass", 0, -3.6, -0.6, required=30)
    lv.sand_around((-5, -5.6, 5, -0.6), [glass])
    lv.funnel()
    lv.pool(center=(-3.1, 2.5), size=(2.8, 1.8), count=70)
    for x, y in ((-0.9, 0.9), (3.5, -3.3), (1.0, -4.5)):
        lv.star((x, y))
    # Over the glass's wall, not into it: a tunnel below the wall's top is dammed by it.
    lv.stroke(1.5, (-2.2, 1.7), (-0.9, 0.9), (0.4, 0.2), (1.5, -1.0))
    lv.stroke(3.5, (3.2, -2.5), (3.5, -3.3), (2.6, -4.2), (1.0, -4.5), (0.6, -5.4))
    lv.careless("straight down from the pool", (1.5, (-3.0, 1.7), (-3.0, -5.4)))
    lv.careless("past the glass", (1.5, (-2.2, 1.7), (-0.9, 0.9), (-0.7, -3.0), (-0.2, -5.4)))
    return lv


def level_62():
    lv = BeachLevel(62, "a yellow switch: the first water on it opens the steel gate in the "
                        "shelf, so send a branch of the stream to it", rating=3)
    lv.sand(poly=[(-5, -0.6), (5, -0.6), (5, 3.4), (3.6, 3.4), (3.5, 1.6), (0.5, 1.6),
                  (0.4, 3.4), (-5, 3.4)])
    # The gate's opening is left free of sand: the water falls straight through once it opens.
    lv.sand_around((-5, -5.6, 5, -0.6), [(0, -1.6, 2, -0.6)])
    lv.funnel()
    lv.pool(center=(2.0, 2.5), size=(2.8, 1.8), count=75)
    # A shelf from wall to wall but for the gate.
    lv.rock([(-5, -1.1), (0.0, -1.1), (0.0, -1.6), (-5, -1.6)], name="Shelf")
    lv.rock([(2.0, -1.1), (5, -1.1), (5, -1.6), (2.0, -1.6)], name="Shelf")
    lv.gate("Gate", (1.0, -1.35), (2.0, 0.5), (-1.2, -1.35))
    lv.switch((-3.6, -0.95), ["gate"])
    for x, y in ((1.0, 0.4), (0.8, -2.8), (-1.4, -4.2)):
        lv.star((x, y))
    lv.stroke(1.5, (1.6, 1.7), (1.0, 0.4), (1.0, -0.5))
    lv.stroke(3.0, (0.0, -0.5), (-1.8, -0.6), (-3.6, -0.6))
    lv.stroke(4.5, (1.0, -2.0), (0.8, -2.8), (-0.4, -3.6), (-1.4, -4.2), (-0.8, -5.4))
    lv.careless("through the gate, the switch left dry", (1.5, (1.6, 1.7), (1.0, 0.4), (1.0, -0.5)),
                (3.0, (1.0, -2.0), (0.8, -2.8), (-0.4, -3.6), (-1.4, -4.2), (-0.8, -5.4)))
    return lv


def level_63():
    lv = BeachLevel(63, "the glass opens more than its own door: fill it, and the gate over the "
                        "way down slides open too", rating=3)
    lv.sand(poly=[(-5, 16.6), (5, 16.6), (5, 20.6), (4.6, 20.6), (4.4, 17.6), (1.0, 17.6),
                  (0.8, 20.6), (-5, 20.6)])
    glass = lv.container("Glass", -5, 10.6, 14.6, required=40, opens_at=0.75,
                         also_opens=["gate"])
    lv.sand_around((-5, -3.4, 5, 16.6), [glass, (0, 4.6, 2, 5.6)])
    lv.funnel()
    lv.pool(center=(2.7, 19.1), size=(3.3, 2.95), count=95)
    lv.rock([(-5, 5.1), (0.0, 5.1), (0.0, 4.6), (-5, 4.6)], name="Shelf")
    lv.rock([(2.0, 5.1), (5, 5.1), (5, 4.6), (2.0, 4.6)], name="Shelf")
    lv.gate("Gate", (1.0, 4.85), (2.0, 0.5), (3.2, 4.85))
    lv.pebbles((3.6, 12.6, 0.45), (-3.8, 7.4, 0.4), (3.8, 1.6, 0.5))
    for x, y in ((0.0, 16.2), (-0.6, 10.4), (-0.4, 1.4)):
        lv.star((x, y))
    # Over the glass's wall, not into it.
    lv.stroke(1.5, (2.0, 17.9), (0.0, 16.2), (-1.4, 15.9), (-2.5, 15.4), (-3.5, 14.4))
    lv.stroke(7.0, (-1.7, 11.6), (-0.6, 10.4), (0.6, 8.2), (1.0, 5.5))
    lv.stroke(10.5, (1.0, 4.2), (0.2, 2.6), (-0.4, 1.4), (-0.4, 0.0))
    lv.stroke(14.0, (-0.4, 0.2), (0.0, -3.6))
    lv.careless("straight down to the gate", (1.5, (2.0, 17.9), (0.0, 16.2), (1.0, 12.0)),
                (7.0, (1.0, 12.2), (1.0, 6.0)), *[(at, *pts) for at, pts in lv.strokes if at > 10])
    return lv


def level_64():
    lv = BeachLevel(64, "two glasses, one under the other: the first one's door fills the "
                        "second, whose door opens on the other side", rating=3)
    lv.sand(poly=[(-5, 24.6), (5, 24.6), (5, 28.6), (4.5, 28.6), (4.3, 25.6), (0.9, 25.6),
                  (0.7, 28.6), (-5, 28.6)])
    upper = lv.container("Glass", -4, 17.6, 21.6, required=35)
    lower = lv.container("GlassB", 1, 9.6, 13.6, required=30, side=-1)
    lv.sand_around((-5, -0.4, 5, 24.6), [upper, lower])
    lv.funnel()
    lv.supports(-0.4)
    lv.pool(center=(2.6, 27.1), size=(3.3, 2.95), count=105)
    lv.pebbles((3.6, 20.6, 0.45), (-3.8, 13.0, 0.4), (3.4, 5.0, 0.5), (-3.6, 2.0, 0.4))
    for x, y in ((-0.6, 23.4), (0.4, 16.6), (-1.2, 9.6)):
        lv.star((x, y))
    # Over each glass's wall, not into it.
    lv.stroke(1.5, (1.4, 25.9), (-0.6, 23.4), (-1.6, 22.6), (-2.6, 21.4))
    lv.stroke(6.5, (-0.7, 18.7), (0.4, 16.6), (1.6, 14.8), (2.5, 13.4))
    lv.stroke(11.0, (0.7, 10.7), (-1.2, 9.6), (-1.8, 6.4), (-1.2, 4.4))
    lv.stroke(15.0, (-1.2, 4.6), (-0.4, 1.4), (0.0, -0.6))
    lv.careless("past the upper glass", (1.5, (1.4, 25.9), (0.4, 16.6), (1.6, 14.8), (2.5, 13.4)),
                *[(at, *pts) for at, pts in lv.strokes if at > 10])
    lv.careless("past the lower glass", *[(at, *pts) for at, pts in lv.strokes if at < 2],
                (6.5, (-0.7, 18.7), (0.4, 16.6), (0.4, 8.0), (0.0, 4.4)),
                (11.0, (0.0, 4.6), (-0.4, 1.4), (0.0, -0.6)))
    return lv


def level_65():
    lv = BeachLevel(65, "a drain waits under the glass's door: lead the stream away along the "
                        "door's side before it goes down", rating=3)
    lv.sand(poly=[(-5, 16.6), (5, 16.6), (5, 20.6), (-1.0, 20.6), (-1.2, 17.6), (-4.4, 17.6),
                  (-4.6, 20.6), (-5, 20.6)])
    glass = lv.container("Glass", 1, 10.6, 14.6, required=35, side=-1)
    lv.sand_around((-5, -3.4, 5, 16.6), [glass])
    lv.funnel()
    lv.pool(center=(-2.8, 19.1), size=(3.2, 2.95), count=95)
    lv.add(drain("drain", -0.2, 9.4, (2.8, 0.5)))
    lv.add(drain("drainLow", 2.4, 3.4, (2.6, 0.5)))
    lv.pebbles((3.8, 16.0, 0.4), (-3.9, 13.4, 0.45), (3.6, 7.6, 0.5), (-3.8, 1.0, 0.4))
    for x, y in ((0.4, 16.0), (-2.2, 11.0), (-1.0, 2.4)):
        lv.star((x, y))
    # Over the glass's wall, not into it.
    lv.stroke(1.5, (-2.0, 17.9), (0.4, 16.0), (1.4, 15.4), (2.5, 14.4))
    lv.stroke(6.5, (0.7, 11.7), (-0.6, 11.6), (-2.2, 11.0), (-3.6, 9.4), (-3.4, 7.0))
    lv.stroke(11.0, (-3.4, 7.2), (-2.6, 4.4), (-1.0, 2.4), (-0.4, 0.6))
    lv.stroke(15.0, (-0.4, 0.8), (0.2, -3.6))
    lv.careless("straight down from the door", *[(at, *pts) for at, pts in lv.strokes if at < 2],
                (6.5, (0.7, 11.7), (-0.2, 11.0), (-0.4, 7.0)),
                (11.0, (-0.4, 7.2), (-1.0, 2.4), (-0.4, 0.6)), (15.0, (-0.4, 0.8), (0.2, -3.6)))
    lv.careless("past the glass", (1.5, (-2.0, 17.9), (-2.2, 11.0), (-3.6, 9.4), (-3.4, 7.0)),
                *[(at, *pts) for at, pts in lv.strokes if at > 10])
    return lv


def level_66():
    lv = BeachLevel(66, "lava in the only way down: the glass's door lets enough water out at "
                        "once to drown it, then dig through where it lay", rating=3)
    lava = (0, 8.6, 3, 10.6)
    lv.sand(poly=[(-5, 16.6), (5, 16.6), (5, 20.6), (4.6, 20.6), (4.4, 17.6), (1.0, 17.6),
                  (0.8, 20.6), (-5, 20.6)])
    glass = lv.container("Glass", -4, 11.6, 15.6, required=35)
    lv.sand_around((-5, -3.4, 5, 16.6), [glass, lava])
    lv.funnel()
    lv.pool(center=(2.7, 19.1), size=(3.3, 2.95), count=100)
    lv.add(lava_pool("lava", 1.5, 9.5, 16, (2.8, 1.4), radius=0.15))
    # Rock on both sides of the lava: the only way down goes through it.
    lv.rock([(-5, 9.6), (0.0, 9.6), (0.0, 8.1), (-5, 8.1)])
    lv.rock([(3.0, 9.6), (5, 9.6), (5, 8.1), (3.0, 8.1)])
    lv.pebbles((3.7, 14.0, 0.45), (-3.8, 5.6, 0.4), (3.6, 2.6, 0.5))
    for x, y in ((-0.4, 16.4), (-0.1, 12.0), (0.8, 5.0)):
        lv.star((x, y))
    # Over the glass's wall, not into it.
    lv.stroke(1.5, (2.0, 17.9), (-0.4, 16.4), (-1.4, 16.4), (-2.6, 15.3))
    lv.stroke(5.0, (-0.7, 12.7), (-0.1, 12.0), (1.2, 10.4))
    lv.stroke(10.0, (1.5, 8.4), (0.8, 5.0), (0.6, 2.0))
    lv.stroke(14.0, (0.6, 2.2), (0.2, -3.6))
    lv.careless("the lava let down first", *[(at, *pts) for at, pts in lv.strokes if at < 2],
                (3.0, (1.5, 8.4), (0.8, 5.0), (0.6, 2.0)), (6.5, (0.6, 2.2), (0.2, -3.6)),
                (8.0, (-0.7, 12.7), (-0.1, 12.0), (1.2, 10.4)))
    lv.careless("past the glass", (1.5, (2.0, 17.9), (1.8, 10.4)),
                *[(at, *pts) for at, pts in lv.strokes if at > 9])
    return lv


def level_67():
    lv = BeachLevel(67, "the glass's door lets the water on to a bomb: its blast opens the brick "
                        "gap in the shelf below", rating=3)
    gap = (0, 11.6, 2, 12.6)
    lv.sand(poly=[(-5, 24.6), (5, 24.6), (5, 28.6), (4.5, 28.6), (4.3, 25.6), (0.9, 25.6),
                  (0.7, 28.6), (-5, 28.6)])
    glass = lv.container("Glass", -4, 18.6, 22.6, required=35)
    lv.sand_around((-5, -0.4, 5, 24.6), [glass, gap])
    lv.funnel()
    lv.supports(-0.4)
    lv.pool(center=(2.6, 27.1), size=(3.3, 2.95), count=105)
    # A shelf of rock from wall to wall but for a gap walled with bricks; the bomb sits on them.
    lv.rock([(-5, 12.6), (0.0, 12.6), (0.0, 11.6), (-5, 11.6)], name="Shelf")
    lv.rock([(2.0, 12.6), (5, 12.6), (5, 11.6), (2.0, 11.6)], name="Shelf")
    lv.bricks("Brick", gap, 4, 2)
    lv.bomb("Bomb", 1.0, 13.15, required=8, delay=1.5, radius=1.4)
    lv.pebbles((3.6, 21.0, 0.45), (-3.8, 15.4, 0.4), (-3.6, 6.0, 0.5), (3.8, 2.4, 0.4))
    for x, y in ((-0.6, 24.2), (0.6, 16.6), (2.8, 7.6)):
        lv.star((x, y))
    # Over the glass's wall, not into it.
    lv.stroke(1.5, (1.4, 25.9), (-0.6, 24.2), (-1.6, 23.6), (-2.6, 22.4))
    lv.stroke(6.5, (-0.7, 19.7), (0.6, 16.6), (1.0, 12.9))
    lv.stroke(12.0, (1.0, 11.2), (2.4, 9.4), (2.8, 7.6), (2.2, 5.0))
    lv.stroke(16.0, (2.2, 5.2), (0.8, 2.0), (0.2, -0.6))
    lv.careless("straight to the bomb", (1.5, (1.4, 25.9), (1.0, 19.0)), (6.5, (1.0, 19.2), (1.0, 12.9)),
                *[(at, *pts) for at, pts in lv.strokes if at > 10])
    return lv


def level_68():
    lv = BeachLevel(68, "one pool can't fill the glass: water on the switch opens the floor of "
                        "the other pool, and both pour into the glass", rating=3)
    cup = (1, 32.8, 5, 35.8)
    lv.sand(poly=[(-5, 30.8), (5, 30.8), (5, 32.8), (1, 32.8), (1, 35.8), (-1.1, 35.8),
                  (-1.3, 33.8), (-4.4, 33.8), (-4.6, 35.8), (-5, 35.8)])
    glass = lv.container("Glass", -1, 22.8, 26.8, required=60, opens_at=0.8)
    lv.sand_around((-5, 0.8, 5, 30.8), [glass])
    # Fewer than the glass needs to open: the second pool has to come too.
    lv.pool(center=(-2.85, 34.85), size=(3.0, 2.05), count=40)
    # The second pool stands in a cup of rock whose floor is the switch's gate.
    lv.rock([(1.0, 35.8), (1.5, 35.8), (1.5, 32.3), (1.0, 32.3)], name="CupWall")
    lv.gate("CupFloor", (3.25, 33.05), (3.5, 0.5), (6.9, 33.05))
    lv.pool(center=(3.25, 34.6), size=(3.3, 2.4), count=50)
    lv.switch((-3.9, 32.5), ["cupFloor"])
    lv.rock([(-5, 12.6), (-1.8, 12.6), (-1.8, 11.9), (-5, 11.9)])
    lv.pebbles((-3.6, 20.0, 0.45), (3.8, 10.6, 0.4), (-3.8, 6.0, 0.5), (3.6, 3.0, 0.4))
    for x, y in ((-1.0, 31.0), (3.2, 29.6), (3.2, 20.4)):
        lv.star((x, y))
    # The switch first, then on under the pool's floor and down to the glass.
    lv.stroke(1.5, (-3.9, 32.9), (-2.6, 33.6), (-1.6, 33.4), (-1.0, 31.0), (-0.6, 28.4),
              (0.3, 26.6))
    # Over the glass's walls, not into them.
    lv.stroke(3.5, (3.2, 32.4), (3.2, 29.6), (1.4, 27.6), (0.9, 26.6))
    lv.stroke(8.5, (2.3, 23.9), (3.2, 20.4), (2.6, 17.4))
    lv.stroke(12.0, (2.6, 17.6), (0.6, 12.6), (0.2, 11.6))
    lv.stroke(15.5, (0.2, 11.8), (-0.4, 6.4))
    lv.stroke(19.0, (-0.4, 6.6), (-0.2, 3.0), (0.0, 0.4))
    lv.careless("the switch left dry", (1.5, (-2.2, 33.6), (-1.0, 31.0), (-0.6, 28.4), (0.3, 26.6)),
                *[(at, *pts) for at, pts in lv.strokes if at > 2])
    # Drawn on the grid of a three-screen level with supports, but ending where the two-screen
    # levels do: the last stretch is short enough for the camera to be down at the win.
    lv.lower(4.2)
    lv.funnel()
    return lv


def level_69():
    lv = BeachLevel(69, "two glasses and two gates, one over the other, in the only gap: split "
                        "the stream and fill both, then steer clear of the drain", rating=3)
    gap = (-1, 7.6, 1, 9.6)
    lv.sand(poly=[(-5, 20.6), (5, 20.6), (5, 24.6), (1.8, 24.6), (1.6, 21.6), (-1.6, 21.6),
                  (-1.8, 24.6), (-5, 24.6)])
    left = lv.container("Glass", -5, 14.6, 18.6, required=30, also_opens=["gateUpper"])
    right = lv.container("GlassB", 2, 14.6, 18.6, required=16, side=-1,
                         also_opens=["gateLower"])
    lv.sand_around((-5, -3.4, 5, 20.6), [left, right, gap])
    lv.funnel()
    lv.pool(center=(0.0, 23.1), size=(3.2, 2.95), count=105)
    lv.rock([(-5, 9.6), (-1.0, 9.6), (-1.0, 7.6), (-5, 7.6)], name="Shelf")
    lv.rock([(1.0, 9.6), (5, 9.6), (5, 7.6), (1.0, 7.6)], name="Shelf")
    lv.gate("GateUpper", (0.0, 9.35), (2.0, 0.5), (-2.6, 9.35))
    lv.gate("GateLower", (0.0, 7.85), (2.0, 0.5), (2.6, 7.85))
    lv.add(drain("drain", -1.0, 4.4, (2.6, 0.5)))
    lv.pebbles((-3.6, 11.6, 0.45), (3.8, 12.0, 0.4), (-3.8, 1.0, 0.5), (3.8, -1.6, 0.4))
    for x, y in ((2.0, 20.3), (-0.4, 13.0), (1.8, 3.0)):
        lv.star((x, y))
    # Over each glass's wall, not into it.
    lv.stroke(1.5, (-0.8, 21.9), (-2.0, 20.4), (-2.6, 19.6), (-3.5, 18.5))
    lv.stroke(3.0, (0.8, 21.9), (2.0, 20.3), (2.6, 19.6), (3.5, 18.5))
    lv.stroke(7.5, (-1.7, 15.7), (-0.4, 13.0), (0.0, 10.0))
    lv.stroke(9.0, (1.7, 15.7), (0.6, 14.2), (-0.2, 13.2))
    lv.stroke(13.0, (0.0, 7.2), (1.2, 5.6), (1.8, 3.0), (1.2, 0.6))
    lv.stroke(17.0, (1.2, 0.8), (0.4, -3.6))
    lv.careless("the left glass only", *[(at, *pts) for at, pts in lv.strokes
                                         if at not in (3.0, 9.0)])
    lv.careless("straight down from the gap", *[(at, *pts) for at, pts in lv.strokes if at < 10],
                (13.0, (0.0, 7.2), (-0.4, 3.8), (0.0, 0.6)), (17.0, (0.0, 0.8), (0.2, -3.6)))
    return lv


def level_70():
    lv = BeachLevel(70, "the whole beach: a glass lets out the water that drowns the lava, whose "
                        "way on lights a bomb over bricks, with a drain under the gap", rating=3)
    lava, gap = (-3, 20.6, 0, 22.6), (-1, 11.6, 1, 12.6)
    lv.sand(poly=[(-5, 31.6), (5, 31.6), (5, 35.6), (-0.9, 35.6), (-1.1, 32.6), (-4.4, 32.6),
                  (-4.6, 35.6), (-5, 35.6)])
    glass = lv.container("Glass", 2, 25.6, 29.6, required=35, side=-1)
    lv.sand_around((-5, -3.4, 5, 31.6), [glass, lava, gap])
    lv.funnel()
    lv.pool(center=(-2.75, 34.1), size=(3.3, 2.95), count=110)
    lv.add(lava_pool("lava", -1.5, 21.5, 12, (2.8, 1.4), radius=0.15))
    # Rock on both sides of the lava, then a shelf but for the bricks: one way down each time.
    lv.rock([(-5, 21.6), (-3.0, 21.6), (-3.0, 20.1), (-5, 20.1)])
    lv.rock([(0.0, 21.6), (5, 21.6), (5, 20.1), (0.0, 20.1)])
    lv.rock([(-5, 12.6), (-1.0, 12.6), (-1.0, 11.6), (-5, 11.6)], name="Shelf")
    lv.rock([(1.0, 12.6), (5, 12.6), (5, 11.6), (1.0, 11.6)], name="Shelf")
    lv.bricks("Brick", gap, 4, 2)
    lv.bomb("Bomb", 0.0, 13.15, required=8, delay=1.5, radius=1.4)
    lv.add(drain("drain", -0.4, 7.0, (3.0, 0.5)))
    lv.pebbles((-3.8, 29.0, 0.45), (3.8, 17.0, 0.4), (-3.8, 4.0, 0.5), (3.8, 1.0, 0.4))
    for x, y in ((0.6, 31.0), (0.0, 25.0), (-2.8, 15.0)):
        lv.star((x, y))
    # Over the glass's wall, not into it.
    lv.stroke(1.5, (-1.6, 32.9), (0.6, 31.0), (2.2, 30.6), (3.5, 29.4))
    lv.stroke(6.0, (1.7, 26.7), (0.0, 25.0), (-1.5, 22.9))
    lv.stroke(10.5, (-1.5, 20.4), (-2.4, 17.4), (-2.8, 15.0), (-1.0, 13.6), (0.0, 12.9))
    lv.stroke(15.5, (0.0, 11.2), (2.4, 8.8), (2.5, 5.6))
    lv.stroke(19.5, (2.5, 5.8), (0.6, 0.4))
    lv.stroke(23.0, (0.6, 0.6), (0.0, -3.6))
    lv.careless("past the glass", (1.5, (-1.6, 32.9), (-1.5, 22.9)),
                *[(at, *pts) for at, pts in lv.strokes if at > 10])
    lv.careless("straight down under the bricks", *[(at, *pts) for at, pts in lv.strokes
                                                     if at < 15],
                (15.5, (0.0, 11.2), (0.0, 5.6)), (19.5, (0.0, 5.8), (0.6, 0.4)),
                (23.0, (0.6, 0.6), (0.0, -3.6)))
    return lv


LEVELS = [level_61, level_62, level_63, level_64, level_65, level_66, level_67, level_68, level_69, level_70]
