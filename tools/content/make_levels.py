#!/usr/bin/env python3
"""Writes the shipped levels, assets/Levels/Level (N).json, and their solutions.

Each level below is a few lines of layout (sand, rock, pools, stars) and its designed solution:
finger strokes in world units, written beside it as Level (N).strokes, which the game's
--autoplay plays through the live camera (so the screen's size cannot change the result). The
strokes become the level's dotted hint, and, with --solve, the game itself records them as the
pixel script a finger would play (Level (N).solution, screen pixels over real time):

    python3 tools/content/make_levels.py                      # the level files only
    python3 tools/content/make_levels.py --solve build/sluice # and every .solution
    python3 tools/content/make_levels.py --solve build/sluice --only 4
    python3 tools/content/make_levels.py --pin build/sluice   # re-pin every world hash

The required particle counts and camera start heights live in levels_table.py (the game scene
reads them); the designed rating of every level is written to assets/Levels/Designed.json, which
the level tests hold the solutions to, with the world hash at the end of each solution (the
state of every body, particle and sand outline). --solve pins the hash of what it solved, --pin
that of every level (or --only one) as the game plays its solution now: run it whenever physics,
the camera, digging or a level changes on purpose. Without either the pinned hashes are kept.
"""
import argparse
import importlib
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
from levels_table import CAMERA_START, REQUIRED  # noqa: E402
from content_tree import comp, node  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVELS_DIR = os.path.join(ROOT, "assets", "Levels")

# The world every level shares: 10 units wide between walls at x = -5 and 5; the truck at x 0
# with its opening at y -7.5; the camera never goes below y -4.
HALF_WIDTH = 5.0
TRUCK_MOUTH = 1.25      # half the width the funnel leaves open above the truck
FUNNEL_LIP_Y = -7.15
FUNNEL_TOP_Y = -5.6     # where the funnel meets the walls
GROUND_Y = -10.7        # where the truck's wheels stand

ROCK = "#8d8a96"
ROCK_EDGE = "#5d5a68"
ROCK_LIGHT = "#b9b6c4"
CAVE = "#6a4530"
CAVE_ROOT = "#3a2214"
CAVE_STONE = "#8a8290"
GROUND = "#7a9a5a"
ROAD = "#6b6470"
HINT_DOT = [1, 1, 1, 0.9]
GRASS = "#6dbb4f"
GRASS_EDGE = "#4f9a3a"
CLOUD = [1, 1, 1, 0.9]

# A finger drags this fast (world units per second) and reports its position this often.
DRAG_SPEED = 7.0
MOVE_EVERY = 1 / 30


def pt(p):
    return [round(p[0], 3), round(p[1], 3)]


def hollow_inside(w, h, seed):
    """What the eye finds inside a cave: darker towards its walls and under its ceiling, roots
    hanging from the sand above and stones on its floor. Pictures only, behind the liquid."""
    kids = [
        node("Shade", [comp("SpriteRenderer", sprite="vignette", color=[0, 0, 0, 1],
                            size=[round(w * 1.05, 3), round(h * 1.1, 3)], sortingOrder=-4)]),
        node("CeilingShadow", [comp("SpriteRenderer", sprite="gradient_vertical",
                                    color=[0.08, 0.05, 0.03, 0.5], size=[w, 0.45],
                                    sortingOrder=-4)],
             position=[0, round(h / 2 - 0.225, 3), 0]),
    ]
    for i, (fx, length) in enumerate(((-0.32, 0.75), (0.06, 0.45), (0.3, 0.95))):
        x = fx * w + 0.05 * ((seed + i) % 3 - 1)
        kids.append(node(f"Root {i}", [comp("SpriteRenderer", sprite="rounded_rect",
                                            color=CAVE_ROOT, size=[0.11, length],
                                            sortingOrder=-4)],
                         position=[round(x, 3), round(h / 2 - length / 2, 3), 0]))
    for i, (fx, r) in enumerate(((-0.22, 0.24), (0.36, 0.17), (0.05, 0.12))):
        kids.append(node(f"Stone {i}", [comp("SpriteRenderer", sprite="circle", color=CAVE_STONE,
                                             size=[r * 2.4, r * 1.6], sortingOrder=-4)],
                         position=[round(fx * w, 3), round(-h / 2 + r * 0.7, 3), 0]))
    return kids


def inside(outline, p, margin):
    """Whether p lies inside the convex outline, at least margin from every side."""
    area = 0.5 * sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(outline, outline[1:] + outline[:1]))
    for a, b in zip(outline, outline[1:] + outline[:1]):
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dy)
        if length == 0:
            continue
        # Distance to the side, positive on the inside whichever way the outline runs.
        d = ((p[0] - a[0]) * dy - (p[1] - a[1]) * dx) / length
        if (-d if area > 0 else d) < margin:
            return False
    return True


def rock_details(local, seed):
    """Light along the rock's upper faces, just inside its outline, and a crack or two across a
    big one, so a slab reads as stone rather than a flat grey box. Pictures only."""
    area = 0.5 * sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(local, local[1:] + local[:1]))
    kids = []
    inset = 0.07
    for i, (a, b) in enumerate(zip(local, local[1:] + local[:1])):
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dy)
        if length < 0.3:
            continue
        # Outward normal, whichever way the outline runs.
        nx, ny = (dy / length, -dx / length) if area > 0 else (-dy / length, dx / length)
        if ny < 0.6:
            continue
        trim = min(0.12, length * 0.2)
        ux, uy = dx / length, dy / length
        ends = [(a[0] + ux * trim - nx * inset, a[1] + uy * trim - ny * inset),
                (b[0] - ux * trim - nx * inset, b[1] - uy * trim - ny * inset)]
        kids.append(node(f"Light {i}", [comp(
            "LineRenderer", positions=[[round(x, 3), round(y, 3), 0] for x, y in ends],
            width=0.05, color=ROCK_LIGHT, useWorldSpace=False, sortingOrder=3)]))
    xs, ys = [p[0] for p in local], [p[1] for p in local]
    w, h = max(xs) - min(xs), max(ys) - min(ys)
    # Only a slab with room for it: on a thin one a crack would read as an arrow.
    if abs(area) > 1.5 and h >= 1.2 and w >= 1.0:
        for k in range(2):
            fx = (0.3 + 0.4 * k) + 0.08 * ((seed + k) % 3 - 1)
            x0, y0 = min(xs) + w * fx, min(ys) + h * (0.2 + 0.15 * k)
            crack = [(x0, y0), (x0 + 0.08, y0 + h * 0.12), (x0 - 0.03, y0 + h * 0.22),
                     (x0 + 0.05, y0 + h * 0.34)]
            if not all(inside(local, p, 0.15) for p in crack):
                continue
            kids.append(node(f"Crack {k}", [comp(
                "LineRenderer", positions=[[round(x, 3), round(y, 3), 0] for x, y in crack],
                width=0.035, color=ROCK_EDGE, useWorldSpace=False, sortingOrder=3)]))
    return kids


class Level:
    """One level under construction: its nodes, its stars and its designed strokes."""

    # The ground and road under the truck; a theme's levels give their own.
    ground_color = GROUND
    road_color = ROAD

    def __init__(self, number, teaches, rating):
        self.number = number
        self.teaches = teaches
        self.rating = rating
        self.nodes = []
        self.stars = 0
        self.strokes = []  # (press time, [world points])
        self.careless_tries = []  # (what, strokes): digs that must not earn the designed result
        self.other_ways = []  # (what, strokes): other digs that must earn it too
        self.sand_rects = []
        self.sand_polys = []
        self.sand_top = 0.0

    # ---- Building blocks ----

    def sand(self, rect=None, poly=None):
        """Diggable sand: a rectangle (x0, y0, x1, y1) or a polygon, world units."""
        if rect:
            self.sand_rects.append(rect)
        if poly:
            self.sand_polys.append(poly)

    def rock(self, points, name="Rock"):
        """Undiggable rock: a convex outline, world units."""
        cx = sum(p[0] for p in points) / len(points)
        cy = sum(p[1] for p in points) / len(points)
        local = [pt((x - cx, y - cy)) for x, y in points]
        self.nodes.append(node(f"{name} {len(self.nodes)}", [
            comp("PolygonCollider2D", points=local, friction=0.2),
            comp("MeshRenderer", points=local, sortingOrder=2,
                 material={"color": ROCK, "texture": "grain"}, tiling=[2.5, 2.5]),
            comp("LineRenderer", positions=[[x, y, 0] for x, y in local], loop=True, width=0.09,
                 color=ROCK_EDGE, useWorldSpace=False, sortingOrder=3),
        ], rock_details(local, len(self.nodes)), position=[round(cx, 3), round(cy, 3), 0]))

    def pebbles(self, *spots):
        """Small stones buried off the path: rock like any other, there for the eye."""
        for i, (x, y, r) in enumerate(spots):
            turn = 0.7 * i
            self.rock([(x + r * math.cos(turn + k * math.pi / 3) * (1.0 if k % 2 else 0.8),
                        y + r * math.sin(turn + k * math.pi / 3) * 0.75)
                       for k in range(6)], name="Pebble")

    def funnel(self, top_y=FUNNEL_TOP_Y, mouth=TRUCK_MOUTH, lip_y=FUNNEL_LIP_Y, thickness=0.5):
        """Two rock slopes from the walls down to the truck's opening."""
        for side in (-1, 1):
            outer, inner = side * HALF_WIDTH, side * mouth
            self.rock([(outer, top_y), (inner, lip_y), (inner, lip_y - 0.3),
                       (outer, top_y - thickness)], name="Funnel")

    def sand_around(self, box, holes):
        """Sand filling `box` (x0, y0, x1, y1) except the rectangular holes."""
        x0, y0, x1, y1 = box
        ys = sorted({y0, y1, *[h[1] for h in holes], *[h[3] for h in holes]})
        for lo, hi in zip(ys, ys[1:]):
            if lo < y0 or hi > y1:
                continue
            cuts = sorted((h[0], h[2]) for h in holes if h[1] <= lo and h[3] >= hi)
            x = x0
            for a, b in cuts:
                if a > x:
                    self.sand(rect=(x, lo, a, hi))
                x = max(x, b)
            if x < x1:
                self.sand(rect=(x, lo, x1, hi))

    def cave(self, hole):
        """A hollow in the sand with a rock floor: whatever water gets in stays in."""
        x0, y0, x1, y1 = hole
        self.nodes.append(node(f"Cave {len(self.nodes)}", [
            comp("MeshRenderer", size=[x1 - x0, y1 - y0], sortingOrder=-5,
                 material={"color": CAVE, "texture": "grain"}, tiling=[2.5, 2.5])],
            hollow_inside(x1 - x0, y1 - y0, len(self.nodes)),
            position=[round((x0 + x1) / 2, 3), round((y0 + y1) / 2, 3), 0]))
        self.rock([(x0 - 0.3, y0), (x1 + 0.3, y0), (x1 + 0.3, y0 - 0.45), (x0 - 0.3, y0 - 0.45)],
                  name="CaveFloor")

    def supports(self, sand_bottom, opening=2.6):
        """Rock under the sides of sand that ends above the funnel, framing its open middle."""
        for side in (-1, 1):
            outer, inner = side * HALF_WIDTH, side * opening
            slope = (FUNNEL_LIP_Y - FUNNEL_TOP_Y) / (HALF_WIDTH - TRUCK_MOUTH)
            inner_foot = FUNNEL_TOP_Y + slope * (HALF_WIDTH - opening)
            self.rock([(outer, sand_bottom), (inner, sand_bottom), (inner, inner_foot),
                       (outer, FUNNEL_TOP_Y)], name="Support")

    def add(self, *pieces):
        """Ready-made nodes (hazard and mechanism pieces) placed as they are."""
        self.nodes.extend(pieces)

    def pool(self, center, size, count, radius=0.15):
        self.nodes.append(node(f"Pool {len(self.nodes)}", [
            comp("LiquidSpawner", count=count, radius=radius, spawnSize=list(size)),
        ], position=[center[0], center[1], 0]))

    def star(self, at):
        self.stars += 1
        i = self.stars
        self.nodes.append(node(f"Star {i}", [
            comp("CircleCollider2D", radius=0.55, isTrigger=True),
            comp("StarManager", fill=f"@fill{i}"),
            comp("TweenAnimation", animationType="scale", to=[1.35, 1.35, 1], duration=0.25,
                 loops=2, loopType="yoyo", autoPlay=False,
                 onComplete=[{"target": f"@star{i}", "method": "OnAnimationComplete",
                              "component": "StarManager"}]),
            comp("SpriteRenderer", sprite="star_outline", size=[1.2, 1.2], sortingOrder=8),
        ], [node("Fill", [comp("SpriteRenderer", sprite="star_gold", size=[1.1, 1.1],
                                sortingOrder=9)], id=f"fill{i}", scale=[1, 0, 1])],
            id=f"star{i}", position=[at[0], at[1], 0]))

    def stroke(self, at, *points):
        """A designed finger stroke: pressed at `at` seconds of real time, dragged through the
        points (world units)."""
        self.strokes.append((at, [tuple(p) for p in points]))

    def careless(self, what, *strokes):
        """A dig a careless player might try; it must not earn the designed result."""
        self.careless_tries.append((what, [(at, [tuple(p) for p in points])
                                           for at, *points in strokes]))

    def also_wins(self, what, *strokes):
        """Another dig that must earn the designed result too."""
        self.other_ways.append((what, [(at, [tuple(p) for p in points])
                                       for at, *points in strokes]))

    # ---- Output ----

    def terrain(self, top):
        # Block rows start at the sand's lowest edge: flat bottoms, tops and floors a whole
        # number of units above it fill their blocks exactly (blocks cut through the middle
        # are the ones the renderer can leave hairline gaps between).
        bottom = min([r[1] for r in self.sand_rects] +
                     [p[1] for poly in self.sand_polys for p in poly])
        rows = int(math.ceil(top - bottom - 1e-6))
        origin = (-HALF_WIDTH, bottom)
        rel = lambda p: pt((p[0] - origin[0], p[1] - origin[1]))
        return node("Sand", [comp(
            "SandTerrain", blockSize=1.0, columns=10, rows=rows,
            rectangles=[{"min": rel((r[0], r[1])), "max": rel((r[2], r[3]))}
                        for r in self.sand_rects],
            polygons=[{"points": [rel(p) for p in poly]} for poly in self.sand_polys])],
            tag="Sand", position=[origin[0], origin[1], 0])

    def hint(self):
        dots = []
        for _, points in self.strokes:
            for x, y in along(points, 0.42):
                dots.append(node(f"Dot {len(dots) + 1}", [
                    comp("SpriteRenderer", sprite="circle", color=HINT_DOT, size=[0.2, 0.2],
                         sortingOrder=20)], position=[round(x, 3), round(y, 3), 0]))
        return node("Hint", children=dots, tag="Hint", active=False)

    def decorations(self, top):
        """Grass along the untouched top of the sand and a few clouds in the sky above it."""
        out = []
        edges = [(a, b) for poly in self.sand_polys for a, b in zip(poly, poly[1:] + poly[:1])]
        edges += [((r[0], r[3]), (r[2], r[3])) for r in self.sand_rects]
        for (x0, y0), (x1, y1) in edges:
            if abs(y0 - top) > 1e-6 or abs(y1 - top) > 1e-6 or abs(x1 - x0) < 0.3:
                continue
            lo, hi = sorted((x0, x1))
            out.append(node(f"Grass {len(out) + 1}", [
                comp("SpriteRenderer", sprite="rounded_rect", color=GRASS,
                     size=[hi - lo + 0.1, 0.34], sortingOrder=1)], [
                node("Blades", [comp("SpriteRenderer", sprite="rounded_rect", color=GRASS_EDGE,
                                     size=[hi - lo - 0.1, 0.1], sortingOrder=1)],
                     position=[0, -0.11, 0])],
                position=[round((lo + hi) / 2, 3), round(top + 0.12, 3), 0]))
        for i, (x, dy, w) in enumerate(((-3.0, 2.3, 2.2), (2.8, 3.3, 1.7))):
            puffs = [node(f"Puff {j + 1}", [
                comp("SpriteRenderer", sprite="circle", color=CLOUD,
                     size=[w * k, w * k * 0.7], sortingOrder=-90)],
                position=[round(w * ox, 3), round(w * oy, 3), 0])
                for j, (ox, oy, k) in enumerate(((0, 0, 1), (-0.35, -0.08, 0.7),
                                                   (0.38, -0.1, 0.65)))]
            out.append(node(f"Cloud {i + 1}", children=puffs,
                            position=[x, round(top + dy, 3), 0]))
        return out

    def content(self):
        sand_top = max([r[3] for r in self.sand_rects] +
                       [p[1] for poly in self.sand_polys for p in poly])
        top = sand_top + 1
        walls = node("Walls", [
            comp("EdgeCollider2D", points=[[-HALF_WIDTH, top + 20], [-HALF_WIDTH, -12]]),
            comp("EdgeCollider2D", points=[[HALF_WIDTH, -12], [HALF_WIDTH, top + 20]]),
        ])
        ground = node("Ground", [
            comp("SpriteRenderer", sprite="white", color=self.ground_color, size=[16, 6],
                 sortingOrder=-60)], [
            node("Road", [comp("SpriteRenderer", sprite="rounded_rect", color=self.road_color,
                               size=[16, 0.35], sortingOrder=-59)], position=[0, 2.85, 0]),
        ], position=[0, GROUND_Y - 3, 0])
        children = [self.terrain(top), walls, ground, *self.decorations(sand_top), *self.nodes,
                    self.hint()]
        return {"nodes": [node(f"Level ({self.number})", children=children)]}

    def world_script(self, strokes=None):
        lines = [f"# Level {self.number}: designed strokes, world units"]
        for at, points in strokes if strokes is not None else self.strokes:
            t = at
            lines.append(f"{t:.3f} down {points[0][0]:.3f} {points[0][1]:.3f}")
            for x, y in along(points, DRAG_SPEED * MOVE_EVERY)[1:] + [points[-1]]:
                t += MOVE_EVERY
                lines.append(f"{t:.3f} move {x:.3f} {y:.3f}")
            lines.append(f"{t + MOVE_EVERY:.3f} up")
        return "\n".join(lines) + "\n"


def along(points, step):
    """Points every `step` units along a polyline, starting at its first point."""
    out = [points[0]]
    need = step
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        length = math.hypot(x1 - x0, y1 - y0)
        pos = 0.0
        while length - pos >= need:
            pos += need
            out.append((x0 + (x1 - x0) * pos / length, y0 + (y1 - y0) * pos / length))
            need = step
        need -= length - pos
    return out


# ---- The levels ----

def level_1():
    lv = Level(1, "dig a path: one stroke from the water through the stars to the truck", rating=3)
    # The stroke runs where the tutorial's hand drags (from its first view), so copying the
    # hand solves the level; a tunnel anywhere else from the pool misses the stars.
    lv.sand(poly=[(-5, -5.6), (-1.25, -6.45), (1.25, -6.45), (5, -5.6), (5, -0.45), (-0.9, -0.45),
                  (-1.2, -3.45), (-4.3, -3.45), (-4.6, -0.45), (-5, -0.45)])
    lv.funnel()
    lv.pool(center=(-2.75, -2.2), size=(3.0, 2.45), count=80)
    for x, y in ((-0.8, -4.45), (0.1, -5.15), (1.0, -5.85)):
        lv.star((x, y))
    lv.stroke(1.5, (-1.75, -3.55), (1.35, -6.2), (1.45, -6.5))
    lv.careless("straight down from the pool", (1.5, (-2.7, -3.0), (-2.7, -6.2)))
    # The tutorial hand's fingertip, copied in one quick drag.
    lv.also_wins("the hand's drag", (1.5, (-1.61, -3.8), (0, -5.1), (1.35, -6.2)))
    return lv


def level_2():
    lv = Level(2, "dig a slope: the water follows the tunnel wherever it leads", rating=3)
    # The pool sits up on the left; the stars lie on the slope down to the truck, so a tunnel
    # straight down spills onto the funnel past all of them.
    lv.sand(poly=[(-5, -5.6), (5, -5.6), (5, 1.4), (-1.1, 1.4), (-1.3, -0.6), (-4.5, -0.6),
                  (-4.6, 1.4), (-5, 1.4)])
    lv.funnel()
    lv.pool(center=(-2.9, 0.45), size=(3.1, 2.05), count=70)
    for x, y in ((-2.3, -2.0), (-1.2, -3.3), (-0.1, -4.6)):
        lv.star((x, y))
    lv.stroke(1.5, (-3.2, -0.5), (-2.3, -2.0), (-1.2, -3.3), (-0.1, -4.6), (0.3, -5.9))
    lv.careless("straight down from the pool", (1.5, (-3.0, -0.5), (-3.0, -6.0)))
    return lv


def level_3():
    lv = Level(3, "grey rock can't be dug: go around it", rating=3)
    lv.sand(poly=[(-5, -5.6), (5, -5.6), (5, 1.4), (1.9, 1.4), (1.7, -0.6), (-1.7, -0.6),
                  (-1.9, 1.4), (-5, 1.4)])
    lv.funnel()
    lv.pool(center=(0, 0.45), size=(3.3, 2.05), count=70)
    # A slab of rock right under the pool; the stars wait around its left end and beneath it.
    lv.rock([(-2.6, -1.7), (2.9, -1.7), (2.9, -2.5), (-2.6, -2.5)])
    for x, y in ((-3.7, -2.3), (-2.4, -3.8), (-0.5, -4.5)):
        lv.star((x, y))
    lv.stroke(1.5, (-0.9, -0.5), (-3.3, -1.3), (-3.8, -2.4), (-3.3, -3.4), (-2.4, -3.9),
              (-0.5, -4.5), (0.1, -5.9))
    lv.careless("straight down into the rock", (1.5, (0, -0.5), (0, -6.0)))
    lv.careless("round the right end", (1.5, (0.9, -0.5), (3.6, -1.6), (3.6, -3.5), (0.6, -5.9)))
    return lv


def level_4():
    lv = Level(4, "the long way round: shelves of rock turn the stream back and forth",
               rating=3)
    lv.sand(poly=[(-5, -5.6), (5, -5.6), (5, 1.4), (4.6, 1.4), (4.5, -0.6), (1.6, -0.6),
                  (1.5, 1.4), (-5, 1.4)])
    lv.funnel()
    lv.pool(center=(3.05, 0.45), size=(2.8, 2.05), count=63)
    # Two shelves from the walls: the stream has to run to the far end of each.
    lv.rock([(-5, -1.0), (2.6, -1.0), (2.6, -1.6), (-5, -1.6)])
    lv.rock([(-2.6, -3.2), (5, -3.2), (5, -3.8), (-2.6, -3.8)])
    for x, y in ((3.6, -1.9), (-3.8, -2.65), (-1.0, -4.6)):
        lv.star((x, y))
    lv.stroke(1.5, (3.0, -0.1), (3.6, -1.2), (3.6, -2.2), (2.6, -2.4), (-3.2, -2.5),
              (-3.9, -3.0), (-3.6, -4.3), (-1.0, -4.6), (0.0, -5.9))
    lv.careless("the short way past the shelves", (1.5, (3.0, -0.1), (3.6, -1.2), (3.4, -2.4),
                (-2.9, -2.6), (-3.2, -4.6), (0.0, -5.9)))
    return lv


def level_5():
    lv = Level(5, "two pools: the truck needs the water of both", rating=3)
    lv.sand(poly=[(-5, -5.6), (5, -5.6), (5, 1.4), (4.6, 1.4), (4.5, -0.6), (1.7, -0.6),
                  (1.6, 1.4), (-1.6, 1.4), (-1.7, -0.6), (-4.5, -0.6), (-4.6, 1.4),
                  (-5, 1.4)])
    lv.funnel()
    lv.pool(center=(-3.1, 0.3), size=(2.6, 1.75), count=45)
    lv.pool(center=(3.1, 0.3), size=(2.6, 1.75), count=45)
    # A pillar of rock keeps the two streams apart until they meet above the truck.
    lv.rock([(-0.6, 1.4), (0.6, 1.4), (0.6, -2.6), (0, -3.1), (-0.6, -2.6)])
    for x, y in ((-2.6, -2.0), (2.6, -2.0), (0, -4.4)):
        lv.star((x, y))
    lv.stroke(1.5, (-3.2, 0.1), (-2.6, -2.0), (-1.0, -3.6), (0, -4.4), (0, -5.9))
    lv.stroke(3.0, (3.2, 0.1), (2.6, -2.0), (1.0, -3.6), (0.1, -4.1))
    lv.careless("one pool only", (1.5, (-3.2, 0.1), (-2.6, -2.0), (-1.0, -3.6), (0, -4.4), (0, -5.9)))
    return lv


def level_6():
    lv = Level(6, "split the stream: a wedge of rock sends the water two ways", rating=3)
    lv.sand(poly=[(-5, -5.6), (5, -5.6), (5, 1.4), (1.9, 1.4), (1.7, -0.6), (-1.7, -0.6),
                  (-1.9, 1.4), (-5, 1.4)])
    lv.funnel()
    lv.pool(center=(0, 0.45), size=(3.3, 2.05), count=70)
    lv.rock([(0, -1.4), (1.7, -3.3), (-1.7, -3.3)])
    for x, y in ((-3.2, -2.4), (3.2, -2.4), (0, -4.5)):
        lv.star((x, y))
    lv.stroke(1.5, (-1.1, -0.4), (-3.2, -2.4), (-1.4, -4.1), (0, -4.5), (0, -5.9))
    lv.stroke(3.2, (1.1, -0.4), (3.2, -2.4), (1.4, -4.1), (0.2, -4.4))
    lv.careless("one side of the wedge", (1.5, (-1.1, -0.4), (-3.2, -2.4), (-1.4, -4.1), (0, -4.5),
                (0, -5.9)))
    return lv


def level_7():
    lv = Level(7, "two screens high: dig, let the camera follow the water, dig on", rating=3)
    lv.sand(poly=[(-5, -3.4), (5, -3.4), (5, 20.6), (1.9, 20.6), (1.7, 17.6), (-1.7, 17.6),
                  (-1.9, 20.6), (-5, 20.6)])
    lv.funnel()
    lv.pool(center=(0, 19.1), size=(3.3, 2.95), count=95)
    # A ledge of rock halfway down catches the first tunnel.
    lv.rock([(-3.0, 11.6), (2.6, 11.6), (2.6, 10.8), (-3.0, 10.8)])
    lv.pebbles((-3.4, 15.8, 0.5), (3.6, 16.4, 0.4), (-3.8, 7.2, 0.55), (-2.8, 2.0, 0.4))
    for x, y in ((0, 15.2), (3.2, 7.8), (0.3, -2.0)):
        lv.star((x, y))
    # Each stroke reaches about six units below the water, as far as the screen shows.
    lv.stroke(1.5, (0, 17.9), (0, 12.0))
    lv.stroke(6.0, (0.6, 12.2), (3.3, 11.6), (3.5, 9.5), (3.2, 7.8), (2.8, 6.4))
    lv.stroke(10.5, (2.8, 6.6), (1.6, 3.5), (0.8, 0.6))
    lv.stroke(15.0, (0.8, 0.8), (0.3, -2.0), (0.0, -4.1))
    lv.careless("straight on down from the ledge", (1.5, (0, 17.9), (0, 12.0)),
                (6.0, (-0.6, 12.2), (-3.5, 11.4), (-3.4, 6.0)), (10.5, (-3.4, 6.2), (-3.0, 0.6)),
                (15.0, (-3.0, 0.8), (-2.0, -4.1)))
    return lv


def level_8():
    lv = Level(8, "caves swallow water: dig around them, not into them", rating=3)
    caves = [(-2.0, 12.6, 2.0, 15.6), (-1.0, 4.6, 4.0, 7.6)]
    lv.sand(poly=[(-5, 16.6), (5, 16.6), (5, 20.6), (-0.5, 20.6), (-0.7, 17.6), (-4.3, 17.6),
                  (-4.5, 20.6), (-5, 20.6)])
    lv.sand_around((-5, -2.4, 5, 16.6), caves)
    for c in caves:
        lv.cave(c)
    lv.funnel()
    lv.supports(-2.4)
    lv.pool(center=(-2.5, 19.1), size=(3.5, 2.95), count=105)
    lv.pebbles((3.4, 10.6, 0.5), (3.8, 15.2, 0.4), (-3.6, -0.8, 0.45))
    for x, y in ((-3.7, 14.2), (1.6, 3.4), (-0.2, -1.6)):
        lv.star((x, y))
    lv.stroke(1.5, (-3.0, 17.9), (-3.8, 16.3), (-3.7, 14.2), (-3.6, 10.5), (-3.5, 9.0))
    lv.stroke(6.5, (-3.5, 9.2), (-3.2, 5.5), (-2.2, 3.8), (1.6, 3.4), (2.2, 3.2))
    lv.stroke(11.0, (2.2, 3.4), (2.4, 2.2), (-0.2, -1.6), (-0.2, -3.2))
    lv.careless("straight into the cave", (1.5, (-1.5, 17.9), (-1.2, 12.0)),
                (6.0, (-1.0, 13.2), (-1.0, 9.0)))
    return lv


def level_9():
    lv = Level(9, "a long way down: a maze of rock over two and a half screens", rating=3)
    lv.sand(poly=[(-5, -0.4), (5, -0.4), (5, 28.6), (4.5, 28.6), (4.3, 25.6), (0.9, 25.6),
                  (0.7, 28.6), (-5, 28.6)])
    lv.funnel()
    lv.supports(-0.4)
    lv.pool(center=(2.6, 27.1), size=(3.3, 2.95), count=105)
    lv.rock([(-1.0, 24.3), (5, 24.3), (5, 23.5), (-1.0, 23.5)])
    lv.rock([(-5, 19.8), (1.6, 19.8), (1.6, 19.0), (-5, 19.0)])
    lv.rock([(-0.6, 14.2), (0.6, 14.2), (0.6, 6.4), (0, 5.8), (-0.6, 6.4)])
    lv.rock([(1.2, 11.0), (5, 11.0), (5, 10.3), (1.2, 10.3)])
    lv.pebbles((-3.8, 16.6, 0.45), (3.8, 13.6, 0.4), (3.2, 4.0, 0.55))
    for x, y in ((-3.5, 23.0), (3.0, 17.2), (-3.2, 11.2)):
        lv.star((x, y))
    lv.stroke(1.5, (1.2, 25.9), (-2.0, 25.0), (-3.5, 23.0), (-3.2, 21.0), (2.2, 20.5),
              (2.9, 19.0), (3.0, 17.2), (2.8, 16.0))
    # Over the top of the column of rock, not into it: a tunnel below its top is dammed.
    lv.stroke(7.0, (2.8, 16.2), (1.5, 15.6), (-1.4, 15.1), (-2.8, 13.2), (-3.2, 11.2),
              (-3.0, 10.2))
    lv.stroke(12.0, (-3.0, 10.4), (-1.6, 6.0), (-0.8, 4.4))
    lv.stroke(16.5, (-0.8, 4.6), (-0.3, 1.0), (0.0, -1.8))
    lv.careless("straight down past the column's right", (1.5, (1.2, 25.9), (-2.0, 25.0),
                (-3.5, 23.0), (-3.2, 21.0), (2.2, 20.5), (2.9, 19.0), (3.0, 17.2), (2.8, 16.0)),
                (7.0, (2.8, 16.2), (1.6, 12.0), (1.0, 10.2)), (12.0, (1.0, 10.4), (1.0, 4.4)),
                (16.5, (1.0, 4.6), (0.2, -1.8)))
    return lv


def level_10():
    lv = Level(10, "plan the route: two pools, a cave and three screens of sand", rating=3)
    chamber = (1.0, 21.8, 4.0, 24.8)
    caves = [chamber, (-4.0, 13.8, -1.0, 15.8)]
    lv.sand(poly=[(-5, 30.8), (5, 30.8), (5, 35.8), (-1.1, 35.8), (-1.3, 33.8), (-4.4, 33.8),
                  (-4.6, 35.8), (-5, 35.8)])
    lv.sand_around((-5, 0.8, 5, 30.8), caves)
    # The chamber: a cave of its own with a second pool, closed by rock but for a plug of sand
    # where its floor slopes to.
    lv.rock([(0.6, 25.2), (1.0, 25.2), (1.0, 21.3), (0.6, 21.3)], name="ChamberWall")
    lv.rock([(4.0, 25.2), (4.4, 25.2), (4.4, 21.3), (4.0, 21.3)], name="ChamberWall")
    lv.rock([(1.0, 22.6), (2.1, 21.8), (2.1, 21.3), (1.0, 21.3)], name="ChamberFloor")
    lv.rock([(2.9, 21.8), (4.0, 22.6), (4.0, 21.3), (2.9, 21.3)], name="ChamberFloor")
    lv.rock([(0.6, 25.2), (4.4, 25.2), (4.4, 24.8), (0.6, 24.8)], name="ChamberRoof")
    lv.nodes.append(node("Chamber", [
        comp("MeshRenderer", size=[3.0, 3.0], sortingOrder=-5,
             material={"color": CAVE, "texture": "grain"}, tiling=[2.5, 2.5])],
        hollow_inside(3.0, 3.0, 7), position=[2.5, 23.3, 0]))
    lv.cave(caves[1])
    lv.funnel()
    lv.supports(0.8)
    # Fewer than the truck needs: the upper pool alone can never fill it.
    lv.pool(center=(-2.85, 34.85), size=(3.0, 2.05), count=44)
    lv.pool(center=(2.5, 23.45), size=(2.5, 2.0), count=50)
    lv.rock([(-5, 27.6), (-1.8, 27.6), (-1.8, 26.9), (-5, 26.9)])
    lv.rock([(-1.0, 6.2), (5, 6.2), (5, 5.5), (-1.0, 5.5)])
    lv.pebbles((3.8, 29.0, 0.45), (-3.8, 21.0, 0.5), (3.6, 10.0, 0.5), (3.8, 2.6, 0.4))
    for x, y in ((-0.6, 30.0), (2.5, 19.6), (-2.6, 4.6)):
        lv.star((x, y))
    lv.stroke(1.5, (-2.0, 33.8), (-0.6, 30.0), (-0.8, 27.0), (-0.4, 24.2))
    lv.stroke(6.5, (-0.4, 24.4), (0.3, 21.0), (1.9, 20.3), (2.5, 19.6), (2.6, 18.4))
    # The plug: the chamber's water joins the stream under it.
    lv.stroke(9.5, (2.5, 21.5), (2.5, 19.8))
    lv.stroke(13.5, (2.6, 18.6), (1.4, 13.0), (1.0, 12.6))
    lv.stroke(17.5, (1.0, 12.8), (-1.2, 9.8), (-2.6, 8.0), (-3.4, 6.8))
    lv.stroke(21.5, (-3.4, 7.0), (-2.6, 4.6), (-1.0, 2.6), (-0.4, 0.2))
    lv.careless("the upper pool alone", *[(at, *pts) for at, pts in lv.strokes if at != 9.5])
    return lv


LEVELS = [level_1, level_2, level_3, level_4, level_5, level_6, level_7, level_8, level_9,
          level_10]

# Every later theme lives in a module of its own (levels_themeN.py, levels N*10+1 to N*10+10),
# which imports Level from here and lists its level functions in LEVELS.
THEME_MODULES = ["levels_theme1", "levels_theme2", "levels_theme3", "levels_theme4",
                 "levels_theme5", "levels_theme6", "levels_theme7", "levels_theme8",
                 "levels_theme9"]


def all_levels():
    """Every shipped level's function, in level order."""
    out = list(LEVELS)
    for name in THEME_MODULES:
        out += importlib.import_module(name).LEVELS
    return out


ASSET_DIRS = []  # --assets folders for the game, searched before its own


def autoplay_hash(number, sluice, work):
    """The world hash at the end of a shipped level's solution, played as the level tests do."""
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    command = [sluice, "--headless", "--level", str(number), "--autoplay", "--data-dir", data]
    run = subprocess.run(command, capture_output=True, text=True, check=True)
    return json.loads(run.stdout.strip().splitlines()[-1]).get("world_hash")


def pinned_hashes():
    """Level number to the world hash Designed.json holds now."""
    try:
        with open(os.path.join(LEVELS_DIR, "Designed.json")) as f:
            return {lv["level"]: lv["world_hash"] for lv in json.load(f)["levels"]
                    if lv.get("world_hash")}
    except (OSError, ValueError, KeyError):
        return {}


def play_strokes(lv, sluice, script, work, record=None):
    """Plays a world-unit script in the game; returns its summary line."""
    strokes = os.path.join(work, "strokes.txt")
    with open(strokes, "w") as f:
        f.write(script)
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    command = [sluice, "--headless", "--level", str(lv.number), "--strokes", strokes,
               "--data-dir", data, "--seconds", "90"]
    for folder in ASSET_DIRS:
        command += ["--assets", folder]
    if record:
        command += ["--record", record]
    run = subprocess.run(command, capture_output=True, text=True, check=True)
    return json.loads(run.stdout.strip().splitlines()[-1])


# Where a finger may press on a 540x960 screen: below the top bar of buttons, inside the edges,
# and clear of the camera slider that tall levels show on the right.
SCREEN_REACH = (12, 118, 528, 950)
SLIDER_ZONE = (470, 265, 540, 775)
# The in-level buttons below the top bar: skip and map down the left, the hint on the right. A
# press there works the button and digs nothing.
BUTTON_ZONES = [(12, 118, 140, 275), (440, 118, 528, 195)]


def off_screen(solution):
    """The lines of a solution script whose point a finger could not reach."""
    bad = []
    with open(solution) as f:
        for line in f:
            words = line.split()
            if len(words) == 4 and words[1] in ("down", "move"):
                x, y = float(words[2]), float(words[3])
                x0, y0, x1, y1 = SCREEN_REACH
                inside = lambda zone: zone[0] <= x <= zone[2] and zone[1] <= y <= zone[3]
                if not (x0 <= x <= x1 and y0 <= y <= y1) or any(
                        inside(zone) for zone in [SLIDER_ZONE, *BUTTON_ZONES]):
                    bad.append(line.strip())
    return bad


def press_heights(solution):
    """The screen y of every press of a solution script."""
    with open(solution) as f:
        return [float(w[3]) for w in (line.split() for line in f) if len(w) == 4 and w[1] == "down"]


def shifted(lv, dx, dy, dt):
    """The level's strokes moved by (dx, dy) world units and dt seconds."""
    copy = Level(lv.number, lv.teaches, lv.rating)
    copy.strokes = [(at + dt, [(x + dx, y + dy) for x, y in points])
                    for at, points in lv.strokes]
    return copy.world_script()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--solve", metavar="SLUICE",
                        help="the game executable: write every level's .solution with it")
    parser.add_argument("--robust", metavar="SLUICE",
                        help="play each level's strokes nudged a little, and report")
    parser.add_argument("--pin", metavar="SLUICE",
                        help="play each level's solution and pin its world hash in Designed.json")
    parser.add_argument("--only", type=int, help="one level number")
    parser.add_argument("--assets", action="append", default=[],
                        help="an asset folder for the game to search first (repeatable)")
    parser.add_argument("--out", metavar="ASSETS", default=os.path.dirname(LEVELS_DIR),
                        help="the asset folder to write Levels/ into (default: the game's own)")
    args = parser.parse_args()
    levels_dir = os.path.join(args.out, "Levels")
    os.makedirs(levels_dir, exist_ok=True)
    ASSET_DIRS.extend(args.assets)

    designed = []
    pins = pinned_hashes()
    work = tempfile.mkdtemp(prefix="sluice-levels-")
    try:
        for make in all_levels():
            lv = make()
            entry = {"level": lv.number, "stars": lv.stars, "rating": lv.rating,
                     "teaches": lv.teaches}
            if lv.number in pins:
                entry["world_hash"] = pins[lv.number]
            designed.append(entry)
            if args.only and lv.number != args.only:
                continue
            path = os.path.join(levels_dir, f"Level ({lv.number}).json")
            with open(path, "w") as f:
                json.dump(lv.content(), f, indent=1)
                f.write("\n")
            print("wrote", path)
            # The designed strokes, which the game's --autoplay plays through the camera.
            with open(os.path.join(levels_dir, f"Level ({lv.number}).strokes"), "w") as f:
                f.write(lv.world_script())
            if args.solve:
                solution = os.path.join(levels_dir, f"Level ({lv.number}).solution")
                s = play_strokes(lv, args.solve, lv.world_script(), work, record=solution)
                ok = s.get("result") == "won" and s.get("rating") == lv.rating
                print(f"  {'solved' if ok else 'NOT SOLVED'}: {s.get('result')} rating "
                      f"{s.get('rating')} (designed {lv.rating}), "
                      f"{s.get('collected')}/{s.get('required')}")
                for line in off_screen(solution)[:3]:
                    print("  out of the finger's reach:", line)
                for (at, points), y in zip(lv.strokes, press_heights(solution)):
                    print(f"  stroke at {at:.1f}s: camera at y {points[0][1] + (y - 480) / 54:.2f}")
            if args.solve or args.pin:
                entry["world_hash"] = autoplay_hash(lv.number, args.solve or args.pin, work)
                print(f"  world hash {entry['world_hash']}")
            if args.robust:
                for dx, dy, dt in NUDGES:
                    s = play_strokes(lv, args.robust, shifted(lv, dx, dy, dt), work)
                    ok = s.get("result") == "won" and s.get("rating") == lv.rating
                    print(f"  nudged {dx:+.2f} {dy:+.2f} {dt:+.2f}s: "
                          f"{'ok' if ok else 'MISSED'} {s.get('result')} "
                          f"rating {s.get('rating')} {s.get('collected')}")
                for what, strokes in lv.other_ways:
                    s = play_strokes(lv, args.robust, lv.world_script(strokes), work)
                    ok = s.get("result") == "won" and s.get("rating") == lv.rating
                    print(f"  also, {what}: {'ok' if ok else 'MISSED'} {s.get('result')} "
                          f"rating {s.get('rating')}")
                for what, strokes in lv.careless_tries:
                    s = play_strokes(lv, args.robust, lv.world_script(strokes), work)
                    easy = s.get("result") == "won" and s.get("rating") >= lv.rating
                    print(f"  careless, {what}: {'TOO EASY' if easy else 'ok'} "
                          f"{s.get('result')} rating {s.get('rating')}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    with open(os.path.join(levels_dir, "Designed.json"), "w") as f:
        json.dump({"about": "The designed result of each shipped level's solution.",
                   "levels": designed}, f, indent=1)
        f.write("\n")


# How far a player's hand may stray from the designed strokes: world units and seconds.
NUDGES = [(0.15, 0, 0), (-0.15, 0, 0), (0, 0.15, 0), (0, -0.15, 0), (0, 0, 0.25), (0, 0, -0.2)]


if __name__ == "__main__":
    main()
