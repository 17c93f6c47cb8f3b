"""The water-fed mechanisms and moving props as level content, one function per piece: what the
level scripts put in a level for a bomb and its bricks, a glass container, doors, a wheel, a
ball run, a gear and the moving props. The fields are described in assets/Levels/README.md."""
import math

from content_tree import node, comp

BRICK = [0.78, 0.42, 0.28, 1]
GLASS = [0.8, 0.95, 1.0, 0.22]
RIM = [1, 1, 1, 0.75]
STEEL = [0.55, 0.58, 0.64, 1]


def brick(name, x, y, push_x=0.0, frozen=True, size=(0.4, 0.5, 0.5), color=BRICK):
    """A 3D brick held by its constraints, with a 2D stand-in that keeps the water out and a push
    that throws it towards the viewer once a bomb frees it."""
    w, h, d = size
    return node(name, [
        comp("Rigidbody3D", mass=1, constraints=126 if frozen else 0),
        comp("BoxCollider3D", size=[w, h, d]),
        comp("Rigidbody2D", bodyType=1),
        comp("BoxCollider2D", size=[w, h]),
        comp("ForceAdd", enabled=False, forceDirection=[push_x, 0.4, -1.0],
             torqueDirection=[1, push_x, 0.5], torqueMagnitude=8),
        comp("SolidRenderer", shape="box", size=[w, h, d], color=color, sortingOrder=6)],
        position=[x, y, 0])


def bomb(name, x, y, required, delay, radius):
    """A bomb with its trigger area, a fuse and a pulse while it counts down."""
    return node(name, [
        comp("CircleCollider2D", radius=0.6, isTrigger=True),
        comp("Bomb", requiredWater=required, delay=delay, explosionRadius=radius,
             explosionPrefab="@blast"),
        comp("SpriteRenderer", sprite="bomb", size=[1.0, 1.0], sortingOrder=7),
        comp("TweenAnimation", animationType="scale", to=[1.3, 1.3, 1], duration=0.2,
             loops=-1, loopType="yoyo", autoPlay=False)],
        [node("Fuse", [comp("SpriteRenderer", sprite="spark", size=[0.35, 0.35], sortingOrder=8,
                            color=[1, 0.8, 0.3, 1]),
                       comp("TweenAnimation", animationType="scale", to=[1.6, 1.6, 1],
                            duration=0.15, loops=-1, loopType="yoyo")],
              position=[0.33, 0.45, 0])],
        id=name[0].lower() + name[1:], position=[x, y, 0])


def blast():
    """The explosion's template: smoke and sparks, shown where the bomb was."""
    return node("Blast", children=[
        node("Smoke", [comp("ParticleEffect", preset="smoke", color=[0.5, 0.45, 0.4, 1],
                            count=40)]),
        node("Sparks", [comp("ParticleEffect", preset="sparkle", color=[1, 0.6, 0.2, 1],
                             count=40)])], id="blast", active=False)


def door(name, id_, at, size, to, duration=0.8):
    """A steel gate (a 2D static box) that slides to `to` when its animation plays."""
    w, h = size
    turned = w > h  # the picture is an upright gate
    return node(name, [
        comp("BoxCollider2D", size=[h, w] if turned else [w, h]),
        comp("SpriteRenderer", sprite="door", size=[h, w] if turned else [w, h], sortingOrder=6),
        comp("TweenAnimation", animationType="localMove", to=[to[0], to[1], 0],
             duration=duration, autoPlay=False)],
        id=id_, position=[at[0], at[1], 0], rotation=[0, 0, 90] if turned else [0, 0, 0])


def glass(x, y, required, initial, target, threshold, door_at, door_to):
    """A glass container as wide as a 1.6 channel: its trigger area, its sinking base and the gate
    in its right wall that opens at the threshold."""
    return [
        node("Glass", [
            comp("BoxCollider2D", size=[1.6, 3.6], offset=[0, 0.6], isTrigger=True),
            comp("GlassObstaclemanager", door=["@glassDoor"], glassBase="@glassBase",
                 requiredWater=required, initialPos=initial, targetPos=target,
                 threshold=threshold),
            # In front of the water, so it reads as glass; its rim drawn on top.
            comp("SpriteRenderer", sprite="rounded_rect", size=[1.7, 3.8], color=GLASS,
                 sortingOrder=12),
            comp("LineRenderer", positions=[[-0.85, -1.3, 0], [-0.85, 2.5, 0], [0.85, 2.5, 0],
                                           [0.85, -1.3, 0]],
                 width=0.06, color=RIM, loop=True, useWorldSpace=False, sortingOrder=13)],
            [node("Base", [comp("Rigidbody2D", bodyType=1),
                           comp("BoxCollider2D", size=[1.6, 0.2]),
                           comp("SpriteRenderer", sprite="rounded_rect", size=[1.6, 0.22],
                                color=STEEL, sortingOrder=6)],
                  id="glassBase", position=[0, initial, 0])],
            position=[x, y, 0]),
        door("GlassDoor", "glassDoor", door_at, (0.2, 1.4), door_to, duration=0.5),
    ]


def wheel(name, x, y, doors, radius=1.05, paddles=6):
    """A water wheel turning on its axle; water that touches it opens its doors."""
    blades = [node(f"Paddle{k}", [comp("BoxCollider2D", size=[radius - 0.05, 0.12],
                                       offset=[(radius + 0.05) / 2, 0], density=0.5)],
                   rotation=[0, 0, k * 360.0 / paddles]) for k in range(paddles)]
    return node(name, [
        comp("Rigidbody2D", constraints=3, angularDrag=0.3),
        comp("CircleCollider2D", radius=0.15),
        comp("Wheel", Doors=doors, rotationSound="wheel_turn"),
        comp("DoorOpen"),
        comp("AudioSource", loop=True, volume=0.5),
        comp("SpriteRenderer", sprite="water_wheel", size=[2.3 * radius, 2.3 * radius],
             sortingOrder=6)],
        blades, id=name[0].lower() + name[1:], position=[x, y, 0])


def ball_run(ramp, ball, block, tilt=-12.0):
    """A 3D ramp, a ball tagged "Sphere" rolling down it, and the block at its foot whose touch
    opens the scene's door controller's doors."""
    return [
        node("Ramp", [comp("BoxCollider3D", size=[4.2, 0.2, 1.0], friction=0.8),
                      comp("SolidRenderer", size=[4.2, 0.2, 1.0], color=[0.55, 0.4, 0.3, 1],
                           sortingOrder=5)],
             position=[ramp[0], ramp[1], 0], rotation=[0, 0, tilt]),
        node("Ball", [comp("Rigidbody3D", mass=1),
                      comp("SphereCollider3D", radius=0.3, friction=0.8),
                      comp("Rigidbody2D", bodyType=1),
                      comp("CircleCollider2D", radius=0.3),
                      comp("SolidRenderer", shape="ball", size=[0.6, 0.6, 0.6],
                           color=[0.85, 0.2, 0.25, 1], sortingOrder=7)],
             tag="Sphere", position=[ball[0], ball[1], 0]),
        node("TriggerBlock", [comp("BoxCollider3D", size=[0.3, 0.6, 1.0]),
                              comp("DoorTrigger"),
                              comp("SolidRenderer", size=[0.3, 0.6, 1.0],
                                   color=[0.95, 0.75, 0.2, 1], sortingOrder=6)],
             position=[block[0], block[1], 0]),
    ]


def gear(name, x, y, max_speed, radius=0.76, falls=True):
    """A gear held in a channel until water reaches it, then falling no faster than max_speed."""
    id_ = name[0].lower() + name[1:]
    return node(name, [
        comp("Rigidbody2D", constraints=7),
        comp("CircleCollider2D", radius=radius, friction=0),
        comp("ExtraMechanisms", GearFall=falls, rb="@" + id_, maxSpeed=max_speed),
        comp("SpriteRenderer", sprite="gear", size=[2.2 * radius, 2.2 * radius],
             sortingOrder=6)],
        [node("Reach", [comp("CircleCollider2D", radius=radius + 0.25, isTrigger=True)])],
        id=id_, position=[x, y, 0])


def bobber(name, x, y, amplitude=1.5, active=True):
    """A platform bobbing up and down."""
    return node(name, [
        comp("Rigidbody2D", bodyType=1),
        comp("BoxCollider2D", size=[1.2, 0.3]),
        comp("ObstacleMover", amplitude=amplitude),
        comp("SpriteRenderer", sprite="rounded_rect", size=[1.2, 0.3], color=STEEL,
             sortingOrder=6)],
        position=[x, y, 0], active=active)


def spinner(name, x, y):
    """A 3D prop spinning about the vertical axis."""
    return node(name, [
        comp("Rigidbody3D", isKinematic=True),
        comp("BoxCollider3D", size=[1.2, 0.6, 0.4]),
        comp("Rotate"),
        comp("SolidRenderer", size=[1.2, 0.6, 0.4], color=[0.3, 0.6, 0.4, 1], sortingOrder=6)],
        position=[x, y, 0])


def pushed(name, x, y, force_fields):
    """A floating 3D crate with a push switched off, for the push's tests."""
    return node(name, [
        comp("Rigidbody3D", mass=1, useGravity=False),
        comp("BoxCollider3D", size=[0.5, 0.5, 0.5]),
        comp("ForceAdd", enabled=False, **force_fields),
        comp("SolidRenderer", size=[0.5, 0.5, 0.5], color=BRICK, sortingOrder=6)],
        position=[x, y, 0])


def bench_extras():
    """The benchmark's mechanisms in the pour level's cavity: twenty bricks a bomb frees, and a
    wheel under the shaft."""
    bricks = [brick(f"Brick{r}{c}", -3.7 + 0.4 * c, -5.25 + 0.5 * r, push_x=(c - 2) * 0.3)
              for r in range(4) for c in range(5)]
    return [*bricks,
            bomb("Bomb", -0.6, -2.6, required=5, delay=0.5, radius=4.5),
            wheel("Wheel", 0.8, -3.4, doors=[]),
            blast()]


if __name__ == "__main__":
    # Prints a piece as a level file's item line, to paste into its "items":
    #     python3 tools/content/mechanism_pieces.py '<piece>(...)'
    import json
    import sys
    for call in sys.argv[1:]:
        print(json.dumps({"node": eval(call)}, separators=(", ", ": "), ensure_ascii=False) + ",")
