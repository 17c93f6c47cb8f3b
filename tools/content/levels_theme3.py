"""The third theme, levels 31 to 40: the cave. Hot spikes boil the water that brushes them, hot
slabs shrink out of the way when water first touches them, and grey water lies still until live
water wakes it; the earlier holes, lava and sinks come back beside them."""
from content_tree import comp, node
from hazard_pieces import drain, grey_pool, hole_rect, hot_spike, lava_pool, slab, spill_zone
from make_levels import CAVE, Level, hollow_inside

# Under ground nothing grows: a crust of grey stone lines the sand's top.
CRUST = "#7a7484"
CRUST_EDGE = "#55505f"
DRIP = "#4a3f5c"


class CaveLevel(Level):
    """A level underground: a crust of stone on the sand's top and stalactites above it, no
    sky."""

    sand_color = "#946e52"
    sand_side_color = "#b8977c"

    def decorations(self, top):
        out = []
        for item in super().decorations(top):
            if not item["name"].startswith("Grass"):
                continue
            for c in item["components"]:
                c["color"] = CRUST
            for c in item["children"][0]["components"]:
                c["color"] = CRUST_EDGE
            item["name"] = item["name"].replace("Grass", "Crust")
            item["children"][0]["name"] = "Pebbles"
            out.append(item)
        for i, (x, length) in enumerate(((-4.2, 1.6), (-2.9, 0.9), (-0.4, 1.3), (1.6, 0.7),
                                         (3.3, 1.5), (4.4, 0.8))):
            out.append(node(f"Stalactite {i + 1}", [
                comp("MeshRenderer", points=[[-0.28, 0], [0.28, 0], [0, -length]], sortingOrder=-80,
                     material={"color": DRIP, "texture": "grain"}, tiling=[2, 2])],
                position=[x, round(top + 4.2, 3), 0]))
        return out

    def hollow(self, box, name="Hollow"):
        """The look of a hollow in the sand (the sand itself is left out with sand_around)."""
        x0, y0, x1, y1 = box
        self.nodes.append(node(f"{name} {len(self.nodes)}", [
            comp("MeshRenderer", size=[x1 - x0, y1 - y0], sortingOrder=-5,
                 material={"color": CAVE, "texture": "grain"}, tiling=[2.5, 2.5])],
            hollow_inside(x1 - x0, y1 - y0, len(self.nodes)),
            position=[round((x0 + x1) / 2, 3), round((y0 + y1) / 2, 3), 0]))


def cave_sand(lv, bottom, top, bowls, hollows=()):
    """Sand from `bottom` to `top` with pool bowls (x0, x1, depth) dug into its top, narrowing
    0.2 on each side towards their floor, and rectangular hollows below them."""
    band = top - max(d for _, _, d in bowls) - 1
    poly = [(-5, band), (5, band), (5, top)]
    for x0, x1, depth in sorted(bowls, reverse=True):
        poly += [(x1, top), (x1 - 0.2, top - depth), (x0 + 0.2, top - depth), (x0, top)]
    poly.append((-5, top))
    lv.sand(poly=poly)
    lv.sand_around((-5, bottom, 5, band), list(hollows))


def spike(lv, name, x, y, points):
    lv.add(hot_spike(name, [[round(px, 3), round(py, 3)] for px, py in points], x, y))


def pit(lv, name, x, y, size):
    """A spill pit that shows through the sand over it: a hidden one would be a trap."""
    zone = spill_zone(name, x, y, size)
    w, h = size
    zone["children"] = [
        node("Mouth", [comp("SpriteRenderer", sprite="white", color=[0.12, 0.08, 0.2, 0.7],
                            size=[w, h], sortingOrder=2)]),
        node("Rim", [comp("LineRenderer", positions=[[-w / 2, -h / 2, 0], [w / 2, -h / 2, 0],
                                                     [w / 2, h / 2, 0], [-w / 2, h / 2, 0]],
                          loop=True, width=0.07, color="#b9a7e0", useWorldSpace=False,
                          sortingOrder=3)])]
    lv.add(zone)


def level_31():
    lv = CaveLevel(31, "hot spikes boil the water that brushes them: dig around the spike",
                   rating=3)
    cave_sand(lv, -3.4, 12.6, [(-1.9, 1.9, 3)])
    lv.funnel()
    lv.pool(center=(0, 11.1), size=(3.3, 2.95), count=95)
    # The spike stands right under the pool: the straight way down runs onto it.
    spike(lv, "spike", 0.0, 5.6, [(-1.1, -0.7), (1.1, -0.7), (0, 1.0)])
    lv.pebbles((3.6, 8.0, 0.45), (-3.8, 0.6, 0.4))
    for x, y in ((-3.2, 5.6), (2.8, 0.8), (0.2, -2.2)):
        lv.star((x, y))
    lv.stroke(1.5, (-1.0, 9.8), (-2.6, 8.2), (-3.2, 5.6), (-3.0, 3.8))
    lv.stroke(6.0, (-3.0, 4.0), (-0.5, 2.0), (2.8, 0.8), (3.0, -0.2))
    lv.stroke(10.5, (3.0, 0.0), (1.0, -1.6), (0.2, -2.2), (0, -4.0))
    lv.careless("straight down over the spike", (1.5, (0, 9.8), (0, 4.0)),
                (6.0, (0, 4.2), (0.2, -2.2), (0, -4.0)))
    return lv


def level_32():
    lv = CaveLevel(32, "a hot slab is a door: the first water on it shrinks it out of the way",
                   rating=3)
    cave_sand(lv, -3.4, 12.6, [(-4.6, -1.0, 3)])
    lv.funnel()
    lv.pool(center=(-2.8, 11.1), size=(3.1, 2.95), count=90)
    # A shelf of rock from wall to wall; the slab is its only way through.
    lv.rock([(-5, 5.4), (1.7, 5.4), (1.7, 4.8), (-5, 4.8)], name="Shelf")
    lv.rock([(3.3, 5.4), (5, 5.4), (5, 4.8), (3.3, 4.8)], name="Shelf")
    lv.add(slab("slab", 2.5, 5.1, [1.6, 0.6], [0.1, 1, 1]))
    lv.pebbles((-3.8, 7.2, 0.4), (-3.4, 1.4, 0.5))
    for x, y in ((-0.5, 7.6), (3.3, 2.0), (0.0, -2.2)):
        lv.star((x, y))
    lv.stroke(1.5, (-2.8, 9.8), (-0.5, 7.6), (1.8, 6.4), (2.5, 5.7), (2.6, 4.2))
    lv.stroke(6.0, (2.6, 4.4), (3.3, 2.0), (2.4, 0.2), (0.6, -1.0))
    lv.stroke(10.5, (0.6, -0.8), (0.0, -2.2), (0, -4.0))
    lv.careless("straight down onto the shelf", (1.5, (-2.8, 9.8), (-2.8, 5.6)),
                (6.0, (-2.8, 4.4), (-1.0, -2.2), (0, -4.0)))
    return lv


def level_33():
    lv = CaveLevel(33, "grey water lies still until live water touches it: wake it, or the "
                   "truck stays short", rating=3)
    hollow = (-4.2, 5.0, -0.8, 8.0)
    cave_sand(lv, -3.4, 16.6, [(0.6, 4.4, 2)], [hollow])
    lv.hollow(hollow)
    lv.funnel()
    # Fewer than the truck needs: only with the grey water woken is there enough.
    lv.pool(center=(2.5, 15.6), size=(3.3, 1.9), count=40)
    lv.add(grey_pool("grey", -2.5, 6.0, 60, [3.0, 1.9], radius=0.15))
    lv.pebbles((3.6, 9.0, 0.45), (-3.8, 12.0, 0.4), (3.4, 0.8, 0.4))
    for x, y in ((0.6, 10.8), (-3.5, 2.6), (0.2, -2.2)):
        lv.star((x, y))
    lv.stroke(1.5, (2.0, 14.8), (0.6, 10.8), (-1.0, 8.6), (-1.6, 7.6))
    lv.stroke(5.5, (-2.5, 5.2), (-3.5, 2.6), (-2.6, 0.6))
    lv.stroke(10.0, (-2.6, 0.8), (-0.8, -0.8), (0.2, -2.2), (0, -4.0))
    lv.careless("past the grey water", (1.5, (2.6, 14.8), (3.2, 9.0), (3.2, 3.4)),
                (6.0, (3.2, 3.6), (0.2, -2.2), (0, -4.0)))
    return lv


def level_34():
    lv = CaveLevel(34, "drown the lava before you dig under it, then steer clear of the spike "
                   "below", rating=3)
    pocket = (-1.3, 9.0, 1.3, 10.4)
    cave_sand(lv, -3.4, 20.6, [(-1.9, 1.9, 3)], [pocket])
    lv.hollow(pocket)
    lv.funnel()
    lv.pool(center=(0, 19.1), size=(3.3, 2.95), count=95)
    lv.add(lava_pool("lava", 0.0, 9.45, 20, [2.4, 0.8]))
    # The lava's pocket is the only way through the shelf.
    lv.rock([(-5, 9.0), (-1.3, 9.0), (-1.3, 8.4), (-5, 8.4)], name="Shelf")
    lv.rock([(1.3, 9.0), (5, 9.0), (5, 8.4), (1.3, 8.4)], name="Shelf")
    spike(lv, "spike", 0.0, 6.0, [(-1.0, -0.7), (1.0, -0.7), (0, 0.9)])
    lv.pebbles((-3.6, 15.0, 0.45), (3.7, 4.0, 0.45), (-3.8, 0.2, 0.4))
    for x, y in ((1.4, 14.0), (-3.0, 5.4), (0.2, -2.2)):
        lv.star((x, y))
    lv.stroke(1.5, (0.8, 17.9), (1.4, 14.0), (0.6, 11.0), (0.3, 10.3))
    lv.stroke(7.5, (-0.5, 9.2), (-0.9, 8.2), (-2.4, 7.0), (-3.0, 5.4), (-2.8, 3.6))
    lv.stroke(12.0, (-2.8, 3.8), (-1.0, 0.6), (0.2, -1.6), (0.2, -2.2), (0, -4.0))
    lv.careless("the way down before the lava is drowned",
                (1.5, (-0.5, 9.2), (-0.9, 8.2), (-2.4, 7.0), (-3.0, 5.4), (-2.8, 3.6)),
                (4.0, (-2.8, 3.8), (-1.0, 0.6), (0.2, -1.6), (0.2, -2.2), (0, -4.0)),
                (8.0, (0.8, 17.9), (1.4, 14.0), (0.6, 11.0), (0.3, 10.3)))
    lv.careless("straight down over the spike",
                (1.5, (0.8, 17.9), (1.4, 14.0), (0.6, 11.0), (0.3, 10.3)),
                (7.5, (0, 9.2), (0, 4.0)), (12.0, (0, 4.2), (0.2, -2.2), (0, -4.0)))
    return lv


def level_35():
    lv = CaveLevel(35, "a drain waits under the slab's door: turn the stream away from it "
                   "as it comes through", rating=3)
    cave_sand(lv, -3.4, 20.6, [(0.8, 4.6, 3)])
    lv.funnel()
    lv.pool(center=(2.7, 19.1), size=(3.3, 2.95), count=95)
    lv.rock([(-5, 12.0), (-3.6, 12.0), (-3.6, 11.4), (-5, 11.4)], name="Shelf")
    lv.rock([(-2.0, 12.0), (5, 12.0), (5, 11.4), (-2.0, 11.4)], name="Shelf")
    lv.add(slab("slab", -2.8, 11.7, [1.6, 0.6], [0.1, 1, 1]))
    lv.add(drain("drain", -2.8, 9.0, [1.8, 0.4]))
    lv.pebbles((3.7, 14.0, 0.45), (-3.8, 5.0, 0.45), (3.6, 7.6, 0.4))
    for x, y in ((-1.5, 15.0), (0.8, 8.0), (0.2, -2.2)):
        lv.star((x, y))
    lv.stroke(1.5, (2.2, 17.9), (-1.5, 15.0), (-2.8, 13.0), (-2.8, 11.0))
    lv.stroke(6.5, (-2.8, 11.0), (-1.8, 10.6), (0.4, 9.4), (0.8, 8.0), (0.6, 6.0))
    lv.stroke(11.0, (0.6, 6.2), (2.6, 3.6), (2.2, 1.0))
    lv.stroke(15.5, (2.2, 1.2), (0.2, -2.2), (0, -4.0))
    lv.careless("straight down through the door",
                (1.5, (2.2, 17.9), (-1.5, 15.0), (-2.8, 13.0), (-2.8, 11.0)),
                (6.5, (-2.8, 11.0), (-2.8, 8.0), (-2.0, 4.0)),
                (11.0, (-2.0, 4.2), (0.2, -2.2), (0, -4.0)))
    return lv


def level_36():
    lv = CaveLevel(36, "holes left open at the start join two pockets of grey water: wake the "
                   "top one and it wakes the other", rating=3)
    cave_sand(lv, -3.4, 24.6, [(-4.4, -0.6, 2)])
    lv.funnel()
    # Each of the three waters alone is short of the truck; any two barely reach it.
    lv.pool(center=(-2.5, 23.6), size=(3.3, 1.9), count=20)
    upper, lower = (2.5, 17.0), (-2.2, 12.2)
    for x, y in (upper, lower):
        lv.add(hole_rect(x, y, 3.0, 1.8, name="Pocket"))
    lv.add(hole_rect(0.1, 14.8, 4.4, 0.8, angle=46.8, name="Channel"))
    lv.add(grey_pool("grey", upper[0], upper[1] - 0.05, 30, [2.8, 1.6], radius=0.15))
    lv.add(grey_pool("grey2", lower[0], lower[1] - 0.05, 30, [2.8, 1.6], radius=0.15))
    lv.pebbles((3.7, 21.6, 0.4), (3.6, 8.6, 0.45), (-3.8, 1.4, 0.4))
    for x, y in ((0.4, 20.6), (-3.4, 7.4), (2.6, 2.4)):
        lv.star((x, y))
    lv.stroke(1.5, (-1.4, 22.8), (0.4, 20.6), (2.2, 18.0), (2.5, 17.4))
    lv.stroke(7.0, (-2.2, 11.5), (-2.8, 9.0), (-3.4, 7.4), (-2.4, 5.4))
    lv.stroke(11.5, (-2.4, 5.6), (1.0, 3.4), (2.6, 2.4), (2.0, 0.6))
    lv.stroke(15.5, (2.0, 0.8), (0.4, -1.6), (0, -4.0))
    lv.careless("past the upper pocket, straight to the lower",
                (1.5, (-2.4, 22.8), (-2.4, 13.0)),
                *[(at, *pts) for at, pts in lv.strokes[1:]])
    return lv


def level_37():
    lv = CaveLevel(37, "two stars, not three: the third sits between two spikes, and the water "
                   "that fetches it boils away (a spill pit waits below the middle)", rating=2)
    cave_sand(lv, -3.4, 24.6, [(-1.9, 1.9, 3)])
    lv.funnel()
    lv.pool(center=(0, 23.1), size=(3.3, 2.95), count=100)
    for name, x in (("spike", -2.7), ("spike2", -0.5)):
        spike(lv, name, x, 14.2, [(-0.8, -0.8), (0.8, -0.8), (0, 1.0)])
    pit(lv, "spill", -2.2, 4.2, [3.0, 1.2])
    lv.pebbles((3.8, 20.0, 0.4), (-3.9, 9.0, 0.45), (3.6, 4.6, 0.4))
    for x, y in ((2.6, 17.5), (-1.6, 14.2), (0.8, 7.0)):
        lv.star((x, y))
    lv.stroke(1.5, (1.0, 21.9), (2.6, 17.5), (3.0, 15.0))
    lv.stroke(6.5, (3.0, 15.2), (3.2, 11.0), (0.8, 7.0), (0.6, 5.6))
    lv.stroke(11.0, (0.6, 5.8), (1.8, 2.6), (1.4, 0.8))
    lv.stroke(15.0, (1.4, 1.0), (0.2, -2.2), (0, -4.0))
    lv.careless("for the star between the spikes",
                (1.5, (-0.6, 21.9), (-1.6, 16.2), (-1.6, 13.0)),
                (6.5, (-1.6, 13.2), (0.8, 7.0), (0.6, 5.6)),
                *[(at, *pts) for at, pts in lv.strokes[2:]])
    lv.careless("down past the spikes into the pit", (1.5, (1.0, 21.9), (1.0, 15.6)),
                (6.5, (1.0, 15.8), (0.6, 10.0), (-2.2, 5.2)),
                (11.0, (-2.2, 5.4), (-1.0, 0.0), (0, -4.0)))
    return lv


def level_38():
    lv = CaveLevel(38, "let the grey water drown the lava: wake it first, and the pool's water "
                   "is not spent on the lava", rating=3)
    hollow, pocket = (-4.2, 18.0, -0.8, 21.0), (-1.6, 10.0, 1.6, 11.6)
    cave_sand(lv, -3.4, 28.6, [(0.8, 4.6, 2)], [hollow, pocket])
    lv.hollow(hollow)
    lv.hollow(pocket)
    lv.funnel()
    # The pool alone is short of the truck even before the lava takes its share.
    lv.pool(center=(2.7, 27.6), size=(3.3, 1.9), count=40)
    lv.add(grey_pool("grey", -2.5, 19.0, 60, [3.0, 1.9], radius=0.15))
    lv.add(lava_pool("lava", 0.0, 10.45, 24, [2.8, 0.8]))
    lv.rock([(-5, 10.0), (-1.6, 10.0), (-1.6, 9.4), (-5, 9.4)], name="Shelf")
    lv.rock([(1.6, 10.0), (5, 10.0), (5, 9.4), (1.6, 9.4)], name="Shelf")
    spike(lv, "spike", 1.2, 5.4, [(-0.9, -0.7), (0.9, -0.7), (0, 1.0)])
    lv.pebbles((3.7, 22.0, 0.45), (3.6, 14.0, 0.4), (-3.8, 6.4, 0.45), (3.4, 0.6, 0.4))
    for x, y in ((0.8, 23.6), (-3.0, 14.5), (-1.8, 3.4)):
        lv.star((x, y))
    lv.stroke(1.5, (2.2, 26.8), (0.8, 23.6), (-1.0, 21.4), (-1.6, 20.6))
    lv.stroke(6.5, (-2.5, 18.2), (-3.0, 14.5), (-1.4, 12.4), (-0.6, 11.4))
    lv.stroke(11.5, (0, 10.2), (-0.4, 8.6), (-1.6, 6.4), (-1.8, 3.4), (-1.2, 1.8))
    lv.stroke(16.0, (-1.2, 2.0), (0.2, -0.6), (0, -4.0))
    lv.careless("the pool's water straight onto the lava",
                (1.5, (2.2, 26.8), (0.8, 23.6), (0.6, 17.0), (0.4, 11.4)),
                *[(at, *pts) for at, pts in lv.strokes[2:]])
    lv.careless("straight down from the lava over the spike",
                *[(at, *pts) for at, pts in lv.strokes[:2]],
                (11.5, (0, 10.2), (0.6, 6.0), (0.4, 1.8)), (16.0, (0.4, 2.0), (0, -4.0)))
    return lv


def level_39():
    lv = CaveLevel(39, "two doors in turn, a spike behind each: swing the stream aside as "
                   "each door opens", rating=3)
    cave_sand(lv, -3.4, 32.6, [(-4.4, -0.6, 3)])
    lv.funnel()
    lv.pool(center=(-2.5, 31.1), size=(3.3, 2.95), count=100)
    lv.rock([(-5, 24.0), (1.6, 24.0), (1.6, 23.4), (-5, 23.4)], name="Shelf")
    lv.rock([(3.2, 24.0), (5, 24.0), (5, 23.4), (3.2, 23.4)], name="Shelf")
    lv.add(slab("slab", 2.4, 23.7, [1.6, 0.6], [0.1, 1, 1]))
    spike(lv, "spike", 2.4, 20.0, [(-0.9, -0.7), (0.9, -0.7), (0, 1.0)])
    lv.rock([(-5, 14.0), (-3.6, 14.0), (-3.6, 13.4), (-5, 13.4)], name="Shelf")
    lv.rock([(-2.0, 14.0), (5, 14.0), (5, 13.4), (-2.0, 13.4)], name="Shelf")
    lv.add(slab("slab2", -2.8, 13.7, [1.6, 0.6], [0.1, 1, 1]))
    spike(lv, "spike2", -2.8, 10.0, [(-0.9, -0.7), (0.9, -0.7), (0, 1.0)])
    lv.pebbles((3.7, 28.0, 0.4), (3.6, 16.6, 0.45), (-3.8, 4.0, 0.45), (3.5, 2.0, 0.4))
    for x, y in ((0.4, 27.0), (-0.6, 19.4), (0.6, 9.0)):
        lv.star((x, y))
    lv.stroke(1.5, (-1.4, 29.8), (0.4, 27.0), (2.0, 25.0), (2.4, 24.4), (2.4, 22.6))
    lv.stroke(6.5, (2.4, 22.8), (0.8, 21.2), (-0.6, 19.4), (-1.8, 17.2))
    lv.stroke(11.0, (-1.8, 17.4), (-2.8, 15.2), (-2.8, 12.6))
    lv.stroke(15.5, (-2.8, 12.8), (-1.2, 11.4), (0.6, 9.0), (1.2, 6.0), (1.0, 1.6))
    # The last stretch starts low enough for the camera to be down at the truck for the win.
    lv.stroke(20.5, (1.0, 1.8), (0.6, -0.6), (0, -3.6))
    lv.careless("straight down from each door", (1.5, *lv.strokes[0][1]),
                (6.5, (2.4, 22.8), (2.4, 17.4), (-1.8, 17.2)),
                (11.0, *lv.strokes[2][1]),
                (15.5, (-2.8, 12.8), (-2.8, 7.0), (0.6, 5.0)),
                (20.5, (0.6, 5.2), (0.6, 1.0), (0, -3.6)))
    return lv


def level_40():
    lv = CaveLevel(40, "the whole cave: wake the grey water, open the door, drown the lava, "
                   "pass the spike and the drain", rating=3)
    pocket = (0.0, 14.0, 3.0, 15.6)
    cave_sand(lv, -3.4, 34.6, [(0.8, 4.6, 2)], [pocket])
    lv.hollow(pocket)
    lv.funnel()
    # The pool alone can't both drown the lava and fill the truck.
    lv.pool(center=(2.7, 33.6), size=(3.3, 1.9), count=50)
    lv.add(hole_rect(-2.4, 27.4, 3.0, 1.8, name="Pocket"))
    lv.add(grey_pool("grey", -2.4, 27.35, 40, [2.8, 1.6], radius=0.15))
    lv.rock([(-5, 22.0), (-3.6, 22.0), (-3.6, 21.4), (-5, 21.4)], name="Shelf")
    lv.rock([(-2.0, 22.0), (5, 22.0), (5, 21.4), (-2.0, 21.4)], name="Shelf")
    lv.add(slab("slab", -2.8, 21.7, [1.6, 0.6], [0.1, 1, 1]))
    lv.add(lava_pool("lava", 1.5, 14.45, 20, [2.6, 0.8]))
    spike(lv, "spike", 1.5, 10.4, [(-0.9, -0.7), (0.9, -0.7), (0, 1.0)])
    lv.add(drain("drain", 1.8, 4.4, [1.8, 0.4]))
    lv.pebbles((3.7, 25.0, 0.45), (-3.8, 16.0, 0.4), (3.6, 8.0, 0.4), (-3.6, 1.0, 0.45))
    for x, y in ((0.6, 30.0), (-1.6, 18.0), (-0.6, 9.6)):
        lv.star((x, y))
    lv.stroke(1.5, (2.2, 32.8), (0.6, 30.0), (-1.2, 28.6), (-1.6, 28.0))
    lv.stroke(6.5, (-2.4, 26.7), (-2.8, 24.0), (-2.8, 20.6))
    lv.stroke(11.0, (-2.8, 20.8), (-1.6, 18.0), (0.4, 16.4), (0.8, 15.4))
    lv.stroke(15.5, (1.2, 14.2), (0.4, 12.6), (-0.6, 9.6), (-0.4, 7.0), (-1.0, 4.4), (-0.6, 3.2))
    # The last stretch starts low enough for the camera to be down at the truck for the win.
    lv.stroke(22.0, (-0.6, 3.4), (0.2, 0.0), (0, -3.6))
    lv.careless("past the grey water",
                (1.5, (2.2, 32.8), (0.6, 30.0), (-1.6, 25.0), (-2.8, 23.0), (-2.8, 20.6)),
                *[(at, *pts) for at, pts in lv.strokes[2:]])
    lv.careless("straight down from the lava",
                *[(at, *pts) for at, pts in lv.strokes[:3]],
                (15.5, (1.4, 14.2), (1.6, 7.0)), (20.5, (1.6, 7.2), (0.2, 0.0), (0, -3.6)))
    return lv


LEVELS = [level_31, level_32, level_33, level_34, level_35, level_36, level_37, level_38,
          level_39, level_40]
