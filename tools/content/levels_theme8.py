"""The factory theme, levels 81 to 90: moving props. A steel plate bobbing up and down, a prop
spinning in the stream and a crate a bomb shoves aside, first each on its own, then chained to
the water-fed mechanisms of the themes before. A moving piece must never make a level depend on
the moment of a stroke: every plate swings through its slot several times while the stream
runs, so a stroke a quarter second early or late meets it the same. Written by make_levels.py
(THEME_MODULES)."""
import math

from content_tree import comp, node
from hazard_pieces import drain
from make_levels import Level
from mechanism_pieces import STEEL, ball_run, blast, bomb, door, glass, wheel

PLATE = "#3f454e"
PLATE_EDGE = "#272b31"
RIVET = [0.85, 0.72, 0.35, 1]
GROUND = "#555c66"
ROAD = "#353a41"
SMOKE = [0.55, 0.58, 0.62, 0.55]
HAZARD = [0.95, 0.72, 0.15, 1]


class FactoryLevel(Level):
    """A level in the factory look: a steel deck with rivets on the sand's top and smoke from
    chimneys in the sky."""

    sand_color = "#a88a66"
    sand_side_color = "#cdb595"
    ground_color = GROUND
    road_color = ROAD

    def decorations(self, top):
        out = []
        for item in super().decorations(top):
            if item["name"].startswith("Grass"):
                cap, strip = item["components"][0], item["children"][0]["components"][0]
                cap["color"], strip["color"] = PLATE, PLATE_EDGE
                item["name"] = item["name"].replace("Grass", "Deck")
                item["children"][0]["name"] = "Seam"
                w = cap["size"][0]
                for k in range(max(1, int(w / 0.8))):
                    item["children"].append(node(f"Rivet {k + 1}", [comp(
                        "SpriteRenderer", sprite="circle", color=RIVET, size=[0.09, 0.09],
                        sortingOrder=1)],
                        position=[round(-w / 2 + 0.4 + 0.8 * k, 3), 0.04, 0]))
            elif item["name"].startswith("Cloud"):
                for puff in item["children"]:
                    puff["components"][0]["color"] = SMOKE
            out.append(item)
        return out

    def plate(self, name, x, y, size, amplitude):
        """A steel plate bobbing `amplitude` above and below (x, y) with the shared 5 s swing,
        striped at its ends so it reads as a machine part, not as rock."""
        w, h = size
        stripes = [node(f"Stripe {k}", [comp(
            "SpriteRenderer", sprite="rounded_rect", color=HAZARD,
            size=[0.16, h * 0.8] if w > h else [w * 0.8, 0.16], sortingOrder=7)],
            position=[side * (w / 2 - 0.14), 0, 0] if w > h else [0, side * (h / 2 - 0.14), 0])
            for k, side in enumerate((-1, 1))]
        self.nodes.append(node(name, [
            comp("Rigidbody2D", bodyType=1),
            comp("BoxCollider2D", size=[w, h]),
            comp("ObstacleMover", amplitude=amplitude),
            comp("SpriteRenderer", sprite="rounded_rect", size=[w, h], color=STEEL,
                 sortingOrder=6)],
            stripes, position=[x, y, 0]))

    def paddle(self, name, x, y, length, tilt=45.0):
        """A steel paddle spinning about the upright axis, leant `tilt` degrees: seen from the
        front it swings from leaning right to leaning left and back every 3.6 s, and its 2D
        stand-in swings with it, throwing what falls on it one way and then the other."""
        self.nodes.append(node(name, [
            comp("Rigidbody3D", isKinematic=True),
            comp("BoxCollider3D", size=[length, 0.2, 0.2]),
            comp("Rigidbody2D", bodyType=1),
            comp("BoxCollider2D", size=[length, 0.2]),
            comp("Rotate"),
            comp("SolidRenderer", size=[length, 0.2, 0.2], color=[0.62, 0.66, 0.72, 1],
                 sortingOrder=6)],
            [node("Hub", [comp("SpriteRenderer", sprite="circle", color=HAZARD,
                                size=[0.3, 0.3], sortingOrder=7)])],
            position=[x, y, 0], rotation=[0, 0, tilt]))

    def crate(self, name, x, y, size, push, drag=0.8):
        """A steel crate held still until a bomb frees it; its push then shoves it along the
        level's plane (no gravity on it), and its drag brings it to rest a little further on."""
        w, h = size
        self.nodes.append(node(name, [
            comp("Rigidbody3D", mass=1, constraints=126, useGravity=False, drag=drag,
                 angularDrag=5),
            comp("BoxCollider3D", size=[w, h, 0.6]),
            comp("Rigidbody2D", bodyType=1),
            comp("BoxCollider2D", size=[w, h]),
            comp("ForceAdd", enabled=False, forceDirection=[push[0], push[1], 0],
                 forceMagnitude=math.hypot(*push)),
            comp("SolidRenderer", size=[w, h, 0.6], color=[0.42, 0.47, 0.55, 1],
                 sortingOrder=6)],
            [node("Band", [comp("SpriteRenderer", sprite="rounded_rect", color=HAZARD,
                                 size=[w * 0.9, 0.1], sortingOrder=7)])],
            position=[x, y, 0]))

    def bomb(self, name, x, y, required, delay, radius):
        """A bomb; the level's blast template comes with its first one."""
        if not any(n.get("id") == "blast" for n in self.nodes):
            self.nodes.append(blast())
        self.nodes.append(bomb(name, x, y, required, delay, radius))

    def ledge_above(self, count, right=False, base=-0.6):
        """Half a screen over the level, whose own sand ends at `base`: the pool on the left (or
        the right) above a ledge of rock that the water must go round at its far end, then back
        under it to where the level's own first stroke starts, (-2.9, base + 0.1) (or its
        mirror). Adds the star at the ledge's end and returns the two strokes that lead the
        water there."""
        up = base + 0.6
        m = (lambda p: (-p[0], p[1] + up)) if right else (lambda p: (p[0], p[1] + up))
        self.sand(rect=(-5, base, 5, base + 5.0))
        if right:
            self.open_top(1.1, 4.6, floor=base + 5.0, top=base + 7.0)
        else:
            self.open_top(-4.6, -1.1, floor=base + 5.0, top=base + 7.0)
        self.pool(center=m((-3.0, 5.45)), size=(3.1, 2.05), count=count)
        self.rock([m(p) for p in ((-5, 2.6), (2.4, 2.6), (2.4, 2.0), (-5, 2.0))])
        star_at = m((3.3, 2.2))
        self.star(star_at)
        return [(1.5, [m(p) for p in ((-2.6, 4.3), (0.8, 3.5), (2.6, 3.2), (3.3, 2.2),
                                      (3.0, 1.5))]),
                (3.5, [m(p) for p in ((2.8, 1.5), (0.0, 1.0), (-2.6, 0.2), (-2.9, -0.5))])]

    def open_top(self, x0, x1, floor=-0.6, top=1.4):
        """The sand's top layer, open for a pool between x0 and x1 (its sides lean out)."""
        if x0 > -4.9:
            self.sand(poly=[(-5, floor), (x0 + 0.1, floor), (x0 - 0.1, top), (-5, top)])
        if x1 < 4.9:
            self.sand(poly=[(x1 - 0.1, floor), (5, floor), (5, top), (x1 + 0.1, top)])


def level_81():
    lv = FactoryLevel(81, "a bobbing plate: it closes the only gap in the shelf as it swings "
                          "through, and the water waits on it and pours through when it has "
                          "passed", rating=3)
    # The plate swings through the gap twice every five seconds; the pool drains through it over
    # many swings, so when the stream first arrives does not matter.
    gap = (0.2, -2.6, 1.8, -2.0)
    lead = lv.ledge_above(count=85)
    lv.sand_around((-5, -5.6, 5, -0.6), [gap])
    lv.funnel()
    lv.rock([(-5, -2.0), (0.2, -2.0), (0.2, -2.6), (-5, -2.6)])
    lv.rock([(1.8, -2.0), (5, -2.0), (5, -2.6), (1.8, -2.6)])
    lv.plate("Plate", 1.0, -2.3, (1.5, 0.3), amplitude=1.2)
    for x, y in ((2.9, -3.4), (0.6, -4.7)):
        lv.star((x, y))
    for at, points in lead:
        lv.stroke(at, *points)
    lv.stroke(5.5, (-2.9, -0.5), (-1.4, -1.5), (0.4, -1.8), (1.0, -1.9))
    lv.stroke(8.0, (1.0, -2.8), (2.9, -3.4), (3.0, -4.0), (2.0, -4.5), (0.6, -4.7), (0.2, -6.0))
    lv.careless("straight down onto the ledge", (1.5, (-3.0, 4.3), (-3.0, -5.9)))
    lv.careless("through the gap and straight down", *[(at, *pts) for at, pts in lv.strokes[:3]],
                (8.0, (1.0, -2.8), (0.6, -6.0)))
    return lv


def level_82():
    lv = FactoryLevel(82, "a spinning paddle throws the stream one way, then the other: dig on "
                          "from both sides of its chamber", rating=3)
    # The paddle swings through both ways every 3.6 s while the pool drains onto it, so each
    # side gets its share whenever the water arrives.
    chamber = (-1.8, -3.2, 1.8, -1.4)
    lead = lv.ledge_above(count=90)
    lv.sand_around((-5, -5.6, 5, -0.6), [chamber])
    lv.funnel()
    lv.paddle("Paddle", 0, -2.4, 1.9)
    for x, y in ((-3.0, -3.6), (3.0, -3.6)):
        lv.star((x, y))
    for at, points in lead:
        lv.stroke(at, *points)
    lv.stroke(5.5, (-2.9, -0.5), (-0.6, -0.6), (0, -0.9), (0, -1.5))
    lv.stroke(7.0, (-1.6, -3.0), (-3.0, -3.6), (-2.0, -4.6), (-0.9, -4.9), (0, -6.0))
    lv.stroke(8.5, (1.6, -3.0), (3.0, -3.6), (2.0, -4.6), (0.6, -5.0), (0.3, -5.9))
    lv.careless("one side of the chamber", *[(at, *pts) for at, pts in lv.strokes[:4]])
    lv.careless("straight down through the chamber", *[(at, *pts) for at, pts in lead],
                (5.5, (-2.9, -0.5), (-0.8, -0.8), (0, -6.0)))
    lv.careless("straight down onto the ledge", (1.5, (-3.0, 4.3), (-3.0, -5.9)))
    return lv


def level_83():
    lv = FactoryLevel(83, "a pushed crate: the bomb's blast shoves the steel crate along the "
                          "shelf, out of the gap it plugs", rating=3)
    # The crate slides right over the shelf and stops there; the gap is open from then on.
    gap = (0.2, -2.6, 1.6, -2.0)
    lead = lv.ledge_above(count=85)
    lv.sand_around((-5, -5.6, 5, -0.6), [gap])
    lv.funnel()
    lv.rock([(-5, -2.0), (0.2, -2.0), (0.2, -2.6), (-5, -2.6)])
    lv.rock([(1.6, -2.0), (5, -2.0), (5, -2.6), (1.6, -2.6)])
    lv.crate("Crate", 0.9, -2.3, (1.4, 0.6), push=(175, 0))
    lv.bomb("Bomb", -0.5, -1.5, required=8, delay=1.5, radius=1.8)
    for x, y in ((2.8, -3.4), (0.5, -4.7)):
        lv.star((x, y))
    for at, points in lead:
        lv.stroke(at, *points)
    lv.stroke(5.5, (-3.2, -0.5), (-2.0, -1.4), (-0.5, -1.6), (0.9, -1.8))
    lv.stroke(8.0, (0.9, -2.8), (2.8, -3.4), (2.9, -4.0), (1.8, -4.5), (0.5, -4.7), (0.2, -6.0))
    lv.careless("straight down onto the ledge", (1.5, (-3.0, 4.3), (-3.0, -5.9)))
    lv.careless("through the gap and straight down",
                *[(at, *pts) for at, pts in lead],
                (5.5, (-3.2, -0.5), (-2.0, -1.4), (-0.5, -1.6), (0.9, -1.8)),
                (8.0, (0.9, -2.8), (0.5, -6.0)))
    return lv


def level_84():
    lv = FactoryLevel(84, "a wheel behind a bobbing plate: the plate breaks the stream, but the "
                          "first water on the paddles opens the gate under the wheel", rating=3)
    # The plate swings across the chamber's mouth; wherever it is, some water gets past it to
    # the wheel, and the gate stays open once opened.
    chamber = (0.0, -2.6, 2.2, -0.8)
    lead = lv.ledge_above(count=90)
    lv.sand_around((-5, -5.6, 5, -0.6), [chamber, (0.3, -3.2, 1.9, -2.6)])
    lv.funnel()
    lv.rock([(-5, -2.6), (0.3, -2.6), (0.3, -3.2), (-5, -3.2)])
    lv.rock([(1.9, -2.6), (5, -2.6), (5, -3.2), (1.9, -3.2)])
    lv.rock([(2.2, -0.8), (2.5, -0.8), (2.5, -2.6), (2.2, -2.6)])
    lv.add(wheel("Wheel", 1.2, -1.9, doors=["@gate"], radius=0.6),
             door("Gate", "gate", (1.1, -2.9), (1.6, 0.3), to=(-1.0, -2.9)))
    lv.plate("Plate", 0.5, -1.2, (1.0, 0.25), amplitude=0.5)
    for x, y in ((2.6, -4.1), (0.5, -4.9)):
        lv.star((x, y))
    for at, points in lead:
        lv.stroke(at, *points)
    lv.stroke(5.5, (-3.2, -0.5), (-1.6, -1.2), (-0.2, -1.0), (0.6, -0.9))
    lv.stroke(8.0, (1.1, -3.4), (2.6, -4.0), (2.5, -4.5), (1.6, -4.8), (0.5, -4.9), (0.2, -6.0))
    lv.careless("straight down onto the ledge", (1.5, (-3.0, 4.3), (-3.0, -5.9)))
    lv.careless("round the chamber to the shelf",
                *[(at, *pts) for at, pts in lead], (5.5, (-3.2, -0.5), (-1.6, -1.2), (-0.6, -2.4)),
                (8.0, (1.1, -3.4), (2.6, -4.0), (2.5, -4.5), (1.6, -4.8), (0.5, -4.9),
                 (0.2, -6.0)))
    return lv


def level_85():
    lv = FactoryLevel(85, "a chain: the water lights the bomb, its blast frees the ball, the ball "
                          "rolls down its ramp onto the switch, and the switch opens the gate",
                      rating=3)
    # The ball is held at the top of its ramp until the blast; the gate stays open once the
    # ball has touched the switch, so the water may reach it whenever it likes.
    gap = (0.6, -3.2, 2.2, -2.6)
    lead = lv.ledge_above(count=95, right=True)
    lv.sand_around((-5, -5.6, 5, -0.6), [gap])
    lv.funnel()
    lv.rock([(-5, -2.6), (0.6, -2.6), (0.6, -3.2), (-5, -3.2)])
    lv.rock([(2.2, -2.6), (5, -2.6), (5, -3.2), (2.2, -3.2)])
    ramp, ball, switch = ball_run(ramp=(-1.6, -1.2), ball=(-3.3, -0.45), block=(0.65, -1.45))
    held = ball["components"]
    held[0]["constraints"] = 126
    held.append(comp("ForceAdd", enabled=False, forceDirection=[1, 0, 0], forceMagnitude=30))
    lv.add(ramp, ball, switch,
             node("GateControl", [comp("DoorController", Doors=["@gate"])]),
             door("Gate", "gate", (1.4, -2.9), (1.6, 0.3), to=(3.4, -2.9)))
    lv.bomb("Bomb", -2.6, -1.6, required=8, delay=1.0, radius=1.4)
    for x, y in ((2.8, -4.1), (0.5, -4.9)):
        lv.star((x, y))
    for at, points in lead:
        lv.stroke(at, *points)
    lv.stroke(5.5, (2.9, -0.5), (1.0, -1.3), (-1.0, -1.8), (-2.6, -1.7))
    lv.stroke(7.5, (-2.6, -2.0), (-2.2, -2.4), (1.4, -2.45))
    lv.stroke(9.0, (1.4, -3.4), (2.6, -3.8), (2.8, -4.3), (1.8, -4.8), (0.5, -4.9), (0.2, -6.0))
    lv.careless("straight down onto the ledge", (1.5, (3.0, 4.3), (3.0, -5.9)))
    lv.careless("along the shelf to the gate, past the bomb",
                *[(at, *pts) for at, pts in lead],
                (5.5, (2.9, -0.5), (1.0, -1.3), (0.2, -2.4), (1.4, -2.45)),
                (9.0, (1.4, -3.4), (2.6, -3.8), (2.8, -4.3), (1.8, -4.8), (0.5, -4.9),
                 (0.2, -6.0)))
    return lv


def level_86():
    lv = FactoryLevel(86, "the paddle feeds two ways at once: one half of the stream turns the "
                          "wheel that opens the gate, the other fetches a star", rating=3)
    # Whichever way the paddle leans when the water first comes, both sides are fed within a
    # swing; the gate under the shelf waits for the wheel's side.
    chamber, mill = (-1.8, 2.4, 1.8, 4.2), (-4.4, -0.8, -2.2, 1.2)
    lead = lv.ledge_above(count=100, base=6.4)
    lv.sand_around((-5, -5.6, 5, 6.4), [chamber, mill, (-0.8, -3.2, 0.8, -2.6)])
    lv.funnel()
    lv.paddle("Paddle", 0, 3.3, 1.9)
    lv.rock([(-5, -2.6), (-0.8, -2.6), (-0.8, -3.2), (-5, -3.2)])
    lv.rock([(0.8, -2.6), (5, -2.6), (5, -3.2), (0.8, -3.2)])
    lv.add(wheel("Wheel", -3.3, 0.2, doors=["@gate"], radius=0.6),
             door("Gate", "gate", (0, -2.9), (1.6, 0.3), to=(2.2, -2.9)))
    for x, y in ((3.0, 1.4), (0.6, -4.7)):
        lv.star((x, y))
    for at, points in lead:
        lv.stroke(at, *points)
    lv.stroke(5.5, (-2.9, 6.5), (-0.6, 6.6), (0, 6.2), (0, 4.3))
    lv.stroke(7.0, (-1.6, 2.6), (-2.6, 1.9), (-3.0, 1.2))
    lv.stroke(8.5, (1.6, 2.6), (3.0, 1.4), (2.8, -0.6), (1.4, -2.2), (0.3, -2.5))
    lv.stroke(10.5, (-3.0, -0.9), (-2.0, -2.0), (-0.3, -2.5))
    lv.stroke(13.0, (0, -3.4), (0.6, -4.7), (0.2, -6.0))
    lv.careless("the star's side only", *[(at, *pts) for at, pts in lv.strokes[:3]],
                (8.5, (1.6, 2.6), (3.0, 1.4), (2.8, -0.6), (1.4, -2.2), (0.3, -2.5)),
                (13.0, (0, -3.4), (0.6, -4.7), (0.2, -6.0)))
    lv.careless("the wheel's side past the wheel", *[(at, *pts) for at, pts in lv.strokes[:3]],
                (7.0, (-1.6, 2.6), (-1.1, 0.0), (-0.8, -2.4)),
                (8.5, (1.6, 2.6), (3.0, 1.4), (2.8, -0.6), (1.4, -2.2), (0.3, -2.5)),
                (13.0, (0, -3.4), (0.6, -4.7), (0.2, -6.0)))
    lv.careless("straight down onto the ledge", (1.5, (-3.0, 11.3), (-3.0, 1.0)))
    return lv


def level_87():
    lv = FactoryLevel(87, "the push puts the crate where it is needed: the blast slides it over "
                          "the pit with the drain, and the water crosses on its top", rating=3)
    # The crate always comes to rest over the pit (its slide is the same on every run); dig on
    # only once it has: a stream let across before the blast falls onto the drain.
    pit = (-0.4, -3.6, 1.2, -2.7)
    lead = lv.ledge_above(count=100)
    lv.sand_around((-5, -5.6, 5, -0.6), [pit])
    lv.funnel()
    lv.add(drain("drain", 0.4, -3.45, (1.6, 0.3)))
    lv.crate("Crate", -2.9, -2.95, (1.8, 0.5), push=(317, 0))
    lv.bomb("Bomb", -2.9, -2.1, required=8, delay=1.0, radius=1.2)
    for x, y in ((2.8, -3.4), (0.8, -4.8)):
        lv.star((x, y))
    for at, points in lead:
        lv.stroke(at, *points)
    lv.stroke(5.5, (-3.4, -0.5), (-3.7, -1.3), (-2.9, -2.1))
    lv.stroke(9.0, (-2.6, -2.3), (-1.0, -2.3), (0.4, -2.3), (1.8, -2.5), (2.8, -3.4),
              (2.9, -4.2))
    lv.stroke(11.5, (2.9, -4.0), (2.0, -4.6), (0.8, -4.8), (0.2, -6.0))
    lv.careless("across before the blast",
                *[(at, *pts) for at, pts in lead], (5.5, (-3.4, -0.5), (-3.7, -1.3), (-2.9, -2.1)),
                (6.0, (-2.6, -2.3), (-1.0, -2.3), (0.4, -2.3), (1.8, -2.5), (2.8, -3.4),
                 (2.9, -4.2)),
                (8.0, (2.9, -4.0), (2.0, -4.6), (0.8, -4.8), (0.2, -6.0)))
    lv.careless("straight down onto the ledge", (1.5, (-3.0, 4.3), (-3.0, -5.9)))
    return lv


def level_88():
    lv = FactoryLevel(88, "a chain down two screens: the glass fills and opens its door, the "
                          "water lights the bomb, the blast frees the ball, the ball's switch "
                          "opens the gate", rating=3)
    # Each link waits for the one before it; none needs the stroke after it at a given moment,
    # only after it has happened.
    column, outlet, gap = (-0.8, 11.8, 0.8, 15.4), (0.8, 11.8, 1.7, 13.2), (-2.2, 5.0, -0.6, 5.6)
    lead = lv.ledge_above(count=120, base=18.6)
    lv.sand(rect=(-5, 17.6, 5, 18.6))
    lv.sand_around((-5, -3.4, 5, 17.6), [column, outlet, gap])
    lv.funnel()
    lv.rock([(-5, 16.0), (-0.8, 16.0), (-0.8, 15.4), (-5, 15.4)])
    lv.rock([(0.8, 16.0), (5, 16.0), (5, 15.4), (0.8, 15.4)])
    lv.add(*glass(0, 13.0, required=40, initial=1.5, target=-1.1, threshold=-0.4,
                    door_at=(0.9, 12.5), door_to=(0.9, 14.3)))
    lv.bomb("Bomb", 3.3, 8.7, required=8, delay=1.0, radius=1.0)
    ramp, ball, switch = ball_run(ramp=(0.8, 7.2), ball=(2.6, 8.0), block=(-1.15, 7.1),
                                  tilt=12.0)
    ball["components"][0]["constraints"] = 126
    ball["components"].append(comp("ForceAdd", enabled=False, forceDirection=[-1, 0, 0],
                                   forceMagnitude=30))
    lv.add(ramp, ball, switch, node("GateControl", [comp("DoorController", Doors=["@gate"])]),
             door("Gate", "gate", (-1.4, 5.3), (1.6, 0.3), to=(-3.6, 5.3)))
    lv.rock([(-5, 5.6), (-2.2, 5.6), (-2.2, 5.0), (-5, 5.0)])
    lv.rock([(-0.6, 5.6), (5, 5.6), (5, 5.0), (-0.6, 5.0)])
    for x, y in ((3.2, 11.0), (0.4, -1.6)):
        lv.star((x, y))
    for at, points in lead:
        lv.stroke(at, *points)
    lv.stroke(5.5, (-2.9, 18.7), (-0.6, 18.6), (0, 18.0), (0, 15.6))
    lv.stroke(8.0, (1.6, 12.4), (3.2, 11.0), (3.3, 8.7))
    lv.stroke(12.0, (3.1, 8.2), (1.0, 6.0), (-1.4, 5.8))
    lv.stroke(16.0, (-1.4, 4.8), (-3.0, 3.0), (-2.4, 0.8))
    lv.stroke(19.0, (-2.4, 1.0), (0.4, -1.6), (0.2, -3.3))
    lv.careless("straight down onto the ledge", (1.5, (-3.0, 23.5), (-3.0, 16.2)))
    lv.careless("past the bomb to the gate", *[(at, *pts) for at, pts in lv.strokes[:3]],
                (8.0, (1.6, 12.4), (3.2, 11.0), (0.5, 9.6), (-1.4, 5.8)),
                (16.0, (-1.4, 4.8), (-3.0, 3.0), (-2.4, 0.8)),
                (19.0, (-2.4, 1.0), (0.4, -1.6), (0.2, -3.3)))
    return lv


def level_89():
    lv = FactoryLevel(89, "the paddle's two sides in turn: the left lights the bomb whose blast "
                          "slides the crate over the drain, and only then is the right side's "
                          "way dug across it", rating=3)
    # The water waiting in the chamber's right corner is what crosses the crate; dug across
    # before the blast, it pours into the pit and onto the drain.
    chamber, pit = (-1.8, 2.4, 1.8, 4.2), (-0.4, -1.85, 1.2, -0.95)
    lead = lv.ledge_above(count=100, base=6.4)
    lv.sand_around((-5, -5.6, 5, 6.4), [chamber, pit])
    lv.funnel()
    lv.paddle("Paddle", 0, 3.3, 1.9)
    lv.add(drain("drain", 0.4, -1.7, (1.6, 0.3)))
    lv.crate("Crate", -2.9, -1.2, (1.8, 0.5), push=(317, 0))
    lv.bomb("Bomb", -3.2, 0.5, required=8, delay=1.0, radius=1.9)
    for x, y in ((3.0, 1.4), (-0.8, -3.6)):
        lv.star((x, y))
    for at, points in lead:
        lv.stroke(at, *points)
    lv.stroke(5.5, (-2.9, 6.5), (-0.6, 6.6), (0, 6.2), (0, 4.3))
    lv.stroke(7.0, (-1.6, 2.6), (-3.0, 1.6), (-3.2, 0.6))
    lv.stroke(11.5, (1.6, 2.6), (3.0, 1.4), (2.8, 0.2), (1.8, -0.55), (0.4, -0.55), (-1.0, -0.55))
    lv.stroke(13.5, (-1.0, -0.7), (-1.2, -2.0), (-0.8, -3.6), (0.2, -6.0))
    lv.stroke(15.5, (-3.0, -0.35), (-3.9, -1.0), (-2.4, -2.6), (-1.2, -2.6))
    lv.careless("the right side before the blast", *[(at, *pts) for at, pts in lv.strokes[:3]],
                (6.5, (1.6, 2.6), (3.0, 1.4), (2.8, 0.2), (1.8, -0.55), (0.4, -0.55),
                 (-1.0, -0.55)),
                (8.0, (-1.0, -0.7), (-1.2, -2.0), (-0.8, -3.6), (0.2, -6.0)),
                (9.5, (-1.6, 2.6), (-3.0, 1.6), (-3.2, 0.6)),
                (11.5, (-3.0, -0.35), (-3.9, -1.0), (-2.4, -2.6), (-1.2, -2.6)))
    lv.careless("straight down onto the ledge", (1.5, (-3.0, 11.3), (-3.0, 1.0)))
    lv.careless("the left side alone", *[(at, *pts) for at, pts in lv.strokes[:3]],
                (7.0, (-1.6, 2.6), (-3.0, 1.6), (-3.2, 0.6)),
                (11.5, (-3.0, -0.35), (-3.9, -1.0), (-2.4, -2.6), (-0.8, -3.6), (0.2, -6.0)))
    return lv


def level_90():
    lv = FactoryLevel(90, "the whole factory down two and a half screens: past the bobbing plate, "
                          "onto the paddle, one side to the wheel that opens the gate, then the "
                          "bomb that shoves the crate aside", rating=3)
    # Every machine keeps working, or stays open, once the water has reached it, so the stages
    # are dug one after another without waiting for a swing.
    top_gap, chamber = (0.2, 22.0, 1.8, 22.6), (-1.8, 16.4, 1.8, 18.2)
    mill = (-4.4, 13.2, -2.2, 15.2)
    gate_gap, crate_gap = (-0.8, 10.8, 0.8, 11.4), (0.2, 4.0, 1.6, 4.6)
    lv.open_top(-1.7, 1.7, floor=25.6, top=28.6)
    lv.sand_around((-5, -3.4, 5, 25.6), [top_gap, chamber, mill, gate_gap, crate_gap])
    lv.funnel()
    lv.pool(center=(0, 27.4), size=(3.3, 3.5), count=150)
    lv.rock([(-5, 22.6), (0.2, 22.6), (0.2, 22.0), (-5, 22.0)])
    lv.rock([(1.8, 22.6), (5, 22.6), (5, 22.0), (1.8, 22.0)])
    lv.plate("Plate", 1.0, 22.3, (1.5, 0.3), amplitude=1.2)
    lv.paddle("Paddle", 0, 17.3, 1.9)
    lv.rock([(-5, 11.4), (-0.8, 11.4), (-0.8, 10.8), (-5, 10.8)])
    lv.rock([(0.8, 11.4), (5, 11.4), (5, 10.8), (0.8, 10.8)])
    lv.add(wheel("Wheel", -3.3, 14.2, doors=["@gate"], radius=0.6),
             door("Gate", "gate", (0, 11.1), (1.6, 0.3), to=(2.2, 11.1)))
    lv.rock([(-5, 4.6), (0.2, 4.6), (0.2, 4.0), (-5, 4.0)])
    lv.rock([(1.6, 4.6), (5, 4.6), (5, 4.0), (1.6, 4.0)])
    lv.crate("Crate", 0.9, 4.3, (1.4, 0.6), push=(175, 0))
    lv.bomb("Bomb", -0.5, 5.1, required=8, delay=1.0, radius=1.8)
    for x, y in ((-1.4, 24.0), (3.0, 15.4), (2.8, 2.4)):
        lv.star((x, y))
    lv.stroke(1.5, (-0.6, 25.5), (-1.4, 24.0), (1.0, 23.2), (1.0, 21.6), (0.2, 19.5),
              (0, 18.3))
    lv.stroke(5.0, (-1.6, 16.6), (-2.6, 15.9), (-3.0, 15.2))
    lv.stroke(6.5, (1.6, 16.6), (3.0, 15.4), (2.8, 13.4), (1.4, 11.8), (0.3, 11.5))
    lv.stroke(9.0, (-3.0, 13.1), (-2.0, 12.0), (-0.3, 11.5))
    lv.stroke(12.0, (0, 10.6), (-1.2, 8.5), (-1.0, 6.2), (-0.5, 5.2), (0.9, 4.9))
    lv.stroke(16.0, (0.9, 3.8), (2.8, 2.4), (2.0, 0.5), (0.4, -1.5), (0.2, -3.3))
    lv.careless("straight down from the pool", (1.5, (-0.6, 25.5), (-0.6, 19.0)))
    lv.careless("the paddle's right side only", *[(at, *pts) for at, pts in lv.strokes
                                                   if at not in (5.0, 9.0)])
    lv.careless("past the bomb", *[(at, *pts) for at, pts in lv.strokes if at < 12],
                (12.0, (0, 10.6), (1.6, 8.5), (2.4, 6.2), (1.2, 4.9)))
    return lv


LEVELS = [level_81, level_82, level_83, level_84, level_85, level_86, level_87, level_88,
          level_89, level_90]
