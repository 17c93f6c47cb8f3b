#!/usr/bin/env python3
"""Writes assets/Scenes/Scene 1.json, the game scene, from the layout below.

The scene is data; this script is how we keep its many panels readable and consistent.
Run it after changing the layout: python3 tools/content/make_game_scene.py
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from level_file import LEVEL_COUNT, level_tables  # noqa: E402
from content_tree import comp, node  # noqa: E402
import themes  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
# Each level's required count and camera start live in its level file.
REQUIRED, CAMERA_START = level_tables()

# Soft, friendly colours.
INK = "#3b2f5c"
CREAM = "#fff8ec"
SKY = "#9fd8f5"
GOLD = "#ffc83d"
CORAL = "#ff7a6b"
MINT = "#5ccf9f"
GREY_STAR = "#bfb7cf"
DIM = [0.12, 0.1, 0.2, 0.55]


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return comp("RectTransform", anchorMin=list(anchor_min),
                anchorMax=list(anchor_max if anchor_max else anchor_min),
                anchoredPosition=list(pos), sizeDelta=list(size), pivot=list(pivot))


def stretch():
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


class T(str):
    """A player's text: the identifier of its line in assets/Texts/<language>.json."""


def text(name, words, size, anchor=(0.5, 0.5), pos=(0, 0), box=(900, 140), color=CREAM,
         bold=True, outline=INK, id_=None, active=True):
    # Titles, numbers and buttons in the rounded display face; sentences in the body face.
    fields = dict(textId=str(words)) if isinstance(words, T) else dict(text=words)
    fields.update(fontSize=size, color=color)
    if bold:
        fields["face"] = "display"
    if outline:
        # A thin edge and a soft drop keep light words readable over the sand and the sky.
        fields.update(outlineColor=outline, outlineWidth=3, shadowColor=[0, 0, 0, 0.2])
    kw = {"active": active}
    if id_:
        kw["id"] = id_
    return node(name, [rect(anchor, None, pos, box), comp("Text", **fields)], **kw)


def image(name, sprite, anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), color="#ffffff",
          raycast=True, id_=None, active=True, children=(), extra=()):
    kw = {"active": active}
    if id_:
        kw["id"] = id_
    return node(name, [rect(anchor, None, pos, size),
                       comp("Image", sprite=sprite, color=color, raycastTarget=raycast), *extra],
                children, **kw)


def button(name, icon, anchor, pos, size, clicks, color=CORAL, id_=None, label=None,
           label_size=64, active=True):
    kids = []
    if icon:
        kids.append(node("Icon", [rect((0.5, 0.5), None, (0, 0), (size[1] * 0.56, size[1] * 0.56)),
                                  comp("Image", sprite=icon, color=CREAM, raycastTarget=False)]))
    if label:
        kids.append(text("Label", label, label_size, box=(size[0] - 40, size[1] - 20)))
    kw = {"active": active}
    if id_:
        kw["id"] = id_
    return node(name, [rect(anchor, None, pos, size),
                       comp("Image", sprite="button", color=color),
                       comp("Button", onClick=clicks)], kids, **kw)


def call(target, method, component=None):
    b = {"target": "@" + target, "method": method}
    if component:
        b["component"] = component
    return b


def dim_backdrop():
    return node("Dim", [stretch(), comp("Image", sprite="white", color=DIM)])


def star_row(prefix, ids, y, size, sprite, color, active, scale_in=False):
    stars = []
    for i, x in enumerate((-size * 1.05, 0, size * 1.05)):
        extra = []
        if scale_in:
            extra.append(comp("TweenAnimation", animationType="scale", to=[1.25, 1.25, 1],
                              duration=0.22, delay=0.12 * i, ease="OutQuad", loops=2,
                              loopType="yoyo", autoPlay=False))
        lift = size * 0.18 if i == 1 else 0
        stars.append(node(f"{prefix}{i + 1}",
                          [rect((0.5, 0.5), None, (x, y + lift), (size, size)),
                           comp("Image", sprite=sprite, color=color, raycastTarget=False,
                                enabled=not scale_in), *extra],
                          id=ids[i], active=active))
    return stars


def card(name, children, size=(900, 1100), pos=(0, 60), extra=()):
    return node(name, [rect((0.5, 0.5), None, pos, size),
                       comp("Image", sprite="panel", color=CREAM), *extra], children)


def truck_bed():
    # The bed's inside is shaded like the back of an open box (behind the liquid, which shows in
    # front of it) and the base is a plank of it, so the empty bed reads as open with its floor
    # raised, not as closed by a lid.
    return [
        node("BedInside", [comp("SpriteRenderer", sprite="gradient_vertical", color="#b9682a",
                                size=[2.95, 2.35], sortingOrder=-1)], position=[0, -8.72, 0]),
        node("TruckBase", [comp("Rigidbody2D", bodyType=1),
                           comp("BoxCollider2D", size=[2.7, 0.3], friction=0.3),
                           comp("SpriteRenderer", sprite="rounded_rect", color="#d48a45",
                                size=[2.8, 0.16], sortingOrder=4)],
             id="truckBase", position=[0, -8, 0]),
        node("Body", [comp("SpriteRenderer", sprite="truck_body", color="#ffffff",
                           size=[3.4, 2.683], sortingOrder=6)], position=[0, -8.808, 0]),
    ]


def truck():
    # The truck sits at the bottom of every level; its base sinks from -8 to -9.24 as it fills.
    # Its walls end where its drawn sides do (-7.66), so the load shows inside them.
    wall = lambda name, x: node(name, [
        comp("BoxCollider2D", size=[0.22, 1.88], friction=0.1)], position=[x, -8.6, 0])
    return node("Truck", [], [
        node("TruckBody", [
            comp("Rigidbody2D", bodyType=1),
            comp("TruckManager",
                 waterSplashVFX="@splash", truckTriggers="@truckTriggers",
                 waterparticleCountText="@countText", levelIndexText="@completedLevelText",
                 levelCompletedPanel="@completedPanel", inLevelUIPanel="@inLevelPanel",
                 commonUIPanel="@commonPanel", preLevelCompletePanel="@preCompletePanel",
                 truckSmoke="@smoke", leftConfetti="@confettiLeft", rightConfetti="@confettiRight",
                 truckBase="@truckBase", truck="@truckBody",
                 requiredWPCount=REQUIRED, levelFailStars=["@failStar1", "@failStar2", "@failStar3"],
                 starsBGVFX="@starBurst", tinyStars=["@tinyStar1", "@tinyStar2", "@tinyStar3"],
                 bigStarts=["@bigStar1", "@bigStar2", "@bigStar3"], starCountText="@starCountText",
                 perfectText="@praiseText", StarReward="@starReward")],
            [
                wall("WallLeft", -1.45),
                wall("WallRight", 1.45),
                # Clear of the empty base (top at -7.85) by more than a particle's diameter: a
                # particle resting on the base has left the area, and so has been counted.
                node("TruckTriggers", [comp("BoxCollider2D", size=[2.6, 0.5], isTrigger=True)],
                     id="truckTriggers", position=[0, -7.25, 0]),
                *truck_bed(),
                node("Cabin", [comp("SpriteRenderer", sprite="truck_cabin", color="#ffffff",
                                    size=[1.6, 1.9], sortingOrder=6)], position=[2.35, -9.25, 0]),
                node("WheelBack", [comp("SpriteRenderer", sprite="truck_wheel", size=[0.95, 0.95],
                                        sortingOrder=7)], position=[-0.95, -10.25, 0]),
                node("WheelFront", [comp("SpriteRenderer", sprite="truck_wheel", size=[0.95, 0.95],
                                         sortingOrder=7)], position=[2.35, -10.25, 0]),
                node("Splash", [comp("ParticleEffect", preset="splash", color=[0.6, 0.85, 1, 1])],
                     id="splash", position=[0, -7.6, 0]),
                node("Smoke", [comp("ParticleEffect", preset="smoke", loop=True)], id="smoke",
                     active=False, position=[-1.9, -9.9, 0]),
                node("CountAnchor", id="countTarget", position=[0, -6.8, 0]),
            ], id="truckBody"),
        node("ConfettiLeft", [comp("ParticleEffect", preset="confetti")], id="confettiLeft",
             position=[-4, -6, 0]),
        node("ConfettiRight", [comp("ParticleEffect", preset="confetti")], id="confettiRight",
             position=[4, -6, 0]),
    ])


def sound():
    src = lambda name, clip, id_, loop=False, volume=1.0: node(
        name, [comp("AudioSource", clip=clip, loop=loop, volume=volume)], id=id_)
    return node("SoundManager", [comp(
        "SoundManager", BGMAudioSource="@bgm", levelEndSounds="@levelEnd", mainAudioSource="@main",
        sandDigSound="@sandDig", waterFlowingSound="@waterFlowing", sizzleSound="@sizzle",
        sandDigs=["@dig1", "@dig2", "@dig3"], levelCompleteSound="level_complete",
        carDroveOff="car_drive_off", UIClick="click",
        soundBG="@soundBG", musicBG="@musicBG", vibrationBG="@vibrationBG",
        vibrationImage="@vibrationIcon", onSprite="button", offSprite="button_grey",
        vibrationOnSprite="icon_vibration", vibrationOffSprite="icon_vibration_off",
        soundImage="@soundIcon", soundOnSprite="icon_sound", soundOffSprite="icon_sound_off",
        musicImage="@musicIcon", musicOnSprite="icon_music", musicOffSprite="icon_music_off")], [
        src("Music", "music", "bgm", loop=True, volume=0.45),
        src("LevelEnd", "level_complete", "levelEnd"),
        src("Main", "click", "main"),
        src("SandDig", "dig", "sandDig"),
        src("WaterFlowing", "water_flowing", "waterFlowing", volume=0.6),
        src("Sizzle", "sizzle", "sizzle"),
        src("Dig1", "dig", "dig1", volume=0.7),
        src("Dig2", "dig", "dig2", volume=0.7),
        src("Dig3", "dig", "dig3", volume=0.7),
    ], id="sound")


def settings_gear():
    # The gear opens the settings panel, which pauses the game.
    return button("Settings", "icon_settings", (1, 1), (-110, -110), (160, 160),
                  [call("uiManager", "SettingsToggle", "UIManager")], color=INK)


def settings_panel():
    """The pausing settings panel: the three switches, and room for the quality buttons and the
    privacy options below them."""
    sw = lambda name, icon, id_, icon_id, x, method, label: node(name, [
        rect((0.5, 1), None, (x, -360), (200, 200)),
        comp("Image", sprite="button", color=MINT),
        comp("Button", onClick=[call("sound", method, "SoundManager"),
                                call("sound", "AddHapticsAndVibrationOnUI", "SoundManager")])],
        [node("Icon", [rect((0.5, 0.5), None, (0, 0), (112, 112)),
                       comp("Image", sprite=icon, color=CREAM, raycastTarget=False)],
              **({"id": icon_id} if icon_id else {})),
         text("Label", label, 44, (0.5, 0), (0, -50), (260, 70), color=INK, outline=None,
              bold=False)], id=id_)
    toggle = [call("uiManager", "SettingsToggle", "UIManager")]
    return node("SettingsPanel", [stretch()], [
        dim_backdrop(),
        card("Card", [
            text("Title", T("settings.paused"), 100, (0.5, 1), (0, -130), (700, 150), color=INK, outline=None),
            sw("Sound", "icon_sound", "soundBG", "soundIcon", -260, "SwitchSoundState",
               T("settings.sound")),
            sw("Music", "icon_music", "musicBG", "musicIcon", 0, "SwitchMusicState",
               T("settings.music")),
            sw("Vibration", "icon_vibration", "vibrationBG", "vibrationIcon", 260,
               "SwitchVibrationState", T("settings.vibration")),
            # Filled by the quality and privacy controls of the app shell.
            node("QualityButtons", [rect((0.5, 1), None, (0, -690), (780, 170))],
                 id="settingsQuality"),
            language_button(),
            node("Privacy", [rect((0.5, 0), None, (0, 330), (780, 110))], id="settingsPrivacy"),
            button("Resume", "icon_next", (0.5, 0), (0, 160), (460, 170), toggle, color=MINT),
            button("SettingsClose", "icon_close", (1, 1), (-90, -90), (130, 130), toggle,
                   color=CORAL),
        ], size=(900, 1400), pos=(0, 0)),
    ], id="settingsPanel", active=False)


def language_button():
    # Named in its own language, so a player who can't read the current one still finds theirs;
    # each press moves on to the next language.
    b = button("Language", None, (0.5, 1), (0, -870), (560, 120),
               [call("languageButton", "NextLanguage", "LanguageButton")], color=INK,
               id_="languageButton", label=T("language.name"), label_size=52)
    b["components"].append(comp("LanguageButton"))
    return b


def in_level_panel():
    # The caption sits in the top bar, between the star total and the gear, off the level.
    return node("InLevelPanel", [stretch()], [
        text("LevelCaption", T("caption.level"), 72, (0.5, 1), (132, -110), (360, 120),
             id_="inGameCaption"),
        button("Restart", "icon_restart", (0, 1), (120, -110), (160, 160),
               [call("levelManager", "LaodSceneAfterAd", "LevelManager")], color=INK),
        *in_level_map_and_hint(),
        idle_countdown(),
    ], id="inLevelPanel", active=False)


def idle_countdown():
    # Manager counts the last seconds before an idle loss here. A finger and a number say
    # "touch the sand" in every language; touches pass through to the sand below.
    return node("IdleCountdown", [rect((0.5, 0.5), None, (0, 120), (300, 300)),
                                  comp("Image", sprite="circle", color=[0.23, 0.18, 0.36, 0.8],
                                       raycastTarget=False)], [
        text("Seconds", "5", 170, (0.5, 0.5), (0, 20), (260, 200), id_="idleCountdownText"),
        node("Hand", [rect((1, 0), None, (-40, 40), (120, 120)),
                      comp("Image", sprite="hand", raycastTarget=False)]),
    ], id="idleCountdown", active=False)


def camera_slider():
    # A slim track at the right edge, below the sound menu's drawer, its handle wholly on the
    # screen. Only the handle takes a finger: the sand under the track stays diggable.
    return node("CameraSlider", [
        rect((1, 0.5), None, (-46, -200), (40, 800)),
        comp("Image", sprite="pill", color=[1, 1, 1, 0.55], raycastTarget=False),
        comp("Slider", direction=3, fillRect=None, handleRect="@sliderHandle",
             onPointerDown=[call("levelManager", "SliderPressed", "LevelManager"),
                            call("camera", "StopCameraMovement", "CameraFollow")],
             onPointerUp=[call("levelManager", "SliderReleased", "LevelManager")],
             onValueChanged=[call("levelManager", "CameraSliderMovement", "LevelManager")])],
        [node("HandleArea", [stretch()], [
            # The slider stretches the handle across the track: 36 wider makes it round.
            node("Handle", [rect((0.5, 0.5), None, (0, 0), (36, 76)),
                            comp("Image", sprite="circle", color=CORAL)], id="sliderHandle")])],
        id="cameraSlider")


def truck_count():
    # Over the truck: a drop and the number still needed, so it reads as drops to go. The drop
    # is the number's child, so it hides with it once the truck has enough.
    return node("TruckCount", [rect((0, 0), None, (0, 0), (240, 120)),
                               comp("WorldAnchor", target="@countTarget")], [
        node("Count", [rect((0.5, 0.5), None, (18, 0), (150, 120)),
                       comp("Text", text="0", fontSize=88, face="display", color=CREAM,
                            alignment=3, outlineColor=INK, outlineWidth=3,
                            shadowColor=[0, 0, 0, 0.2])], [
            node("Drop", [rect((0, 0.5), None, (-40, 4), (72, 90)),
                          comp("Image", sprite="drop", color="#2f8fe8", raycastTarget=False)]),
        ], id="countText")], id="countLabel")


def ui():
    hand = node("Hand", [rect((0.5, 0.5), None, (-160, -80), (220, 220)),
                         comp("Image", sprite="hand", raycastTarget=False),
                         comp("TweenAnimation", animationType="localMove", relative=True,
                              to=[320, -260, 0], duration=1.2, ease="InOutSine", loops=-1,
                              loopType=1)])
    tutorial = node("Tutorial", [stretch()], [
        hand,
        text("Hint", T("tutorial.hint"), 56, (0.5, 0), (0, 110), (1040, 110),
             bold=False),
    ], id="tutorial")

    # The first level with a hazard or mechanism names it here, over the truck: the pool above
    # and the pieces between stay in sight. It lets every press through and goes with the first.
    firsts = node("Firsts", [stretch(),
                             comp("FirstsCard", card="@firstsCard", titleText="@firstsTitle",
                                  wordsText="@firstsWords")], [
        node("Card", [rect((0.5, 0), None, (0, 330), (940, 300)),
                      comp("Image", sprite="panel", color=[1, 0.973, 0.925, 0.94],
                           raycastTarget=False)], [
            text("New", T("first.new"), 44, (0.5, 1), (0, -50), (860, 70), color=CORAL,
                 outline=None),
            text("Title", "", 72, (0.5, 1), (0, -120), (860, 100), color=INK, outline=None,
                 id_="firstsTitle"),
            text("Words", "", 44, (0.5, 0), (0, 60), (860, 120), color=INK, outline=None,
                 bold=False, id_="firstsWords"),
        ], id="firstsCard", active=False),
    ], id="firsts")

    # The title and its line go below a pool they would cover (HomeCaptions).
    home = node("HomePanel", [stretch(), comp("HomeCaptions", words=["@homeCaption", "@tapToPlay"],
                                              hideWhileMoving=["@firsts"])], [
        text("LevelCaption", T("caption.level"), 120, (0.5, 1), (0, -260), (900, 180), id_="homeCaption"),
        # Light words with a dark edge, like the caption above: dark words vanish on the
        # darker backdrops (cave, night).
        text("TapToPlay", T("home.tap_to_play"), 58, (0.5, 1), (0, -400), (900, 120),
             bold=False, id_="tapToPlay"),
        firsts,
    ], id="homePanel")

    in_level = in_level_panel()

    common = node("CommonPanel", [stretch()], [
        node("StarTotal", [rect((0, 1), None, (330, -110), (260, 120)),
                           comp("Image", sprite="pill", color=INK, raycastTarget=False)], [
            node("Star", [rect((0, 0.5), None, (60, 0), (86, 86)),
                          comp("Image", sprite="star_gold", raycastTarget=False)]),
            text("Count", "0", 64, (0.5, 0.5), (30, 0), (150, 100), id_="starCountText"),
        ]),
        settings_gear(),
    ], id="commonPanel")

    failed = node("LevelFailedPanel", [stretch()], [
        dim_backdrop(),
        card("Card", [
            text("Title", T("failed.title"), 100, (0.5, 1), (0, -150), (820, 160), color=CORAL),
            # Empty slots for every cause: a failed run earns none, and without them the card
            # has a hole between its title and the reason.
            *star_row("FailStar", ["failStar1", "failStar2", "failStar3"], 80, 190,
                      "star_empty", GREY_STAR, True),
            fail_cause_line(),
            # The two buttons as one row centred on the card: 170 + 40 + 420 wide.
            button("Restart", "icon_restart", (0.5, 0), (105, 170), (420, 170),
                   [call("levelManager", "LaodSceneAfterAd", "LevelManager")], color=MINT,
                   label=None),
            map_button((0.5, 0), (-230, 170)),
        ]),
    ], id="failedPanel", active=False)

    # Above the truck, clear of the home panel's captions: the rating stars over their empty
    # slots, the word of praise and the free-star offer, on a soft card of their own.
    pre = node("PreLevelCompletePanel", [stretch()], [
        node("Card", [rect((0.5, 0.5), None, (0, 150), (900, 680)),
                      comp("Image", sprite="panel", color=[1, 0.973, 0.925, 0.96],
                           raycastTarget=False)]),
        *star_row("TinySlot", ["tinySlot1", "tinySlot2", "tinySlot3"], 330, 170, "star_empty",
                  GREY_STAR, True),
        *star_row("TinyStar", ["tinyStar1", "tinyStar2", "tinyStar3"], 330, 170, "star_gold",
                  "#ffffff", False),
        text("Praise", "", 120, (0.5, 0.5), (0, 150), (860, 170), color=GOLD, id_="praiseText"),
    ], id="preCompletePanel", active=False)

    # On the completed card, between the stars and Next: the offer stays as long as the card.
    star_reward = node("StarReward", [rect((0.5, 0.5), None, (0, -190), (620, 130)),
                                      comp("Image", sprite="button", color=GOLD),
                                      comp("Button")], [
        node("Icon", [rect((0, 0.5), None, (75, 0), (86, 86)),
                      comp("Image", sprite="icon_video", color=INK, raycastTarget=False)]),
        text("Label", T("rating.free_stars"), 50, (0.5, 0.5), (40, 0), (470, 100), color=INK,
             outline=None),
    ], id="starReward", active=False)

    # The card pops in; once it stands, the star total includes the finished level.
    pop_in = comp("TweenAnimation", animationType="scale", useFrom=True, **{"from": [0.8, 0.8, 1]},
                  to=[1, 1, 1], duration=0.35, ease="OutBack",
                  onComplete=[call("truckBody", "IncrementStarCount", "TruckManager")])
    completed = node("LevelCompletedPanel", [stretch()],
        [
            dim_backdrop(),
            card("Card", [
                text("Title", T("completed.title"), 76, (0.5, 1), (0, -140), (840, 130), color=MINT),
                text("Level", T("caption.level"), 64, (0.5, 1), (0, -270), (600, 100), color=INK,
                     outline=None, id_="completedLevelText"),
                *[node(f"Slot{i + 1}", [rect((0.5, 0.5), None, (x, 40 + (40 if i == 1 else 0)),
                                             (250, 250)),
                                        comp("Image", sprite="star_empty", color=GREY_STAR,
                                             raycastTarget=False)])
                  for i, x in enumerate((-262, 0, 262))],
                *star_row("BigStar", ["bigStar1", "bigStar2", "bigStar3"], 40, 250, "star_gold",
                          "#ffffff", True, scale_in=True),
                star_reward,
                # Restart and Next as one row centred on the card: 170 + 40 + 460 wide.
                button("Next", "icon_next", (0.5, 0), (105, 170), (460, 180), [
                    call("truckBody", "IncrementStarCount", "TruckManager"),
                    call("truckBody", "PlayStartAnimation", "TruckManager"),
                    call("levelManager", "OnNextLevel_Callback", "LevelManager")], color=MINT),
                button("Restart", "icon_restart", (0.5, 0), (-250, 170), (170, 170),
                       [call("levelManager", "LaodSceneAfterAd", "LevelManager")], color=INK),
            ], extra=[pop_in]),
        ], id="completedPanel", active=False)

    slider = camera_slider()

    # A developer control, off for players: type a level number and go there.
    dev = node("DevLevelEntry", [rect((0, 0), None, (360, 120), (640, 140))], [
        node("LevelInput", [rect((0, 0.5), None, (200, 0), (400, 120)),
                            comp("Image", sprite="pill", color=CREAM),
                            comp("InputField", textComponent="@devLevelText",
                                 placeholder="@devLevelHint", characterLimit=3)], [
            text("Text", "", 60, box=(360, 100), color=INK, outline=None, id_="devLevelText"),
            text("Placeholder", "Level", 60, box=(360, 100), color=GREY_STAR, outline=None,
                 bold=False, id_="devLevelHint"),
        ], id="devLevelInput"),
        button("Go", "icon_next", (1, 0.5), (-100, 0), (180, 120),
               [call("levelManager", "LoadDummyLevel", "LevelManager")], color=INK),
    ], active=False)

    count = truck_count()

    main_canvas = node("MainCanvas", [stretch()], [count, home, in_level, common, slider, tutorial],
                       id="mainCanvas")
    return node("UI", [comp("Canvas", sortingOrder=10)], [
        main_canvas, failed, pre, completed, settings_panel(), dev,
        node("StarBurst", [rect((0.5, 0.5), None, (0, 560), (10, 10)),
                           comp("ParticleEffect", preset="stars", scale=1.0)], id="starBurst"),
        no_video_note(),
    ])


def no_video_note():
    # RewardedAdReferences says here why a press for a video brought none.
    return node("NoVideoNote", [rect((0.5, 0), None, (0, 420), (900, 150)),
                                comp("Image", sprite="pill", color=INK, raycastTarget=False)], [
        text("Words", "", 44, box=(860, 120), outline=None, bold=False, id_="noVideoText"),
    ], id="noVideoNote", active=False)


def fail_cause_line():
    # Manager writes why this run failed here when it opens the panel.
    return text("Tip", "", 48, (0.5, 0.5), (0, -150), (760, 160), color=INK, outline=None,
                bold=False, id_="failCauseText")


def lava_events():
    # The scene's lava dispatcher with its steam puffs: eight can show at once.
    return node("LavaEvents", [comp("LavaEvents", steamP=["@steam"] + [None] * 7)], [
        node("Steam", [comp("ParticleEffect", preset="steam", color=[1, 1, 1, 1], scale=1.8,
                            sortingOrder=22)], id="steam")])


def digger():
    # Twenty segments to a circle: with the constructor's ten a tunnel's round end shows its
    # facets (each a third of the finger's width).
    return node("Digger", [comp("RuntimeCircleClipper", segmentCount=20)])


def level_bounds():
    # Liquid that falls past the lowest view the camera reaches is switched off, just out of
    # sight: a drop left lying below the view would be water no one can see or reach.
    return node("LevelBounds", [comp("LevelBounds", bottomMarker="@checkpoint", margin=0.25)])


def scene():
    camera = node("Main Camera", [
        comp("Camera", orthographicSize=8.889, backgroundColor=SKY),
        # The levels are made for a 9:16 view: wider screens keep its height.
        comp("MatchWidth", sceneWidth=10, designAspect=0.5625, checkPoint01="@checkpoint"),
        # Every follow step starts afresh from camSpeed downwards, so the camera closes on the
        # water in about 3 s whatever camSpeed is, and aims 2.6 x camSpeed below it; the bottom
        # marker is a floor. 2 is the slowest speed at which the whole truck is in view at the
        # win of every tall level.
        comp("CameraFollow", startPosOfLevel="@levelStart", cameraInitYPos=CAMERA_START,
             camSpeed=2.0, checkPoint01="@checkpoint", manager="@manager"),
    ], [
        node("LevelBG", [comp("MeshRenderer", material=themes.look(0)["levelBGMat"],
                              size=[14, 22], sortingOrder=-100)], id="levelBG",
             position=[0, 0, 20]),
    ], id="camera", position=[0, 0, -10])

    return {"nodes": [
        camera,
        node("CheckPoint01", id="checkpoint", position=[0, -4, 0]),
        node("LevelStart", id="levelStart"),
        level_bounds(),
        node("Manager", [comp(
            "Manager", totalLevelCount=LEVEL_COUNT, SM="@sound", LM="@levelManager",
            CF="@camera", OP="@pool", UM="@uiManager", sandRotation=8, Tutorialpanel="@tutorial",
            restartLevelPanel="@failedPanel", homePanel="@homePanel",
            inLevelPanel="@inLevelPanel", commonPanel="@commonPanel",
            currentevelIndexText="@homeCaption", failCauseText="@failCauseText",
            idleCountdown="@idleCountdown", idleCountdownText="@idleCountdownText")],
            id="manager"),
        node("LevelManager", [comp(
            "LevelManager", levelHolder="@levelHolder", InGameLevelText="@inGameCaption",
            dummyLevelInput="@devLevelInput",
            cameraSlider="@cameraSlider", manager="@manager", starVFX="@starRipple",
            levelsPerTheme=themes.LEVELS_PER_THEME, themeController="@levelView",
            # The slider spans the level: its top is the level's start height, its bottom the
            # camera's bottom marker, both placed on the first frame.
            cameraStartPos="@levelStart", cameraEndPos="@checkpoint")],
            id="levelManager"),
        node("LevelHolder", id="levelHolder"),
        digger(),
        node("StarRipple", [comp("ParticleEffect", preset="ripple", color=[0.7, 0.9, 1, 1])],
             id="starRipple"),
        node("ObjectPool", [comp("ObjectPooling", pooledObject="@dropTemplate", count=4)], [
            node("DropTemplate", [comp("ParticleEffect", preset="splash")], id="dropTemplate",
                 active=False)], id="pool"),
        lava_events(),
        truck(),
        sound(),
        level_view(),
        ui_manager(),
        ui(),
        level_map(),
    ]}


# ---- The level map, the themes' level look, the UI manager ----

MAP_BAND = 1700       # layout units of one theme's band
MAP_BAR = 210         # the map's top bar
MAP_ENTRY = 190
FOOTER = 360          # the words under the last band, the map's foot
# Where a band's ten entries sit (x from the centre, y from the band's top): a path winding down,
# the first five in the upper half, the last five in the lower.
MAP_PATH = [(-300, -200), (-90, -330), (150, -430), (320, -580), (110, -720),
            (-150, -900), (-320, -1050), (-110, -1200), (150, -1330), (300, -1500)]
# The theme's badge, clear of every entry of the path.
BADGE_AT = (280, -1025)


def map_button(anchor, pos):
    return button("MapButton", "icon_map", anchor, pos, (170, 170),
                  [call("uiManager", "OnLevelMapButton", "UIManager"),
                   call("uiManager", "ActivateLevelMap", "UIManager")], color=INK)


def in_level_map_and_hint():
    hint = node("HintButton", [rect((1, 1), None, (-110, -300), (160, 160)),
                               comp("Image", sprite="button", color=GOLD),
                               comp("Button", onClick=[
                                   call("uiManager", "SetAlpha", "UIManager"),
                                   call("uiManager", "PlayDotsAnimation", "UIManager"),
                                   call("uiManager", "OnShowHint_ButtonClick", "UIManager"),
                                   call("adRefs", "ShowHint", "RewardedAdReferences")],
                                   onDisabledClick=[
                                       call("adRefs", "ShowHint", "RewardedAdReferences")],
                                   interactable=False)], [
        node("Icon", [rect((0.5, 0.5), None, (0, 6), (96, 96)),
                      comp("Image", sprite="icon_hint", color=INK, raycastTarget=False)]),
        node("Video", [rect((1, 0), None, (-26, 26), (60, 60)),
                       comp("Image", sprite="icon_video", color=CORAL, raycastTarget=False)]),
    ], id="hintButton")
    # Fills under the hint button while a hint is on its way, then fades.
    dots = node("Dots", [rect((1, 1), None, (-110, -405), (150, 44)),
                         comp("Image", sprite="dots", color=INK, raycastTarget=False, imageType=3,
                              fillMethod=0, fillAmount=0)], id="dotsFill")
    # Beside Skip, in the second row of the top band, which no level needs dug at its start.
    return [map_button((0, 1), (380, -290)), hint, dots]


def level_view():
    """The side walls and the end pieces beside the truck, dressed by the ThemeController."""
    face, side = themes.look(0)["wallFaceMat"], themes.look(0)["wallSideMat"]
    mesh = lambda name, id_, mat, size, pos, order=3: node(
        name, [comp("MeshRenderer", material=mat, size=size, sortingOrder=order,
                    tiling=[1, 1])], id=id_, position=pos)
    parts = []
    for side_name, sx in (("left", -1), ("right", 1)):
        cap = side_name.capitalize()
        parts += [
            # A wall strip at the screen's edge over the sand's edge, its lit side inward.
            mesh(f"{cap}WallFace", f"{side_name}WallFace", side, [0.22, 70], [sx * 4.95, 20, 0]),
            mesh(f"{cap}WallSide", f"{side_name}WallSide", face, [0.08, 70], [sx * 4.8, 20, 0]),
            # Kerbs on the ground either side of the truck, up to the wall's inner face (4.76):
            # drawn over the wall, past it they'd show on the pillars of a wide screen.
            mesh(f"{cap}EndObstacle1", f"{side_name}EndObstacle1", face, [1.46, 0.5],
                 [sx * 4.03, -10.55, 0], 5),
            mesh(f"{cap}EndObstacle2", f"{side_name}EndObstacle2", face, [0.6, 0.9],
                 [sx * 4.46, -10.1, 0], 5),
            # Past the level's edge, seen only on screens wider than 9:16: the wall goes on,
            # in front of the truck as it drives away.
            mesh(f"{cap}Pillar", f"{side_name}Pillar", side, [40, 70], [sx * 25.05, 20, 0], 9),
        ]
    ctl = comp("ThemeController",
               themeMatData=[themes.look(i) for i in range(len(themes.THEMES))],
               **{f"{s_}{part}": f"@{s_}{part}" for s_ in ("left", "right")
                  for part in ("WallFace", "WallSide", "EndObstacle1", "EndObstacle2",
                               "Pillar")},
               levelBG="@levelBG")
    return node("LevelView", [ctl], parts, id="levelView")


def ui_manager():
    n = len(themes.THEMES)
    return node("UIManager", [comp(
        "UIManager", mainCanvas="@mainCanvas", settingsPanel="@settingsPanel",
        levelFailedPanel="@failedPanel", scrollRectCanvas="@levelMap", dotsFill="@dotsFill",
        verticalScrollBar="@mapScrollbar", mapScrollRect="@mapViewport",
        unlockedSprite="map_entry_open", lockedSprite="map_entry_locked",
        oneStar="map_stars_1", twoStar="map_stars_2", threeStar="map_stars_3",
        manager="@manager", HintButton="@hintButton", levelMapTotalStarsText="@mapStarTotal",
        mapNotice="@mapNotice", mapNoticeText="@mapNoticeText", myLevels="@myLevels",
        levelStarData=[f"@mapLevel{i + 1}" for i in range(LEVEL_COUNT)],
        themeRequiredStar=themes.REQUIRED_STARS,
        unlockedThemeSprites=[f"map_band_{name}" for name in themes.NAMES],
        lockedThemeSprites=[f"map_band_{name}_locked" for name in themes.NAMES],
        themeDatas=[f"@theme{t + 1}" for t in range(n)],
        miniIslands=[f"@island{t + 1}" for t in range(n)],
        themeUnlockBanner="@themeBanner", themeUnlockName="@themeBannerName",
        themeNames=[f"theme.{name}" for name in themes.NAMES])], id="uiManager")


def map_entry(index):
    number = index + 1
    x, y = MAP_PATH[index % 10]
    return node(f"MapLevel{number}", [
        rect((0.5, 1), None, (x, y), (MAP_ENTRY, MAP_ENTRY)),
        comp("Image", sprite="map_entry_locked"),
        comp("Button"),
        comp("ButtonClickHandler"),
        comp("ScrollRect_LevelStarData", levelStarData={
            "levelBG": f"@mapLevel{number}", "stars": f"@mapStars{number}",
            "levelIndexText": f"@mapNumber{number}",
            "buttonClickHandler": f"@mapLevel{number}"}),
    ], [
        text("Number", str(number), 76, (0.5, 0.5), (0, 6), (MAP_ENTRY, 110), id_=f"mapNumber{number}"),
        node("Stars", [rect((0.5, 0), None, (0, -20), (170, 70)),
                       comp("Image", sprite="map_stars_0", raycastTarget=False)],
             id=f"mapStars{number}"),
    ], id=f"mapLevel{number}")


def map_band(t, top):
    name = themes.NAMES[t]
    kids = [
        text("Title", T("theme." + themes.NAMES[t]), 64, (0.5, 1), (0, -70), (700, 100)),
        node("Island", [rect((1, 1), None, (-150, -110), (220, 150)),
                        comp("Image", sprite="island_" + name, raycastTarget=False)],
             id=f"island{t + 1}"),
        *[map_entry(t * 10 + j) for j in range(10)],
    ]
    if t > 0:
        # The badge: stars against the requirement; it bounces when the stars fall short.
        kids.append(node("Badge", [
            # In the one clear space of the band's path, right of its middle: no entry under it.
            rect((0.5, 1), None, BADGE_AT, (460, 170)),
            comp("Image", sprite="pill", color=INK),
            comp("TweenAnimation", animationType="scale", to=[1.2, 1.2, 1], duration=0.25,
                 ease="OutQuad", loops=4, loopType="yoyo", autoPlay=False,
                 ignoreTimeScale=True)], [
            node("Lock", [rect((0, 0.5), None, (70, 0), (100, 100)),
                          comp("Image", sprite="lock", color=CREAM, raycastTarget=False)]),
            node("Star", [rect((1, 0.5), None, (-70, 0), (90, 90)),
                          comp("Image", sprite="star_gold", raycastTarget=False)]),
            text("Stars", f"0 / {themes.REQUIRED_STARS[t]}", 64, (0.5, 0.5), (0, 0), (260, 110),
                 id_=f"badgeText{t + 1}"),
        ]))
    fields = {"themeField": f"@theme{t + 1}"}
    if t > 0:
        fields["requiredStarsTextField"] = f"@badgeText{t + 1}"
    return node(f"Theme{t + 1}", [
        rect((0, 1), (1, 1), (0, -top), (0, MAP_BAND), (0.5, 1)),
        comp("Image", sprite=f"map_band_{name}_locked", raycastTarget=False),
        comp("ScrollRect_ThemeData", themeData=fields)], kids, id=f"theme{t + 1}")


MY_ROWS = 6          # My levels shown a page at a time
MY_ROW = 150         # layout units a row
MY_FIRST_ROW = -560  # the first row's centre under the band's top
LILAC = "#b7a6e8"


def my_level_row():
    """One of My levels: a press on it plays it; edit, share and delete beside. MyLevelsBand
    copies it once for each row of a page."""
    small = lambda name, words, x, color: button(
        name, None, (1, 0.5), (x, 0), (150, 110), [], color=color, label=T(words), label_size=40)
    return node("MyLevelRow", [
        rect((0.5, 1), None, (0, MY_FIRST_ROW), (1000, 130)),
        comp("Image", sprite="pill", color=CREAM),
        comp("Button"),
    ], [
        text("Name", "", 52, (0, 0.5), (185, 0), (330, 100), color=INK, outline=None,
             bold=False),
        node("Stars", [rect((0, 0.5), None, (430, -8), (150, 62)),
                       comp("Image", sprite="map_stars_0", raycastTarget=False)]),
        text("Damaged", T("mylevels.damaged"), 40, (0, 0.5), (430, 0), (160, 90), color=CORAL,
             outline=None, bold=False, active=False),
        small("Edit", "mylevels.edit", -405, MINT),
        small("Share", "mylevels.share", -245, INK),
        small("Delete", "mylevels.delete", -85, CORAL),
    ], id="myLevelRow", active=False)


def my_levels_band(top):
    """After the ten themes: the player's own levels, a Make button and an import field."""
    field = lambda name, hint, id_, box: node(name, [
        rect((0.5, 1), None, box[0], box[1]), comp("Image", sprite="pill", color=CREAM),
        comp("InputField", textComponent=f"@{id_}Text", placeholder=f"@{id_}Hint")], [
        text("Text", "", 44, box=(box[1][0] - 50, 90), color=INK, outline=None, bold=False,
             id_=f"{id_}Text"),
        text("Placeholder", T(hint), 44, box=(box[1][0] - 50, 90), color=GREY_STAR,
             outline=None, bold=False, id_=f"{id_}Hint"),
    ], id=id_)
    pages = MY_FIRST_ROW - MY_ROWS * MY_ROW - 20
    kids = [
        text("Title", T("map.my_levels"), 64, (0.5, 1), (0, -70), (700, 100)),
        button("Make", None, (0.5, 1), (0, -210), (460, 140),
               [call("myLevels", "OpenMake", "MyLevelsBand")], color=MINT, label=T("map.make")),
        field("ImportPath", "mylevels.import_hint", "myImportPath", ((-130, -380), (700, 120))),
        button("Import", None, (0.5, 1), (370, -380), (240, 120),
               [call("myLevels", "ImportTyped", "MyLevelsBand")], color=INK,
               label=T("mylevels.import"), label_size=48),
        my_level_row(),
        text("Empty", T("mylevels.empty"), 52, (0.5, 1), (0, MY_FIRST_ROW - 100), (900, 200),
             color=INK, outline=None, bold=False, id_="myLevelsEmpty"),
        button("PagePrevious", "icon_back", (0.5, 1), (-260, pages), (160, 120),
               [call("myLevels", "PreviousPage", "MyLevelsBand")], color=INK, id_="myPrevious"),
        text("Page", "", 52, (0.5, 1), (0, pages), (300, 100), color=INK, outline=None,
             id_="myPage"),
        button("PageNext", "icon_next", (0.5, 1), (260, pages), (160, 120),
               [call("myLevels", "NextPage", "MyLevelsBand")], color=INK, id_="myNext"),
        text("Said", "", 44, (0.5, 1), (0, pages - 130), (980, 120), color=INK, outline=None,
             bold=False, id_="myLevelsSaid"),
    ]
    band = comp("MyLevelsBand", rowTemplate="@myLevelRow", rowsPerPage=MY_ROWS, rowHeight=MY_ROW,
                emptyLine="@myLevelsEmpty", pageText="@myPage", previousPage="@myPrevious",
                nextPage="@myNext", said="@myLevelsSaid", importPath="@myImportPath",
                makePanel="@makePanel", copyNumber="@myCopyNumber",
                makeThemes=[f"@makeTheme{t + 1}" for t in range(len(themes.THEMES))],
                deletePanel="@deletePanel", deleteName="@deleteName",
                exportPanel="@exportPanel", exportFolder="@myExportFolder",
                exportName="@exportName", shortcut="@toMyLevels")
    return node("MyLevels", [
        rect((0, 1), (1, 1), (0, -top), (0, MAP_BAND), (0.5, 1)),
        comp("Image", sprite="white", color=LILAC, raycastTarget=False), band], kids,
        id="myLevels")


def my_levels_panels():
    """Over the map: what to make, a delete to confirm, where to export."""
    field = lambda name, hint, id_, pos, size, limit=0: node(name, [
        rect((0.5, 0.5), None, pos, size), comp("Image", sprite="pill", color="#ffffff"),
        comp("InputField", textComponent=f"@{id_}Text", placeholder=f"@{id_}Hint",
             characterLimit=limit)], [
        text("Text", "", 48, box=(size[0] - 50, 90), color=INK, outline=None, bold=False,
             id_=f"{id_}Text"),
        text("Placeholder", T(hint), 48, box=(size[0] - 50, 90), color=GREY_STAR, outline=None,
             bold=False, id_=f"{id_}Hint"),
    ], id=id_)
    close = lambda target: button("Close", "icon_close", (1, 1), (-70, -70), (110, 110),
                                  [call("myLevels", target, "MyLevelsBand")], color=CORAL)
    themes_ = []
    for t, name in enumerate(themes.NAMES):
        x, y = (-205 if t % 2 == 0 else 205), 330 - (t // 2) * 135
        themes_.append(button(f"MakeTheme{t + 1}", None, (0.5, 0.5), (x, y), (390, 115),
                              [], color=INK, label=T("theme." + name), label_size=44,
                              id_=f"makeTheme{t + 1}"))
    make = node("MakePanel", [stretch()], [dim_backdrop(), card("Card", [
        text("Title", T("mylevels.make_title"), 64, (0.5, 1), (0, -80), (700, 100), color=INK,
             outline=None),
        text("New", T("mylevels.new_in"), 44, (0.5, 1), (0, -170), (800, 80), color=INK,
             outline=None, bold=False),
        *themes_,
        text("Or", T("mylevels.copy_of"), 44, (0.5, 0.5), (0, -330), (800, 80), color=INK,
             outline=None, bold=False),
        field("CopyNumber", "mylevels.copy_hint", "myCopyNumber", (-130, -450), (420, 120), 3),
        button("Copy", None, (0.5, 0.5), (220, -450), (240, 120),
               [call("myLevels", "MakeCopy", "MyLevelsBand")], color=MINT,
               label=T("mylevels.copy"), label_size=48),
        close("CloseMake"),
    ], size=(900, 1200), pos=(0, 0))], id="makePanel", active=False)
    delete = node("DeletePanel", [stretch()], [dim_backdrop(), card("Card", [
        text("Ask", T("mylevels.delete_ask"), 60, (0.5, 1), (0, -100), (800, 100), color=INK,
             outline=None),
        text("Name", "", 56, (0.5, 1), (0, -220), (800, 100), color=CORAL, outline=None,
             id_="deleteName"),
        button("DeleteYes", None, (0.5, 0), (-200, 110), (340, 140),
               [call("myLevels", "ConfirmDelete", "MyLevelsBand")], color=CORAL,
               label=T("mylevels.delete"), label_size=52),
        button("DeleteNo", None, (0.5, 0), (200, 110), (340, 140),
               [call("myLevels", "CancelDelete", "MyLevelsBand")], color=MINT,
               label=T("mylevels.keep"), label_size=52),
    ], size=(900, 520), pos=(0, 0))], id="deletePanel", active=False)
    export = node("ExportPanel", [stretch()], [dim_backdrop(), card("Card", [
        text("Title", T("mylevels.export_title"), 60, (0.5, 1), (0, -90), (700, 100), color=INK,
             outline=None),
        text("Name", "", 52, (0.5, 1), (0, -190), (800, 90), color=CORAL, outline=None,
             id_="exportName"),
        field("Folder", "mylevels.export_hint", "myExportFolder", (0, -10), (800, 120)),
        button("ExportGo", None, (0.5, 0), (0, 110), (400, 140),
               [call("myLevels", "ExportTyped", "MyLevelsBand")], color=MINT,
               label=T("mylevels.export"), label_size=52),
        close("CloseExport"),
    ], size=(900, 620), pos=(0, 0))], id="exportPanel", active=False)
    return [make, delete, export]


def level_map():
    n = len(themes.THEMES)
    # The bands top to bottom, each (node, height). The content is exactly their height, so the
    # map ends on its last band at any screen height: the ten themes, the words under the last
    # of them (what is still to come, or that the game is done), then the player's own levels.
    footer = node("Footer", [rect((0, 1), (1, 1), (0, -n * MAP_BAND), (0, FOOTER), (0.5, 1)),
                             comp("Image", sprite="white", color=SKY, raycastTarget=False),
                             comp("MapFooter", words="@mapFooterText", soonWords="map.more_soon",
                                  lastWords="map.last_level",
                                  doneWords="map.all_done")], [
        text("Soon", T("map.more_soon"), 72, (0.5, 1), (0, -120), (1000, 120), color=INK,
             outline=None, id_="mapFooterText")], id="mapFooter")
    bands = [(map_band(t, t * MAP_BAND), MAP_BAND) for t in range(n)]
    bands.append((footer, FOOTER))
    bands.append((my_levels_band(n * MAP_BAND + FOOTER), MAP_BAND))
    height = sum(h for _, h in bands)
    content = node("Content", [
        rect((0, 1), (1, 1), (0, 0), (0, height), (0.5, 1)),
    ], [
        *[b for b, _ in bands],
    ], id="mapContent")
    viewport = node("Viewport", [
        rect((0, 0), (1, 1), (0, 0), (0, 0)),
        comp("Image", sprite="white", color=SKY),
        comp("RectMask2D"),
        comp("ScrollRect", content="@mapContent", verticalScrollbar="@mapScrollbar",
             movementType=2, decelerationRate=0.135),
    ], [content], id="mapViewport")
    viewport["components"][0] = comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1],
                                     anchoredPosition=[0, -MAP_BAR / 2], sizeDelta=[0, -MAP_BAR],
                                     pivot=[0.5, 0.5])
    scrollbar = node("MapScrollbar", [
        rect((1, 0), (1, 1), (-28, -MAP_BAR / 2 - 10), (30, -MAP_BAR - 60)),
        comp("Image", sprite="pill", color=[1, 1, 1, 0.45]),
        comp("Scrollbar", direction=2, handleRect="@mapScrollHandle", value=1)], [
        node("HandleArea", [stretch()], [
            node("Handle", [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                            comp("Image", sprite="pill", color=INK)], id="mapScrollHandle")])],
        id="mapScrollbar")
    bar = node("TopBar", [rect((0, 1), (1, 1), (0, 0), (0, MAP_BAR), (0.5, 1)),
                          comp("Image", sprite="white", color=INK)], [
        button("MapBack", "icon_back", (0, 0.5), (120, 0), (160, 160),
               [call("uiManager", "mapBackButton", "UIManager"),
                call("uiManager", "DeactivateLevelMap", "UIManager")], color=CORAL),
        text("Title", T("map.title"), 84, (0.5, 0.5), (0, 0), (500, 130)),
        node("StarTotal", [rect((1, 0.5), None, (-170, 0), (260, 120)),
                           comp("Image", sprite="pill", color=CREAM, raycastTarget=False)], [
            node("Star", [rect((0, 0.5), None, (60, 0), (86, 86)),
                          comp("Image", sprite="star_gold", raycastTarget=False)]),
            text("Count", "0", 64, (0.5, 0.5), (30, 0), (150, 100), color=INK, outline=None,
                 id_="mapStarTotal"),
        ]),
    ])
    # Over the map while a new theme scrolls into view.
    banner = node("ThemeBanner", [rect((0.5, 0.5), None, (0, 200), (860, 300)),
                                  comp("Image", sprite="panel", color=CREAM, raycastTarget=False),
                                  comp("TweenAnimation", animationType="scale", useFrom=True,
                                       **{"from": [0.6, 0.6, 1]}, to=[1, 1, 1], duration=0.4,
                                       ease="OutBack", autoPlay=False, ignoreTimeScale=True)], [
        text("Title", T("map.theme_open"), 64, (0.5, 1), (0, -80), (800, 110), color=MINT,
             outline=None),
        text("Name", T("theme.meadow"), 100, (0.5, 0), (0, 90), (800, 140), color=INK,
             outline=None, id_="themeBannerName"),
    ], id="themeBanner", active=False)
    # What a pressed locked entry needs, for a moment, over the foot of the map.
    notice = node("MapNotice", [rect((0.5, 0), None, (0, 260), (900, 150)),
                                comp("Image", sprite="pill", color=INK, raycastTarget=False)], [
        text("Words", "", 56, box=(840, 120), bold=False, id_="mapNoticeText")],
        id="mapNotice", active=False)
    # A way down to the player's own levels, under the map's own end.
    mine = button("ToMyLevels", None, (1, 1), (-220, -MAP_BAR - 80), (360, 110),
                  [call("myLevels", "ScrollToBand", "MyLevelsBand")], color=MINT,
                  label=T("map.my_levels"), label_size=44, id_="toMyLevels")
    return node("LevelMap", [comp("Canvas", sortingOrder=20)],
                [viewport, scrollbar, bar, mine, notice, banner, *my_levels_panels()],
                id="levelMap", active=False)


# ---- The app shell's part of the game scene: rewarded videos, between-screen hooks, quality ----

def walk(tree):
    """Every node of a tree, parents first."""
    yield tree
    for child in tree.get("children", []):
        yield from walk(child)


def find(nodes, id_):
    for root in nodes:
        for n in walk(root):
            if n.get("id") == id_:
                return n
    raise KeyError(id_)


def video_button(name, words, anchor, pos, size, clicks, id_):
    # Rewarded buttons start non-interactive: RewardedAdReferences turns them on with a video.
    return node(name, [rect(anchor, None, pos, size), comp("Image", sprite="button", color=GOLD),
                       comp("Button", onClick=clicks, onDisabledClick=clicks,
                            interactable=False)], [
        node("Icon", [rect((0, 0.5), None, (size[1] * 0.5, 0), (size[1] * 0.6, size[1] * 0.6)),
                      comp("Image", sprite="icon_video", color=INK, raycastTarget=False)]),
        text("Label", words, size[1] * 0.36, (0.5, 0.5), (size[1] * 0.3, 0),
             (size[0] - size[1] * 0.8, size[1] - 20), color=INK, outline=None),
    ], id=id_)


def quality_controls():
    """The three quality buttons (High, Medium, Low), a row in the settings panel."""
    def choice(name, words, x, method, id_):
        return node(name, [rect((0.5, 0.5), None, (x, 0), (220, 130)),
                           comp("Image", sprite="button_grey"),
                           comp("Button", onClick=[call("qualityCheck", method, "RAMCheck")])],
                    [text("Label", words, 44, box=(200, 100), color=INK, outline=None)], id=id_)
    return [
        choice("QualityHigh", T("settings.quality_high"), -250, "ChooseHigh", "qualityHigh"),
        choice("QualityMedium", T("settings.quality_medium"), 0, "ChooseMedium", "qualityMedium"),
        choice("QualityLow", T("settings.quality_low"), 250, "ChooseLow", "qualityLow"),
    ]


def privacy_button():
    return node("PrivacyOptions", [rect((0.5, 0.5), None, (0, 0), (420, 110)),
                                   comp("Image", sprite="button", color=INK),
                                   comp("Button", onClick=[call("privacyOptions",
                                                                "OpenPrivacyOptions",
                                                                "PrivacyOptionsButton")],
                                        interactable=False),
                                   comp("PrivacyOptionsButton")],
                [text("Label", T("settings.privacy"), 44, box=(400, 90), outline=None)], id="privacyOptions")


def add_shell(nodes):
    """Routes Skip, the free-star offer, Next and Restart through the ad placements, and adds the
    quality check with its buttons."""
    in_level = find(nodes, "inLevelPanel")
    in_level.setdefault("children", []).append(
        video_button("SkipLevel", T("level.skip"), (0, 1), (160, -290), (240, 130),
                     [call("adRefs", "SkipMission", "RewardedAdReferences")], "skipLevel"))
    reward = find(nodes, "starReward")
    for c in reward["components"]:
        if c["type"] == "Button":
            c["onClick"] = [call("adRefs", "FreeStar", "RewardedAdReferences")]
            c["onDisabledClick"] = [call("adRefs", "FreeStar", "RewardedAdReferences")]
            c["interactable"] = False
    # Next and Restart reach the level flow through the between-screen hooks.
    for root in nodes:
        for n in walk(root):
            for c in n.get("components", []):
                clicks = c.get("onClick")
                if not clicks:
                    continue
                methods = [b["method"] for b in clicks]
                if "OnNextLevel_Callback" in methods:
                    clicks[:] = [b for b in clicks if b["method"] != "PlayStartAnimation"]
                for i, b in enumerate(clicks):
                    if b["method"] == "OnNextLevel_Callback":
                        clicks[i] = call("adRefs", "GameNext", "InterstitialAdReferences")
                    elif b["method"] == "LaodSceneAfterAd":
                        clicks[i] = call("adRefs", "GameRestart", "InterstitialAdReferences")
    find(nodes, "settingsQuality").setdefault("children", []).extend(quality_controls())
    find(nodes, "settingsPrivacy").setdefault("children", []).append(privacy_button())
    nodes.append(node("AdReferences", [
        comp("RewardedAdReferences",
             rewardedAdButtons=["@skipLevel", "@starReward", "@hintButton"],
             noVideoNote="@noVideoNote", noVideoText="@noVideoText"),
        comp("InterstitialAdReferences")], id="adRefs"))
    nodes.append(node("QualityCheck", [
        comp("RAMCheck", lowSpecThreshold=4, mediumSpecThreshold=6,
             buttonImages=["@qualityHigh", "@qualityMedium", "@qualityLow"],
             greyImage="button_grey", GreenImage="button_green")], id="qualityCheck"))
    return nodes


def game_scene():
    content = scene()
    add_shell(content["nodes"])
    return content


def write_scene(make, name):
    """Writes one scene into the asset folder named by --out (default: the game's own)."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", metavar="ASSETS", default=os.path.join(ROOT, "assets"),
                        help="the asset folder to write Scenes/ into")
    out = os.path.join(parser.parse_args().out, "Scenes", name)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        json.dump(make(), f, indent=1)
        f.write("\n")
    print("wrote", out)


def main():
    write_scene(game_scene, "Scene 1.json")


if __name__ == "__main__":
    main()
