"""What keeps a level honest, beyond its own solution: the digs any careless player tries first,
and stars that only a player's water fills. make_levels.py --check plays them."""
import math

# The first theme teaches digging itself: a straight stroke may win there, through every star.
LESSON_LEVELS = range(1, 11)

# Where a careless stroke ends: through the sand's floor, over the funnel into the truck.
TRUCK_MOUTH = (0.0, -6.2)
# A careless player digs a tall level in stages as the water and the camera come down.
STAGE_LENGTH = 5.0
FIRST_PRESS = 1.5
STAGE_EVERY = 3.5

# The star's trigger radius (the level builder's) and the default particle radius.
STAR_RADIUS = 0.55
PARTICLE_RADIUS = 0.15
LAVA_TAG = "Player"

# Levels the checks catch that a small edit did not fix: (level, check) -> why, the next
# designer's to-do. Checks: "straight" (a generic careless dig), "star line" (the generic line
# through one star), "careless" (one of the level's own), "star" (a star overlaps a pool or fills
# with no input).
KNOWN_EXCEPTIONS = {}


def staged(points, at=FIRST_PRESS):
    """A polyline cut into strokes of at most STAGE_LENGTH units, each pressed STAGE_EVERY s
    after the one before."""
    strokes, current, left = [], [points[0]], STAGE_LENGTH
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        length = math.hypot(x1 - x0, y1 - y0)
        pos = 0.0
        while length - pos > left:
            pos += left
            cut = (round(x0 + (x1 - x0) * pos / length, 3), round(y0 + (y1 - y0) * pos / length, 3))
            current.append(cut)
            strokes.append(current)
            current, left = [cut], STAGE_LENGTH
        left -= length - pos
        current.append((x1, y1))
    strokes.append(current)
    return [(at + k * STAGE_EVERY, s) for k, s in enumerate(strokes)]


def pools(level):
    """(x, y, w, h) of every water pool of a level file."""
    return [(*i["pool"], *i["size"]) for i in level.get("items", []) if "pool" in i]


def straight_digs(level):
    """(what, strokes) of the careless digs every level must withstand: from each pool straight
    down, and straight to the truck."""
    out = []
    many = len(pools(level)) > 1
    for k, (x, y, _, h) in enumerate(pools(level)):
        start = (x, round(y - h / 2 + 0.3, 3))
        which = f"pool {k + 1} " if many else "the pool "
        out.append((which + "straight down", staged([start, (x, TRUCK_MOUTH[1])])))
        if abs(x - TRUCK_MOUTH[0]) > 0.5:
            out.append((which + "straight to the truck", staged([start, TRUCK_MOUTH])))
    return out


def stars(level):
    return [tuple(i["star"]) for i in level.get("items", []) if "star" in i]


def star_digs(level):
    """(what, strokes) of the careless line through one star: from each pool straight to a star
    below it, and on straight to the truck."""
    out = []
    many = len(pools(level)) > 1
    for k, (x, y, _, h) in enumerate(pools(level)):
        start = (x, round(y - h / 2 + 0.3, 3))
        for j, star in enumerate(stars(level)):
            if star[1] < start[1] - 0.5:
                which = f"pool {k + 1} " if many else "the pool "
                out.append((f"{which}through star {j + 1} to the truck",
                            staged([start, star, TRUCK_MOUTH])))
    return out


def liquids(level):
    """(x, y, w, h, particle radius) of every water a level starts with: its pools and any
    spawner node but lava's (grey water wakes into water)."""
    out = [(x, y, w, h, i.get("radius", PARTICLE_RADIUS))
           for i in level.get("items", []) if "pool" in i
           for (x, y), (w, h) in [(i["pool"], i["size"])]]

    def walk(node, ox, oy):
        px, py = (node.get("position") or [0, 0])[:2]
        ox, oy = ox + px, oy + py
        for c in node.get("components", []):
            # Lava never fills a star: one may wait in a pocket the lava leaves.
            if c.get("type") == "LiquidSpawner" and "spawnSize" in c and \
                    c.get("particleTag") != LAVA_TAG:
                w, h = c["spawnSize"][:2]
                out.append((ox, oy, w, h, c.get("radius", PARTICLE_RADIUS)))
        for child in node.get("children", []):
            walk(child, ox, oy)

    for i in level.get("items", []):
        if "node" in i:
            walk(i["node"], 0, 0)
    return out


def stars_over_pools(level):
    """(star, liquid box) of every star whose trigger reaches into a starting liquid (its particles
    fill their box, edge to edge)."""
    bad = []
    for i in level.get("items", []):
        if "star" not in i:
            continue
        sx, sy = i["star"]
        for x, y, w, h, r in liquids(level):
            dx = max(abs(sx - x) - w / 2, 0)
            dy = max(abs(sy - y) - h / 2, 0)
            if math.hypot(dx, dy) < STAR_RADIUS:
                bad.append(((sx, sy), (x, y, w, h)))
    return bad


def too_easy(number, rating, summary, kind):
    """Whether a careless dig earned more than its level allows: past the lessons a straight dig
    wins nothing and a line through one star falls short of the rating; none of the level's own
    careless digs earns its rating."""
    if summary.get("result") != "won":
        return False
    if kind == "straight":
        return number not in LESSON_LEVELS
    return summary.get("rating", 0) >= rating
