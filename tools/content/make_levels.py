#!/usr/bin/env python3
"""Plays the shipped levels (assets/Levels/Level (N).json) with the game and keeps what their
solutions earn in the level files themselves.

Each level file holds its designed solution: finger strokes in world units, each pressed at a
time in seconds. With --solve the game turns them into the solution script it replays
(Level (N).solution, screen pixels over real time) by playing them through the live camera and
recording what it fed, and pins the world hash the level tests hold it to:

    python3 tools/content/make_levels.py --solve build/sluice           # every .solution
    python3 tools/content/make_levels.py --solve build/sluice --only 4
    python3 tools/content/make_levels.py --pin build/sluice             # re-pin every hash
    python3 tools/content/make_levels.py --robust build/sluice          # nudges, careless digs
    python3 tools/content/make_levels.py --watch build/sluice --only 4  # in the window
    python3 tools/content/make_levels.py --check build/sluice --theme 6 # fail on a shortcut

The world hash is the state of every body, particle and sand outline when the solution has
played out; --solve pins the hash of what it solved, --pin that of every level (or --only one)
as the game plays its solution now: run it whenever physics, the camera, digging or a level
changes on purpose. Only the "hash" line of a level file is rewritten.
"""
import argparse
import glob
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
from level_checks import (KNOWN_EXCEPTIONS, LESSON_LEVELS, star_digs, stars_over_pools,  # noqa: E402
                          straight_digs, too_easy)
from level_file import level_text, read_level, strokes_of  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVELS_DIR = os.path.join(ROOT, "assets", "Levels")

# A finger drags this fast (world units per second) and reports its position this often.
DRAG_SPEED = 7.0
MOVE_EVERY = 1 / 30


def level_path(number, levels_dir=LEVELS_DIR):
    return os.path.join(levels_dir, f"Level ({number}).json")


def shipped_levels(levels_dir=LEVELS_DIR):
    """(number, level) of every level file, in level order."""
    out = []
    for path in glob.glob(os.path.join(levels_dir, "Level (*).json")):
        m = re.search(r"Level \((\d+)\)\.json$", path)
        if m:
            out.append((int(m.group(1)), read_level(path)))
    return sorted(out, key=lambda e: e[0])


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


def world_script(number, strokes):
    """A world-unit input script of (press time, points) strokes."""
    lines = [f"# Level {number}: designed strokes, world units"]
    for at, points in strokes:
        t = at
        lines.append(f"{t:.3f} down {points[0][0]:.3f} {points[0][1]:.3f}")
        for x, y in along(points, DRAG_SPEED * MOVE_EVERY)[1:] + [points[-1]]:
            t += MOVE_EVERY
            lines.append(f"{t:.3f} move {x:.3f} {y:.3f}")
        lines.append(f"{t + MOVE_EVERY:.3f} up")
    return "\n".join(lines) + "\n"


ASSET_DIRS = []  # --assets folders for the game, searched before its own


def autoplay_hash(number, sluice, work):
    """The world hash at the end of a shipped level's solution, played as the level tests do."""
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    command = [sluice, "--headless", "--level", str(number), "--autoplay", "--data-dir", data]
    for folder in ASSET_DIRS:
        command += ["--assets", folder]
    run = subprocess.run(command, capture_output=True, text=True, check=True)
    return json.loads(run.stdout.strip().splitlines()[-1]).get("world_hash")


def play_strokes(number, sluice, script, work, record=None, seconds=90):
    """Plays a world-unit script in the game; returns its summary line."""
    strokes = os.path.join(work, "strokes.txt")
    with open(strokes, "w") as f:
        f.write(script)
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    command = [sluice, "--headless", "--level", str(number), "--strokes", strokes,
               "--data-dir", data, "--seconds", f"{seconds:g}"]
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
# The in-level buttons below the top bar: skip and map side by side on the left, the hint on the
# right. A press there works the button and digs nothing.
BUTTON_ZONES = [(12, 105, 240, 190), (440, 105, 528, 195)]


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


def shifted(strokes, dx, dy, dt):
    """Strokes moved by (dx, dy) world units and dt seconds."""
    return [(at + dt, [(x + dx, y + dy) for x, y in points]) for at, points in strokes]


def pin(number, level, world_hash, levels_dir):
    """Writes the level file again with its new hash (after "camera" if it had none), nothing
    else changed."""
    if level.get("hash") == world_hash:
        return
    out = {}
    for key, value in level.items():
        out[key] = value
        if key == "camera" and "hash" not in level:
            out["hash"] = world_hash
    out["hash"] = world_hash  # in its place when it was there
    with open(level_path(number, levels_dir), "w") as f:
        f.write(level_text(out))
    level.clear()
    level.update(out)


def won(s, rating):
    return s.get("result") == "won" and s.get("rating") == rating


# A level is lost this long after the last release when the truck is not full; a little more
# lets the count settle.
DECIDED_AFTER = 18


def decided_by(strokes):
    """Game seconds by which a run of these strokes is won or lost."""
    return max(at + len(points) * 0.5 for at, points in strokes) + DECIDED_AFTER


# Long enough for a pool to settle onto whatever lies under it.
IDLE_SECONDS = 6


def check(number, level, sluice, work):
    """The careless tries and star checks of one level: a line for each fault, each marked
    (known) when KNOWN_EXCEPTIONS lists it."""
    rating = level.get("rating", 0)
    faults = []

    def fault(kind, text):
        known = KNOWN_EXCEPTIONS.get((number, kind))
        faults.append((kind, text + (f" (known: {known})" if known else ""), bool(known)))

    for star, pool in stars_over_pools(level):
        fault("star", f"star at {star} overlaps the liquid at {pool}")
    s = play_strokes(number, sluice, f"# Level {number}: no input\n", work, seconds=IDLE_SECONDS)
    if s.get("stars_touched") or s.get("result") == "won":
        fault("star", f"with no input: {s.get('stars_touched')} stars reached, {s.get('result')}")
    tries = [("straight", what, strokes) for what, strokes in straight_digs(level)]
    if number not in LESSON_LEVELS:
        tries += [("star line", what, strokes) for what, strokes in star_digs(level)]
    tries += [("careless", t["what"], strokes_of(t["strokes"])) for t in level.get("careless", [])]
    for kind, what, strokes in tries:
        s = play_strokes(number, sluice, world_script(number, strokes), work,
                         seconds=decided_by(strokes))
        verdict = too_easy(number, rating, s, kind)
        print(f"  {kind}, {what}: {'TOO EASY' if verdict else 'ok'} {s.get('result')} "
              f"rating {s.get('rating')} {s.get('collected')}/{s.get('required')}")
        if verdict:
            fault(kind, f"{what} wins at {s.get('rating')} (designed {rating})")
    for (n, kind), why in KNOWN_EXCEPTIONS.items():
        if n == number and not any(k == kind for k, _, _ in faults):
            print(f"  {kind} passes now: take it off KNOWN_EXCEPTIONS ({why})")
    for _, text, known in faults:
        print(f"  {'known' if known else 'FAULT'}: {text}")
    return [text for _, text, known in faults if not known]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--solve", metavar="SLUICE",
                        help="the game executable: write every level's .solution with it")
    parser.add_argument("--robust", metavar="SLUICE",
                        help="play each level's strokes nudged a little, and its careless digs")
    parser.add_argument("--pin", metavar="SLUICE",
                        help="play each level's solution and pin its world hash in its file")
    parser.add_argument("--watch", metavar="SLUICE",
                        help="play each level's strokes in the game's window, to look at")
    parser.add_argument("--check", metavar="SLUICE",
                        help="try careless digs and stars that fill alone; fail on a shortcut")
    parser.add_argument("--only", type=int, help="one level number")
    parser.add_argument("--theme", type=int, help="one theme's ten levels (1 is levels 1-10)")
    parser.add_argument("--assets", action="append", default=[],
                        help="an asset folder for the game to search first (repeatable)")
    parser.add_argument("--levels", default=LEVELS_DIR,
                        help="the folder of the level files (default: the game's own)")
    args = parser.parse_args()
    ASSET_DIRS.extend(args.assets)
    if not (args.solve or args.pin or args.robust or args.watch or args.check):
        parser.error("say what to do: --solve, --pin, --robust, --watch or --check")
    failed = []

    work = tempfile.mkdtemp(prefix="sluice-levels-")
    try:
        for number, level in shipped_levels(args.levels):
            if args.only and number != args.only:
                continue
            if args.theme and (number - 1) // 10 + 1 != args.theme:
                continue
            rating = level.get("rating", 0)
            solution = strokes_of(level.get("solution", []))
            print(f"Level {number}: {level.get('name', '')}")
            if args.watch:
                script = os.path.join(work, "strokes.txt")
                with open(script, "w") as f:
                    f.write(world_script(number, solution))
                command = [args.watch, "--level", str(number), "--strokes", script]
                for folder in ASSET_DIRS:
                    command += ["--assets", folder]
                subprocess.run(command, check=False)
            if args.solve:
                path = os.path.join(args.levels, f"Level ({number}).solution")
                s = play_strokes(number, args.solve, world_script(number, solution), work,
                                 record=path)
                print(f"  {'solved' if won(s, rating) else 'NOT SOLVED'}: {s.get('result')} "
                      f"rating {s.get('rating')} (designed {rating}), "
                      f"{s.get('collected')}/{s.get('required')}")
                for line in off_screen(path)[:3]:
                    print("  out of the finger's reach:", line)
                for (at, points), y in zip(solution, press_heights(path)):
                    print(f"  stroke at {at:.1f}s: camera at y {points[0][1] + (y - 480) / 54:.2f}")
            if args.solve or args.pin:
                world_hash = autoplay_hash(number, args.solve or args.pin, work)
                pin(number, level, world_hash, args.levels)
                print(f"  world hash {world_hash}")
            if args.robust:
                for dx, dy, dt in NUDGES:
                    s = play_strokes(number, args.robust,
                                     world_script(number, shifted(solution, dx, dy, dt)), work)
                    print(f"  nudged {dx:+.2f} {dy:+.2f} {dt:+.2f}s: "
                          f"{'ok' if won(s, rating) else 'MISSED'} {s.get('result')} "
                          f"rating {s.get('rating')} {s.get('collected')}")
                for way in level.get("also", []):
                    s = play_strokes(number, args.robust,
                                     world_script(number, strokes_of(way["strokes"])), work)
                    print(f"  also, {way['what']}: {'ok' if won(s, rating) else 'MISSED'} "
                          f"{s.get('result')} rating {s.get('rating')}")
            if args.check or args.robust:
                failed += [f"Level {number}: {text}" for text in
                           check(number, level, args.check or args.robust, work)]
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if failed:
        print("\n".join(["Levels that let a careless try win or fill a star alone:"] + failed))
        sys.exit(1)


# How far a player's hand may stray from the designed strokes: world units and seconds.
NUDGES = [(0.15, 0, 0), (-0.15, 0, 0), (0, 0.15, 0), (0, -0.15, 0), (0, 0, 0.25), (0, 0, -0.2)]


if __name__ == "__main__":
    main()
