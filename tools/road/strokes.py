#!/usr/bin/env python3
"""Writes a world-unit input script (for --strokes) from a list of moments.

strokes.py OUT LEVELS ITEM...   ITEM is one of
  L:N@T     level N's designed strokes ("solution" of its level file), the first at T seconds
  P:NAME@T  a press of the button named NAME
  T:X,Y@T   a tap at the world point X, Y
  B@T       the back key
"""
import json
import math
import sys


def along(points, step):
    out, need = [points[0]], step
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        length, pos = math.hypot(x1 - x0, y1 - y0), 0.0
        while length - pos >= need:
            pos += need
            out.append((x0 + (x1 - x0) * pos / length, y0 + (y1 - y0) * pos / length))
            need = step
        need -= length - pos
    return out


def main():
    out, levels, lines = sys.argv[1], sys.argv[2], []
    for item in sys.argv[3:]:
        what, at = item.rsplit("@", 1)
        at = float(at)
        if what.startswith("L:"):
            strokes = json.load(open(f"{levels}/Level ({what[2:]}).json"))["solution"]
            first = strokes[0]["at"]
            for s in strokes:
                t, path = at + s["at"] - first, s["path"]
                lines.append((t, f"down {path[0][0]:.3f} {path[0][1]:.3f}"))
                # As the game's own autoplay drags: 7 units a second, a point every 1/30 s.
                for x, y in along(path, 7.0 / 30)[1:] + [path[-1]]:
                    t += 1 / 30
                    lines.append((t, f"move {x:.3f} {y:.3f}"))
                lines.append((t + 1 / 30, "up"))
        elif what.startswith("P:"):
            lines.append((at, f"press {what[2:]}"))
        elif what.startswith("T:"):
            x, y = what[2:].split(",")
            lines += [(at, f"down {x} {y}"), (at + 0.1, "up")]
        elif what == "B":
            lines.append((at, "back"))
    lines.sort(key=lambda line: line[0])
    with open(out, "w") as f:
        f.writelines(f"{t:.3f} {line}\n" for t, line in lines)


if __name__ == "__main__":
    main()
