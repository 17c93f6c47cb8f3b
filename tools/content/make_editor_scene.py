#!/usr/bin/env python3
"""Writes assets/Scenes/Scene 2.json: the level editor, for one finger on a phone's screen.

The level fills the screen between a top bar (back, undo, redo, try, save; the truck's count,
the level's height in screens, its theme) and the tools at the bottom (sand, erase, rock, move,
delete, the brush size, the pieces). A slider on the right scrolls a tall level. Every control
is a picture or a number: the buttons are found by their names (LevelEditor), which scripts
press too. Run it after changing the layout: python3 tools/content/make_editor_scene.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_game_scene import (CORAL, CREAM, GOLD, INK, MINT, SKY, button, card, comp,  # noqa: E402
                             node, rect, stretch, text, write_scene)
from make_editor_pieces import PIECES  # noqa: E402

TOOL = "#3b2f5c"


def icon_button(name, sprite, anchor, pos, size=(150, 150), color=TOOL, tint=CREAM,
                icon_scale=0.62, flip=False):
    # A flipped picture says the other way: redo is undo's arrow turned round.
    extra = {"rotation": [0, 180, 0]} if flip else {}
    return node(name, [rect(anchor, None, pos, size),
                       comp("Image", sprite="button", color=color),
                       comp("Button", onClick=[])], [
        node("Icon", [rect((0.5, 0.5), None, (0, 0), (size[0] * icon_scale, size[1] * icon_scale)),
                      comp("Image", sprite=sprite, color=tint, raycastTarget=False)], **extra)])


def mark_button(name, mark, anchor, pos, size=(120, 120)):
    # A minus or plus: marks, written as they are.
    return node(name, [rect(anchor, None, pos, size),
                       comp("Image", sprite="button", color=TOOL),
                       comp("Button", onClick=[])],
                [text("Label", mark, 80, box=(size[0] - 10, size[1] - 10), outline=None)])


def number(id_, anchor, pos, sprite, tint):
    return node(id_[0].upper() + id_[1:], [rect(anchor, None, pos, (150, 120))], [
        node("Sign", [rect((0.5, 0.5), None, (-45, 0), (60, 70)),
                      comp("Image", sprite=sprite, color=tint, raycastTarget=False)]),
        text("Value", "0", 64, pos=(28, 0), box=(96, 110), id_=id_)])


def top_bar():
    top = (0.5, 1)
    return node("TopBar", [rect((0, 1), (1, 1), (0, 0), (0, 380), pivot=(0.5, 1)),
                           comp("Image", sprite="white", color=[0.12, 0.1, 0.2, 0.35])], [
        icon_button("Back", "icon_home", top, (-450, -110)),
        icon_button("Undo", "icon_back", top, (-280, -110)),
        icon_button("Redo", "icon_back", top, (-110, -110), flip=True),
        # An edit the game would refuse changes nothing; this says so for a moment.
        node("Refused", [rect((0.5, 0), None, (0, -70), (110, 110)),
                         comp("Image", sprite="icon_close", color=CORAL, raycastTarget=False)],
             id="refusedMark", active=False),
        node("Proven", [rect(top, None, (75, -110), (110, 110)),
                        comp("Image", sprite="star_gold", raycastTarget=False)], id="provenMark",
             active=False),
        icon_button("Try", "icon_next", top, (270, -110), size=(190, 150), color=MINT),
        icon_button("Save", "icon_check", top, (450, -110), color=GOLD, tint=INK),
        mark_button("RequiredLess", "-", top, (-460, -285)),
        number("requiredText", top, (-320, -285), "drop", "#2f8fe8"),
        mark_button("RequiredMore", "+", top, (-180, -285)),
        mark_button("ScreensLess", "-", top, (-10, -285)),
        number("screensText", top, (130, -285), "pill", CREAM),
        mark_button("ScreensMore", "+", top, (270, -285)),
        node("Theme", [rect(top, None, (450, -285), (150, 120)),
                       comp("Image", sprite="button", color=TOOL), comp("Button", onClick=[])],
             [node("Sign", [rect((0.5, 0.5), None, (-35, 0), (60, 60)),
                            comp("Image", sprite="island", raycastTarget=False)]),
              text("Value", "1", 60, pos=(35, 0), box=(70, 100), id_="themeText")]),
    ])


def tools():
    bottom = (0.5, 0)
    middle = (0.5, 0.5)
    xs = [-450, -300, -150, 0, 150, 300, 450]
    pictures = [("ToolSand", "sand", "#ffffff"), ("ToolErase", "ring", CREAM),
                ("ToolRock", "rounded_rect", "#8a8290"), ("ToolMove", "hand", "#ffffff"),
                ("ToolDelete", "icon_close", CORAL), ("Brush", "circle", CREAM),
                ("Pieces", "star", GOLD)]
    buttons = [icon_button(name, sprite, bottom, (x, 110), (140, 150), tint=tint)
               for (name, sprite, tint), x in zip(pictures, xs)]
    selection = node("Selection", [rect((0, 0), (1, 0), (0, 290), (0, 160))], [
        mark_button("CountLess", "-", middle, (-420, 0)),
        number("countText", middle, (-280, 0), "drop", "#2f8fe8"),
        mark_button("CountMore", "+", middle, (-140, 0)),
        icon_button("TurnLeft", "icon_restart", middle, (60, 0), (130, 130)),
        icon_button("TurnRight", "icon_restart", middle, (220, 0), (130, 130), flip=True),
        icon_button("DeletePiece", "icon_close", middle, (420, 0), (130, 130), color=CORAL),
    ], id="selectionPanel", active=False)
    return node("Tools", [rect((0, 0), (1, 0), (0, 0), (0, 380), pivot=(0.5, 0)),
                          comp("Image", sprite="white", color=[0.12, 0.1, 0.2, 0.35])],
                [*buttons, selection])


def palette():
    cols = 5
    buttons = []
    for i, (name, sprite, color, _) in enumerate(PIECES):
        x = -400 + 200 * (i % cols)
        y = 420 - 200 * (i // cols)
        buttons.append(icon_button("Piece" + name, sprite, (0.5, 0.5), (x, y), (180, 180),
                                   color=CREAM, tint=color, icon_scale=0.7))
    return node("Palette", [stretch(), comp("Image", sprite="white", color=[0.12, 0.1, 0.2, 0.5])],
                [card("Card", [
                    *buttons,
                    icon_button("ClosePieces", "icon_close", (1, 1), (-90, -90), (130, 130),
                                color=CORAL)], size=(1040, 1300), pos=(0, 0))],
                id="palettePanel", active=False)


def scroll_slider():
    return node("Scroll", [
        rect((1, 0.5), None, (-40, -40), (44, 1000)),
        comp("Image", sprite="pill", color=[1, 1, 1, 0.55], raycastTarget=False),
        comp("Slider", direction=2, fillRect=None, handleRect="@scrollHandle")],
        [node("HandleArea", [stretch()], [
            node("Handle", [rect((0.5, 0.5), None, (0, 0), (40, 84)),
                            comp("Image", sprite="circle", color=CORAL)], id="scrollHandle")])],
        id="scrollSlider")


def scene():
    camera = node("Main Camera", [
        comp("Camera", orthographicSize=8.889, backgroundColor=SKY),
        comp("MatchWidth", sceneWidth=10, designAspect=0.5625),
    ], [node("Sky", [comp("SpriteRenderer", sprite="gradient_vertical", color="#bfe6fb",
                          size=[14, 22], sortingOrder=-100)], position=[0, 0, 20])],
        id="editorCamera", position=[0, -3, -10])
    return {"nodes": [
        camera,
        node("LevelHolder", id="levelHolder"),
        # Where the truck waits in every level, so a maker builds towards it.
        node("Truck", [comp("SpriteRenderer", sprite="truck", size=[3.8, 2.25], sortingOrder=5)],
             position=[0, -8.75, 0]),
        node("SelectionRing", [comp("SpriteRenderer", sprite="ring", color=GOLD, size=[1.8, 1.8],
                                    sortingOrder=40)], id="selectionRing", active=False),
        node("Stroke", [comp("LineRenderer", positions=[], width=1.0,
                             color=[1, 1, 1, 0.45], sortingOrder=41)], id="strokeLine"),
        node("Editor", [comp(
            "LevelEditor", editorCamera="@editorCamera", levelHolder="@levelHolder",
            scrollSlider="@scrollSlider", requiredText="@requiredText",
            screensText="@screensText", themeText="@themeText", countText="@countText",
            selectionPanel="@selectionPanel", palettePanel="@palettePanel",
            provenMark="@provenMark", selectionRing="@selectionRing", refusedMark="@refusedMark",
            strokeLine="@strokeLine")]),
        node("UI", [comp("Canvas", sortingOrder=10)], [
            top_bar(), tools(), scroll_slider(), palette()]),
    ]}


if __name__ == "__main__":
    write_scene(scene, "Scene 2.json")
