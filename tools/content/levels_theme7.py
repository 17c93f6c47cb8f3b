"""The seventh theme, night: levels 71 to 80. Water-fed mechanisms, each on its own first: a water
wheel that opens its gate, a gear that plugs a gap until the water frees it, a ball that rolls
into a trigger and opens a gate. Written by make_levels.py (THEME_MODULES)."""
from content_tree import comp, node
import mechanism_pieces as m
from make_levels import CAVE, Level, hollow_inside
from levels_theme6 import BeachLevel

NIGHT_GRASS = "#3f6b58"
NIGHT_GRASS_EDGE = "#2c4f41"
MOON = [0.96, 0.95, 0.86, 1.0]
MOON_GLOW = [0.85, 0.88, 1.0, 0.3]
NIGHT_GROUND = "#33483e"
NIGHT_ROAD = "#4a4656"


class NightLevel(Level):
    """A level at night: dark grass on the sand's top, a moon instead of clouds."""

    sand_color = "#a07c5a"
    sand_side_color = "#c4a482"
    ground_color = NIGHT_GROUND
    road_color = NIGHT_ROAD

    def decorations(self, top):
        out = []
        for item in super().decorations(top):
            if not item["name"].startswith("Grass"):
                continue  # no clouds: the night sky has the moon
            item["components"][0]["color"] = NIGHT_GRASS
            item["children"][0]["components"][0]["color"] = NIGHT_GRASS_EDGE
            out.append(item)
        out.append(node("Moon", [
            comp("SpriteRenderer", sprite="soft_circle", color=MOON_GLOW, size=[2.6, 2.6],
                 sortingOrder=-91)], [
            node("Disc", [comp("SpriteRenderer", sprite="circle", color=MOON, size=[1.1, 1.1],
                               sortingOrder=-90)])],
            position=[-3.3, round(top + 2.6, 3), 0]))
        return out

    # The glass container as the beach builds it: rock walls and floor, the door low in one side.
    container = BeachLevel.container

    def hollow(self, box):
        """The look of a hollow left out of the sand (see night_sand)."""
        x0, y0, x1, y1 = box
        self.nodes.append(node(f"Hollow {len(self.nodes)}", [
            comp("MeshRenderer", size=[round(x1 - x0, 3), round(y1 - y0, 3)], sortingOrder=-5,
                 material={"color": CAVE, "texture": "grain"}, tiling=[2.5, 2.5])],
            hollow_inside(x1 - x0, y1 - y0, len(self.nodes)),
            position=[round((x0 + x1) / 2, 3), round((y0 + y1) / 2, 3), 0]))


def night_sand(lv, bottom, top, bowls, hollows=()):
    """Sand from `bottom` to `top` with pool bowls (x0, x1, depth) in its top, narrowing 0.2 on
    each side towards their floor, and rectangular hollows (drawn) below them."""
    band = top - max(d for _, _, d in bowls) - 1
    poly = [(-5, band), (5, band), (5, top)]
    for x0, x1, depth in sorted(bowls, reverse=True):
        poly += [(x1, top), (x1 - 0.2, top - depth), (x0 + 0.2, top - depth), (x0, top)]
    poly.append((-5, top))
    lv.sand(poly=poly)
    lv.sand_around((-5, bottom, 5, band), list(hollows))
    for box in hollows:
        lv.hollow(box)


def shelf_with_gap(lv, y, gap_x0, gap_x1, thickness=0.6):
    """A shelf of rock from wall to wall, open only between gap_x0 and gap_x1."""
    lv.rock([(-5, y), (gap_x0, y), (gap_x0, y - thickness), (-5, y - thickness)], name="Shelf")
    lv.rock([(gap_x1, y), (5, y), (5, y - thickness), (gap_x1, y - thickness)], name="Shelf")


def level_71():
    lv = NightLevel(71, "a water wheel opens its gate: turn the wheel first, then lead the water "
                        "to the gate", rating=3)
    # The hollow's floor is the shelf: water runs under the wheel along it to the gate.
    wheel_box = (-0.9, 5.4, 1.7, 8.6)
    night_sand(lv, -3.4, 12.6, [(-4.6, -1.4, 3)], [wheel_box])
    lv.funnel()
    lv.pool(center=(-3.0, 11.1), size=(2.9, 2.95), count=90)
    # The gate in the shelf stays shut until water touches the wheel in its hollow.
    shelf_with_gap(lv, 5.4, 1.7, 3.3)
    lv.add(m.wheel("Wheel", 0.4, 7.4, doors=["@gate"]),
           m.door("Gate", "gate", (2.5, 5.1), (1.6, 0.3), to=(0.9, 5.1)))
    lv.pebbles((-3.8, 7.2, 0.4), (-3.4, 1.4, 0.5))
    for x, y in ((-1.7, 9.0), (3.4, 2.2), (0.0, -2.2)):
        lv.star((x, y))
    lv.stroke(1.5, (-2.4, 9.8), (-1.7, 9.0), (-0.6, 8.2))
    lv.stroke(5.0, (1.6, 5.9), (2.5, 5.7), (2.5, 5.0))
    lv.stroke(8.5, (2.5, 4.4), (3.4, 2.2), (2.4, 0.2), (0.6, -1.0))
    lv.stroke(11.5, (0.6, -0.8), (0.0, -2.2), (0, -4.0))
    lv.careless("over the wheel's hollow to the gate", (1.5, (-1.6, 10.4), (2.7, 10.4),
                                                         (2.7, 5.0)),
                (5.0, (2.5, 4.4), (3.4, 2.2), (2.4, 0.2), (0.6, -1.0)),
                (8.5, (0.6, -0.8), (0.0, -2.2), (0, -4.0)))
    return lv


def level_72():
    lv = NightLevel(72, "a gear plugs the gap in the shelf: the first water on it lets it fall "
                        "into the well below, and the water follows", rating=3)
    # The well under the gap is just deep enough for the gear to drop below its way out, and the
    # seat is open above the gap, so nothing but the gear holds the water back.
    well = (-3.35, 2.9, -1.65, 4.8)
    seat = (-3.3, 4.8, -1.7, 6.2)
    night_sand(lv, -3.4, 12.6, [(1.4, 4.6, 3)], [well, seat])
    lv.funnel()
    lv.pool(center=(3.0, 11.1), size=(2.9, 2.95), count=90)
    shelf_with_gap(lv, 5.4, -3.3, -1.7)
    lv.rock([(-3.7, 2.9), (-1.3, 2.9), (-1.3, 2.4), (-3.7, 2.4)], name="WellFloor")
    lv.add(m.gear("Gear", -2.5, 5.3, max_speed=2.0, radius=0.76))
    # A ledge from the left wall turns the stream from the well out to the right.
    lv.rock([(-5, 1.2), (2.4, 1.2), (2.4, 0.6), (-5, 0.6)], name="Ledge")
    lv.pebbles((3.8, 7.0, 0.4), (-4.0, -1.6, 0.4))
    for x, y in ((0.2, 8.2), (0.4, 3.2), (0.0, -2.2)):
        lv.star((x, y))
    lv.stroke(1.5, (2.4, 9.8), (0.2, 8.2), (-1.6, 6.6), (-2.2, 6.0))
    lv.stroke(5.0, (-1.7, 4.4), (0.4, 3.2), (2.4, 2.2), (3.6, 1.4), (3.7, 0.2))
    lv.stroke(8.5, (3.7, 0.4), (2.6, -0.8), (1.0, -1.4))
    lv.stroke(11.5, (1.0, -1.2), (0.0, -2.2), (0, -4.0))
    lv.careless("the short way down the right", (1.5, (2.4, 9.8), (0.2, 8.2), (-1.6, 6.6),
                                                 (-2.2, 6.0)),
                (5.0, (-1.7, 4.4), (-0.6, 2.0), (-1.0, 0.0), (0, -4.0)))
    return lv


def ball_run(lv, ramp, frozen=False):
    """A ball at the top of a 3D ramp (falling to the right), the yellow block at its foot that
    opens the scene's door controller's gates; frozen, the ball waits for a blast to free it."""
    rx, ry = ramp
    pieces = m.ball_run(ramp=ramp, ball=(rx - 1.5, ry + 0.75), block=(rx + 1.95, ry - 0.05))
    if frozen:
        pieces[1]["components"][0]["constraints"] = 126
    lv.add(*pieces)


def latch(x, y, rise=1.6):
    """A steel latch in 3D before a ball, lifted out of its way when its animation plays. A moving
    body, not a bare collider: the ball asleep against it wakes when it moves."""
    return node("Latch", [
        comp("Rigidbody3D", isKinematic=True),
        comp("BoxCollider3D", size=[0.2, 0.9, 1.0]),
        comp("SolidRenderer", size=[0.2, 0.9, 1.0], color=m.STEEL, sortingOrder=6),
        comp("TweenAnimation", animationType="localMove", to=[x, y + rise, 0], duration=0.6,
             autoPlay=False)],
        id="latch", position=[x, y, 0])


def level_73():
    lv = NightLevel(73, "a ball opens the gate when it rolls into the yellow block: water on the "
                        "wheel lifts the latch that holds it", rating=3)
    # The hollow's floor is the shelf, and the wheel stands clear of it.
    wheel_box = (-4.6, 5.4, -2.0, 8.3)
    gallery = (0.5, 6.9, 5.0, 8.6)
    night_sand(lv, -3.4, 12.6, [(-4.6, -1.4, 3)], [wheel_box, gallery])
    lv.funnel()
    lv.pool(center=(-3.0, 11.1), size=(2.9, 2.95), count=90)
    shelf_with_gap(lv, 5.4, 1.7, 3.3)
    ball_run(lv, (2.8, 7.6))
    lv.add(latch(1.75, 8.1),
           m.wheel("Wheel", -3.3, 7.1, doors=["@latch"]),
           node("GateControl", [comp("DoorController", Doors=["@gate"])]),
           m.door("Gate", "gate", (2.5, 5.1), (1.6, 0.3), to=(4.1, 5.1)))
    lv.pebbles((-0.6, 11.6, 0.35), (3.9, 1.6, 0.45))
    for x, y in ((-1.2, 8.9), (0.4, 6.0), (-2.0, 0.8)):
        lv.star((x, y))
    lv.stroke(1.5, (-1.9, 9.9), (-1.2, 8.9), (-2.3, 7.9))
    lv.stroke(4.5, (-2.1, 5.9), (0.4, 6.0), (2.5, 5.8), (2.5, 5.0))
    lv.stroke(8.0, (2.5, 4.4), (1.0, 2.4), (-2.0, 0.8), (-1.6, -0.6))
    lv.stroke(11.5, (-1.6, -0.4), (0.0, -2.4), (0, -4.0))
    lv.careless("past the wheel to the gate", (1.5, (-1.8, 9.8), (2.5, 6.0), (2.5, 5.0)),
                (4.5, (2.5, 4.4), (1.0, 2.4), (-2.0, 0.8), (-1.6, -0.6)),
                (8.0, (-1.6, -0.4), (0.0, -2.4), (0, -4.0)))
    return lv


def level_74():
    lv = NightLevel(74, "the wheel's gate, then the gear's gap: the water that the wheel lets "
                        "through frees the gear below", rating=3)
    wheel_box = (-0.9, 13.4, 1.7, 16.6)
    well = (-3.35, 2.9, -1.65, 4.8)
    seat = (-3.3, 4.8, -1.7, 6.2)
    night_sand(lv, -3.4, 20.6, [(-4.6, -1.4, 3)], [wheel_box, well, seat])
    lv.funnel()
    lv.pool(center=(-3.0, 19.1), size=(2.9, 2.95), count=95)
    shelf_with_gap(lv, 13.4, 1.7, 3.3)
    lv.add(m.wheel("Wheel", 0.4, 15.4, doors=["@gate"]),
           m.door("Gate", "gate", (2.5, 13.1), (1.6, 0.3), to=(4.1, 13.1)))
    shelf_with_gap(lv, 5.4, -3.3, -1.7)
    lv.rock([(-3.7, 2.9), (-1.3, 2.9), (-1.3, 2.4), (-3.7, 2.4)], name="WellFloor")
    lv.add(m.gear("Gear", -2.5, 5.3, max_speed=2.0))
    lv.pebbles((-3.8, 15.2, 0.4), (3.8, 9.4, 0.45), (3.6, 0.4, 0.5))
    for x, y in ((-1.7, 17.0), (0.6, 9.6), (0.4, 3.2)):
        lv.star((x, y))
    lv.stroke(1.5, (-2.4, 17.8), (-1.7, 17.0), (-0.6, 16.2))
    lv.stroke(5.0, (1.6, 13.9), (2.5, 13.7), (2.5, 13.0))
    lv.stroke(8.5, (2.5, 12.4), (0.6, 9.6), (-1.6, 7.2), (-2.2, 6.2))
    lv.stroke(12.5, (-1.7, 4.4), (0.4, 3.2), (1.6, 1.6), (1.0, 0.0))
    lv.stroke(16.0, (1.0, 0.2), (0.0, -2.2), (0, -4.0))
    lv.careless("over the wheel's hollow to the gate",
                (1.5, (-1.6, 18.4), (2.7, 18.4), (2.7, 13.0)),
                (5.0, (2.5, 12.4), (0.6, 9.6), (-1.6, 7.2), (-2.2, 6.2)),
                (9.0, (-1.7, 4.4), (0.4, 3.2), (1.6, 1.6), (1.0, 0.0)),
                (12.5, (1.0, 0.2), (0.0, -2.2), (0, -4.0)))
    return lv


def level_75():
    lv = NightLevel(75, "a bomb frees the ball: fill the bomb, and its blast sets the ball "
                        "rolling into the block that opens the gate", rating=3)
    gallery = (-4.6, 6.9, -0.6, 8.6)
    night_sand(lv, -3.4, 12.6, [(1.4, 4.6, 3)], [gallery])
    lv.funnel()
    lv.pool(center=(3.0, 11.1), size=(2.9, 2.95), count=95)
    shelf_with_gap(lv, 5.4, -1.2, 0.4)
    ball_run(lv, (-2.6, 7.6), frozen=True)
    lv.add(m.bomb("Bomb", 1.2, 7.2, required=8, delay=1.0, radius=6.0), m.blast(),
           node("GateControl", [comp("DoorController", Doors=["@gate"])]),
           m.door("Gate", "gate", (-0.4, 5.1), (1.6, 0.3), to=(-2.0, 5.1)))
    # A ledge from the left wall sends the last leg round its end.
    lv.rock([(-5, 0.4), (1.0, 0.4), (1.0, -0.2), (-5, -0.2)], name="Ledge")
    lv.pebbles((3.9, 7.4, 0.4), (-3.8, 2.4, 0.45))
    for x, y in ((2.2, 8.4), (-2.6, 3.0), (0.2, -2.2)):
        lv.star((x, y))
    lv.stroke(1.5, (2.4, 9.8), (2.2, 8.4), (1.4, 7.6), (0.4, 6.6), (-0.4, 5.9),
              (-0.4, 5.0))
    lv.stroke(6.0, (-0.4, 4.4), (-2.6, 3.0), (-2.2, 1.2))
    lv.stroke(9.5, (-2.2, 1.4), (0.4, 1.2), (1.8, 0.6), (2.0, -0.8))
    lv.stroke(12.5, (2.0, -0.6), (0.2, -2.2), (0, -4.0))
    lv.careless("straight to the gate, the bomb left dry",
                (1.5, (2.8, 9.8), (3.0, 6.2), (0.6, 5.7), (-0.4, 5.0)),
                (6.0, (-0.4, 4.4), (-2.6, 3.0), (-2.2, 1.2)),
                *[(at, *pts) for at, pts in lv.strokes if at > 9])
    return lv


def level_76():
    lv = NightLevel(76, "the glass feeds the wheel: the wheel's hollow is closed in rock but for "
                        "the glass's door, so fill the glass first", rating=3)
    lv.sand(poly=[(-5, 16.6), (5, 16.6), (5, 20.6), (4.6, 20.6), (4.4, 17.6), (1.0, 17.6),
                  (0.8, 20.6), (-5, 20.6)])
    glass = lv.container("Glass", -5, 10.6, 14.6, required=35, opens_at=0.75)
    # The wheel's hollow: the glass's door on its left, rock over it and on its right, and the
    # gate in the shelf under its right half.
    wheel_box = (-2.0, 8.4, 1.6, 12.3)
    # The gate's opening is left free of sand: the water falls straight through once it opens.
    lv.sand_around((-5, -3.4, 5, 16.6), [glass, wheel_box, (0.0, 7.8, 1.6, 8.4)])
    lv.hollow(wheel_box)
    lv.funnel()
    lv.pool(center=(2.7, 19.1), size=(3.3, 2.95), count=100)
    lv.rock([(-2.0, 12.8), (1.9, 12.8), (1.9, 12.3), (-2.0, 12.3)], name="Roof")
    lv.rock([(1.6, 12.3), (1.9, 12.3), (1.9, 8.4), (1.6, 8.4)], name="Wall")
    lv.rock([(-5, 8.4), (0.0, 8.4), (0.0, 7.8), (-5, 7.8)], name="Shelf")
    lv.rock([(1.6, 8.4), (5, 8.4), (5, 7.8), (1.6, 7.8)], name="Shelf")
    lv.add(m.wheel("Wheel", -0.7, 10.3, doors=["@gate"]),
           m.door("Gate", "gate", (0.8, 8.1), (1.6, 0.3), to=(2.4, 8.1)))
    # A ledge from the left wall under the last star turns the stream back to the right.
    lv.rock([(-5, -0.2), (0.6, -0.2), (0.6, -0.8), (-5, -0.8)], name="Ledge")
    lv.pebbles((3.6, 12.6, 0.45), (3.8, 4.4, 0.5), (-3.8, 5.2, 0.4))
    for x, y in ((0.0, 16.2), (2.2, 5.4), (-2.0, 1.6)):
        lv.star((x, y))
    # Over the glass's wall, not into it.
    lv.stroke(1.5, (2.0, 17.9), (0.0, 16.2), (-1.4, 15.9), (-2.5, 15.4), (-3.5, 14.4))
    lv.stroke(7.0, (0.8, 7.4), (2.2, 5.4), (0.4, 3.4), (-2.0, 1.6), (-1.8, 0.2))
    lv.stroke(11.0, (-1.8, 0.4), (0.4, 0.4), (1.6, -0.4), (1.6, -1.4))
    lv.stroke(14.0, (1.6, -1.2), (0.2, -2.6), (0, -4.0))
    lv.careless("down the right, past the glass", (1.5, (2.0, 17.9), (2.4, 14.0), (2.4, 8.6)),
                *[(at, *pts) for at, pts in lv.strokes if at > 5])
    return lv


def level_77():
    lv = NightLevel(77, "wheel, ball, gear: the wheel lifts the ball's latch, the ball opens the "
                        "gate, and the water through the gate frees the gear", rating=3)
    wheel_box = (-4.6, 13.4, -2.0, 16.3)
    gallery = (0.5, 14.9, 5.0, 16.6)
    well = (-3.35, 2.9, -1.65, 4.8)
    seat = (-3.3, 4.8, -1.7, 6.2)
    night_sand(lv, -3.4, 20.6, [(-4.6, -1.4, 3)], [wheel_box, gallery, well, seat])
    lv.funnel()
    lv.pool(center=(-3.0, 19.1), size=(2.9, 2.95), count=100)
    shelf_with_gap(lv, 13.4, 1.7, 3.3)
    ball_run(lv, (2.8, 15.6))
    lv.add(latch(1.75, 16.1),
           m.wheel("Wheel", -3.3, 15.1, doors=["@latch"]),
           node("GateControl", [comp("DoorController", Doors=["@gate"])]),
           m.door("Gate", "gate", (2.5, 13.1), (1.6, 0.3), to=(4.1, 13.1)))
    shelf_with_gap(lv, 5.4, -3.3, -1.7)
    lv.rock([(-3.7, 2.9), (-1.3, 2.9), (-1.3, 2.4), (-3.7, 2.4)], name="WellFloor")
    lv.add(m.gear("Gear", -2.5, 5.3, max_speed=2.0))
    lv.pebbles((-0.6, 19.6, 0.35), (3.8, 9.4, 0.45), (3.6, 0.4, 0.5))
    for x, y in ((-1.2, 16.9), (0.6, 9.6), (0.4, 3.2)):
        lv.star((x, y))
    lv.stroke(1.5, (-1.9, 17.9), (-1.2, 16.9), (-2.3, 15.9))
    lv.stroke(4.5, (-2.1, 13.9), (0.4, 14.0), (2.5, 13.8), (2.5, 13.0))
    lv.stroke(8.0, (2.5, 12.4), (0.6, 9.6), (-1.6, 7.2), (-2.2, 6.2))
    lv.stroke(12.0, (-1.7, 4.4), (0.4, 3.2), (1.6, 1.6), (1.0, 0.0))
    lv.stroke(15.5, (1.0, 0.2), (0.0, -2.2), (0, -4.0))
    lv.careless("past the wheel to the gate", (1.5, (-1.8, 17.8), (2.5, 14.0), (2.5, 13.0)),
                *[(at + 1.0, *pts) for at, pts in lv.strokes if at > 7])
    lv.careless("straight down under the gate", *[(at, *pts) for at, pts in lv.strokes if at < 7],
                (8.0, (2.5, 12.4), (2.4, 6.0)))
    return lv


def level_78():
    lv = NightLevel(78, "the glass lifts the ball's latch as its own door opens: fill it, and "
                        "the ball rolls to open the gate far below", rating=3)
    lv.sand(poly=[(-5, 16.6), (5, 16.6), (5, 20.6), (4.6, 20.6), (4.4, 17.6), (1.0, 17.6),
                  (0.8, 20.6), (-5, 20.6)])
    glass = lv.container("Glass", -5, 10.6, 14.6, required=35, opens_at=0.75,
                         also_opens=["latch"])
    gallery = (0.5, 13.9, 5.0, 15.6)
    lv.sand_around((-5, -3.4, 5, 16.6), [glass, gallery, (1.7, 6.8, 3.3, 7.4)])
    lv.hollow(gallery)
    lv.funnel()
    lv.pool(center=(2.7, 19.1), size=(3.3, 2.95), count=100)
    ball_run(lv, (2.8, 14.6))
    shelf_with_gap(lv, 7.4, 1.7, 3.3)
    lv.add(latch(1.75, 15.1),
           node("GateControl", [comp("DoorController", Doors=["@gate"])]),
           m.door("Gate", "gate", (2.5, 7.1), (1.6, 0.3), to=(4.1, 7.1)))
    lv.pebbles((-3.8, 8.6, 0.4), (3.9, 10.6, 0.45), (-3.6, 2.6, 0.5))
    for x, y in ((0.0, 16.2), (-0.6, 10.4), (3.3, 4.2)):
        lv.star((x, y))
    # Over the glass's wall, not into it.
    lv.stroke(1.5, (2.0, 17.9), (0.0, 16.2), (-1.4, 15.9), (-2.5, 15.4), (-3.5, 14.4))
    lv.stroke(7.0, (-1.7, 11.6), (-0.6, 10.4), (1.4, 8.6), (2.5, 8.0), (2.5, 7.6))
    lv.stroke(11.0, (2.5, 6.4), (3.3, 4.2), (1.0, 2.0), (-1.6, 1.0))
    lv.stroke(14.5, (-1.6, 1.2), (-1.4, -0.6), (0.0, -2.4), (0, -4.0))
    lv.careless("past the glass to the gate", (1.5, (3.0, 17.9), (3.6, 12.0), (2.5, 8.0),
                                               (2.5, 7.6)),
                *[(at, *pts) for at, pts in lv.strokes if at > 10])
    return lv


def bricks(lv, box, columns, rows):
    """A plug of frozen bricks filling box (x0, y0, x1, y1), thrown out towards the viewer when a
    blast frees them."""
    x0, y0, x1, y1 = box
    w, h = (x1 - x0) / columns, (y1 - y0) / rows
    for r in range(rows):
        for c in range(columns):
            spread = round((c - (columns - 1) / 2) * 0.3, 3)
            lv.add(m.brick(f"Brick{r}{c}", round(x0 + (c + 0.5) * w, 3),
                           round(y0 + (r + 0.5) * h, 3), push_x=spread,
                           size=(round(w, 3), round(h, 3), 0.5)))


def level_79():
    lv = NightLevel(79, "bomb, wheel, gear: the blast opens the first shelf, the wheel the "
                        "second, the gear the third", rating=3)
    # The plug's edges lie on the sand's block lines, so the sand under it digs cleanly.
    plug = (-3.3, 16.6, -1.7, 17.6)
    wheel_box = (-0.9, 10.4, 1.7, 13.6)
    well = (-3.35, 2.9, -1.65, 4.8)
    seat = (-3.3, 4.8, -1.7, 6.2)
    night_sand(lv, -3.4, 24.6, [(1.4, 4.6, 3)], [plug, wheel_box, well, seat])
    lv.funnel()
    lv.pool(center=(3.0, 23.1), size=(3.0, 2.95), count=105)
    # The first shelf is open only where the bricks plug it; the bomb sits on the bricks.
    shelf_with_gap(lv, 17.6, -3.3, -1.7, thickness=1.0)
    bricks(lv, plug, 4, 2)
    lv.add(m.bomb("Bomb", -2.5, 18.2, required=8, delay=1.5, radius=1.6), m.blast())
    shelf_with_gap(lv, 10.4, 1.7, 3.3)
    lv.add(m.wheel("Wheel", 0.4, 12.4, doors=["@gate"]),
           m.door("Gate", "gate", (2.5, 10.1), (1.6, 0.3), to=(4.1, 10.1)))
    shelf_with_gap(lv, 5.4, -3.3, -1.7)
    lv.rock([(-3.7, 2.9), (-1.3, 2.9), (-1.3, 2.4), (-3.7, 2.4)], name="WellFloor")
    lv.add(m.gear("Gear", -2.5, 5.3, max_speed=2.0))
    lv.pebbles((3.8, 19.0, 0.4), (-3.8, 13.0, 0.45), (3.6, 0.4, 0.5))
    for x, y in ((0.0, 20.0), (-1.8, 15.0), (0.4, 3.2)):
        lv.star((x, y))
    lv.stroke(1.5, (2.4, 21.8), (0.0, 20.0), (-1.6, 18.8), (-2.4, 17.8))
    lv.stroke(5.5, (-2.5, 16.2), (-1.8, 15.0), (-0.6, 13.4))
    lv.stroke(9.0, (1.6, 10.9), (2.5, 10.7), (2.5, 10.0))
    lv.stroke(12.0, (2.5, 9.4), (0.6, 8.0), (-1.6, 7.0), (-2.2, 6.2))
    lv.stroke(15.5, (-1.7, 4.4), (0.4, 3.2), (1.6, 1.6), (1.0, 0.0))
    lv.stroke(19.0, (1.0, 0.2), (0.0, -2.2), (0, -4.0))
    lv.careless("down the right, past the bomb", (1.5, (2.4, 21.8), (2.6, 17.8)),
                (5.5, (2.6, 16.8), (2.6, 13.9), (-0.6, 13.4)),
                *[(at, *pts) for at, pts in lv.strokes if at > 8])
    return lv


def level_80():
    lv = NightLevel(80, "the whole night: the glass feeds the wheel, the wheel lifts the ball's "
                        "latch, the ball opens the gate, the water frees the gear", rating=3)
    lv.sand(poly=[(-5, 26.6), (5, 26.6), (5, 30.6), (4.6, 30.6), (4.4, 27.6), (1.0, 27.6),
                  (0.8, 30.6), (-5, 30.6)])
    glass = lv.container("Glass", -5, 20.6, 24.6, required=35, opens_at=0.75)
    wheel_box = (-2.0, 18.4, 1.6, 22.3)
    gallery = (0.5, 23.0, 5.0, 24.7)
    well = (-3.35, 8.9, -1.65, 10.8)
    seat = (-3.3, 10.8, -1.7, 12.2)
    lv.sand_around((-5, -3.4, 5, 26.6), [glass, wheel_box, gallery, (0.0, 17.8, 1.6, 18.4),
                                         well, seat])
    for box in (wheel_box, gallery, well):
        lv.hollow(box)
    lv.funnel()
    lv.pool(center=(2.7, 29.1), size=(3.3, 2.95), count=110)
    # The wheel's hollow is closed in rock but for the glass's door; the gate under it is the
    # ball's.
    lv.rock([(-2.0, 22.8), (1.9, 22.8), (1.9, 22.3), (-2.0, 22.3)], name="Roof")
    lv.rock([(1.6, 22.3), (1.9, 22.3), (1.9, 18.4), (1.6, 18.4)], name="Wall")
    lv.rock([(-5, 18.4), (0.0, 18.4), (0.0, 17.8), (-5, 17.8)], name="Shelf")
    lv.rock([(1.6, 18.4), (5, 18.4), (5, 17.8), (1.6, 17.8)], name="Shelf")
    ball_run(lv, (2.8, 23.7))
    lv.add(latch(1.75, 24.2),
           m.wheel("Wheel", -0.7, 20.3, doors=["@latch"]),
           node("GateControl", [comp("DoorController", Doors=["@gate"])]),
           m.door("Gate", "gate", (0.8, 18.1), (1.6, 0.3), to=(2.4, 18.1)))
    shelf_with_gap(lv, 11.4, -3.3, -1.7)
    lv.rock([(-3.7, 8.9), (-1.3, 8.9), (-1.3, 8.4), (-3.7, 8.4)], name="WellFloor")
    lv.add(m.gear("Gear", -2.5, 11.3, max_speed=2.0))
    lv.pebbles((3.6, 21.0, 0.45), (3.8, 12.4, 0.5), (-3.8, 4.2, 0.4), (3.6, -1.6, 0.4))
    for x, y in ((0.0, 26.2), (1.6, 15.0), (-1.6, 0.6)):
        lv.star((x, y))
    # Over the glass's wall, not into it.
    lv.stroke(1.5, (2.0, 27.9), (0.0, 26.2), (-1.4, 25.9), (-2.5, 25.4), (-3.5, 24.4))
    lv.stroke(8.0, (0.8, 17.4), (1.6, 15.0), (-0.4, 13.4), (-2.2, 12.2))
    lv.stroke(13.0, (-1.7, 10.4), (0.4, 9.2), (2.0, 6.0), (1.0, 3.0))
    lv.stroke(16.5, (1.0, 3.2), (-1.6, 0.6), (-1.4, -0.6))
    lv.stroke(19.5, (-1.4, -0.4), (0.0, -2.2), (0, -4.0))
    lv.careless("down the right, past the glass", (1.5, (2.0, 27.9), (2.4, 24.0), (2.4, 18.6)),
                *[(at, *pts) for at, pts in lv.strokes if at > 5])
    return lv


LEVELS = [level_71, level_72, level_73, level_74, level_75, level_76, level_77, level_78,
          level_79, level_80]
