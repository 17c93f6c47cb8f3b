"""Level pieces that act on the liquid, and the holes a level starts with, for the scripts that
write levels. Each returns one content node (see platform/engine/ContentLoader.h); ids must be
unique within a level file.

    lava_pool("lava", x, y, count, size)        lava that water destroys (and is destroyed by)
    grey_pool("grey", x, y, count, size)        dull grey water, held until live liquid wakes it
    hot_spike("spike", points, x, y)            boils away the water that touches it
    slab("slab", x, y, size, shrink_to)         shrinks once when water first touches it
    drain("drain", x, y, size)                  swallows water; fails when almost none is left
    spill_zone("spill", x, y, size)             water lost here counts; fails when nearly all is
    deleter("deleter", x, y, size)              removes particles without counting them
    hole_disc(x, y, diameter)                   a disc of sand cut away on the first frame
    hole_rect(x, y, length, breadth, angle, diameter)   a turned rectangle, trimmed to the
                                                square of side diameter around its centre

The scene holds the lava dispatcher (LavaEvents) and the drains' splash pool, so a level needs
nothing else. Put holes beside the sand node, not under it: the sand is tilted about x when the
level starts, and a tilted parent squashes a hole.
"""
from content_tree import comp, node

WATER = [0.20, 0.55, 0.95, 0.92]
LAVA = [1.0, 0.32, 0.08, 1.0]
GREY = [0.55, 0.58, 0.62, 0.9]
HOT = "#ff5a1f"
HOT_GLOW = [1.0, 0.45, 0.1, 0.55]
DRAIN_DARK = "#2c2440"
SPILL_DARK = [0.17, 0.13, 0.26, 0.75]


def _liquid(id_, x, y, count, size, tag, color, radius, extra=(), binding=None):
    fields = dict(count=count, radius=radius, spawnSize=list(size), particleTag=tag,
                  fillColor=color)
    if binding:
        fields["onParticleCollision"] = [binding]
    return node(id_[0].upper() + id_[1:], [comp("LiquidSpawner", **fields), *extra], id=id_,
                position=[x, y, 0])


def lava_pool(id_, x, y, count, size, radius=0.1, color=LAVA):
    """Lava: tagged "Player", drawn as its own glowing surface, its contacts go to the scene's
    lava dispatcher. A lava particle in the truck fails the level."""
    return _liquid(id_, x, y, count, size, "Player", color, radius, [
        comp("LavaColorPicker", color=color, Spawner="@" + id_),
        comp("LavaSurface")],
        {"target": "@" + id_, "method": "OnLavaCollide", "component": "LavaColorPicker"})


def grey_pool(id_, x, y, count, size, radius=0.1, water=WATER, color=GREY):
    """Grey water: held where it was made until live water or lava touches it, then it flows
    and counts as water."""
    return _liquid(id_, x, y, count, size, "GreyWater", color, radius, [
        comp("WaterMergeController", waterColor=water)],
        {"target": "@" + id_, "method": "OnParticleCollision_",
         "component": "WaterMergeController"})


def hot_spike(id_, points, x, y):
    """A glowing spike (points: a convex outline around the node) that boils water away."""
    return node(id_[0].upper() + id_[1:], [
        comp("PolygonCollider2D", points=points),
        comp("HotSpikes", SmokeParticles="@" + id_ + "Smoke"),
        comp("MeshRenderer", points=points, sortingOrder=3,
             material={"color": HOT, "texture": "grain"}, tiling=[3, 3]),
        comp("LineRenderer", positions=[[px, py, 0] for px, py in points], loop=True,
             width=0.07, color="#ffd27a", useWorldSpace=False, sortingOrder=4)], [
        node("Glow", [comp("SpriteRenderer", sprite="soft_circle", color=HOT_GLOW,
                           size=[1.6, 1.6], sortingOrder=2)]),
        node("Embers", [comp("ParticleEffect", preset="sparkle", color=[1, 0.6, 0.2, 1],
                             loop=True, playOnAwake=True, scale=0.5)]),
        node("Smoke", [comp("ParticleEffect", preset="smoke", color=[0.85, 0.85, 0.85, 0.8],
                            scale=0.6)], id=id_ + "Smoke"),
    ], tag="HotSpike", id=id_, position=[x, y, 0])


def slab(id_, x, y, size, shrink_to, seconds=0.6):
    """A hot slab that water shrinks to shrink_to (a scale) the first time it touches it."""
    w, h = size
    return node(id_[0].upper() + id_[1:], [
        comp("BoxCollider2D", size=list(size)),
        comp("HotSpikes", IsScaleDownSlab=True, ScaleAnim="@" + id_),
        comp("TweenAnimation", animationType="scale", to=list(shrink_to), duration=seconds,
             ease="InOutSine", autoPlay=False),
        comp("SpriteRenderer", sprite="rounded_rect", color=HOT, size=[w, h], sortingOrder=3)],
        [node("Glow", [comp("SpriteRenderer", sprite="soft_circle", color=HOT_GLOW,
                            size=[w * 1.3, h * 3], sortingOrder=2)])],
        id=id_, position=[x, y, 0])


def drain(id_, x, y, size):
    """A drain grate: water that touches it is swallowed with a splash."""
    w, h = size
    bars = [node(f"Bar{i}", [comp("SpriteRenderer", sprite="rounded_rect", color="#8a84a3",
                                  size=[0.08, h * 0.8], sortingOrder=4)],
                 position=[-w / 2 + (i + 0.5) * w / 7, 0, 0]) for i in range(7)]
    return node(id_[0].upper() + id_[1:], [
        comp("BoxCollider2D", size=list(size)),
        comp("WaterDrainer"),
        comp("SpriteRenderer", sprite="rounded_rect", color=DRAIN_DARK, size=[w, h],
             sortingOrder=3)], bars, id=id_, position=[x, y, 0])


def spill_zone(id_, x, y, size):
    """A dark pit (a trigger area): water that falls in is lost."""
    w, h = size
    return node(id_[0].upper() + id_[1:], [
        comp("BoxCollider2D", size=list(size), isTrigger=True),
        comp("SpilledWaterRemover"),
        comp("SpriteRenderer", sprite="gradient_vertical", color=SPILL_DARK, size=[w, h],
             sortingOrder=-4)], id=id_, position=[x, y, 0])


def deleter(id_, x, y, size):
    """A solid bar that removes every particle it touches."""
    return node(id_[0].upper() + id_[1:], [
        comp("BoxCollider2D", size=list(size)),
        comp("DeleteParticles"),
        comp("SpriteRenderer", sprite="rounded_rect", color=DRAIN_DARK, size=list(size),
             sortingOrder=3)], id=id_, position=[x, y, 0])


def hole_disc(x, y, diameter=1.2, segments=10, name="Hole"):
    return node(name, [comp("AwakeClipper", holeShape=0, diameter=diameter,
                            segmentCount=segments)], position=[x, y, 0])


def hole_rect(x, y, length, breadth, angle=0.0, diameter=None, name="Hole"):
    # The cut reaches only blocks whose centres lie in the diameter square: by default one
    # that holds the whole rectangle.
    if diameter is None:
        diameter = (length ** 2 + breadth ** 2) ** 0.5 + 1.0
    return node(name, [comp("AwakeClipper", holeShape=1, lenghta=length, breadtha=breadth,
                            RotationAngel=angle, diameter=round(diameter, 3))],
                position=[x, y, 0])


if __name__ == "__main__":
    # Prints a piece as a level file's item line, to paste into its "items":
    #     python3 tools/content/hazard_pieces.py '<piece>(...)'
    import json
    import sys
    for call in sys.argv[1:]:
        print(json.dumps({"node": eval(call)}, separators=(", ", ": "), ensure_ascii=False) + ",")
