"""The candy theme, levels 91 to 100: everything the player has learnt, together. Hazards,
level-start holes, sinks and the water-fed mechanisms come back two and three to a level, in
taller levels, up to the grand finale. No level asks for a stroke timed to a moment: each
mechanism waits for the water, and each stroke after one is drawn once the water has come.
Written by make_levels.py (THEME_MODULES)."""
from content_tree import comp, node
import hazard_pieces as h
import mechanism_pieces as m
from make_levels import CAVE, Level, hollow_inside

FROSTING = "#f7a8cf"
FROSTING_EDGE = "#e06aa3"
SPRINKLES = [[0.98, 0.9, 0.35, 1], [0.45, 0.8, 0.95, 1], [0.6, 0.9, 0.5, 1], [1, 1, 1, 1]]
CANDY_CLOUD = [1.0, 0.86, 0.93, 0.95]
CANDY_GROUND = "#c9729f"
CANDY_ROAD = "#8f4a73"
BRICK = [0.55, 0.27, 0.2, 1]  # chocolate


class CandyLevel(Level):
    """A level in the candy look: pink frosting with sprinkles on the sand's top, candy-floss
    clouds in the sky."""

    sand_color = "#d99a6c"
    sand_side_color = "#f2c8a0"
    ground_color = CANDY_GROUND
    road_color = CANDY_ROAD

    def decorations(self, top):
        out = []
        for item in super().decorations(top):
            if item["name"].startswith("Grass"):
                cap, edge = item["components"][0], item["children"][0]["components"][0]
                cap["color"], edge["color"] = FROSTING, FROSTING_EDGE
                item["name"] = item["name"].replace("Grass", "Frosting")
                item["children"][0]["name"] = "Drip"
                w = cap["size"][0]
                for k in range(max(1, int(w / 0.45))):
                    item["children"].append(node(f"Sprinkle {k + 1}", [comp(
                        "SpriteRenderer", sprite="rounded_rect", color=SPRINKLES[k % 4],
                        size=[0.16, 0.05], sortingOrder=2)],
                        position=[round(-w / 2 + 0.25 + 0.45 * k, 3), 0.05 if k % 2 else 0.0, 0],
                        rotation=[0, 0, 35 if k % 2 else -25]))
            elif item["name"].startswith("Cloud"):
                for puff in item["children"]:
                    puff["components"][0]["color"] = CANDY_CLOUD
            out.append(item)
        return out

    def hollow(self, box):
        """The look of a hollow left out of the sand."""
        x0, y0, x1, y1 = box
        self.nodes.append(node(f"Hollow {len(self.nodes)}", [
            comp("MeshRenderer", size=[round(x1 - x0, 3), round(y1 - y0, 3)], sortingOrder=-5,
                 material={"color": CAVE, "texture": "grain"}, tiling=[2.5, 2.5])],
            hollow_inside(x1 - x0, y1 - y0, len(self.nodes)),
            position=[round((x0 + x1) / 2, 3), round((y0 + y1) / 2, 3), 0]))

    def ground(self, bottom, top, bowls, hollows=()):
        """Sand from `bottom` to `top` with pool bowls (x0, x1, depth) in its top, narrowing 0.2
        on each side towards their floor, and rectangular hollows (drawn) below them."""
        band = top - max(d for _, _, d in bowls) - 1
        poly = [(-5, band), (5, band), (5, top)]
        for x0, x1, depth in sorted(bowls, reverse=True):
            poly += [(x1, top), (x1 - 0.2, top - depth), (x0 + 0.2, top - depth), (x0, top)]
        poly.append((-5, top))
        self.sand(poly=poly)
        self.sand_around((-5, bottom, 5, band), list(hollows))
        for box in hollows:
            self.hollow(box)

    def shelf(self, y, gap_x0, gap_x1, thickness=0.6):
        """A shelf of rock from wall to wall, open only between gap_x0 and gap_x1."""
        self.rock([(-5, y), (gap_x0, y), (gap_x0, y - thickness), (-5, y - thickness)],
                  name="Shelf")
        self.rock([(gap_x1, y), (5, y), (5, y - thickness), (gap_x1, y - thickness)],
                  name="Shelf")

    def wheel_gate(self, y, dx=0.0):
        """A wheel in its hollow on a shelf at `y`, its gate in the shelf's gap at x 1.7..3.3
        (moved by dx): water on the paddles opens the gate, which slides right under the shelf.
        Returns the hollow's box for `ground`."""
        self.shelf(y, 1.7 + dx, 3.3 + dx)
        self.add(m.wheel("Wheel", 0.4 + dx, y + 2.0, doors=["@gate"]),
                 m.door("Gate", "gate", (2.5 + dx, y - 0.3), (1.6, 0.3),
                        to=(4.1 + dx, y - 0.3)))
        return (-0.9 + dx, y, 1.7 + dx, y + 3.2)

    def plate(self, name, x, y, size, amplitude):
        """A steel plate bobbing `amplitude` above and below (x, y) with the shared 5 s swing."""
        w, hgt = size
        self.add(node(name, [
            comp("Rigidbody2D", bodyType=1),
            comp("BoxCollider2D", size=[w, hgt]),
            comp("ObstacleMover", amplitude=amplitude),
            comp("SpriteRenderer", sprite="rounded_rect", size=[w, hgt], color=m.STEEL,
                 sortingOrder=6)], position=[x, y, 0]))

    def bricks_gap(self, y, gap_x0, gap_x1, delay=1.5):
        """A shelf at `y` whose gap is walled with bricks, the bomb on them: the first water to
        reach the wall lights it, and its blast frees the bricks. Returns the gap's box for
        `ground`."""
        self.shelf(y, gap_x0, gap_x1)
        columns, rows = 4, 2
        w, hgt = (gap_x1 - gap_x0) / columns, 0.6 / rows
        for r in range(rows):
            for c in range(columns):
                spread = (c - (columns - 1) / 2) * 0.3
                self.add(m.brick(f"Brick{r}{c}", round(gap_x0 + (c + 0.5) * w, 3),
                                 round(y - 0.6 + (r + 0.5) * hgt, 3), push_x=round(spread, 3),
                                 size=(round(w, 3), round(hgt, 3), 0.5), color=BRICK))
        if not any(n.get("id") == "blast" for n in self.nodes):
            self.add(m.blast())
        self.add(m.bomb("Bomb", round((gap_x0 + gap_x1) / 2, 3), round(y + 0.55, 3), required=8,
                        delay=delay, radius=1.4))
        return (gap_x0, y - 0.6, gap_x1, y)  # no sand behind the bricks

    def gear_gap(self, y):
        """A gear plugging the gap at x -3.3..-1.7 of a shelf at `y`, over a well it falls into.
        Returns the well's and the seat's boxes for `ground`."""
        self.shelf(y, -3.3, -1.7)
        self.rock([(-3.7, y - 2.5), (-1.3, y - 2.5), (-1.3, y - 3.0), (-3.7, y - 3.0)],
                  name="WellFloor")
        self.add(m.gear("Gear", -2.5, y - 0.1, max_speed=2.0))
        return [(-3.35, y - 2.5, -1.65, y - 0.6), (-3.3, y - 0.6, -1.7, y + 0.8)]


def level_91():
    lv = CandyLevel(91, "wake the grey water and steer its stream round the drain under it, down "
                        "to the bomb whose blast opens the last shelf", rating=3)
    grey = (-1.2, 11.6, 1.2, 13.6)
    gap = lv.bricks_gap(4.4, 0.2, 1.8)
    lv.ground(-3.4, 20.6, [(1.0, 4.4, 3)], [grey, gap])
    lv.funnel()
    lv.pool(center=(2.7, 19.1), size=(3.3, 2.95), count=40)
    lv.add(h.grey_pool("grey", 0.0, 12.6, 32, (2.2, 1.9), radius=0.15),
           h.drain("drain", 0.0, 9.6, (2.6, 0.5)))
    lv.pebbles((-3.6, 15.4, 0.5), (3.8, 12.6, 0.4), (3.8, 7.0, 0.45))
    for x, y in ((0.6, 15.6), (-3.2, 9.0), (2.6, 1.6)):
        lv.star((x, y))
    lv.stroke(1.5, (2.2, 17.9), (0.6, 15.6), (0.0, 13.2))
    lv.stroke(6.0, (-0.8, 12.0), (-2.0, 11.0), (-3.2, 9.0), (-2.6, 6.8))
    lv.stroke(10.0, (-2.6, 7.0), (-1.0, 5.6), (1.0, 5.1))
    lv.stroke(14.0, (1.0, 4.1), (2.6, 2.0), (2.6, 1.0), (1.0, -0.6), (0.2, -4.1))
    lv.careless("straight down from the grey water onto the drain",
                (1.5, (2.2, 17.9), (0.6, 15.6), (0.0, 13.2)),
                (6.0, (0.0, 11.9), (0.2, 6.0), (1.0, 5.1)),
                (14.0, (1.0, 4.1), (2.6, 2.0), (2.6, 1.0), (1.0, -0.6), (0.2, -4.1)))
    lv.careless("past the grey water", (1.5, (2.2, 17.9), (0.6, 15.6), (-2.0, 14.0),
                                        (-3.2, 9.0), (-2.6, 6.8)),
                (10.0, (-2.6, 7.0), (-1.0, 5.6), (1.0, 5.1)),
                (14.0, (1.0, 4.1), (2.6, 2.0), (2.6, 1.0), (1.0, -0.6), (0.2, -4.1)))
    lv.careless("straight down from the bomb", (1.5, (2.2, 17.9), (0.6, 15.6), (0.0, 13.2)),
                (6.0, (-0.8, 12.0), (-2.0, 11.0), (-3.2, 9.0), (-2.6, 6.8)),
                (10.0, (-2.6, 7.0), (-1.0, 5.6), (1.0, 5.1)),
                (14.0, (1.0, 4.1), (0.4, -4.1)))
    return lv


def level_92():
    lv = CandyLevel(92, "the gear's gap, then the bomb's: lead the water out of the well the long "
                        "way, clear of the hot spike, to light the bomb", rating=3)
    gear_boxes = lv.gear_gap(13.4)
    gap = lv.bricks_gap(4.4, 0.2, 1.8)
    lv.ground(-3.4, 20.6, [(1.0, 4.4, 3)], [*gear_boxes, gap])
    lv.funnel()
    lv.pool(center=(2.7, 19.1), size=(3.3, 2.95), count=90)
    lv.add(h.hot_spike("spike", [[-0.5, -0.6], [0.5, -0.6], [0.0, 0.7]], -1.3, 8.2))
    lv.pebbles((3.8, 13.0, 0.4), (-3.8, 6.0, 0.45), (3.6, 0.4, 0.5))
    for x, y in ((0.2, 16.2), (2.5, 8.8), (-2.4, 1.0)):
        lv.star((x, y))
    lv.stroke(1.5, (2.2, 17.9), (0.2, 16.2), (-1.6, 14.6), (-2.2, 14.0))
    lv.stroke(5.0, (-1.55, 12.6), (0.4, 11.2), (2.4, 9.6), (2.6, 7.4), (1.0, 5.1))
    lv.stroke(11.0, (1.0, 4.1), (-1.2, 2.4), (-2.4, 1.0), (-1.0, -0.8), (0.2, -4.1))
    lv.careless("straight down from the well onto the spike",
                (1.5, (2.2, 17.9), (0.2, 16.2), (-1.6, 14.6), (-2.2, 14.0)),
                (5.0, (-1.55, 12.6), (-1.4, 6.4), (1.0, 5.1)),
                (11.0, (1.0, 4.1), (-1.2, 2.4), (-2.4, 1.0), (-1.0, -0.8), (0.2, -4.1)))
    lv.careless("straight down from the bomb",
                (1.5, (2.2, 17.9), (0.2, 16.2), (-1.6, 14.6), (-2.2, 14.0)),
                (5.0, (-1.55, 12.6), (0.4, 11.2), (2.4, 9.6), (2.6, 7.4), (1.0, 5.1)),
                (11.0, (1.0, 4.1), (0.4, -4.1)))
    lv.careless("past the gear", (1.5, (2.2, 17.9), (0.2, 16.2), (0.4, 11.2), (2.4, 9.6),
                                  (2.6, 7.4), (1.0, 5.1)),
                (11.0, (1.0, 4.1), (-1.2, 2.4), (-2.4, 1.0), (-1.0, -0.8), (0.2, -4.1)))
    return lv


def level_93():
    lv = CandyLevel(93, "the wheel's gate with a drain straight under it, then the gear's gap: "
                        "turn the stream off the drain as it comes through the gate", rating=3)
    wheel_box = lv.wheel_gate(13.4)
    gear_boxes = lv.gear_gap(5.4)
    lv.ground(-3.4, 20.6, [(-4.6, -1.4, 3)], [wheel_box, *gear_boxes])
    lv.funnel()
    lv.pool(center=(-3.0, 19.1), size=(2.9, 2.95), count=100)
    lv.add(h.drain("drain", 2.9, 10.4, (1.6, 0.3)))
    lv.pebbles((-3.8, 15.2, 0.4), (3.8, 7.4, 0.45), (3.6, 0.4, 0.5))
    for x, y in ((-1.7, 17.0), (0.6, 9.6), (0.4, 3.2)):
        lv.star((x, y))
    lv.stroke(1.5, (-2.4, 17.8), (-1.7, 17.0), (-0.5, 16.1), (-0.2, 15.9))
    lv.stroke(5.0, (1.6, 13.9), (2.5, 13.7), (2.5, 13.0))
    lv.stroke(8.5, (2.5, 12.4), (1.4, 11.2), (0.6, 9.6), (-1.6, 7.2), (-2.2, 6.2))
    lv.stroke(12.5, (-1.55, 4.6), (0.4, 3.2), (1.6, 1.6), (1.0, 0.0))
    lv.stroke(16.0, (1.0, 0.2), (0.0, -2.2), (0, -4.0))
    lv.careless("straight down from the gate onto the drain",
                (1.5, (-2.4, 17.8), (-1.7, 17.0), (-0.5, 16.1), (-0.2, 15.9)),
                (5.0, (1.6, 13.9), (2.5, 13.7), (2.5, 13.0)),
                (8.5, (2.5, 12.4), (2.6, 10.0), (1.0, 8.2), (-1.6, 7.2), (-2.2, 6.2)),
                (12.5, (-1.7, 4.4), (0.4, 3.2), (1.6, 1.6), (1.0, 0.0)),
                (16.0, (1.0, 0.2), (0.0, -2.2), (0, -4.0)))
    lv.careless("over the wheel's hollow to the gate",
                (1.5, (-1.6, 18.4), (2.7, 18.4), (2.7, 13.0)),
                (5.0, (2.5, 12.4), (1.4, 11.2), (0.6, 9.6), (-1.6, 7.2), (-2.2, 6.2)),
                (9.0, (-1.7, 4.4), (0.4, 3.2), (1.6, 1.6), (1.0, 0.0)),
                (12.5, (1.0, 0.2), (0.0, -2.2), (0, -4.0)))
    return lv


def level_94():
    lv = CandyLevel(94, "three shelves down three screens: the gear's gap, a bobbing plate over a "
                        "deleting bar, the bomb's bricks over a pocket of lava; every straight way "
                        "down loses the water", rating=3)
    gear_boxes = lv.gear_gap(21.4)
    plate_gap = (0.2, 13.8, 1.8, 14.4)
    lv.shelf(14.4, 0.2, 1.8)
    lv.plate("Plate", 1.0, 14.1, (1.5, 0.3), amplitude=1.2)
    gap = lv.bricks_gap(6.4, -1.8, -0.2)
    pocket = (-1.8, 2.4, -0.2, 4.0)
    lv.ground(-3.4, 28.6, [(1.0, 4.4, 3)], [*gear_boxes, plate_gap, gap, pocket])
    lv.funnel()
    lv.pool(center=(2.7, 27.1), size=(3.3, 2.95), count=100)
    lv.add(h.deleter("bar", 1.0, 11.6, (1.6, 0.3)),
           h.lava_pool("lava", -1.0, 3.2, 12, (1.4, 1.2), radius=0.15))
    lv.pebbles((3.8, 21.0, 0.4), (-3.8, 17.0, 0.45), (3.8, 5.0, 0.45), (3.6, 0.4, 0.5))
    for x, y in ((0.2, 24.2), (3.2, 10.2), (-3.0, 2.6)):
        lv.star((x, y))
    gear = (1.5, (2.2, 25.9), (0.2, 24.2), (-1.6, 22.6), (-2.2, 22.0))
    to_plate = (5.0, (-1.55, 20.6), (-0.4, 18.6), (0.6, 16.4), (1.0, 14.3))
    round_bar = (9.0, (1.0, 14.0), (2.8, 12.4), (3.2, 10.2), (2.0, 8.4), (-1.0, 7.1))
    round_lava = (14.0, (-1.0, 6.15), (-2.8, 4.4), (-3.0, 2.6), (-1.6, 1.2))
    last = (18.0, (-1.6, 1.4), (0.0, -0.8), (0.2, -4.1))
    for at, *points in (gear, to_plate, round_bar, round_lava, last):
        lv.stroke(at, *points)
    lv.careless("past the gear", (1.5, (2.2, 25.9), (0.2, 24.2), (-0.4, 18.6), (0.6, 16.4),
                                  (1.0, 14.3)), round_bar, round_lava, last)
    lv.careless("straight down from the plate onto the bar", gear, to_plate,
                (9.0, (1.0, 14.0), (1.0, 9.0), (-1.0, 7.1)), round_lava, last)
    lv.careless("straight down from the bomb into the lava", gear, to_plate, round_bar,
                (14.0, (-1.0, 6.15), (-1.0, 1.2)), last)
    return lv


def level_95():
    lv = CandyLevel(95, "two pools: the small one turns the wheel that opens the gate under the big "
                        "one; then join both streams in the grey water's pocket and take them round "
                        "the drain and the spike", rating=3)
    wheel_box = (-4.4, 11.4, -1.6, 14.6)
    grey = (-0.8, 8.4, 1.6, 10.4)
    lv.ground(-3.4, 20.6, [(-4.6, -2.2, 2), (1.3, 5.0, 3.6)], [wheel_box, grey])
    lv.funnel()
    # The big pool's cup: rock wall and floor, the gate in the floor.
    lv.rock([(0.9, 17.0), (1.3, 17.0), (1.3, 20.6), (0.9, 20.6)], name="Cup")
    lv.rock([(0.9, 16.4), (2.4, 16.4), (2.4, 17.0), (0.9, 17.0)], name="Cup")
    lv.rock([(4.0, 16.4), (5.0, 16.4), (5.0, 17.0), (4.0, 17.0)], name="Cup")
    lv.add(m.wheel("Wheel", -3.0, 13.0, doors=["@gate"]),
           m.door("Gate", "gate", (3.2, 16.7), (1.6, 0.3), to=(1.6, 16.7)))
    lv.pool(center=(-3.4, 19.5), size=(2.0, 1.6), count=22)
    lv.pool(center=(3.1, 18.7), size=(3.3, 3.0), count=45)
    lv.add(h.grey_pool("grey", 0.4, 9.4, 26, (2.2, 1.9), radius=0.15),
           h.drain("drain", 0.4, 6.6, (2.4, 0.5)),
           h.hot_spike("spike", [[-0.5, -0.6], [0.5, -0.6], [0.0, 0.7]], 0.6, 2.6))
    lv.pebbles((-3.8, 8.0, 0.45), (-3.6, 2.6, 0.5), (3.9, 11.4, 0.4))
    for x, y in ((-3.4, 16.4), (2.0, 14.4), (3.4, 5.8)):
        lv.star((x, y))
    # The way under the gate may be dug first: the gate holds the big pool until the wheel turns.
    big = (1.5, (3.0, 17.2), (3.0, 16.0), (2.0, 14.4), (0.4, 12.4), (0.4, 10.6))
    wheel = (4.0, (-3.4, 18.6), (-3.4, 16.4), (-3.0, 14.8))
    small = (9.5, (-2.2, 11.8), (-1.6, 10.0), (-0.4, 9.6))
    round_drain = (12.5, (1.4, 8.8), (2.8, 7.6), (3.4, 5.8), (2.8, 4.0))
    round_spike = (16.0, (2.8, 4.2), (3.2, 2.0), (1.8, 0.2), (0.4, -1.0))
    last = (19.0, (0.4, -0.8), (0, -4.0))
    for at, *points in (big, wheel, small, round_drain, round_spike, last):
        lv.stroke(at, *points)
    lv.careless("the big pool's gate, the wheel left dry", big, small, round_drain, round_spike,
                last)
    lv.careless("straight down from the grey water onto the drain", big, wheel, small,
                (12.5, (0.4, 8.6), (1.6, 4.0), (2.8, 4.0)), round_spike, last)
    lv.careless("straight down past the spike", big, wheel, small, round_drain,
                (16.0, (2.8, 4.2), (1.2, 2.2), (0.4, -1.0)), last)
    return lv


def level_96():
    lv = CandyLevel(96, "three screens, three pieces: free the gear, wake the grey water the pool "
                        "can't do without and steer it off the drain, turn the wheel, and keep "
                        "clear of the spike under its gate", rating=3)
    gear_boxes = lv.gear_gap(21.4)
    grey = (1.0, 15.6, 3.4, 17.6)
    wheel_box = lv.wheel_gate(8.4, dx=-1.0)
    lv.ground(-3.4, 28.6, [(1.0, 4.4, 3)], [*gear_boxes, grey, wheel_box])
    lv.funnel()
    lv.pool(center=(2.7, 27.1), size=(3.3, 2.95), count=48)
    lv.add(h.grey_pool("grey", 2.2, 16.6, 34, (2.2, 1.9), radius=0.15),
           h.drain("drain", 2.2, 13.4, (2.4, 0.5)),
           h.hot_spike("spike", [[-0.5, -0.6], [0.5, -0.6], [0.0, 0.7]], 1.5, 4.6))
    lv.pebbles((3.8, 21.0, 0.4), (-3.8, 16.0, 0.45), (3.9, 10.6, 0.4), (-3.6, 2.4, 0.5))
    for x, y in ((0.2, 24.2), (-0.6, 14.8), (3.2, 5.6)):
        lv.star((x, y))
    gear = (1.5, (2.2, 25.9), (0.2, 24.2), (-1.6, 22.6), (-2.2, 22.0))
    to_grey = (5.0, (-1.55, 20.6), (0.4, 19.2), (1.8, 17.4))
    round_drain = (9.5, (1.2, 16.0), (-0.6, 14.8), (-1.4, 13.4), (-2.6, 11.6), (-2.4, 10.9),
                   (-1.3, 10.7))
    gate = (14.0, (0.6, 8.9), (1.5, 8.7), (1.5, 8.0))
    round_spike = (17.5, (1.5, 7.4), (3.2, 5.6), (3.0, 3.6), (1.0, 1.6))
    last = (21.5, (1.0, 1.8), (-0.6, -0.4), (0, -4.0))
    for at, *points in (gear, to_grey, round_drain, gate, round_spike, last):
        lv.stroke(at, *points)
    lv.careless("straight down from the grey water onto the drain", gear, to_grey,
                (9.5, (2.2, 16.0), (1.4, 12.4), (-2.4, 10.9), (-1.3, 10.7)), gate, round_spike,
                last)
    lv.careless("past the grey water", gear, (5.0, (-1.55, 20.6), (0.4, 19.2), (-0.6, 14.8),
                                              (-1.4, 13.4), (-2.6, 11.6), (-2.4, 10.9),
                                              (-1.3, 10.7)),
                gate, round_spike, last)
    lv.careless("straight down from the gate onto the spike", gear, to_grey, round_drain, gate,
                (17.5, (1.5, 7.4), (1.5, 1.6)), last)
    return lv


def level_97():
    lv = CandyLevel(97, "three screens: the wheel opens its gate, the gate's water lights the bomb, "
                        "and its blast lets the water down onto the lava, which it drowns before "
                        "going on round it", rating=3)
    wheel_box = lv.wheel_gate(21.4)
    gap = lv.bricks_gap(16.4, 1.8, 3.4)
    pocket = (1.6, 11.4, 3.6, 13.4)
    lv.ground(-3.4, 28.6, [(-4.6, -1.4, 3)], [wheel_box, gap, pocket])
    lv.funnel()
    lv.pool(center=(-3.0, 27.1), size=(2.9, 2.95), count=110)
    lv.add(h.lava_pool("lava", 2.6, 12.1, 14, (1.8, 1.2), radius=0.15))
    lv.pebbles((-3.8, 23.2, 0.4), (-3.6, 15.0, 0.5), (3.8, 7.4, 0.45), (-3.6, 0.4, 0.5))
    for x, y in ((-1.7, 25.0), (-0.6, 9.4), (3.0, 3.0)):
        lv.star((x, y))
    top = [(1.5, (-2.4, 25.8), (-1.7, 25.0), (-1.3, 24.0), (-0.3, 23.7)),
           (5.0, (1.6, 21.9), (2.5, 21.7), (2.5, 21.0)),
           (8.5, (2.5, 20.4), (1.0, 18.8), (1.4, 17.4), (2.6, 17.1))]
    into_lava = (13.0, (2.6, 16.0), (2.6, 13.6))
    way_on = (17.0, (2.4, 11.6), (1.0, 10.6), (-0.6, 9.4), (-1.0, 6.4))
    rest = [(21.0, (-1.0, 6.6), (1.6, 4.4), (3.0, 3.0), (2.0, 1.0)),
            (24.0, (2.0, 1.2), (0.0, -2.2), (0, -4.0))]
    for at, *points in top + [into_lava, way_on] + rest:
        lv.stroke(at, *points)
    lv.careless("over the wheel's hollow to the gate",
                (1.5, (-1.6, 26.4), (2.7, 26.4), (2.7, 21.0)), *top[2:], into_lava, way_on, *rest)
    lv.careless("straight down from the lava",
                *top, into_lava, (17.0, (2.4, 11.6), (2.2, 6.4)), (21.0, (2.2, 6.6), (1.0, 1.0)),
                (24.0, (1.0, 1.2), (0, -4.0)))
    return lv


def level_98():
    lv = CandyLevel(98, "three screens, two pools and five pieces: the small pool's wheel opens the "
                        "big pool's gate, both wake the grey water, then round the drain and the "
                        "spike to the bobbing plate, and off it clear of the deleting bar",
                    rating=3)
    wheel_box = (-4.4, 19.4, -1.6, 22.6)
    grey = (-0.8, 16.4, 1.6, 18.4)
    plate_gap = (0.2, 4.8, 1.8, 5.4)
    lv.ground(-3.4, 28.6, [(-4.6, -2.2, 2), (1.3, 5.0, 3.6)], [wheel_box, grey, plate_gap])
    lv.funnel()
    lv.rock([(0.9, 25.0), (1.3, 25.0), (1.3, 28.6), (0.9, 28.6)], name="Cup")
    lv.rock([(0.9, 24.4), (2.4, 24.4), (2.4, 25.0), (0.9, 25.0)], name="Cup")
    lv.rock([(4.0, 24.4), (5.0, 24.4), (5.0, 25.0), (4.0, 25.0)], name="Cup")
    lv.add(m.wheel("Wheel", -3.0, 21.0, doors=["@gate"]),
           m.door("Gate", "gate", (3.2, 24.7), (1.6, 0.3), to=(1.6, 24.7)))
    lv.pool(center=(-3.4, 27.5), size=(2.0, 1.6), count=22)
    lv.pool(center=(3.1, 26.7), size=(3.3, 3.0), count=45)
    lv.shelf(5.4, 0.2, 1.8)
    lv.plate("Plate", 1.0, 5.1, (1.5, 0.3), amplitude=1.2)
    lv.add(h.grey_pool("grey", 0.4, 17.4, 26, (2.2, 1.9), radius=0.15),
           h.drain("drain", 0.4, 14.6, (2.4, 0.5)),
           h.hot_spike("spike", [[-0.5, -0.6], [0.5, -0.6], [0.0, 0.7]], 0.6, 10.6),
           h.deleter("bar", 1.0, 2.6, (1.6, 0.3)))
    lv.pebbles((-3.8, 16.0, 0.45), (-3.6, 10.6, 0.5), (3.9, 19.4, 0.4), (-3.6, 1.0, 0.5))
    for x, y in ((-3.4, 24.4), (3.4, 13.8), (3.2, 1.2)):
        lv.star((x, y))
    big = (1.5, (3.0, 25.2), (3.0, 24.0), (2.0, 22.4), (0.4, 20.4), (0.4, 18.6))
    wheel = (4.0, (-3.4, 26.6), (-3.4, 24.4), (-3.0, 22.8))
    small = (9.5, (-2.2, 19.8), (-1.6, 18.0), (-0.4, 17.6))
    round_drain = (12.5, (1.4, 16.8), (2.8, 15.6), (3.4, 13.8), (2.8, 12.0))
    round_spike = (16.0, (2.8, 12.2), (3.2, 10.0), (1.8, 8.2), (0.4, 7.0))
    to_plate = (19.5, (0.4, 7.2), (1.0, 5.3))
    round_bar = (22.0, (1.0, 5.0), (2.8, 3.4), (3.2, 1.2), (1.6, -0.6), (0.2, -4.1))
    for at, *points in (big, wheel, small, round_drain, round_spike, to_plate, round_bar):
        lv.stroke(at, *points)
    lv.careless("the big pool's gate, the wheel left dry", big, small, round_drain, round_spike,
                to_plate, round_bar)
    lv.careless("straight down from the grey water onto the drain", big, wheel, small,
                (12.5, (0.4, 16.6), (1.6, 12.0), (2.8, 12.0)), round_spike, to_plate, round_bar)
    lv.careless("straight down from the plate onto the bar", big, wheel, small, round_drain,
                round_spike, to_plate, (22.0, (1.0, 5.0), (1.0, 0.0), (0.2, -4.1)))
    return lv


def level_99():
    lv = CandyLevel(99, "three and a half screens, four shelves' worth: the wheel's gate over a "
                        "drain, the gear's gap, the spike, the bomb's bricks, and lava under the "
                        "last shelf", rating=3)
    wheel_box = lv.wheel_gate(25.4)
    gear_boxes = lv.gear_gap(17.4)
    gap = lv.bricks_gap(8.4, 0.2, 1.8)
    pocket = (-1.4, 0.2, 0.4, 1.8)
    lv.ground(-3.4, 32.6, [(-4.6, -1.4, 3)], [wheel_box, *gear_boxes, gap, pocket])
    lv.funnel()
    lv.pool(center=(-3.0, 31.1), size=(2.9, 2.95), count=115)
    lv.add(h.drain("drain", 2.9, 22.4, (1.6, 0.3)),
           h.hot_spike("spike", [[-0.5, -0.6], [0.5, -0.6], [0.0, 0.7]], -1.3, 12.2),
           h.lava_pool("lava", -0.5, 1.0, 12, (1.6, 1.2), radius=0.15))
    lv.pebbles((-3.8, 27.2, 0.4), (3.8, 19.4, 0.45), (3.8, 5.0, 0.45), (3.6, -1.0, 0.5))
    for x, y in ((-1.7, 29.0), (0.6, 21.6), (-2.4, 5.0)):
        lv.star((x, y))
    wheel = (1.5, (-2.4, 29.8), (-1.7, 29.0), (-1.3, 28.0), (-0.3, 27.7))
    gate = (5.0, (1.6, 25.9), (2.5, 25.7), (2.5, 25.0))
    round_drain = (8.5, (2.5, 24.4), (1.4, 23.2), (0.6, 21.6), (-1.6, 19.2), (-2.2, 18.2))
    round_spike = (12.5, (-1.55, 16.6), (0.4, 15.2), (2.4, 13.6), (2.6, 11.4), (1.0, 9.1))
    under_bomb = (16.5, (1.0, 8.1), (-1.2, 6.4), (-2.4, 5.0), (-1.0, 3.2))
    round_lava = (20.0, (-1.0, 3.4), (-2.8, 2.0), (-2.6, 0.0), (-0.6, -1.4), (0, -4.0))
    for at, *points in (wheel, gate, round_drain, round_spike, under_bomb, round_lava):
        lv.stroke(at, *points)
    lv.careless("over the wheel's hollow to the gate",
                (1.5, (-1.6, 30.4), (2.7, 30.4), (2.7, 25.0)), round_drain, round_spike,
                under_bomb, round_lava)
    lv.careless("straight down from the gate onto the drain", wheel, gate,
                (8.5, (2.5, 24.4), (2.6, 22.0), (1.0, 20.2), (-1.6, 19.2), (-2.2, 18.2)),
                round_spike, under_bomb, round_lava)
    lv.careless("straight down from the bomb into the lava", wheel, gate, round_drain,
                round_spike, (16.5, (1.0, 8.1), (-0.4, 3.2)), (20.0, (-0.4, 3.4), (0, -4.0)))
    return lv


def level_100():
    lv = CandyLevel(100, "the grand finale, four screens: the small pool's wheel opens the big "
                         "pool's gate, both wake the grey water, round the drain to free the gear, "
                         "past the spike to light the bomb, and round the lava to the truck",
                    rating=3)
    wheel_box = (-4.4, 27.4, -1.6, 30.6)
    grey = (-0.8, 24.4, 1.6, 26.4)
    gear_boxes = lv.gear_gap(17.4)
    gap = lv.bricks_gap(8.4, 0.2, 1.8)
    pocket = (-1.4, 0.2, 0.4, 1.8)
    lv.ground(-3.4, 36.6, [(-4.6, -2.2, 2), (1.3, 5.0, 3.6)],
              [wheel_box, grey, *gear_boxes, gap, pocket])
    lv.funnel()
    lv.rock([(0.9, 33.0), (1.3, 33.0), (1.3, 36.6), (0.9, 36.6)], name="Cup")
    lv.rock([(0.9, 32.4), (2.4, 32.4), (2.4, 33.0), (0.9, 33.0)], name="Cup")
    lv.rock([(4.0, 32.4), (5.0, 32.4), (5.0, 33.0), (4.0, 33.0)], name="Cup")
    lv.add(m.wheel("Wheel", -3.0, 29.0, doors=["@gate"]),
           m.door("Gate", "gate", (3.2, 32.7), (1.6, 0.3), to=(1.6, 32.7)))
    lv.pool(center=(-3.4, 35.5), size=(2.0, 1.6), count=22)
    lv.pool(center=(3.1, 34.7), size=(3.3, 3.0), count=60)
    lv.add(h.grey_pool("grey", 0.4, 25.4, 26, (2.2, 1.9), radius=0.15),
           h.drain("drain", 0.4, 22.6, (2.4, 0.5)),
           h.hot_spike("spike", [[-0.5, -0.6], [0.5, -0.6], [0.0, 0.7]], -1.3, 12.2),
           h.lava_pool("lava", -0.5, 1.0, 12, (1.6, 1.2), radius=0.15))
    lv.pebbles((-3.8, 24.0, 0.45), (3.9, 27.4, 0.4), (3.8, 17.0, 0.45), (3.8, 5.0, 0.45),
               (3.6, -1.0, 0.5))
    for x, y in ((-3.4, 32.4), (3.4, 21.8), (-2.4, 5.0)):
        lv.star((x, y))
    big = (1.5, (3.0, 33.2), (3.0, 32.0), (2.0, 30.4), (0.4, 28.4), (0.4, 26.6))
    wheel = (4.0, (-3.4, 34.6), (-3.4, 32.4), (-3.0, 30.8))
    small = (9.5, (-2.2, 27.8), (-1.6, 26.0), (-0.4, 25.6))
    round_drain = (12.5, (1.4, 24.8), (2.8, 23.6), (3.4, 21.8), (2.8, 20.0))
    to_gear = (16.0, (2.8, 20.2), (0.4, 19.6), (-1.6, 18.8), (-2.2, 18.2))
    round_spike = (19.5, (-1.55, 16.6), (0.4, 15.2), (2.4, 13.6), (2.6, 11.4), (1.0, 9.1))
    under_bomb = (23.5, (1.0, 8.1), (-1.2, 6.4), (-2.4, 5.0), (-1.0, 3.2))
    round_lava = (27.0, (-1.0, 3.4), (-2.8, 2.0), (-2.6, 0.0), (-0.6, -1.4), (0, -4.0))
    strokes = [big, wheel, small, round_drain, to_gear, round_spike, under_bomb, round_lava]
    for at, *points in strokes:
        lv.stroke(at, *points)
    lv.careless("the big pool's gate, the wheel left dry", *[s_ for s_ in strokes if s_ != wheel])
    lv.careless("straight down from the grey water onto the drain", big, wheel, small,
                (12.5, (0.4, 24.6), (1.6, 20.0), (2.8, 20.0)), to_gear, round_spike, under_bomb,
                round_lava)
    lv.careless("past the gear", big, wheel, small, round_drain,
                (16.0, (2.8, 20.2), (2.4, 13.6), (2.6, 11.4), (1.0, 9.1)), under_bomb,
                round_lava)
    lv.careless("straight down from the bomb into the lava", big, wheel, small, round_drain,
                to_gear, round_spike, (23.5, (1.0, 8.1), (-0.4, 3.2)),
                (27.0, (-0.4, 3.4), (0, -4.0)))
    return lv

LEVELS = [level_91, level_92, level_93, level_94, level_95, level_96, level_97, level_98,
          level_99, level_100]
