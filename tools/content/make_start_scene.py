#!/usr/bin/env python3
"""Writes assets/Scenes/Scene 0.json: the loading screen the app opens on, and the services
object (ads, consent, rewarded videos, analytics) that outlives it."""
from make_game_scene import (CORAL, CREAM, GOLD, INK, MINT, T, button, call, card, comp,
                             dim_backdrop, node, rect, stretch, text, write_scene)

# Ours, and at least seven: the loading screen rotates through the first seven, starting at any
# but the first. Each reads right to someone who has never played. Identifiers of their lines
# in assets/Texts.
TIPS = ["tip.dig", "tip.tunnels", "tip.stars", "tip.truck", "tip.replay", "tip.hint",
        "tip.hazards", "tip.themes"]

# The ad network's public test unit: it serves test videos and never bills anyone.
REWARDED_AD_UNIT = "ca-app-pub-3940256099942544/5224354917"


def logo(name, words, id_):
    # A platform badge of our own; the scene shows the one of the platform it runs on.
    return node(name, [rect((0.5, 0), None, (0, 120), (420, 110)),
                       comp("Image", sprite="pill", color=INK, raycastTarget=False)],
                [text("Label", words, 54, box=(380, 90), outline=None)], id=id_, active=False)


def loading_ui():
    bar = node("LoadingBar", [rect((0.5, 0.5), None, (0, -330), (760, 72)),
                              comp("Image", sprite="pill", color=[1, 1, 1, 0.6],
                                   raycastTarget=False)], [
        node("Fill", [rect((0.5, 0.5), None, (0, 0), (736, 52)),
                      comp("Image", sprite="white", color=GOLD, imageType=3, fillMethod=0,
                           fillAmount=0, raycastTarget=False)], id="loadingFill"),
    ], id="loadingBar", active=False)
    tips = node("Tips", [rect((0.5, 0.5), None, (0, -470), (960, 170))], [
        text("Tip", "", 46, box=(940, 160), color=INK, outline=None, bold=False, id_="tipText"),
    ], id="tips")
    no_internet = node("NoInternetPopup", [stretch()], [
        dim_backdrop(),
        card("Card", [
            text("Title", T("no_internet.title"), 92, (0.5, 1), (0, -170), (820, 150), color=CORAL),
            text("Words", T("no_internet.words"), 48,
                 (0.5, 0.5), (0, 60), (760, 260), color=INK, outline=None, bold=False),
            button("PlayOffline", None, (0.5, 0), (110, 170), (420, 170),
                   [call("services", "PlayWithoutVideos", "AdsBootstrap")], color=MINT,
                   label=T("no_internet.play")),
            button("TryAgain", "icon_restart", (0.5, 0), (-250, 170), (170, 170),
                   [call("loading", "NoInternetTryAgainButton", "LoadingManager")], color=INK),
        ], size=(900, 900)),
    ], id="noInternet", active=False)
    return node("UI", [comp("Canvas", sortingOrder=10)], [
        text("Title", "SLUICE", 230, (0.5, 1), (0, -420), (1000, 300), color=CREAM),
        text("Tagline", T("start.tagline"), 64, (0.5, 1), (0, -640), (1000, 120),
             color=INK, outline=None, bold=False),
        bar, tips,
        logo("AndroidLogo", T("start.for_android"), "androidLogo"),
        logo("iOSLogo", T("start.for_ios"), "iosLogo"),
        logo("DesktopLogo", T("start.for_desktop"), "desktopLogo"),
        no_internet,
    ])


def services():
    # Survives every scene load; its error popup sits on it so that it survives too.
    popup = node("AdsErrorPopup", [stretch()], [
        dim_backdrop(),
        card("Card", [
            text("Title", T("ads.title"), 80, (0.5, 1), (0, -140), (700, 130), color=CORAL),
            text("Words", "", 44, (0.5, 0.5), (0, 30), (740, 260), color=INK, outline=None,
                 bold=False, id_="adsErrorText"),
            button("Ok", "icon_check", (0.5, 0), (0, 140), (360, 150),
                   [call("services", "HideErrorPopup", "AdsConsentController")], color=MINT),
        ], size=(860, 760)),
    ], id="adsErrorPopup", active=False)
    return node("Services", [
        comp("PluginManager"),
        comp("AdsConsentController", errorPopup="@adsErrorPopup", errorText="@adsErrorText",
             testDeviceIds=["SLUICE-DESKTOP"]),
        comp("AdsBootstrap", loadGameWithoutAds=True),
        comp("RewardedAdController", rewardedAdUnitId=REWARDED_AD_UNIT),
        comp("AnalyticsManager"),
    ], [node("ServicesUI", [comp("Canvas", sortingOrder=900)], [popup])], id="services")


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
        node("LoadingManager", [
            comp("LoadingManager", loadingFill="@loadingFill", loadingPB="@loadingBar",
                 androidLogo="@androidLogo", iOSLogo="@iosLogo", desktopLogo="@desktopLogo",
                 loadingTextObj="@tips",
                 loadingText="@tipText", loadingTexts=TIPS),
            comp("InternetCheck", NoInternetPopup="@noInternet"),
        ], id="loading"),
        loading_ui(),
        services(),
    ]}


if __name__ == "__main__":
    write_scene(scene, "Scene 0.json")
