"""The third theme, levels 31 to 40: the cave. Hot spikes boil the water that brushes them, hot
slabs shrink out of the way when water first touches them, and grey water lies still until live
water wakes it; the earlier holes, lava and sinks come back beside them."""
from content_tree import comp, node
from hazard_pieces import drain, grey_pool, hole_disc, hole_rect, hot_spike, lava_pool, slab
from make_levels import CAVE, Level, hollow_inside

MOSS = "#5e7a4a"
MOSS_EDGE = "#3f5a34"
DRIP = "#4a3f5c"


class CaveLevel(Level):
    """A level underground: moss on the sand's top and stalactites above it, no sky."""

    def decorations(self, top):
        out = []
        for i, item in enumerate(super().decorations(top)):
            if not item["name"].startswith("Grass"):
                continue
            for c in item["components"]:
                c["color"] = MOSS
            for c in item["children"][0]["components"]:
                c["color"] = MOSS_EDGE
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

    def add(self, piece):
        self.nodes.append(piece)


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


LEVELS = [level_31, level_32, level_33, level_34, level_35]
