#!/usr/bin/env python3
"""Writes assets/Scenes/Scene 0.json: the title screen the app opens on, with one Play button
that opens the game scene."""
from make_game_scene import (CORAL, CREAM, INK, MINT, button, call, comp, node, rect, text,
                             write_scene)


def scene():
    return {"nodes": [
        node("Main Camera", [comp("Camera", orthographicSize=8.889, backgroundColor="#9fd8f5")],
             [node("Sky", [comp("SpriteRenderer", sprite="gradient_vertical", color="#bfe6fb",
                                size=[14, 22], sortingOrder=-100)], position=[0, 0, 20])],
             position=[0, 0, -10]),
        node("Sand", [comp("SpriteRenderer", sprite="sand", color="#ffffff", size=[12, 7],
                           sortingOrder=-50)], position=[0, -6, 0]),
        node("Truck", [comp("SpriteRenderer", sprite="truck", size=[4.4, 2.6], sortingOrder=-40)],
             position=[0, -1.45, 0]),
        node("Start", [comp("DummyScrpt", sceneIndex=1)], id="start"),
        node("UI", [comp("Canvas", sortingOrder=10)], [
            text("Title", "SLUICE", 230, (0.5, 1), (0, -420), (1000, 300), color=CREAM),
            text("Tagline", "Dig a way for the water", 64, (0.5, 1), (0, -640), (1000, 120),
                 color=INK, outline=None, bold=False),
            button("Play", "icon_next", (0.5, 0.5), (0, 80), (520, 220),
                   [call("start", "LoadScene", "DummyScrpt")], color=MINT),
        ]),
    ]}


if __name__ == "__main__":
    write_scene(scene, "Scene 0.json")
