#!/usr/bin/env python3
"""Writes the game's build: the two base scenes and the level scenes, and the build list.

    scripts/content/make_levels.py [asset folder]   # default: assets/

Build index 0 (scenes/game.json) holds the game, the managers, the scene-flow singletons and the
user interface: the loading screen with its bar, the menu, the in-game overlay with the Skip button
and the credits. Its loading state is entered first and starts the first load, which loads index
1 (scenes/world.json: the camera group, input, audio and the characters' pools) and then a level;
after a reload of index 0 the same happens again.  Each later index is
one level scene: a row of game scenes (root objects in sibling order), the first of each level
carrying its entry point marker. Every game scene has a backdrop, its own content and a big Next
button; it finishes by that button until it has gameplay conditions of its own.

The files are written from this script alone, so running it again writes the same bytes.
"""
import json
import math
import os
import sys

BACKGROUND = [0.62, 0.84, 0.55, 1]
LOOKS = ["green", "purple", "red", "teal", "yellow"]  # besides the kid's own colours
AUTO_RESET_TIME = 60  # seconds without a touch before the game starts again
NEXT_DELAY = 0.3  # seconds from a Next tap to the cut: the button's press shows first


class Ids:
    def __init__(self, start=1):
        self.next = start

    def take(self):
        value = self.next
        self.next += 1
        return value


def obj(ids, name, components=(), children=(), transform=None, active=True, layer=None, oid=None):
    o = {"id": oid if oid is not None else ids.take(), "name": name}
    if not active:
        o["active"] = False
    if layer is not None:
        o["layer"] = layer
    if transform:
        o["transform"] = transform
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def ref(o):
    return {"ref": o["id"]}


def rect(anchor_min, anchor_max, size=(0, 0), pos=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "sizeDelta": list(size), "anchoredPosition": list(pos), "pivot": list(pivot)}


def image(sprite=None, color=None, raycast=True, **extra):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = {"asset": sprite}
    if color:
        c["color"] = color
    c.update(extra)
    return c


LANGUAGES = ["en", "de", "fr", "el"]
TEXT_COLOR = [0.24, 0.18, 0.3, 1]


def label(ids, name, key, rect_component, size=40, language=None, color=TEXT_COLOR):
    # A text looked up by key in the current language (or a fixed one), drawn in its font.
    language_components = ([{"type": "Language", "language": language}] if language else
                           [{"type": "Language"}, {"type": "LanguageFromCurrent"}])
    return obj(ids, name, [rect_component,
                           {"type": "Text", "fontSize": size, "alignment": "MiddleCenter", "color": color,
                            "raycastTarget": False}]
               + language_components + [{"type": "LocalizedText", "key": key}])


def button_components(oid, actions):
    return [{"type": "Button", "targetGraphic": {"ref": oid}}, {"type": "ButtonClickState"},
            {"type": "UIButtonClickedEvent"}] + actions


MENU_PIP = 109  # the menu's click sound: switched off and on again by each menu tap


def menu_pip_switch(pip=MENU_PIP):
    # Two toggles of one click switch the pip object off and on again: its PlaySoundOnceAfterEnable
    # plays as the object comes back, in the frame after the finger landed (when the click reaches
    # the buttons' systems).
    return [{"type": "UIButton_ToggleObjectActive", "targetObject": {"ref": pip}}] * 2


def pip_object(ids, pip_id, name):
    return obj(ids, name, [{"type": "PlaySoundOnceAfterEnable", "soundDefinition": {"asset": "sounds/button_pip.json"}}],
               oid=pip_id)


def pip_clicker(ids, clicker_id, pip=MENU_PIP):
    # What a button's press clicks (menu_pip) where no backdrop lies behind it: it switches the pip.
    return obj(ids, "PipClicker", [{"type": "ButtonClickState"}] + menu_pip_switch(pip), oid=clicker_id)


def menu_pip(backdrop):
    # A press on a menu button clicks the backdrop behind it (a reference, {"ref": id}, filled in
    # once the backdrop is made) as the finger lands, once per press, and the backdrop's switch
    # pips; the button itself still acts on its release.
    return [{"type": "UIButtonPressedEvent", "clickStateObject": backdrop}]


# ---- build index 0: the game and its managers ----

def game_scene_file():
    ids = Ids(1)
    camera = {"id": 11}
    objects = [
        obj(ids, "Game", [{"type": "Game"}, {"type": "GameUpdate"}], oid=1),
        obj(ids, "Platform", [{"type": "GamePlatform"}, {"type": "ScreenManager"}, {"type": "LayerManager"},
                              {"type": "SimpleScreenshot", "key": "F12"}, {"type": "AnalyticsStart"}], oid=2),
    ]
    settings_progress = obj(ids, "Progress", [{"type": "GameSettingsItem", "prefsName": "progress"},
                                               {"type": "GameSettingsItemInt", "defaultValue": 0}], oid=31)
    settings_exhibition = obj(ids, "ExhibitionMode", [{"type": "GameSettingsItem", "prefsName": "exhibitionMode"},
                                                      {"type": "GameSettingsItemBool", "defaultValue": False}], oid=32)
    settings_language = obj(ids, "Language", [{"type": "GameSettingsItem", "prefsName": "language"},
                                              {"type": "GameSettingsItemString", "defaultValue": ""}], oid=33)
    objects.append(obj(ids, "Managers", oid=3, children=[
        obj(ids, "FrameTick", [{"type": "FrameTickManager", "fps": 24}], oid=4),
        obj(ids, "Physics", [{"type": "PhysicsManager", "physicsUpdateUpdateFrequency": "FixedUpdate"}], oid=5),
        obj(ids, "Settings", [{"type": "GameSettings", "progress": {"ref": 31}, "exhibitionMode": {"ref": 32},
                              "language": {"ref": 33}}], oid=30,
            children=[settings_progress, settings_exhibition, settings_language]),
        obj(ids, "Localization", [
            {"type": "Localization", "data": {"asset": "localization/localization.json"},
             "defaultLanguages": {"asset": "localization/default_languages.json"}},
            {"type": "LocalizationLanguageFromSettings"},
            {"type": "FontLocalization", "fonts": {"asset": "localization/fonts.json"}},
            {"type": "LocationManager", "currentLocation": "Outside"}], oid=7),
        obj(ids, "SceneFlow", [{"type": "SceneList", "baseSceneCount": 2}, {"type": "StartupState"},
                               {"type": "EntryPointManager"}, {"type": "GameSceneManager"}], oid=6),
        # Left alone for a minute after a touch, the game reloads and starts again at the first level.
        obj(ids, "AutoReset", [{"type": "AutoReset", "autoResetTime": AUTO_RESET_TIME}, {"type": "EnableDisableCheck"},
                               {"type": "ChangeUIStateWhenAutoResetting", "uiLoadingState": {"ref": 102}}], oid=8),
    ]))
    objects += ui_objects()
    return {"scene": "game", "objects": objects}


# ---- build index 1: the world the level scenes play in ----

LENS = 17                   # the game camera's lens object in the world scene
CAMERA_DISTANCE = 14.142    # from the lens to the ground it looks at: under the tilt, 10 back and 10 down
TOUCH_BOOP_SECONDS = 0.2    # longer than the touch boop (0.14 s at its lowest pitch, 0.152 s)
TOUCH_MARK_PIXELS = 64      # the mark under a finger, in screen pixels (a fingertip and a bit)
TOUCH_MARKS_ORDER = 100     # the marks' canvas sorts above every other one (the menu 10, dev info 20)


def world_scene_file():
    ids = Ids(1000)
    camera = {"id": 11}
    objects = []
    objects.append(obj(ids, "Cameras", [{"type": "CameraViewport"},
                                        {"type": "CameraGroup", "cameraManagers": [{"ref": 11}],
                                         "groupViewport": {"ref": 10}},
                                        {"type": "CameraGroupLocation"}], oid=10, children=[
        # The game camera is a rig: its pivot stays on the ground where the camera looks (a new
        # scene puts it back at x = y = 0) and carries the tilt; the lens sits behind it.
        obj(ids, "GameCamera", [
            {"type": "GameCameraManager", "cam": {"ref": LENS}}, {"type": "CameraZoom"},
            # Half a height of 4 units at zoom 1 (720 / 90 x 0.5); each game scene sets its zoom.
            {"type": "CameraZoomWorldSettings", "targetScreenHeight": 720, "pixelsPerUnit": 90, "worldScale": 1},
            {"type": "CameraOrthoSizeFromZoom"},
            {"type": "GameCameraTilt", "rotationTransform": {"ref": 11}},
            {"type": "CameraViewport", "cameras": [{"ref": LENS}]},
            {"type": "GameCameraAudio", "audioListenerTransform": {"ref": LENS}}],
            transform={"rotation": [-45, 0, 0]}, oid=camera["id"], children=[
                obj(ids, "Lens", [
                    {"type": "Camera", "orthographicSize": 4, "backgroundColor": BACKGROUND},
                    {"type": "AudioListener"}],
                    transform={"position": [0, 0, -CAMERA_DISTANCE]}, oid=LENS)])]))
    objects.append(obj(ids, "Audio", [{"type": "AudioSystemManager", "minDistance": 50, "maxDistance": 400},
                                      {"type": "AudioAtmoSelector"},
                                      {"type": "AudioMixerManager", "resetTransitionTime": 0.5,
                                       "defaultSnapshots": [{"mixer": "sounds/mixer.json", "snapshot": "Default"}]}],
                       transform={"position": [0, 0, -10]}, oid=12))
    objects.append(obj(ids, "Input", [{"type": "InputManager", "cam": {"ref": LENS}, "enableInput": True,
                                       "mouseMode": "Enabled"}, {"type": "InputEventCollection"}], oid=13))
    # The touch boop is each game scene's own (touch_sound_objects), beside what its kids answer.
    # A soft white spot shows under every finger that is down, over everything on the screen (the
    # kids, the bubbles, the buttons and the menu), so a child sees where the game felt each touch.
    # It catches no pointer, so the touch goes on to what lies under it.
    mark = ids.take()
    objects.append(obj(ids, "TouchMarks", [{"type": "Canvas", "sortingOrder": TOUCH_MARKS_ORDER}, rect((0, 0), (1, 1)),
                                           {"type": "PointerMarks", "mark": {"ref": mark}}], children=[
        obj(ids, "Mark", [rect((0, 0), (0, 0), size=(TOUCH_MARK_PIXELS, TOUCH_MARK_PIXELS)),
                          image("sprites/disc.sprite.json", color=[1, 1, 1, 0.75], raycast=False)],
            active=False, oid=mark)]))
    objects.append(obj(ids, "Sounds", [{"type": "SaturatedSoundManagerList", "stepPlayer": {"ref": 15}}], oid=14,
                       children=[obj(ids, "Steps", [{"type": "SaturatedSoundPlayer",
                                                     "sound": {"asset": "sounds/step.json"},
                                                     "maxPlayCountPerFrame": 6}], oid=15)]))
    # The mouse shows a fingertip that glows over things to tap and when pressed (beside the input
    # manager whose pointer it follows).
    objects.append(obj(ids, "Cursor", [{"type": "CursorManager", "cursorNormal": {"asset": "sprites/cursor_normal.png"},
                                         "cursorInteractive": {"asset": "sprites/cursor_interactive.png"},
                                         "cursorInteractivePressed": {"asset": "sprites/cursor_pressed.png"},
                                         "hotspot": [10, 4]}], oid=16))
    objects.append(characters_object())
    objects += speech_objects(ids)
    return {"scene": "world", "objects": objects}


def characters_object():
    kid = "animations/kid/"
    resources = {
        "punchHitSound": {"asset": "sounds/punch_hit.json"}, "punchMissSound": {"asset": "sounds/punch_miss.json"},
        "standKnockoverLie": [{"asset": kid + "knockover.json"}], "standAnims": [{"asset": kid + "stand.json"}],
        "standBoilAnims": [{"asset": kid + "stand+boil.json"}], "fallingFallPassiveAnims": [{"asset": kid + "fall.json"}],
        "standSitdownSitAnims": [{"asset": kid + "stand_to_sit.json"}], "sitAnims": [{"asset": kid + "sit.json"}],
        "sitStandupStandAnims": [{"asset": kid + "sit_to_stand.json"}],
        "sitLiedownLieAnims": [{"asset": kid + "sit_to_lie.json"}], "lieAnims": [{"asset": kid + "lie.json"}],
        "lieSitupSitAnims": [{"asset": kid + "lie_to_sit.json"}],
        "standToHitAnims": [{"asset": kid + "stand_to_hit.json"}],
        "hitToStandAnims": [{"asset": kid + "hit_to_stand.json"}],
        # A runner jumping into a hole tumbles on from the step its run ends on.
        "fallingFromRunLeftstepAnims": [{"asset": kid + "runleftstep-to-fall.json"}],
        "fallingFromRunRightstepAnims": [{"asset": kid + "runrightstep-to-fall.json"}]}
    return {"id": 20, "name": "Characters", "components": [
        {"type": "CharacterManager", "walkRunInstantiator": {"ref": 21}, "defaultMovementSettings": {"ref": 22},
         "physicsObjectPool": {"ref": 23}, "inputObjectPool": {"ref": 24}, "fallingInstantiator": {"ref": 25},
         "ragdollInstantiator": {"ref": 26}, "fallingInHoleInstantiator": {"ref": 27}, "lineCharacter": {"ref": 28},
         "squeezeInstantiator": {"ref": 29}, "squeezePuppetInstantiator": {"ref": 30}, "diveInstantiator": {"ref": 47},
         "swimmingInstantiator": {"ref": 31},
         "soundScale": {"asset": "tunes/choir_scale.json"},
         "singInstantiator": {"ref": 32},
         "fartInstantiator": {"ref": 33},
         "clapInstantiator": {"ref": 34},
         "resources": resources}],
        "children": [
            {"id": 21, "name": "WalkRun", "components": [
                {"type": "InstantiatorComponent", "template": {"asset": "templates/character.json"},
                 "objectName": "kid"}, {"type": "PoolInstantiatorComponent"}]},
            {"id": 22, "name": "Movement", "components": [
                {"type": "CharacterMovementSettings", "maxTargetDistance": 0.5,
                 "steps": {"stepSequences": [{"asset": "gaits/kid_walk.json"}, {"asset": "gaits/kid_run.json"}]}}]},
            {"id": 23, "name": "Bodies", "components": [
                {"type": "PhysicsRigidbodyPool", "template": {"asset": "templates/character_body.json"}}]},
            {"id": 24, "name": "Inputs", "components": [
                {"type": "PhysicsRigidbodyPool", "template": {"asset": "templates/character_input.json"}}]},
            # What a kid falling from the sky shows while it falls, and the ragdolls lying kids become.
            {"id": 25, "name": "FallingKids", "components": [
                {"type": "InstantiatorComponent", "template": {"asset": "templates/falling_kid.json"}},
                {"type": "PoolInstantiatorComponent"}]},
            {"id": 26, "name": "Ragdolls", "components": [
                {"type": "InstantiatorComponent", "template": {"asset": "templates/ragdoll_kid.json"}},
                {"type": "BasicInstantiatorComponent"}]},
            # Kids tumbling down a hole: free bodies that follow swipes.
            {"id": 27, "name": "HoleKids", "components": [
                {"type": "InstantiatorComponent", "template": {"asset": "templates/hole_kid.json"}},
                {"type": "PoolInstantiatorComponent"}]},
            # Kids riding in the canals.
            {"id": 28, "name": "LineKids", "components": [
                {"type": "InstantiatorComponent", "template": {"asset": "templates/line_kid.json"}},
                {"type": "PoolInstantiatorComponent"}]},
            # Kids stuck in the wall's holes, and the ragdolls they become when pulled out.
            {"id": 29, "name": "SqueezeKids", "components": [
                {"type": "InstantiatorComponent", "template": {"asset": "templates/squeeze_kid.json"}},
                {"type": "PoolInstantiatorComponent"}]},
            {"id": 30, "name": "SqueezePuppets", "components": [
                {"type": "InstantiatorComponent", "template": {"asset": "templates/squeeze_puppet.json"}},
                {"type": "BasicInstantiatorComponent"}]},
            # Divers of the pond.
            {"id": 47, "name": "Divers", "components": [
                {"type": "InstantiatorComponent", "template": {"asset": "templates/diver.json"}},
                {"type": "PoolInstantiatorComponent"}]},
            # The pond's swimmers.
            {"id": 31, "name": "Swimmers", "components": [
                {"type": "InstantiatorComponent", "template": {"asset": "templates/swimmer.json"}},
                {"type": "PoolInstantiatorComponent"}]},
            # The notes over singing kids, and the puffs of the farting toy.
            {"id": 32, "name": "Notes", "components": [
                {"type": "InstantiatorComponent", "template": {"asset": "templates/note.json"}},
                {"type": "PoolInstantiatorComponent"}]},
            {"id": 33, "name": "Puffs", "components": [
                {"type": "InstantiatorComponent", "template": {"asset": "templates/puff.json"}},
                {"type": "PoolInstantiatorComponent"}]},
            # The kids of the clapping rows.
            {"id": 34, "name": "Clappers", "components": [
                {"type": "InstantiatorComponent", "template": {"asset": "templates/clapper.json"}},
                {"type": "PoolInstantiatorComponent"}]}]}


def speech_objects(ids):
    # The speech clips' player, and the speech bubbles on a screen canvas of their own.
    bubbles = ids.take()
    return [obj(ids, "Speech", [{"type": "TextToSpeech"}]),
            obj(ids, "TalkBubbles", [{"type": "Canvas", "sortingOrder": 4}, rect((0, 0), (1, 1)),
                                     {"type": "InstantiatorComponent", "template": {"asset": "templates/talk_bubble.json"}},
                                     {"type": "PoolInstantiatorComponent"},
                                     {"type": "TalkBubbleManager", "targetTransform": {"ref": bubbles},
                                      "instantiator": {"ref": bubbles}}], oid=bubbles)]



# ---- the user interface, in build index 0: its loading state starts the first load, also after
# a reload of build index 0 replaced every scene ----

def ui_objects():
    ids = Ids(110)
    fsm_id, loading_id, menu_id, ingame_id, credits_id, canvas_id = 101, 102, 103, 104, 105, 106

    def state(oid, name, components, children, active=False):
        return obj(ids, name, [rect((0, 0), (1, 1)), {"type": "ObjectFSMState", "fsmObject": {"ref": fsm_id}}]
                   + components, children, active=active, oid=oid)

    bar_fill = obj(ids, "BarFill", [rect((0, 0), (0, 1), pivot=(0, 0.5)),
                                    image("sprites/loading_bar_fill.sprite.json", raycast=False),
                                    {"type": "UILoadingBar", "loadingStateObject": {"ref": loading_id}}])
    loading = state(loading_id, "Loading", [
        {"type": "EnterState_TimeScale", "timeScale": 1}, {"type": "BlockAutoReset"},
        {"type": "UIStateLoading", "ingameState": {"ref": ingame_id}, "menuState": {"ref": menu_id},
         "creditsState": {"ref": credits_id}},
        {"type": "LoadingState"}, {"type": "LoadingProgress"}, {"type": "EnableDisableCheck"},
        ], [
        obj(ids, "Backdrop", [rect((0, 0), (1, 1)), image("sprites/loading_backdrop.sprite.json")]),
        obj(ids, "Panel", [rect((0.5, 0.5), (0.5, 0.5), size=(720, 405)),
                           image("sprites/loading_panel.sprite.json", raycast=False)]),
        label(ids, "LoadingText", "loading", rect((0.5, 0.5), (0.5, 0.5), size=(600, 80), pos=(0, 70)), size=48),
        obj(ids, "Bar", [rect((0.5, 0.5), (0.5, 0.5), size=(600, 90), pos=(0, -40)),
                         image("sprites/loading_bar_back.sprite.json", raycast=False)], [
            obj(ids, "Fill", [rect((0, 0), (1, 1), size=(-30, -30))], [bar_fill]),
            obj(ids, "Frame", [rect((0, 0), (1, 1)), image("sprites/loading_bar_frame.sprite.json", raycast=False)])])])
    input_on = {"type": "EnterState_InputEnabled", "inputEnabled": True}
    language_buttons = []
    backdrop = {"ref": None}
    for i, code in enumerate(LANGUAGES):
        button_id = ids.take()
        x = (i - (len(LANGUAGES) - 1) / 2) * 230
        language_buttons.append(obj(ids, f"Language_{code}", [
            rect((0.5, 0), (0.5, 0), size=(210, 80), pos=(x, 70)),
            image(None, color=[1, 0.97, 0.9, 1])] + button_components(
                button_id, [{"type": "Language", "language": code}, {"type": "UIButtonSelectLanguage"}] + menu_pip(backdrop)),
            [label(ids, "Name", "language_name", rect((0, 0), (1, 1)), size=32, language=code)], oid=button_id))
    # The game behind the menu stands still and hears no pointer, so a tap on the backdrop never
    # reaches it; the list moves on real time.
    input_off = {"type": "EnterState_InputEnabled", "inputEnabled": False}
    # The menu has its own quiet atmosphere while it shows, and a tap anywhere on it, on its
    # backdrop (clicked as the finger lands or slides on) or a button, pips as the finger lands.
    # Opened over a running level (with Home) it fades the level's atmosphere out; the next
    # level's first scene brings its mix back.
    backdrop_id = ids.take()
    backdrop["ref"] = backdrop_id
    menu_mix = {"type": "EnterState_AudioMixerSnapshot",
                "snapshot": {"mixer": "sounds/mixer.json", "snapshot": "Menu"}, "transitionTime": 1}
    menu = state(menu_id, "Menu", [input_off, {"type": "EnterState_TimeScale", "timeScale": 0}, menu_mix], [
        obj(ids, "Backdrop", [rect((0, 0), (1, 1)), image("sprites/loading_backdrop.sprite.json"),
                              {"type": "ButtonClickState"}, {"type": "UIButtonTouchedEvent"}] + menu_pip_switch(),
            oid=backdrop_id),
        obj(ids, "Atmosphere", [{"type": "LoopingSound", "sound": {"asset": "sounds/atmo_menu.json"}},
                                {"type": "AudioVolume", "volume": 1}]),
        label(ids, "Title", "menu_title", rect((0.5, 1), (0.5, 1), size=(900, 90), pos=(0, -70)), size=52),
        level_list(ids, loading_id, ingame_id, canvas_id, backdrop)]
        + language_buttons
        + [grownups_opener(ids)])
    # Over a game scene, Skip and Home pip as the finger lands, as the menu's buttons do.
    clicker_id = ids.take()
    skip_id = ids.take()
    skip = obj(ids, "Skip", [rect((1, 1), (1, 1), size=(140, 140), pos=(-100, -100)),
                             image("sprites/button_skip.sprite.json")]
               + button_components(skip_id, [{"type": "UIButton_SkipCurrentScene"}] + menu_pip({"ref": clicker_id})),
               oid=skip_id)
    home_id = ids.take()
    home = obj(ids, "Home", [rect((0, 1), (0, 1), size=(140, 140), pos=(100, -100)),
                             image("sprites/button_home.sprite.json")]
               + button_components(home_id, [{"type": "ChangeStateOnClick", "targetState": {"ref": menu_id}}]
                                   + menu_pip({"ref": clicker_id})),
               oid=home_id)
    ingame = state(ingame_id, "InGame", [input_on, {"type": "EnterState_TimeScale", "timeScale": 1}],
                   [pip_clicker(ids, clicker_id), skip, home])
    # The credits cover the game as the menu does: no tap reaches it.
    credits = state(credits_id, "Credits", [input_off], [
        obj(ids, "Backdrop", [rect((0, 0), (1, 1)), image("sprites/loading_backdrop.sprite.json")]),
        label(ids, "Title", "credits_title", rect((0.5, 0.5), (0.5, 0.5), size=(900, 90)), size=52)])
    canvas = obj(ids, "Canvas", [{"type": "Canvas", "sortingOrder": 10}, rect((0, 0), (1, 1)),
                                 {"type": "EventSystem"}],
                 [loading, menu, ingame, credits, grownups_state(Ids(200), fsm_id, menu_id)], oid=canvas_id)
    machine = obj(ids, "UI", [{"type": "ObjectFSM", "targetState": {"ref": loading_id}}], [canvas], oid=fsm_id)
    return [machine, pip_object(ids, MENU_PIP, "MenuPip"), dev_info(ids)]


# The platforms development mode (--dev) acts as: the editor's.
EDITOR_PLATFORMS = ["LinuxEditor", "WindowsEditor", "OSXEditor"]


def dev_info(ids):
    # The version label and the performance overlay, over everything at the bottom left, shown
    # only in development mode: the rule stays on an object of its own, which its target's
    # hiding leaves running.
    info_id = ids.take()
    text = {"type": "Text", "font": {"asset": "fonts/noto_sans.json"}, "fontSize": 18, "wrap": False,
            "alignment": "LowerLeft", "color": [0.1, 0.1, 0.1, 1], "raycastTarget": False}
    info = obj(ids, "Info", [rect((0, 0), (1, 1))], [
        obj(ids, "Version", [rect((0, 0), (0, 0), size=(400, 30), pos=(16, 8), pivot=(0, 0)), text,
                             {"type": "UIVersionString"}]),
        obj(ids, "Performance", [rect((0, 0), (0, 0), size=(400, 220), pos=(16, 40), pivot=(0, 0)), text,
                                 {"type": "FrameTickDebug"}, {"type": "DeltaTimeDebug"},
                                 {"type": "UIPerformanceDisplay"}])], oid=info_id, active=False)
    return obj(ids, "DevInfo", [{"type": "Canvas", "sortingOrder": 20}, rect((0, 0), (1, 1)),
                                {"type": "UIEnableObjectInPlatformsSettings", "platforms": EDITOR_PLATFORMS},
                                {"type": "UIEnableObjectInPlatformsTarget", "targetObject": {"ref": info_id}}],
               [info])


# --- Grown-ups panel ---
# A panel of settings for grown-ups, a state of the user interface beside the menu. It opens from
# the menu only by what a small child does not do by chance: three fingers held down for five
# seconds, or the word "grownups" typed on a keyboard. Its Back button returns to the menu.

GROWNUPS_STATE, GROWNUPS_OPENER = 107, 108  # the panel's state object, the menu's hidden opener
GROWNUPS_KEYS = "grownups"  # typed on a keyboard, opens the panel
GROWNUPS_FINGERS, GROWNUPS_HOLD = 3, 5  # fingers held at once, seconds they stay down
GROWNUPS_URL = "https://kestrune.example/grown-ups"
GROWNUPS_ROW_W, GROWNUPS_ROW_H, GROWNUPS_ROW_STEP = 760, 58, 68
GROWNUPS_PANEL = (860, 660)  # inside a 4:3 screen's 960 x 720 canvas units
# Every platform the game runs on: the web button's rule shows it on each, outside exhibition mode.
ALL_PLATFORMS = ["OSXEditor", "OSXPlayer", "WindowsPlayer", "WindowsEditor", "IPhonePlayer", "Android",
                 "LinuxPlayer", "LinuxEditor", "WebGLPlayer"]


def grownups_opener(ids):
    # On the menu: the hidden hold and the typed word both click it.
    return obj(ids, "GrownUpsOpener", [
        {"type": "ButtonClickState"},
        {"type": "TouchDebugInput", "requiredTouchCount": GROWNUPS_FINGERS, "targetPressTime": GROWNUPS_HOLD},
        {"type": "ClickButtonDebugKeySequence", "sequence": GROWNUPS_KEYS},
        {"type": "ChangeStateOnClick", "targetState": {"ref": GROWNUPS_STATE}}], oid=GROWNUPS_OPENER)


def grownups_row(ids, index, name, key, components, children=(), oid=None):
    # A wide row of the panel, from the top down: a pale button with its text.
    row_id = oid if oid is not None else ids.take()
    y = GROWNUPS_PANEL[1] / 2 - 130 - index * GROWNUPS_ROW_STEP
    return obj(ids, name, [rect((0.5, 0.5), (0.5, 0.5), size=(GROWNUPS_ROW_W, GROWNUPS_ROW_H), pos=(0, y)),
                           image(None, color=[1, 0.97, 0.9, 1])] + components,
               list(children) + [label(ids, "Text", key, rect((0, 0), (1, 1), size=(-140, 0), pos=(30, 0)), size=30)],
               oid=row_id)


def grownups_toggle(ids, index, name, key, action, backdrop, on=False):
    # A row that is a toggle: the box at its left shows a dot while it is on.
    row_id, mark_id = ids.take(), ids.take()
    box = obj(ids, "Box", [rect((0, 0.5), (0, 0.5), size=(48, 48), pos=(44, 0)),
                           image(None, color=TEXT_COLOR[:3] + [0.25], raycast=False)], [
        obj(ids, "Mark", [rect((0.5, 0.5), (0.5, 0.5), size=(34, 34)),
                          image("sprites/disc.sprite.json", color=TEXT_COLOR, raycast=False)], oid=mark_id)])
    return grownups_row(ids, index, name, key, [
        {"type": "Toggle", "isOn": on, "graphic": {"ref": mark_id}, "targetGraphic": {"ref": row_id}},
        {"type": "ButtonClickState"}, {"type": "UIToggleClickedEvent"}, action] + menu_pip(backdrop), [box],
        oid=row_id)


def grownups_button(ids, index, name, key, actions, backdrop):
    row_id = ids.take()
    return grownups_row(ids, index, name, key, button_components(row_id, actions + menu_pip(backdrop)), oid=row_id)


def grownups_state(ids, fsm_id, menu_id):
    version_id = ids.take()
    version = obj(ids, "Version", [rect((0.5, 0), (0.5, 0), size=(760, 36), pos=(0, 125)),
                                   {"type": "Text", "font": {"asset": "fonts/noto_sans.json"}, "fontSize": 22,
                                    "alignment": "MiddleCenter", "color": TEXT_COLOR, "raycastTarget": False},
                                   {"type": "UIVersionString"}], oid=version_id, active=False)
    backdrop_ref = {"ref": None}  # the panel's backdrop, made last
    rows = [
        grownups_toggle(ids, 0, "ExhibitionMode", "grownups_exhibition",
                        {"type": "UIToggle_Settings", "targetObject": {"ref": 32}}, backdrop_ref),
        grownups_toggle(ids, 1, "ShowVersion", "grownups_version",
                        {"type": "UIToggle_SetObjectActive", "targetObject": {"ref": version_id}}, backdrop_ref),
        grownups_button(ids, 2, "FirstLevel", "grownups_first_level", [{"type": "UIButton_SetProgress", "progress": 0}],
                        backdrop_ref),
        grownups_button(ids, 3, "EveryLevel", "grownups_every_level",
                        [{"type": "UIButton_SetProgress", "progress": len(LEVELS) - 1}], backdrop_ref),
        grownups_button(ids, 4, "ResetAll", "grownups_reset", [{"type": "UIButton_ResetAll"}], backdrop_ref),
    ]
    web = grownups_button(ids, 5, "WebLink", "grownups_web", [{"type": "UIButton_WebLink", "url": GROWNUPS_URL}],
                          backdrop_ref)
    web_id = web["id"]
    # An exhibition device keeps its visitors in the game: no web page there. The rule stays on
    # an object of its own, which the button's hiding leaves running.
    web_rule = obj(ids, "WebLinkRule", [{"type": "UIEnableObjectInPlatformsSettings", "platforms": ALL_PLATFORMS,
                                         "hideInExhibitionMode": True},
                                        {"type": "UIEnableObjectInPlatformsTarget", "targetObject": {"ref": web_id}}])
    back_id = ids.take()
    back = obj(ids, "Back", [rect((0.5, 0), (0.5, 0), size=(300, 70), pos=(0, 60)), image(None, color=[1, 0.97, 0.9, 1])]
               + button_components(back_id, [{"type": "ChangeStateOnClick", "targetState": {"ref": menu_id}}]
                                   + menu_pip(backdrop_ref)),
               [label(ids, "Text", "button_back", rect((0, 0), (1, 1)), size=32)], oid=back_id)
    backdrop = obj(ids, "Backdrop", [rect((0, 0), (1, 1)), image("sprites/loading_backdrop.sprite.json"),
                                     {"type": "ButtonClickState"}, {"type": "UIButtonTouchedEvent"}] + menu_pip_switch())
    backdrop_ref["ref"] = backdrop["id"]
    panel = obj(ids, "Panel", [rect((0.5, 0.5), (0.5, 0.5), size=GROWNUPS_PANEL),
                               image(None, color=[0.93, 0.88, 0.8, 1], raycast=False)], [
        label(ids, "Title", "grownups_title", rect((0.5, 1), (0.5, 1), size=(760, 70), pos=(0, -50)), size=44),
        *rows, web, web_rule, back, version])
    components = [rect((0, 0), (1, 1)), {"type": "ObjectFSMState", "fsmObject": {"ref": fsm_id}},
                  {"type": "EnterState_InputEnabled", "inputEnabled": False}, {"type": "EnterState_TimeScale", "timeScale": 0}]
    return obj(ids, "GrownUps", components, [backdrop, panel], active=False, oid=GROWNUPS_STATE)
# --- end Grown-ups panel ---


# ---- the menu's level list: a row of level pictures to swipe through, tapped once to centre one
# and again to play it; under it one dot per level, which grows where the list stands and jumps
# there when tapped ----

ITEM_W, ITEM_H, ITEM_RIM = 400, 236, 12  # 16:9 pictures inside a rim
PICTURE_W, PICTURE_H = ITEM_W - 2 * ITEM_RIM, ITEM_H - 2 * ITEM_RIM
# The dots stand in rows of at most four (800 canvas units, inside a 4:3 screen's 960), one row
# 90 high or two 74 high, between the list and the language buttons; up to eight levels.
DOT_W, DOTS_PER_ROW, MAX_LEVELS = 200, 4, 8
DOTS_TOP = -100  # canvas units from the screen's middle


def dot_layout(count):
    # Each dot's (x from the row's middle, y of its top from the dots' top), the dots' height.
    if not 0 < count <= MAX_LEVELS:
        raise ValueError(f"the menu holds 1 to {MAX_LEVELS} levels, not {count}")
    rows = (count + DOTS_PER_ROW - 1) // DOTS_PER_ROW
    dot_h = 90 if rows == 1 else 74
    places = []
    for i in range(count):
        row, col = divmod(i, DOTS_PER_ROW)
        in_row = min(DOTS_PER_ROW, count - row * DOTS_PER_ROW)
        places.append(((col - (in_row - 1) / 2) * DOT_W, -row * dot_h))
    return places, dot_h, rows * dot_h


def level_list(ids, loading_id, ingame_id, canvas_id, backdrop):
    scroll_id, viewport_id, content_id, template_id, dots_id = (ids.take() for _ in range(5))
    capture_id = ids.take()
    # The game camera's snapshot, taken each time the menu opens, for the running level's item.
    capture = obj(ids, "PreviewCapture", [
        {"type": "CameraReferenceObject"}, {"type": "TargetCameraUseFirst"}, {"type": "EnableDisableCheck"},
        {"type": "GameCameraTextureCapture", "canvasObject": {"ref": canvas_id},
         "buttonWidth": PICTURE_W, "buttonHeight": PICTURE_H}], oid=capture_id)
    still_id, live_id = ids.take(), ids.take()
    inset = rect((0, 0), (1, 1), size=(-2 * ITEM_RIM, -2 * ITEM_RIM))
    template = obj(ids, "LevelItem", [
        rect((0, 1), (0, 1), size=(ITEM_W, ITEM_H)), image(None, color=[1, 0.97, 0.9, 1])]
        + button_components(template_id, [
            {"type": "EntryPointAddressComponent"}, {"type": "UnlockedState"},
            {"type": "UIScenePreview", "previewStaticImageObject": {"ref": still_id},
             "previewLiveImageObject": {"ref": live_id}, "gameCameraTextureCaptureObject": {"ref": capture_id}},
            {"type": "UIButtonLoadScene", "scrollRectObject": {"ref": scroll_id}, "ingameState": {"ref": ingame_id},
             "loadingState": {"ref": loading_id}},
            {"type": "PulsateScale", "frequency": 1.2, "baseScale": 1, "amplitude": 0.04},
            {"type": "PulsateWhenEntryPointIsCurrentScene", "addressObject": {"ref": template_id}}] + menu_pip(backdrop)), [
        obj(ids, "Inset", [inset], [
            obj(ids, "Picture", [rect((0, 0), (1, 1)), image(None, raycast=False)], oid=still_id),
            obj(ids, "Live", [rect((0, 0), (1, 1)), {"type": "RawImage", "raycastTarget": False},
                              {"type": "AspectRatioFitter", "aspectMode": "FitInParent",
                               "aspectRatio": PICTURE_W / PICTURE_H}], oid=live_id)])],
        active=False, oid=template_id)
    content = obj(ids, "LevelList", [
        rect((0, 0), (0, 1), pivot=(0, 0.5)),
        {"type": "HorizontalLayoutGroup", "spacing": 60, "childAlignment": "MiddleLeft"},
        {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"},
        {"type": "LevelItemInstantiator", "template": {"ref": template_id}},
        {"type": "LevelListButtonActiveTracker"}], [template], oid=content_id)
    viewport = obj(ids, "Viewport", [rect((0, 0), (1, 1)), {"type": "UITouchable"}], [content], oid=viewport_id)
    scroll = obj(ids, "LevelScroll", [
        rect((0, 0.5), (1, 0.5), size=(0, ITEM_H + 60), pos=(0, 40)),
        {"type": "ScrollRect", "content": {"ref": content_id}, "viewport": {"ref": viewport_id},
         "vertical": False, "decelerationRate": 0.135},
        {"type": "EnableDisableCheck"}, {"type": "UIScrollIsDragging"}, {"type": "UIScrollAutoMovementType"},
        {"type": "UIScrollResetOnEnable"}, {"type": "UILockVerticalScrollVelocity"},
        {"type": "UIScrollContentHorizontalListPadding", "listObject": {"ref": content_id}},
        {"type": "UIRebuildLayoutForScrollOnEnable"},
        {"type": "UIScrollTargetFromSlots", "slotContainerObject": {"ref": content_id}},
        {"type": "UIScrollTargetFromActiveScene"}, {"type": "UIScrollMoveToTarget"}], [viewport], oid=scroll_id)
    dots = []
    places, dot_h, dots_h = dot_layout(len(LEVELS))
    name_h = 50 if dot_h == 90 else 40
    for level, (_, build_index, name, place, _) in enumerate(LEVELS):
        dot_id, graphic_id = ids.take(), ids.take()
        dots.append(obj(ids, f"Dot_{level:02}", [
            rect((0.5, 1), (0.5, 1), size=(DOT_W, dot_h), pos=places[level], pivot=(0.5, 1)),
            {"type": "UITouchable"}]
            + button_components(dot_id, [
                {"type": "UnlockedState"}, {"type": "UIScrollIndicatorState"},
                {"type": "EntryPointAddressComponent", "address": {"localId": level, "sceneId": build_index}},
                {"type": "UIButtonJumpToSceneButton", "scrollRectObject": {"ref": scroll_id},
                 "sceneButtonList": {"ref": content_id}},
                {"type": "UnlockToImageColor", "targetGraphic": {"ref": graphic_id},
                 "unlockedColor": TEXT_COLOR, "lockedColor": TEXT_COLOR[:3] + [0.25]}] + menu_pip(backdrop)), [
            obj(ids, "Dot", [rect((0.5, 1), (0.5, 1), size=(26, 26), pos=(0, -20)),
                             image("sprites/disc.sprite.json", color=TEXT_COLOR, raycast=False),
                             {"type": "UIScrollIndicatorStateToScale", "indicatorObject": {"ref": dot_id},
                              "normalScale": 1, "selectedScale": 1.6}], oid=graphic_id),
            label(ids, "Name", f"level_{place}", rect((0, 0), (1, 0), size=(0, name_h), pos=(0, name_h / 2)),
                  size=30 if dot_h == 90 else 26)],
            oid=dot_id))
    dot_row = obj(ids, "PageDots", [
        rect((0.5, 0.5), (0.5, 0.5), size=(DOT_W * min(len(LEVELS), DOTS_PER_ROW), dots_h),
             pos=(0, DOTS_TOP - dots_h / 2)),
        {"type": "UIScrollIndicatorContainer", "scrollRectObject": {"ref": scroll_id}}], dots, oid=dots_id)
    return obj(ids, "Levels", [rect((0, 0), (1, 1))], [capture, scroll, dot_row])


# ---- level scenes ----

def next_button(ids):
    # A screen canvas of the game scene's own, so the button finds its scene among its parents. It
    # pips as the finger lands, through a pip of the scene's own.
    next_id, clicker_id, pip_id = ids.take(), ids.take(), ids.take()
    return obj(ids, "NextCanvas", [{"type": "Canvas", "sortingOrder": 5}, rect((0, 0), (1, 1))], [
        obj(ids, "Next", [rect((1, 0), (1, 0), size=(180, 180), pos=(-130, 130)),
                          image("sprites/button_next.sprite.json")]
            + button_components(next_id, [{"type": "UIButton_LoadNextScene"}, {"type": "GameSceneReference"},
                                          {"type": "GameSceneReferenceFindInParent"}]
                                + menu_pip({"ref": clicker_id})), oid=next_id),
        pip_clicker(ids, clicker_id, pip_id), pip_object(ids, pip_id, "NextPip")])


def touch_sound_objects(ids, answers):
    # Every finger that lands on the game is heard at once, on the grass, a kid or a button alike.
    # The sound is flat, so it is heard the same wherever the finger lands. It plays once per
    # press: "TouchHeld" turns true once a press has lasted longer than the boop, and "TouchYoung"
    # holds only while the press is younger than that (read a frame late, through a float), so a
    # finger left down is quiet until it lifts and lands again. A finger landing beside one held
    # down is a new press too: both press conditions fall for that frame (restartOnNewPress), so
    # the held time starts again and the boop before fades out under a new one, a frame later.
    # Where a scheme of the scene answers a tap with a feedback sound of its own (answers: the
    # objects whose IntValue counts those answers), the boop keeps out of it: "TouchUnanswered"
    # holds only once no count has changed for as long as a boop lasts, so a press answered in
    # its first frame is never booped, and a boop is cut (faded) when an answer comes later.
    held, pressed, young = ids.take(), ids.take(), ids.take()
    pressed_now = {"type": "Condition_InputPressed", "requireObject": False, "restartOnNewPress": True}
    objects = [obj(ids, "TouchPressed", [{"type": "BoolValue"}, pressed_now], oid=pressed),
               obj(ids, "TouchHeld", [{"type": "BoolValue"},
                                      {"type": "BoolValueDelayed", "sourceObject": {"ref": pressed},
                                       "delay": TOUCH_BOOP_SECONDS},
                                      {"type": "FloatValue"},
                                      {"type": "GameplayConditionToFloat", "boolObject": {"ref": held}}], oid=held),
               obj(ids, "TouchYoung", [{"type": "BoolValue"}, pressed_now,
                                       {"type": "Condition_CompareFloatValue", "value1Source": {"ref": held},
                                        "compareType": "Less", "value2": 0.5}], oid=young)]
    sources = [{"ref": young}]
    for answer in answers:
        quiet, unanswered = ids.take(), ids.take()
        objects.append(obj(ids, "TouchNoAnswer", [{"type": "BoolValue"}, {"type": "BoolValueInverter"},
                                                  {"type": "Condition_IntValueChanged", "sourceObject": {"ref": answer}}],
                           oid=quiet))
        objects.append(obj(ids, "TouchUnanswered", [{"type": "BoolValue"},
                                                    {"type": "BoolValueDelayed", "sourceObject": {"ref": quiet},
                                                     "delay": TOUCH_BOOP_SECONDS}], oid=unanswered))
        sources.append({"ref": unanswered})
    objects.append(obj(ids, "TouchSound", [{"type": "BoolValue"}, {"type": "GameplayConditionGroup", "sources": sources},
                                           {"type": "GameplayConditionToSound",
                                            "sound": {"asset": "sounds/touch_soft.json"}}]))
    return objects


def answering_objects(things):
    # The scheme objects of a scene that answer a tap with a sound and count those answers.
    return [o["id"] for o in things
            if {"InputFeedbackAudio", "IntValue"} <= {c["type"] for c in o.get("components", [])}]


def backdrop(ids, name):
    return obj(ids, "Backdrop", [{"type": "SpriteRenderer", "sprite": {"asset": f"sprites/backdrop_{name}.sprite.json"},
                                  "sortingLayer": -100}])


# ---- framing: how near the camera comes in each scene, the walls at the edge of its view and the
# blocks under the corner buttons ----

SCREEN, PIXELS_PER_UNIT, TILT = (1280, 720), 90, 0.70710677  # design screen; px per view unit at zoom 1
# A kid's pictures about its feet, in view units (the sheet's largest cells at 64 px per unit), and
# its body's radius on the ground.
KID_REACH = (0.47, 0.9, 0.12, 0.3)  # half width, height, below the feet, body radius
# A kid tumbling down the shaft turns every way about its body: its falling picture (a unit long,
# pivot near its end) reaches about as far to every side.
TUMBLING_REACH = (1.0, 1.0, 1.0, 0.45)
# The corner buttons in screen pixels from the top left (x0, y0, x1, y1): Home, Skip and Next.
CORNER_BUTTONS = {"Home": (30, 30, 170, 170), "Skip": (1110, 30, 1250, 170), "Next": (1060, 500, 1240, 680)}
# Small scenes come near enough that a standing kid is drawn over a sixth of the screen's height
# (0.875 units x 90 px x 1.6 = 126 of 720 px; the shaft's tumbling kids, a unit long, 144 px); the
# ragdoll's smaller pictures come nearer still. Scenes not listed (the crowd of fifty, the field of
# about twenty, the stir and the channels, which have no kids) keep zoom 1.
ZOOM_NEAR, ZOOM_NEARER = 1.6, 2.0


def to_ground(px, zoom):
    # A screen pixel (from the top left) to the ground point under it, the camera on the origin.
    unit = PIXELS_PER_UNIT * zoom
    return (px[0] - SCREEN[0] / 2) / unit, (SCREEN[1] / 2 - px[1]) / (unit * TILT)


def feet_area(zoom, reach=None):
    # Where a kid's body centre may stand so that all its pictures stay on the screen (ground units).
    half_width, height, below, _ = reach or KID_REACH
    unit = PIXELS_PER_UNIT * zoom
    x0, y1 = to_ground((half_width * unit, height * unit), zoom)
    x1, y0 = to_ground((SCREEN[0] - half_width * unit, SCREEN[1] - below * unit), zoom)
    return x0, y0, x1, y1


def box(ids, name, x0, y0, x1, y1):
    # A wall is nobody: its trigger owner is none, so a trigger counting who comes (the flock's
    # blanket, reaching under a block) never counts it.
    return obj(ids, name, [{"type": "BoxCollider2D", "size": [round(x1 - x0, 3), round(y1 - y0, 3)]},
                           {"type": "TriggerColliderOwnerReference"}],
               transform={"position": [round((x0 + x1) / 2, 3), round((y0 + y1) / 2, 3), 0]}, layer=8)


def screen_width(zoom):
    # The ground width one screen shows: the camera's slots stand this far apart.
    return SCREEN[0] / (PIXELS_PER_UNIT * zoom)


def walls(ids, zoom=1.0, reach=KID_REACH, screens=(0,)):
    # Walls half a unit thick just outside the area the kids' bodies may fill (a body's radius off),
    # round all the screens side by side that a wide scene has (the middle one, 0, on the origin).
    x0, y0, x1, y1 = feet_area(zoom, reach)
    r = reach[3]
    x0, y0, x1, y1 = x0 - r, y0 - r, x1 + r, y1 + r
    x0, x1 = x0 + min(screens) * screen_width(zoom), x1 + max(screens) * screen_width(zoom)
    return obj(ids, "Ground", children=[
        box(ids, "WallTop", x0 - 1, y1, x1 + 1, y1 + 0.5), box(ids, "WallBottom", x0 - 1, y0 - 0.5, x1 + 1, y0),
        box(ids, "WallLeft", x0 - 0.5, y0 - 1, x0, y1 + 1), box(ids, "WallRight", x1, y0 - 1, x1 + 0.5, y1 + 1)])


def corner_blocks(ids, zoom=1.0, reach=None, screens=(0,)):
    # Blocks on the ground under the corner buttons, grown by a kid's pictures: a body kept out of
    # them (its radius off) shows no picture over a button, so a child's tap on a button never
    # lands on a kid and no kid or thrown body stays out of reach under one. A wide scene has them
    # on each of its screens.
    half_width, height, below, _ = reach or KID_REACH
    unit = PIXELS_PER_UNIT * zoom
    blocks = []
    for screen in screens:
        dx = screen * screen_width(zoom)
        for name, (bx0, by0, bx1, by1) in CORNER_BUTTONS.items():
            gx0, gy1 = to_ground((bx0 - half_width * unit, by0 - below * unit), zoom)
            gx1, gy0 = to_ground((bx1 + half_width * unit, by1 + height * unit), zoom)
            # Out to the walls and beyond, so nothing squeezes between a block and the screen's
            # edge; between two screens the neighbour's block meets this one instead, and a thrown
            # body passes from one screen to the next between them.
            if bx0 < SCREEN[0] / 2:
                gx0 -= 2 if screen == min(screens) else 0
            else:
                gx1 += 2 if screen == max(screens) else 0
            if by0 < SCREEN[1] / 2:
                gy1 += 2
            else:
                gy0 -= 2
            suffix = "" if screen == 0 else f"{screen:+d}"
            blocks.append(box(ids, f"Under{name}{suffix}", gx0 + dx, gy0, gx1 + dx, gy1))
    return obj(ids, "CornerBlocks", children=blocks)


def camera_zoom(ids, zoom):
    # The scene's zoom, jumped to when the scene starts (the spring resets at its first step).
    return obj(ids, "CameraZoom", [{"type": "CameraZoomSpring", "targetZoom": zoom}, {"type": "CameraRenderZoom"},
                                   {"type": "CameraReferenceObject"}, {"type": "TargetCameraUseFirst"}])


def grid_points(position, count, columns, spacing):
    # count points in rows of `columns`, `spacing` apart, centred on position.
    rows = (count + columns - 1) // columns
    half = 0.5 * (min(count, columns) - 1)
    return [[position[0] + spacing * (i % columns - half),
             position[1] - spacing * (i // columns - 0.5 * (rows - 1))] for i in range(count)]


def kid_group(ids, name, position, count=1, columns=10, spacing=1.0, controlled=True, crowd=False, goal=None):
    oid = ids.take()
    components = [{"type": "CharacterGroup"}, {"type": "SpawnGroupTarget", "targetGroupObject": {"ref": oid}},
                  {"type": "SpawnInstantiatorReference"},
                  {"type": "CharacterRepresentationTypeComponent", "representationType": "WalkRun"}]
    if crowd:
        components += [{"type": "CharacterSpawnSetting_RandomRadius", "radiusRandomness": 0.05},
                       {"type": "CharacterSpawnSetting_RandomizeLookDirAngle"}, {"type": "CharacterSpawnSetting_Reset"},
                       {"type": "CharacterSpawnSetting_Reset_ModeOutOfScreen"},
                       {"type": "CharacterSpawnSetting_Reset_Offset", "offset": 1},
                       {"type": "CharacterSpawnSetting_Reset_AngleFromPos"},
                       {"type": "CharacterSpawnSetting_Reset_MoveToSpawnPosAfterReset"}]
    components.append({"type": "CharacterSpawnSetting_RandomLook", "looks": [None] + [
        {"asset": f"sprites/kid_{look}.png"} for look in LOOKS]})
    # Spawned again each time the scene is entered (leaving gives them back), on a grid round the
    # group's place.
    components += [{"type": "Position2DList", "positions": grid_points(position, count, columns, spacing)},
                   {"type": "SpawnCharactersFromPositions_EnterScene"}]
    if controlled:
        components.append({"type": "DirectCharacterControl", "targetGroupObject": {"ref": oid}})
    components.append({"type": "SetRadius", "targetGroupObject": {"ref": oid}, "radius": 0.3})
    if goal is not None:
        # The group's position is its kid's: whether it stands inside the goal's rectangle.
        components += [{"type": "Position2D"}, {"type": "Position2DFromNthChild", "followId": 0},
                       {"type": "ShapeObjectReference", "shapeObject": {"ref": goal}}, {"type": "GeometryShapeState"}]
    # Leaving the scene gives its kids back to their pool.
    components.append({"type": "LeaveScene_DestroyGroupCharacters"})
    return obj(ids, name, components, transform={"position": list(position) + [0]}, oid=oid)


GOAL_CENTRE, GOAL_SIZE = (-0.3, -1.8), (5, 3.5)  # the picnic blanket, in units of ground


def playground_content(ids):
    # Seen at ZOOM_NEAR, clear of the blocks under the corner buttons.
    spots = [(-2, 1.2), (0, 1.6), (2, 1.2), (-3, -1.2), (0.6, -0.2), (1.4, -1.4), (3, 0)]
    w, h = GOAL_SIZE
    # The goal: kids stand on it when they are inside its rectangle (drawn a little larger than
    # the rectangle, so a kid's feet on the edge count only once they are really on it).
    goal = obj(ids, "Blanket", [{"type": "SpriteRenderer", "sprite": {"asset": "sprites/goal_blanket.sprite.json"},
                                 "sortingLayer": -90},
                                {"type": "WorldRectangle"},
                                {"type": "LocalRectangle", "rect": {"x": -w / 2 + 0.3, "y": -h / 2 + 0.3,
                                                                    "width": w - 0.6, "height": h - 0.6}}],
               transform={"position": list(GOAL_CENTRE) + [0]})
    # One kid follows the child's finger (several would crowd the same spot and never stand
    # still); the others watch. The scene is done when the walker stands on the blanket.
    walker = kid_group(ids, "Walker", spots[0], goal=goal["id"])
    friends = [kid_group(ids, f"Friend{i}", p, controlled=False) for i, p in enumerate(spots[1:], 1)]
    return [walker] + friends + [goal]


def crowd_content(ids):
    # The kids start beyond the view and run in to their places, so the scene has no walls: walls
    # just outside the view would hold them out there. Nothing in the scene moves them off again.
    return [kid_group(ids, "Crowd", (0, 0.55), count=50, columns=10, spacing=1.1, controlled=False, crowd=True)]


def sounds_content(ids):
    return [obj(ids, "Hum", [{"type": "SoundSource", "soundDefinition": {"asset": "sounds/hum.json"},
                             "startVolume": 0.6, "startPitch": 0.3}], transform={"position": [-4, 0, 0]}),
            obj(ids, "Words", [{"type": "SoundSource", "soundDefinition": {"asset": "sounds/words.json"}}],
                transform={"position": [4, 0, 0]})] + [
        kid_group(ids, f"Listener{i}", p) for i, p in enumerate([(-1.6, 0), (1.6, 0), (0, -1.5)])]


# Seen at ZOOM_NEAR: each talking kid's bubble reaches right from above its head, so the row sits
# left of the middle with room for bubbles 300 px wide (one and a half times the narrowest) between
# the kids and at the right edge, and low enough that every bubble stays below Home and Skip.
SEATS = [(-3.96, -0.5), (-1.85, -0.5), (0.25, -0.5), (2.35, -0.5)]


def row_spawner(screen, group, point=True):
    # What every spawner of the row's kids carries: they join the row, talk, point at the next.
    c = [{"type": "SpawnGroupTarget", "targetGroupObject": {"ref": group}}, {"type": "SpawnInstantiatorReference"},
         {"type": "CharacterRepresentationTypeComponent", "representationType": "WalkRun"},
         {"type": "CharacterSpawnSetting_EnableTalk"},
         {"type": "CharacterSpawnSetting_BoundsContainer", "containerObject": {"ref": screen}}]
    if point:
        c.append({"type": "CharacterSpawnSetting_PointInDirection", "angle": 0})
    c.append({"type": "CharacterSpawnSetting_RandomLook", "looks": [None] + [
        {"asset": f"sprites/kid_{look}.png"} for look in LOOKS]})
    return c


def row_group(group):
    return [{"type": "SetMissingVoices", "groupObject": {"ref": group}},
            {"type": "SetRadius", "targetGroupObject": {"ref": group}, "radius": 0.3},
            # A kid off the screen leaves the row and its seat: the sky sends another.
            {"type": "CharacterGroupDestroy"},
            {"type": "LeaveScene_DestroyGroupCharacters"}]


def greeting_content(ids):
    # Four kids on seats in a row, the last two pointing at the next. The first two greet each other in
    # tappable bubbles; the one tapped says its line again, the other walks over and punches it.
    # Then the row walks off the screen; a seat left empty is filled by a kid falling from the sky.
    screen, seats, greeters, row, refill, script = (ids.take() for _ in range(6))
    seat_objects = [obj(ids, f"Seat{i}", [{"type": "Slot"}], transform={"position": [x, y, 0]})
                    for i, (x, y) in enumerate(SEATS)]
    done, leave = ids.take(), ids.take()
    return [
        obj(ids, "Screen", [{"type": "WorldRectangle"}, {"type": "WorldRectangleFromScreen"}], oid=screen),
        obj(ids, "Seats", [{"type": "SlotGroup"}], seat_objects, oid=seats),
        # The greeters: their walk and punch need them not pointing (a pointing kid acts on no
        # intent that needs no step).
        obj(ids, "Greeters", [{"type": "CharacterGroup"}] + row_spawner(screen, greeters, point=False) + [
            {"type": "SpawnCharacterInSlots_Setup", "targetSlots": [{"ref": o["id"]} for o in seat_objects[:2]]}]
            + row_group(greeters), oid=greeters),
        obj(ids, "Row", [{"type": "CharacterGroup"}] + row_spawner(screen, row) + [
            {"type": "SpawnCharacterInSlots_Setup", "targetSlots": [{"ref": o["id"]} for o in seat_objects[2:]]}]
            + row_group(row), oid=row),
        obj(ids, "SkyRefill", row_spawner(screen, row) + [
            {"type": "CharacterSpawnSetting_State", "state": "FallFromSky"},
            {"type": "FloatValue"}, {"type": "TimeToFloat"}, {"type": "SpawnCount", "count": 10000}, {"type": "IntValue"},
            {"type": "FallSlotRefillSpawner", "slotGroupObject": {"ref": seats}, "globalFallDelay": 0.7,
             "slotFallDelay": 1}], oid=refill),
        obj(ids, "Greeting", [{"type": "UpdatableSceneScript_HiHello", "groupObject": {"ref": greeters}},
                              {"type": "FinishedState"}, {"type": "GameSceneReference"},
                              {"type": "GameSceneReferenceFindInParent"}], oid=script),
        obj(ids, "Greeted", [{"type": "BoolValue"}, {"type": "Condition_FinishedState", "finishedObject": {"ref": script}}],
            oid=done),
        obj(ids, "RowLeaves", [{"type": "UpdatableSceneScript_LeaveIfBoolIsTrue", "boolValueObject": {"ref": done},
                               "targetObject": {"ref": row}}, {"type": "GameSceneReference"},
                               {"type": "GameSceneReferenceFindInParent"}], oid=leave),
        obj(ids, "GreetersLeave", [{"type": "UpdatableSceneScript_LeaveIfBoolIsTrue", "boolValueObject": {"ref": done},
                                   "targetObject": {"ref": greeters}}, {"type": "GameSceneReference"},
                                   {"type": "GameSceneReferenceFindInParent"}])]


def dialogue_content(ids):
    # "This way, that way": four kids on seats in a row, all pointing along 0 degrees. A tapped kid
    # turns and says which way; once all agree, one turns away by itself after a while, and
    # tapped back into line it gives in.
    screen, seats, row, talk = (ids.take() for _ in range(4))
    seat_objects = [obj(ids, f"Seat{i}", [{"type": "Slot"}], transform={"position": [x, y, 0]})
                    for i, (x, y) in enumerate(SEATS)]
    return [
        obj(ids, "Screen", [{"type": "WorldRectangle"}, {"type": "WorldRectangleFromScreen"}], oid=screen),
        obj(ids, "Seats", [{"type": "SlotGroup"}], seat_objects, oid=seats),
        obj(ids, "Row", [{"type": "CharacterGroup"}] + row_spawner(screen, row) + [
            {"type": "SpawnCharacterInSlots_Setup", "targetSlots": [{"ref": o["id"]} for o in seat_objects]},
            {"type": "SetMissingVoices", "groupObject": {"ref": row}},
            {"type": "SetRadius", "targetGroupObject": {"ref": row}, "radius": 0.3},
            {"type": "LeaveScene_DestroyGroupCharacters"}], oid=row),
        obj(ids, "Talk", [{"type": "Input_TwoDirPointing", "annyoingDelay": 1.5}, {"type": "FinishedState"},
                          {"type": "FloatValue"}], oid=talk)]


# The field: kids and flowers on a meadow, all placed once when the level is set up.
FIELD_RECT = (-5.8, -3.9, 9.0, 7.0)  # x, y, width, height: where the random fill puts kids
FIELD_PICKERS, FIELD_DISTANCE, FIELD_SEED = 16, 1.6, 11  # candidates, the least gap between kids, the layout
FIELD_BED, FIELD_BED_RADIUS = (-1.3, -0.4), 1.5  # the flower bed in the middle, kept free of kids
# The column of kids at the right: a grid of one column stands half a kid (0.8) left of its
# object, and its three rows span a kid's diameter and two of (diameter + gap), so they stand
# 2.6 apart.
# It stays clear of the buttons in the two right-hand corners, so a child reaching for a kid
# taps the kid, not a button.
FIELD_ROW, FIELD_ROW_GAP = (5.1, 0.5), 0.2
FIELD_WATCHERS = [(-3.5, 3.9), (0.8, 3.9)]  # two kids at the top, where their markers stand
FLOWER_COLORS = ["white", "pink", "blue"]
FIELD_SECONDS = 12  # the field finishes by itself after this long


def flower_points():
    # The bed: a sunflower spiral filling the circle; round it, a loose jittered grid over the
    # meadow. Computed here, so every run writes the same places.
    golden = math.pi * (3 - math.sqrt(5))
    bed = [(FIELD_BED[0] + FIELD_BED_RADIUS * 0.9 * math.sqrt((i + 0.5) / 14) * math.cos(i * golden),
            FIELD_BED[1] + FIELD_BED_RADIUS * 0.9 * math.sqrt((i + 0.5) / 14) * math.sin(i * golden))
           for i in range(14)]
    loose = []
    for row in range(4):
        for col in range(6):
            k = row * 6 + col
            x = -5.7 + col * 2.3 + 0.6 * math.sin(k * 2.1) + (1.1 if row % 2 else 0)
            y = -4.2 + row * 2.6 + 0.5 * math.cos(k * 1.7)
            if math.hypot(x - FIELD_BED[0], y - FIELD_BED[1]) > FIELD_BED_RADIUS + 0.5 and abs(x) < 6.4:
                loose.append((x, y))
    return [(round(x, 3), round(y, 3)) for x, y in bed + loose]


def field_group(ids, name, placing, oid=None, controlled=False):
    # A group of kids spawned once at scene set-up, at the points its own generators put in its
    # list; leaving the scene gives them back.
    oid = oid if oid is not None else ids.take()
    components = [{"type": "CharacterGroup"}, {"type": "SpawnGroupTarget", "targetGroupObject": {"ref": oid}},
                  {"type": "SpawnInstantiatorReference"},
                  {"type": "CharacterRepresentationTypeComponent", "representationType": "WalkRun"},
                  {"type": "CharacterSpawnSetting_RandomizeLookDirAngle"},
                  {"type": "CharacterSpawnSetting_RandomLook", "looks": [None] + [
                      {"asset": f"sprites/kid_{look}.png"} for look in LOOKS]}]
    components += placing + [{"type": "Position2DList"}, {"type": "Setup_GeneratePositions"},
                             {"type": "SpawnCharactersFromPositions_Setup"}]
    if controlled:
        components.append({"type": "DirectCharacterControl", "targetGroupObject": {"ref": oid}})
    components += [{"type": "SetRadius", "targetGroupObject": {"ref": oid}, "radius": 0.3},
                   {"type": "LeaveScene_DestroyGroupCharacters"}]
    return oid, components


def field_content(ids):
    # Kids among flowers. The pickers stand at random places of the field, never closer than a
    # step to each other and never in the flower bed; a tap sends them there. A column of three
    # stands on a grid at the right, two watchers where their markers stand at the top.
    field = ids.take()
    x, y, w, h = FIELD_RECT
    flowers = [obj(ids, f"Flower{i}", [{"type": "SpriteRenderer",
                                         "sprite": {"asset": f"sprites/flower_{FLOWER_COLORS[i % 3]}.sprite.json"},
                                         "sortingLayer": -90}], transform={"position": [fx, fy, 0]})
               for i, (fx, fy) in enumerate(flower_points())]
    pickers, picker_components = field_group(ids, "Pickers", [
        {"type": "FillRandomPositionsGenerator", "Count": FIELD_PICKERS, "Distance": FIELD_DISTANCE, "seed": FIELD_SEED},
        {"type": "RectangleReference", "rectangleObject": {"ref": field}},
        {"type": "PositionFilter_WorldCircle", "circle": {"center": list(FIELD_BED), "radius": FIELD_BED_RADIUS}},
        {"type": "PositionFilter_Mode", "mode": "KeepOutside"}], controlled=True)
    row, row_components = field_group(ids, "Column", [
        {"type": "GridPositionsGenerator", "xCount": 1, "yCount": 3, "ySpacing": FIELD_ROW_GAP,
         "xRandomness": 0.3, "yRandomness": 0.3}])
    watchers, watcher_components = field_group(ids, "Watchers", [{"type": "TransformPositionsGenerator"}])
    return [
        obj(ids, "Field", [{"type": "WorldRectangle"},
                           {"type": "LocalRectangle", "rect": {"x": x, "y": y, "width": w, "height": h}}], oid=field),
        obj(ids, "Flowers", children=flowers),
        obj(ids, "Pickers", picker_components, oid=pickers),
        obj(ids, "Column", row_components, transform={"position": list(FIELD_ROW) + [0]}, oid=row),
        obj(ids, "Watchers", watcher_components, oid=watchers, children=[
            obj(ids, f"Spot{i}", transform={"position": [px, py, 0]}) for i, (px, py) in enumerate(FIELD_WATCHERS)])]


FEEDBACK_AUDIO = {"type": "InputFeedbackAudio", "soundDefinitions": [{"asset": "sounds/feedback_tap.json"},
                                                                     {"asset": "sounds/feedback_up.json"}]}


def naptime_content(ids):
    # Five kids in a row; a tap lays one down, and each kid laid down counts once. Once three
    # nap, the others lie down by themselves (the script is switched on then).
    sleepers = kid_group(ids, "Sleepers", (0, 0), count=5, columns=5, spacing=1.5, controlled=False)
    return [sleepers,
            obj(ids, "LieDown", [{"type": "Input_LieOnClick"}, {"type": "IntValue"}, dict(FEEDBACK_AUDIO)]),
            obj(ids, "AutoNap", [{"type": "AutoLieDownUpdatableSceneScript", "enabled": False,
                                  "groupTargetForAutoLieDown": {"ref": sleepers["id"]}}])]


SHAFT_KIDS, SHAFT_TURNS = 8, 5
SHAFT_FINISH = 1.5  # seconds for the finishing line to rise through the view


def shaft_content(ids):
    # A hole seen from inside: kids fall from its top onto the floor (the walls of the scene). A
    # fast swipe up over a kid holds it, sinking slowly; a touch without one drops it again.
    # Each turn counts.
    kids, top = ids.take(), ids.take()
    # The floor the falling kids' shadows lie on (made as the wall's, in the Wall level's region).
    return [obj(ids, "Fallers", [], oid=kids), shadow_floor(ids, shaft_content),
            obj(ids, "HoleTop", [{"type": "WorldRectangle"},
                                 {"type": "LocalRectangle", "rect": {"x": -1.3, "y": -0.4, "width": 2.5, "height": 0.8}}],
                transform={"position": [0, 1.3, 0]}, oid=top),
            obj(ids, "FallSpawner", [
                {"type": "SpawnGroupTarget", "targetGroupObject": {"ref": kids}}, {"type": "SpawnInstantiatorReference"},
                {"type": "CharacterRepresentationTypeComponent", "representationType": "FallingInHole"},
                {"type": "CharacterSpawnSetting_Falling_Mode", "mode": "Slowdown"},
                {"type": "SpawnCount", "count": SHAFT_KIDS}, {"type": "RectangleReference", "rectangleObject": {"ref": top}},
                {"type": "SpawnCharacterInRectangle"}]),
            obj(ids, "Swipes", [{"type": "Input_FallingCharacters", "swipeVelocity": 2, "preferredInput": "Down",
                                 "force": 20}, {"type": "IntValue"}, dict(FEEDBACK_AUDIO)]),
            # Switched on once the kids have turned enough: a line rising up the view over
            # SHAFT_FINISH seconds (its stopwatch) drops every kid above it, and the scene ends
            # when none is left above it.
            obj(ids, "Finisher", [{"type": "UpdatableSceneScript_FallingCharacterFinisher", "enabled": False,
                                   "groupObject": {"ref": kids}, "finishTime": SHAFT_FINISH, "endInput": "Down"},
                                  {"type": "FloatValue"}, {"type": "Stopwatch"}, {"type": "FinishedState"}])]


# The ragdoll's beach is three screens wide, the ragdoll starting on the middle one. Flung across
# a screen's edge, the camera snaps to the next screen and the ragdoll keeps only part of its
# speed there, so it comes to rest on the new screen rather than sliding through it.
RAGDOLL_SCREENS = (-1, 0, 1)
RAGDOLL_SLOWDOWN = 0.5
# Every part of the ragdoll collides on its own and its pictures barely pass its colliders; a
# little more for the bounds of a part turned aslant.
RAGDOLL_REACH = (0.12, 0.12, 0.12, 0.0)
RAGDOLL_AWAY_SECONDS = 8  # after the camera first left the middle screen, the scene is done
RAGDOLL_SECONDS = 30  # the time-out, should the ragdoll never be flung off the middle screen
BACKDROP_WIDTH = 20  # ground units: sprites/backdrop_*.png are 960 px at 48 px a unit


def ragdoll_content(ids):
    # A floppy kid to drag about and fling with one finger or several; it comes back where it
    # started whenever it has been dragged out of its group (never here) or is gone. The camera's
    # slot follows the centre of the ragdoll's parts: the group's rectangle is its kid's, the
    # kid's the union of its parts' places.
    group = ids.take()
    beach = [obj(ids, f"Backdrop{side:+d}", [{"type": "SpriteRenderer", "sortingLayer": -100,
                                              "sprite": {"asset": "sprites/backdrop_beach.sprite.json"}}],
                 # Mirrored beside the middle one, so the shore runs on across each seam.
                 transform={"position": [side * BACKDROP_WIDTH, 0, 0], "scale": [-1, 1, 1]})
             for side in (-1, 1)]
    return beach + [
        obj(ids, "Ragdolls", [{"type": "WorldRectangle"}, {"type": "WorldRectangleFromChildren"}], oid=group),
        obj(ids, "RagdollSpawner", [{"type": "RagdollCharacterSpawner", "targetGroup": {"ref": group},
                                    "minDelay": 0}], transform={"position": [0, 0, 0]}),
        obj(ids, "CameraSlots", [{"type": "CameraSlotMovement", "targetObject": {"ref": group}, "yPos": 0},
                                 {"type": "SlowDownOnCameraSlotChange", "multiplier": RAGDOLL_SLOWDOWN}])]


def when_flung_away(ids, things):
    # The screen the camera shows, its left and right edges: while the left one is past the
    # middle screen's centre, or the right one short of it, the camera stands on another screen.
    # Once it has, and RAGDOLL_AWAY_SECONDS later, the scene is done; or after RAGDOLL_SECONDS.
    view, left, right, away, done = ids.take(), ids.take(), ids.take(), ids.take(), ids.take()
    _, late_logic = after_seconds(RAGDOLL_SECONDS)(ids, things)
    return [done, late_logic[-1]["id"]], [
        obj(ids, "View", [{"type": "WorldRectangle"}, {"type": "WorldRectangleFromScreen"}], oid=view),
        obj(ids, "ViewLeft", [{"type": "FloatValue"}, {"type": "RectToFloatValue", "sourceObject": {"ref": view},
                                                       "valueSource": "xMin"}], oid=left),
        obj(ids, "ViewRight", [{"type": "FloatValue"}, {"type": "RectToFloatValue", "sourceObject": {"ref": view},
                                                        "valueSource": "xMax"}], oid=right),
        obj(ids, "FlungAway", [{"type": "BoolValue"},
                               {"type": "Condition_CompareFloatValue", "value1Source": {"ref": left},
                                "compareType": "LessOrEqual", "value2": 0},
                               {"type": "Condition_CompareFloatValue", "value1Source": {"ref": right},
                                "compareType": "GreaterOrEqual", "value2": 0},
                               {"type": "BoolValueInverter"}, {"type": "BoolValueLatch"}], oid=away),
        obj(ids, "FlungAwayAWhile", [{"type": "BoolValue"},
                                     {"type": "BoolValueDelayed", "sourceObject": {"ref": away},
                                      "delay": RAGDOLL_AWAY_SECONDS}], oid=done)] + late_logic


FLOCK_KIDS, FLOCK_INSIDE = 12, 8  # kids in the flock; entries into the blanket that finish the scene
FLOCK_START, FLOCK_BLANKET = (-2.4, -1.8), (2.6, -0.1)  # the ball's start, the blanket's centre
FLOCK_BEHIND = 1.2  # how far up the beach from the ball the kids gather


def flock_content(ids):
    # A flock of kids chases a beach ball the child drags about: noise keeps them milling, the
    # flocking force keeps them together and heading alike, the group's circle (sized for its
    # members) glides after the ball, and a push around the first kid spreads the others as it
    # runs. Every kid that comes onto the blanket counts once per entry.
    ball, spot, repel, blanket = ids.take(), ids.take(), ids.take(), ids.take()
    centre = (FLOCK_START[0], FLOCK_START[1] + FLOCK_BEHIND)
    flock = kid_group(ids, "Flock", centre, count=FLOCK_KIDS, controlled=False)
    flock_id = flock["id"]
    # They start in two rings round the circle's centre rather than on a grid.
    for c in flock["components"]:
        if c["type"] == "Position2DList":
            c["positions"] = ring_points(centre, [(4, 0.45), (8, 1.05)])
    flock["components"][-1:-1] = [
        # Nobody taps these kids: without input boxes only their bodies meet the blanket.
        {"type": "CharacterSpawnSetting_InputColliderActive", "inputEnabled": False},
        {"type": "Radius"},
        {"type": "CircleGroupShape", "forceFadeDistance": 1, "additionalRadius": 0.4,
         "forceToTargetCenterMultiplier": 60},
        # The circle's centre glides after the ball.
        {"type": "Spring2DTarget", "targetObject": {"ref": spot}},
        {"type": "SpringState2DComponent", "springState": {"targetPos": list(centre)}},
        {"type": "SpringSettingsComponent", "springSettings": {"spring": 2, "dampingRatio": 1}},
        {"type": "SpringStateSimulate"}, {"type": "InterpolateSpring2DPos"},
        {"type": "ForceBuffer"}, {"type": "ForceBuffer_Integrate"},
        {"type": "ForceBufferForce_PerlinNoise", "forceMultiplier": [40, 40],
         "noiseState": {"noiseSpeed": [0.3, 0.25], "noiseScale": [3, 3]}},
        {"type": "ForceBufferForce_Flocking",
         "distances": {"cohesionDistance": 3, "alignmentDistance": 2, "separationDistance": 0.9},
         "forceWeights": {"alignForceMultiplier": 5, "cohesionForceMultiplier": 3,
                          "separationForceMultiplier": 30}},
        {"type": "ForceBufferForce_ToTargetFaded",
         "settings": {"forceFadeDistance": {"min": 0.3, "max": 3}, "forceToPosition": {"min": 0, "max": 40}}},
        {"type": "ForceBufferForce_ToTarget_PositionSource", "sourceObject": {"ref": spot}},
        {"type": "ForceBufferForce_KeepOnScreen", "keepOnScreenForceMultiplier": 10}]
    # Neither the ball nor the push is a kid: their triggers name no owner, so the blanket
    # counts only kids.
    not_counted = {"type": "TriggerColliderOwnerReference"}
    return [
        flock,
        obj(ids, "Ball", [{"type": "SpriteRenderer", "sprite": {"asset": "sprites/beach_ball.sprite.json"}},
                          {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
                          {"type": "CircleCollider2D", "radius": 0.6, "isTrigger": True}, not_counted,
                          {"type": "Grabbable"}, {"type": "PhysicalGrabbable"}],
            # The kids gather just beyond the ball, so it stays free for the finger.
            [obj(ids, "Beyond", transform={"position": [0, FLOCK_BEHIND, 0]}, oid=spot)],
            transform={"position": list(FLOCK_START) + [0]}, oid=ball),
        # Pushes (a positive force) the others away from the first kid, the harder the faster it runs.
        obj(ids, "Repel", [{"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
                           {"type": "CircleCollider2D", "radius": 1.2, "isTrigger": True}, not_counted,
                           {"type": "PointEffector2D"},
                           {"type": "RepelEffector", "target": {"ref": flock_id}, "maxForce": 30,
                            "minForceSpeed": 0.2, "maxForceSpeed": 3}], oid=repel),
        obj(ids, "Blanket", [{"type": "SpriteRenderer", "sprite": {"asset": "sprites/goal_blanket.sprite.json"},
                             "sortingLayer": -90},
                            {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
                            {"type": "BoxCollider2D", "size": [4.4, 2.9], "isTrigger": True},
                            {"type": "TriggerOverlapCollector"}, {"type": "TriggerColliderOwnerCollector"},
                            {"type": "TriggerColliderOwnerChangeCollector"},
                            {"type": "TriggerColliderOwnerChangeCounter"}, {"type": "IntValue"}],
            transform={"position": list(FLOCK_BLANKET) + [0]}, oid=blanket)]


def ring_points(centre, rings):
    # (count, radius) per ring: count points evenly round centre, every other ring turned half a step.
    points = []
    for r, (count, radius) in enumerate(rings):
        for i in range(count):
            a = 2 * math.pi * (i + 0.5 * (r % 2)) / count
            points.append([round(centre[0] + radius * math.cos(a), 3), round(centre[1] + radius * math.sin(a), 3)])
    return points


def stir_content(ids):
    # Bubbles all over the screen and a stirrer to drag through them: its vortex swirls every
    # bubble round it, faster the farther out.
    screen, bubbles = ids.take(), ids.take()
    return [
        obj(ids, "Screen", [{"type": "WorldRectangle"}, {"type": "WorldRectangleFromScreen"}], oid=screen),
        obj(ids, "Bubbles", [{"type": "ParticleSystem", "sprite": {"asset": "sprites/particle_dot.sprite.json"},
                              "maxParticles": 600, "rateOverTime": 60, "startLifetime": 9, "startSpeed": 0.2,
                              "startSize": 0.3, "startColor": [0.2, 0.55, 0.95, 0.85]},
                             {"type": "ParticleBoundsFromWorldRect", "rectObject": {"ref": screen}}], oid=bubbles),
        obj(ids, "Stirrer", [{"type": "SpriteRenderer", "sprite": {"asset": "sprites/stir_spoon.sprite.json"}},
                             {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
                             {"type": "CircleCollider2D", "radius": 0.7, "isTrigger": True},
                             {"type": "Grabbable"}, {"type": "PhysicalGrabbable"}], [
            # Turned about x, the vortex's axis points into the screen: it swirls in the ground's plane.
            obj(ids, "Vortex", [{"type": "ParticleVortex", "startDownForce": 0, "endDownForce": 0,
                                "startTangentForce": 0.6, "endTangentForce": 0.6,
                                "startCenterForce": 0.8, "endCenterForce": 0.8, "startPos": 0, "endPos": 1},
                               {"type": "ParticleSystemTarget", "targetParticleSystems": [{"ref": bubbles}]}],
                transform={"rotation": [90, 0, 0]})],
            transform={"position": [0, 0, 0], "scale": [1.2, 1.2, 1]})]


CHANNEL_WIDTH = 0.8  # world units: the drawn width of a channel at its resting pressure
CHANNEL_MIN_WIDTH, CHANNEL_MAX_WIDTH = 0.5, 1.3  # the width's bounds, however low or high the pressure
CHANNEL_REST_PRESSURE = 12000  # the pressure drawn at the base width
CHANNEL_PRESSURE_PER_WIDTH = 10000  # pressure above the rest that adds one unit of width
CHANNEL_SPLIT, CHANNEL_MERGE = (-2.5, 0.5), (2.5, 0.5)
# Pressure refilled per second at most: the outlet and a finger's drag drain the channels faster
# than the default 1000 refills, and they would run thin.
CHANNEL_REFILL = 5000
CHANNEL_SOUND_SPEEDS = (2, 12)  # flow speeds (units a second) heard from silent to the loudest


def channel_line(ids, name, oid, points, outputs=(), upstream=False, narrowed_end=False):
    # One channel of the network: a Bezier curve subdivided into the per-point lists, with a
    # fluid sized from them and the touch's lists. `points` are (position, inHandle, outHandle).
    # Its width restarts each frame from the base width and widens with the pressure above the
    # resting one; its sideways offsets restart and take the sway of its springs. A line that
    # continues the one upstream carries on its texture (start offset); a narrowed end tapers
    # over its last units and gets an end mesh.
    curve = [{"position": [*p, 0], **({"inHandle": [*i, 0]} if i else {}), **({"outHandle": [*o, 0]} if o else {})}
             for p, i, o in points]
    shape = [{"type": "LineStartOffset"}, {"type": "LineWidthReset"},
             {"type": "LineSettings_Width", "startToEndWidth": {"min": CHANNEL_WIDTH, "max": CHANNEL_WIDTH}},
             {"type": "LineWidthFromFluid", "settings": {
                 "defaultPressure": CHANNEL_REST_PRESSURE, "overPressurePerWidthUnit": CHANNEL_PRESSURE_PER_WIDTH}},
             {"type": "LineWidthMinWidth", "minWidth": CHANNEL_MIN_WIDTH, "maxWidth": CHANNEL_MAX_WIDTH},
             {"type": "LineNormalReset"}, {"type": "LineNormalPhysics"}]
    if upstream:
        shape.append({"type": "BezierCurve3DConnectEndpoints"})
    if narrowed_end:
        shape += [{"type": "GenerateLineMeshBevel", "enabled": False,
                   "bevelEnd": {"active": True, "start": 0.2, "distance": 1.5, "endWidth": 0.3}},
                  {"type": "Setup_LineSettings_End"}]
    return obj(ids, name, [
        {"type": "BezierCurve3D", "points": curve}, {"type": "SubdivideBezierCurve", "subdivCountPerUnit": 5},
        {"type": "LinePositions"}, {"type": "LineTangents"}, {"type": "LineLength"}, {"type": "LineWidth"},
        {"type": "LineNormalOffsets"}] + shape + [
        {"type": "LineInputState"}, {"type": "Fluid1D"}, {"type": "Fluid1DSizeFromLine"},
        {"type": "LineSimulationItem"}, {"type": "ChannelOpenState"},
        {"type": "GraphNode", "outputObjects": [{"ref": o} for o in outputs]}, {"type": "InputEventCollection"}],
        oid=oid)


def channels_content(ids):
    # A channel network: an inlet splits round an island and merges again into an outlet. The
    # water pulses with whole waves on every channel; a finger dragged along a channel pushes the
    # water that way and sways it sideways, and the cursor shows when it is on a channel. Each
    # channel is a soft-edged water mesh that swells with its pressure, made when the scene is set
    # up; the outlet narrows to its end. The flowing water is heard where the channels come
    # nearest the middle of the beach.
    root, inlet, upper, lower, outlet, listener, sound = (ids.take() for _ in range(7))
    (sx, sy), (mx, my) = CHANNEL_SPLIT, CHANNEL_MERGE
    lines = [
        channel_line(ids, "Inlet", inlet, [((-6, sy), None, (-5, sy)), ((sx, sy), (sx - 1, sy), None)], [upper, lower]),
        channel_line(ids, "Upper", upper, [((sx, sy), None, (sx + 0.7, sy + 1.3)),
                                           ((-1, 2.5), (-1.8, 2.5), (0, 2.5)), ((1, 2.5), (0, 2.5), (1.8, 2.5)),
                                           ((mx, my), (mx - 0.7, my + 1.3), None)], [outlet], upstream=True),
        channel_line(ids, "Lower", lower, [((sx, sy), None, (sx + 0.7, sy - 1.3)),
                                           ((-1, -1.5), (-1.8, -1.5), (0, -1.5)), ((1, -1.5), (0, -1.5), (1.8, -1.5)),
                                           ((mx, my), (mx - 0.7, my - 1.3), None)], [outlet], upstream=True),
        channel_line(ids, "Outlet", outlet, [((mx, my), None, (mx + 1, my)), ((6.5, my), (5.5, my), None)],
                     upstream=True, narrowed_end=True),
    ]
    network = obj(ids, "Channels", [
        {"type": "LineSimulation", "fadeLength": 3},
        {"type": "Fluid1DLineSimulation", "simulationSettings": {"asset": "fluids/channel.json"},
         "maxPressureCorrectSpeed": CHANNEL_REFILL},
        {"type": "LineNormalSimulation", "settingsAsset": {"asset": "fluids/channel_sideways.json"}}],
        children=lines, oid=root)
    target = {"type": "Fluid1DGroupTarget", "targetGroup": {"ref": root}}
    return [network,
            obj(ids, "ChannelMeshes", [dict(target), {
                "type": "Setup_Fluid1DChannelMeshInstantiator",
                "channelMeshTemplate": {"asset": "templates/channel_mesh.json"},
                "channelEndMeshTemplate": {"asset": "templates/channel_end_mesh.json"}}]),
            obj(ids, "ChannelTouch", [dict(target), {"type": "CopyInputEventsToLines"},
                                      {"type": "FluidLineInput", "influenceRange": {"min": 0.5, "max": 2},
                                       "widthPadding": 0.5, "maxVelocity": 20},
                                      {"type": "CursorFromFluidLineInput"}]),
            obj(ids, "ChannelWaves", [dict(target), {"type": "FluidPressureWavesSynchronized", "speed": 0.5,
                                                     "size": 4, "pressure": 3000}]),
            # The loop moves to the channel point nearest the listening point in the middle. The
            # waves alone move the water at 2 to 9 units a second, a finger's drag up to about 12
            # and more: quiet to fairly loud while it pulses, loud while a finger drives it.
            obj(ids, "ChannelSound", [dict(target), {
                "type": "Fluid1DSound", "speedRange": {"min": CHANNEL_SOUND_SPEEDS[0], "max": CHANNEL_SOUND_SPEEDS[1]},
                "referencePositionObject": {"ref": listener}, "soundObject": {"ref": sound}}], [
                obj(ids, "ListeningPoint", oid=listener),
                obj(ids, "FlowingWater", [{"type": "LoopingSound", "sound": {"asset": "sounds/flowing_water.json"}}],
                    oid=sound)])]


def when_greeted_and_gone(ids, things):
    # Twelve seconds after the greeting the scene is done: time for the row to leave and refill.
    greeted = next(t for t in things if t["name"] == "Greeted")["id"]
    done = ids.take()
    return done, [obj(ids, "GreetedAWhileAgo", [{"type": "BoolValue"},
                                               {"type": "BoolValueDelayed", "sourceObject": {"ref": greeted}, "delay": 12}],
                      oid=done)]


# ---- scenes that finish by play: a bool object that turns true when the scene is done ----

def when_everyone_stands(ids, things):
    # The crowd has run in to its places and every kid has stood still for a second.
    group = things[0]["id"]
    standing, done = ids.take(), ids.take()
    return done, [
        obj(ids, "EveryoneStands", [{"type": "BoolValue"},
                                    {"type": "Condition_AllCharactersAreIdle", "groupObject": {"ref": group}}],
            oid=standing),
        obj(ids, "StoodASecond", [{"type": "BoolValue"},
                                  {"type": "BoolValueDelayed", "sourceObject": {"ref": standing}, "delay": 1}],
            oid=done)]


def when_everyone_is_on_the_blanket(ids, things):
    # Every kid with a goal has stood still inside it for a second. Each part is delayed on its
    # own and the group ANDs the delayed parts (a group's own value is computed after the delays).
    kids = [t for t in things if any(c["type"] == "GeometryShapeState" for c in t["components"])]
    parts = []
    for kid in kids:
        for what, condition in (("OnBlanket", {"type": "Condition_GeometryShapeIsInside", "targetObject": {"ref": kid["id"]}}),
                                ("Stands", {"type": "Condition_AllCharactersAreIdle", "groupObject": {"ref": kid["id"]}})):
            now, held = ids.take(), ids.take()
            parts += [obj(ids, f"{kid['name']}{what}", [{"type": "BoolValue"}, condition], oid=now),
                      obj(ids, f"{kid['name']}{what}ASecond",
                          [{"type": "BoolValue"}, {"type": "BoolValueDelayed", "sourceObject": {"ref": now}, "delay": 1}],
                          oid=held)]
    done = ids.take()
    return done, parts + [
        obj(ids, "EveryoneOnTheBlanket", [{"type": "BoolValue"},
                                          {"type": "GameplayConditionGroup",
                                           "sources": [{"ref": p["id"]} for p in parts if p["name"].endswith("ASecond")]}],
            oid=done)]


def when_agreed_or_late(ids, things):
    # A second after the row has agreed, or after 25 s whatever happened: the annoying kid is
    # picked at random, so a child who never finds it still gets on.
    talk = next(t for t in things if t["name"] == "Talk")["id"]
    agreed, done = ids.take(), ids.take()
    _, late_logic = after_seconds(25)(ids, things)
    return [done, late_logic[-1]["id"]], [
        obj(ids, "Agreed", [{"type": "BoolValue"}, {"type": "Condition_FinishedState", "finishedObject": {"ref": talk}}],
            oid=agreed),
        obj(ids, "AgreedASecondAgo", [{"type": "BoolValue"},
                                      {"type": "BoolValueDelayed", "sourceObject": {"ref": agreed}, "delay": 1}],
            oid=done)] + late_logic


def when_three_nap(ids, things):
    # Three kids lying down (the others then lie down too), and a second to see the last one lie.
    counter = next(t for t in things if t["name"] == "LieDown")["id"]
    enough, done = ids.take(), ids.take()
    return done, [
        obj(ids, "ThreeNap", [{"type": "BoolValue"},
                              {"type": "Condition_CompareIntValue", "value1Source": {"ref": counter}, "value2": 3,
                               "compareType": "GreaterOrEqual"},
                              {"type": "GameplayConditionToComponentEnabledState",
                               "targetObject": {"ref": named(things, "AutoNap")}}], oid=enough),
        obj(ids, "ThreeNapASecond", [{"type": "BoolValue"},
                                     {"type": "BoolValueDelayed", "sourceObject": {"ref": enough}, "delay": 1}],
            oid=done)]


def when_kids_turned(ids, things):
    # Enough turns of falling kids start the finisher, whose line drops them all; the scene ends
    # once it has passed them.
    counter = next(t for t in things if t["name"] == "Swipes")["id"]
    finisher = next(t for t in things if t["name"] == "Finisher")
    enough, done = ids.take(), ids.take()
    finisher["components"].append({"type": "StopwatchSelectSpeed", "boolObject": {"ref": enough},
                                   "speedIfTrue": 1, "speedIfFalse": 0})
    return done, [
        obj(ids, "EnoughTurns", [{"type": "BoolValue"},
                                 {"type": "Condition_CompareIntValue", "value1Source": {"ref": counter},
                                  "value2": SHAFT_TURNS, "compareType": "GreaterOrEqual"},
                                 {"type": "GameplayConditionToComponentEnabledState",
                                  "targetObject": {"ref": finisher["id"]}}], oid=enough),
        obj(ids, "AllDropped", [{"type": "BoolValue"},
                                {"type": "Condition_FinishedState", "finishedObject": {"ref": finisher["id"]}}],
            oid=done)]


def when_flocked_or_late(ids, things):
    # A second after enough kids have come onto the blanket, or after 30 s whatever happened.
    blanket = next(t for t in things if t["name"] == "Blanket")["id"]
    enough, done = ids.take(), ids.take()
    _, late_logic = after_seconds(30)(ids, things)
    return [done, late_logic[-1]["id"]], [
        obj(ids, "EnoughOnBlanket", [{"type": "BoolValue"},
                                     {"type": "Condition_CompareIntValue", "value1Source": {"ref": blanket},
                                      "value2": FLOCK_INSIDE, "compareType": "GreaterOrEqual"}], oid=enough),
        obj(ids, "EnoughOnBlanketASecond", [{"type": "BoolValue"},
                                            {"type": "BoolValueDelayed", "sourceObject": {"ref": enough},
                                             "delay": 1}], oid=done)] + late_logic


def after_seconds(seconds):
    def when(ids, things):
        # A bool without conditions is true every frame: delayed, it turns true once the scene
        # has run that long.
        always, done = ids.take(), ids.take()
        return done, [
            obj(ids, "Always", [{"type": "BoolValue"}], oid=always),
            obj(ids, "TimeIsUp", [{"type": "BoolValue"},
                                  {"type": "BoolValueDelayed", "sourceObject": {"ref": always}, "delay": seconds}],
                oid=done)]
    return when


def without_progress(ids, name, stuck, seconds):
    # `stuck` (conditions) holds while the child does not get on; delayed, the bool turns true
    # once it has held for `seconds` without a break, so a child who is stuck still gets on.
    now, done = ids.take(), ids.take()
    return done, [
        obj(ids, f"No{name}", [{"type": "BoolValue"}] + stuck, oid=now),
        obj(ids, f"No{name}AWhile", [{"type": "BoolValue"},
                                     {"type": "BoolValueDelayed", "sourceObject": {"ref": now}, "delay": seconds}],
            oid=done)]


def or_stuck(finish, name, stuck, seconds):
    # The scene finishes by play, or once `stuck(things)` has held for `seconds`.
    def when(ids, things):
        done, logic = finish(ids, things)
        late, late_logic = without_progress(ids, name, stuck(things), seconds)
        return (done if isinstance(done, list) else [done]) + [late], logic + late_logic
    return when


def or_late(finish, seconds):
    # The scene finishes by play, or after `seconds` whatever happened (where play may not get
    # there on every screen: at 21:9 a crowd kid can stay pushed off its place).
    def when(ids, things):
        done, logic = finish(ids, things)
        late, late_logic = after_seconds(seconds)(ids, things)
        return (done if isinstance(done, list) else [done]) + [late], logic + late_logic
    return when


def named(things, name):
    return next(t for t in things if t["name"] == name)["id"]


def count_unchanged(counter):
    # The counter on the object named `counter` did not go up this frame.
    return lambda things: [{"type": "Condition_IntValueChanged", "sourceObject": {"ref": named(things, counter)}},
                           {"type": "BoolValueInverter"}]


def walker_off_blanket(things):
    return [{"type": "Condition_GeometryShapeIsInside", "targetObject": {"ref": named(things, "Walker")}},
            {"type": "BoolValueInverter"}]


def greeters_idle(things):
    # Before the greeting and after it every greeter stands idle; while it runs one talks, walks
    # or punches.
    return [{"type": "Condition_AllCharactersAreInState", "groupObject": {"ref": named(things, "Greeters")},
             "state": "Idle"}]


# --- Canals level ---

CANALS_LEVEL = 2  # the level's number: its place in LEVELS
CANAL_WIDTH = 0.9  # world units: a canal's width where no kid rides, at rest
CANAL_PRESSURE_PER_WIDTH = 50000  # a canal swells little with its pressure: the kids' bulges show
CANAL_MAX_WIDTH = 2.0  # the widest a canal is drawn, bulges included
CANAL_KIDS = 7  # kids riding the canals at once
CANAL_RIDES = 6  # kids through the outlet before the ride is done
CANAL_DRIFT = 2.0  # units a second the kids drift at in still water
CANAL_Y = -0.5  # the inlet and the outlet run across the middle of the beach
DIG_END = 4.0  # x where the dug canal meets the outlet
DIG_MOLE_START = 4.5  # units along the tunnel where the mole starts digging (x = -4.5)
DIG_FADE = 3.0  # units ahead of the mole over which the canal fades into dry ground
DIG_KIDS = 5
DIG_DRIFT = 1.0  # units a second: the kids follow the mole slowly in the closed canal


def canal_line(ids, name, oid, points, outputs=(), upstream=False, narrowed_end=False):
    # A channel of the network with what riding kids need on it: the bodies on it, the kids
    # touching it with contacts between them, and its extent for the hand-over at its ends.
    line = channel_line(ids, name, oid, points, outputs, upstream, narrowed_end)
    for c in line["components"]:
        if c["type"] == "LineSettings_Width":
            c["startToEndWidth"] = {"min": CANAL_WIDTH, "max": CANAL_WIDTH}
        if c["type"] == "LineWidthMinWidth":
            c["maxWidth"] = CANAL_MAX_WIDTH
        if c["type"] == "LineWidthFromFluid":
            c["settings"]["overPressurePerWidthUnit"] = CANAL_PRESSURE_PER_WIDTH
    line["components"] += [{"type": "World1DExtents"}, {"type": "LineLengthToPhysics1DWorldExtents"},
                           {"type": "PhysicsBody1DGroup"}, {"type": "ObjectOnLineSimulationGroup"},
                           {"type": "ObjectOnLineSimulationGroupCollision"}]
    return line


def canal_network(ids, root, lines):
    target = {"type": "Fluid1DGroupTarget", "targetGroup": {"ref": root}}
    return [obj(ids, "Canals", [
        {"type": "LineSimulation", "fadeLength": 3},
        {"type": "Fluid1DLineSimulation", "simulationSettings": {"asset": "fluids/channel.json"},
         "maxPressureCorrectSpeed": CHANNEL_REFILL},
        {"type": "LineNormalSimulation", "settingsAsset": {"asset": "fluids/channel_sideways.json"}}],
        children=lines, oid=root),
        obj(ids, "CanalMeshes", [dict(target), {
            "type": "Setup_Fluid1DChannelMeshInstantiator",
            "channelMeshTemplate": {"asset": "templates/channel_mesh.json"},
            "channelEndMeshTemplate": {"asset": "templates/channel_end_mesh.json"}}]),
        obj(ids, "CanalTouch", [dict(target), {"type": "CopyInputEventsToLines"},
                                {"type": "FluidLineInput", "influenceRange": {"min": 0.5, "max": 2},
                                 "widthPadding": 0.8, "maxVelocity": 20},
                                {"type": "CursorFromFluidLineInput"}])]


def riding_kids(ids, group, inlet, positions, drift=CANAL_DRIFT, carried=0.08):
    # The kids ride as children of one group: the water under each pulls it along (by `carried`),
    # a gentle drift keeps them going in still water, and at the inlet's closed start they are
    # pushed in. They are made at the start on the inlet, at the given places along it.
    spawner = ids.take()
    forces = [{"type": "ForceBuffer1DForce_FluidForce", "forceMultiplier": carried},
              {"type": "ForceBuffer1DForce_ForceToTargetSpeed", "settings": {"targetSpeed": drift, "force": 0.1}},
              {"type": "ForceBuffer1DForce_LinePush", "startSettings": {"fade": 2, "force": 6, "offset": 0},
               "endSettings": {"fade": 2, "force": 6, "offset": 0}}]
    return [
        obj(ids, "RidingKids", [{"type": "PhysicsBody1DGroup"}, {"type": "PhysicsBody1DGroupFromChildren"},
                                {"type": "ForceBuffer1D"}] + forces, oid=group),
        obj(ids, "KidSpawner", [{"type": "SpawnChannelTarget", "targetChannel": {"ref": inlet}},
                                {"type": "SpawnGroupTarget", "targetGroupObject": {"ref": group}},
                                {"type": "Position1DList", "positions": positions},
                                {"type": "LineCharacterSpawnerFromPositionsList"}], oid=spawner)]


def ride_content(ids):
    # An inlet comes in from the left and splits round an island; the two canals merge again
    # into an outlet that runs off to the right. Kids in swim rings ride in from the left, the
    # water carrying them; each pushes the one in front, and the canal swells round each kid. A
    # finger dragged along a canal drives the water (and the kids) that way; at the split, the
    # way the finger drags picks the canal the next kid takes. Kids that ride out at the right
    # come back round from the left, and each one out is counted.
    root, inlet, upper, lower, outlet, group, tracker = (ids.take() for _ in range(7))
    split, merge = (-3.5, CANAL_Y), (3.0, CANAL_Y)
    lines = [
        canal_line(ids, "Inlet", inlet, [((-9, CANAL_Y), None, (-8, CANAL_Y)), (split, (split[0] - 1, CANAL_Y), None)],
                   [upper, lower]),
        canal_line(ids, "Upper", upper, [(split, None, (split[0] + 0.8, 1.2)), ((-1.2, 2.6), (-2.2, 2.6), (-0.2, 2.6)),
                                         ((0.8, 2.6), (-0.2, 2.6), (1.8, 2.6)), (merge, (merge[0] - 0.8, 1.2), None)],
                   [outlet], upstream=True),
        canal_line(ids, "Lower", lower, [(split, None, (split[0] + 0.8, -2.2)), ((-1.2, -3.4), (-2.2, -3.4), (-0.2, -3.4)),
                                         ((0.8, -3.4), (-0.2, -3.4), (1.8, -3.4)), (merge, (merge[0] - 0.8, -2.2), None)],
                   [outlet], upstream=True),
        canal_line(ids, "Outlet", outlet, [(merge, None, (merge[0] + 1, CANAL_Y)), ((9.5, CANAL_Y), (8.5, CANAL_Y), None)],
                   upstream=True),
    ]
    kids = riding_kids(ids, group, inlet, [-1.2 * i for i in range(CANAL_KIDS)])
    return canal_network(ids, root, lines) + kids + [
        obj(ids, "ReachedOutlet", [{"type": "LeavingLineObjects", "groupObject": {"ref": group}},
                                   {"type": "LeavingLineObjectsWrap", "startOffset": -2}, {"type": "IntValue"}],
            oid=tracker)]


def when_enough_rode_out(ids, things):
    # Enough kids have ridden out of the outlet, and a second to watch the last go.
    counter = named(things, "ReachedOutlet")
    enough, done = ids.take(), ids.take()
    return done, [
        obj(ids, "EnoughRodeOut", [{"type": "BoolValue"},
                                   {"type": "Condition_CompareIntValue", "value1Source": {"ref": counter},
                                    "value2": CANAL_RIDES, "compareType": "GreaterOrEqual"}], oid=enough),
        obj(ids, "EnoughRodeOutASecond", [{"type": "BoolValue"},
                                          {"type": "BoolValueDelayed", "sourceObject": {"ref": enough}, "delay": 1}],
            oid=done)]

def dig_content(ids):
    # A canal that is not there yet: behind a friendly mole the canal is full of water and kids,
    # ahead of it the ground is still dry. A finger dragged along the canal ahead of the mole
    # pulls it on and it digs; the kids follow it on the water. Near the end the canal breaks
    # through into the outlet, and the kids ride out.
    root, tunnel, outlet, group, tracker, mole = (ids.take() for _ in range(6))
    end = (DIG_END, CANAL_Y)
    tunnel_line = canal_line(ids, "Tunnel", tunnel, [((-9, CANAL_Y), None, (-8, CANAL_Y)), (end, (end[0] - 1, CANAL_Y), None)],
                             [outlet])
    for c in tunnel_line["components"]:
        if c["type"] == "ChannelOpenState":
            c["isOutputOpen"] = False
    tunnel_line["components"].append({"type": "LineWidthFadeIn", "enabled": False})
    lines = [tunnel_line,
             canal_line(ids, "Outlet", outlet, [(end, None, (end[0] + 1, CANAL_Y)), ((9.5, CANAL_Y), (8.5, CANAL_Y), None)],
                        upstream=True)]
    # In the still water of the closed canal the kids drift on slowly behind the mole and ride
    # faster where a finger drags the water.
    kids = riding_kids(ids, group, tunnel, [DIG_MOLE_START - 1.2 * (i + 1) for i in range(DIG_KIDS)], drift=DIG_DRIFT,
                       carried=0.05)
    digger = obj(ids, "Mole", [
        {"type": "PhysicsBody1D", "position": DIG_MOLE_START, "drag": 1}, {"type": "PhysicsBody1DInterpolation"},
        {"type": "Position1D", "position": DIG_MOLE_START}, {"type": "ObjectOnLine", "lineObject": {"ref": tunnel}},
        {"type": "Fluid1DCellAtPosition"},
        {"type": "PhysicsCollider1D", "physicsBodyObject": {"ref": mole}}, {"type": "Radius", "value": 0.5},
        {"type": "PhysicsSpring1D", "targetPos": DIG_MOLE_START, "springSettings": {"spring": 8, "dampingRatio": 1}},
        {"type": "SpringTargetToLastCharacter", "stickyDistanceFromEnd": 2, "minDistanceFromStart": DIG_MOLE_START},
        {"type": "LineOpener", "targetLineObject": {"ref": tunnel}, "minDist": DIG_FADE},
        {"type": "LineOpenerInput", "maxInputDistForward": 6, "inputFadeBack": 3,
         "normalDistanceFromLineRange": {"min": 2.5, "max": 1.2}},
        {"type": "SpriteRenderer", "sprite": {"asset": "sprites/line_opener.sheet.json:opener"}, "sortingOrder": 3},
        {"type": "BillboardRotation"}], oid=mole)
    return canal_network(ids, root, lines) + kids + [digger,
        obj(ids, "BrokeThrough", [{"type": "LeavingLineObjects", "groupObject": {"ref": group}},
                                  {"type": "LeavingLineObjectsWrap", "startOffset": -2}, {"type": "IntValue"}],
            oid=tracker)]


def when_a_kid_broke_through(ids, things):
    # The first kid has ridden through the dug end and out of the outlet.
    counter = named(things, "BrokeThrough")
    through, done = ids.take(), ids.take()
    return done, [
        obj(ids, "AKidBrokeThrough", [{"type": "BoolValue"},
                                      {"type": "Condition_CompareIntValue", "value1Source": {"ref": counter},
                                       "value2": 1, "compareType": "GreaterOrEqual"}], oid=through),
        obj(ids, "AKidBrokeThroughASecond", [{"type": "BoolValue"},
                                             {"type": "BoolValueDelayed", "sourceObject": {"ref": through},
                                              "delay": 1}], oid=done)]

# --- end Canals level ---

# --- Wall level ---

WALL_LEVEL = 3  # the wall's number in LEVELS
# Holes in two rows in the upper part of the view, so a kid can be pulled down a long way.
WALL_HOLES = [(x, y) for y in (2.1, 0.3) for x in (-2.4, 0.0, 2.4)]
WALL_KIDS = 9  # one in each hole and three waiting behind: nine pulls empty the wall
WALL_KID_SCALE, WALL_REST_HEIGHT, WALL_SPRING_REST = 0.25, 1.3, 0.2  # as scripts/content/make_squeeze.py
WALL_HOLE_BACK = WALL_REST_HEIGHT * WALL_KID_SCALE - WALL_SPRING_REST  # the wall body behind a hole


def wall_hole(ids, index, position):
    # A hole with its slot, its count of kids that got out, its wobble and the wall body its
    # kid's spring and slider hang on.
    oid = ids.take()
    return obj(ids, f"Hole{index}", [
        # The wobble is drawn over the resting hole, then cleared.
        {"type": "SqueezeHole", "wallToFlatAnim": [{"asset": "animations/squeeze/hole_wobble.json"}]},
        {"type": "Slot"}, {"type": "SqueezeAnimationId"}, {"type": "IntValue"},
        {"type": "SpriteRenderer", "sortingOrder": 1},
        {"type": "SpriteAnimationRendering", "renderers": [{"ref": oid}]},
        {"type": "SpriteAnimationPlayer", "endMode": "Clear", "queueEndMode": "Clear"}],
        [obj(ids, "Rest", [{"type": "SpriteRenderer", "sprite": {"asset": "sprites/squeeze_hole.sheet.json:hole.rest"},
                            "sortingOrder": 0}]),
         obj(ids, "WallBody", [{"type": "Rigidbody2D", "bodyType": "Static"}],
             transform={"position": [0, WALL_HOLE_BACK, 0]})],
        transform={"position": [position[0], position[1], 0]}, oid=oid)


def wall_content(ids):
    # A wall of holes with a kid stuck in each: pulled far enough a kid pops out tumbling and
    # another fills its hole; one pulled a little and let go slips back and its hole closes,
    # another opening instead.
    wall, pulled = ids.take(), ids.take()
    holes = [wall_hole(ids, i, p) for i, p in enumerate(WALL_HOLES)]
    return [obj(ids, "Pulled", [], oid=pulled), shadow_floor(ids, wall_content),
            obj(ids, "Wall", [{"type": "SqueezeHoleGroup", "fallingGroup": {"ref": pulled}},
                              {"type": "SqueezeHoleCloseWhenStuck", "openOtherHoles": True},
                              {"type": "SqueezeHoleGroupPressure"}], holes, oid=wall),
            obj(ids, "WallSpawner", [{"type": "SqueezeHoleGroupSpawner", "holeGroup": {"ref": wall}},
                                     {"type": "SpawnCount", "count": WALL_KIDS},
                                     {"type": "SpawnGroupTarget", "targetGroupObject": {"ref": pulled}}])]


SHADOW_SURFACE = "ShadowFloor"  # as scripts/content/make_squeeze.py: the name the kids' shadows look for


def shadow_floor(ids, content):
    # The floor the shadows of a scene's falling kids lie on, found by its name: the top of the
    # scene's bottom wall, its x axis the ground line and its y axis up.
    x0, y0, x1, y1 = feet_area(ZOOM.get(content, 1.0), REACH.get(content, KID_REACH))
    radius = REACH.get(content, KID_REACH)[3]
    return obj(ids, SHADOW_SURFACE, transform={"position": [0, round(y0 - radius, 3), 0]})


def when_wall_is_empty(ids, things):
    # Every hole empty with nobody waiting, and a second to watch the last kid tumble; or
    # STUCK_SECONDS in which no kid got out, so a child who does not pull still gets on.
    wall = next(t for t in things if t["name"] == "Wall")
    empty, done, none_out, late = ids.take(), ids.take(), ids.take(), ids.take()
    stills = [obj(ids, f"{h['name']}NoneOut", [{"type": "BoolValue"},
                                               {"type": "Condition_IntValueChanged", "sourceObject": {"ref": h["id"]}},
                                               {"type": "BoolValueInverter"}]) for h in wall["children"]]
    return [done, late], [
        obj(ids, "WallEmpty", [{"type": "BoolValue"},
                               {"type": "Condition_HoleGroupAllEmpty", "groupObject": {"ref": wall["id"]}}], oid=empty),
        obj(ids, "WallEmptyASecond", [{"type": "BoolValue"},
                                      {"type": "BoolValueDelayed", "sourceObject": {"ref": empty}, "delay": 1}],
            oid=done)] + stills + [
        obj(ids, "NoneOut", [{"type": "BoolValue"},
                             {"type": "GameplayConditionGroup", "sources": [{"ref": o["id"]} for o in stills]}],
            oid=none_out),
        obj(ids, "NoneOutAWhile", [{"type": "BoolValue"}, {"type": "BoolValueDelayed", "sourceObject": {"ref": none_out},
                                                            "delay": STUCK_SECONDS}], oid=late)]

# --- end Wall level ---

# --- Holes level ---
HOLES_LEVEL = 4  # this level's number (its place in LEVELS)

# The dive hole: a pond with two holes in its floor. The child steers one diver up through the
# water with a finger; a queue of swimmers above each hole dives down into it, one at a time,
# while the hole springs wider and bubbles harder. Climbing DIVE_CLIMB units finishes the scene.
POND_HOLES = [(-3.4, -0.4), (3.4, -0.4)]
DIVE_START = (-0.6, -3.4)
DIVE_CLIMB = 15.0  # units of climbing for full progress: about two climbs from the bottom to the top


def pond_hole(ids, name, at):
    hid = ids.take()
    w, h = 4.0, 2.4  # the hole's rectangle: its ellipse, 0.6 in from the rim, is where divers dive in
    bubbles = {"type": "ParticleSystem", "maxParticles": 60, "rateOverTime": 0, "startLifetime": 1.6,
               "startSpeed": 0.3, "startSize": 0.22, "gravityModifier": -0.06, "startColor": [1, 1, 1, 0.8],
               "shape": {"scale": [1.6, 0.8, 0]}, "sprite": {"asset": "sprites/particle_dot.sprite.json"},
               "sortingLayer": 10}
    return obj(ids, name, [
        {"type": "SpriteRenderer", "sprite": {"asset": "sprites/hole.sheet.json:hole.000.000"}, "sortingLayer": -90},
        {"type": "SimpleHoleContents"}, {"type": "WorldRectangle"},
        {"type": "LocalRectangle", "rect": {"x": -w / 2, "y": -h / 2, "width": w, "height": h}},
        {"type": "Spring1DComponent", "springSettings": {"spring": 60, "dampingRatio": 0.4},
         "springState": {"targetPos": 0.8}},
        {"type": "SimpleHoleOpenState"}, {"type": "SimpleHoleOpenIfObjectsAreNear"},
        {"type": "SimpleHoleTransform", "minScale": 0.1, "maxScale": 1}], [
        # The opening as a mask: a diver in the hole shows only over it.
        obj(ids, "Opening", [{"type": "SpriteRenderer", "sprite": {"asset": "sprites/hole.sheet.json:mask.000.000"},
                              "material": {"asset": "materials/hole_mask.json"}, "sortingLayer": -80}]),
        # On the "Water" layer, the only one divers look on for holes.
        obj(ids, "Rim", [{"type": "CircleCollider2D", "radius": 1.3, "isTrigger": True}], layer=4),
        obj(ids, "Swallow", [{"type": "SimpleHoleDestroyContents", "holeObject": {"ref": hid}}]),
        # A gentle pull into the opening, stronger while the hole is wide open.
        obj(ids, "Pull", [{"type": "CircleCollider2D", "radius": 1.0, "isTrigger": True, "usedByEffector": True},
                          {"type": "PointEffector2D"},
                          {"type": "HoleOpenToPointEffectorForce", "holeObject": {"ref": hid}, "minForce": 0,
                           "maxForce": -2}]),
        obj(ids, "Bubbles", [bubbles, {"type": "SimpleHoleOpenToParticleSystemEmission", "holeObject": {"ref": hid},
                                       "minEmission": 0, "maxEmission": 14},
                             {"type": "ParticleVortex", "startTangentForce": 0.5, "endTangentForce": 0.5,
                              "startCenterForce": 0, "endCenterForce": 0, "startDownForce": 0, "endDownForce": 0},
                             {"type": "SimpleHoleOpenToVortexStrength", "holeObject": {"ref": hid}}],
            transform={"position": [0, 0, 0], "rotation": [90, 0, 0]})],
        transform={"position": [at[0], at[1], 0]}, oid=hid)


def diver_spawner(ids, name, position, count, settings, area=None):
    gid = ids.take()
    components = [{"type": "SpawnGroupTarget", "targetGroupObject": {"ref": gid}}, {"type": "SpawnInstantiatorReference"},
                  {"type": "CharacterRepresentationTypeComponent", "representationType": "Dive"},
                  {"type": "DiveCharacterSpawnSetting_EnableHoleCheck"}, {"type": "SpawnCount", "count": 0},
                  {"type": "KeepGroupCount", "targetCount": count, "groupObject": {"ref": gid}}] + settings
    if area is None:
        components.append({"type": "SpawnCharacterAtPosition"})
    else:
        components += [{"type": "SpawnCharacterInRectangle"}, {"type": "RectangleReference", "rectangleObject": {"ref": area}}]
    components.append({"type": "LeaveScene_DestroyGroupCharacters"})
    return obj(ids, name, components, transform={"position": [position[0], position[1], 0]}, oid=gid)


def dive_content(ids):
    things = [obj(ids, "FixedSteps", [{"type": "SceneState_PhysicsFrequency", "physicsFrequency": "FixedUpdate"}])]
    for i, at in enumerate(POND_HOLES):
        things.append(pond_hole(ids, f"Hole{i}", at))
    # The steered diver, referenced for its progress; a new one starts at the bottom whenever it
    # has dived into a hole.
    ref_id, progress_id = ids.take(), ids.take()
    things.append(obj(ids, "SteeredDiver", [{"type": "ObjectReference"}], oid=ref_id))
    diver = diver_spawner(ids, "Diver", DIVE_START, 1, [
        {"type": "DiveCharacterSpawnSetting_Variant", "variant": 0},
        {"type": "CharacterSpawnSetting_SetCreatedAsReference", "targetObject": {"ref": ref_id}}])
    diver["components"] += [{"type": "DiveControlledCharacterSelector", "targetGroupObject": {"ref": diver["id"]}},
                            {"type": "DiveControlledLinePhysics", "targetGroupObject": {"ref": diver["id"]}}]
    things.append(diver)
    # Above each hole a swimmer in the other colours, kept swimming down into it; the next one
    # comes once it is gone (one at a time, so no two jostle each other off their way).
    for i, (x, y) in enumerate(POND_HOLES):
        area = obj(ids, f"Queue{i}", [{"type": "WorldRectangle"},
                                      {"type": "LocalRectangle", "rect": {"x": -0.2, "y": 2.0, "width": 0.4, "height": 0.8}}],
                   transform={"position": [x, y, 0]})
        swimmers = diver_spawner(ids, f"Swimmers{i}", (x, y + 2), 1, [
            {"type": "DiveCharacterSpawnSetting_RandomizeVariant", "variants": [1]},
            {"type": "DiveCharacterSpawnSetting_Drag", "drag": 3}], area=area["id"])
        swimmers["components"] += [{"type": "DiveControlledCharacterSelector", "targetGroupObject": {"ref": swimmers["id"]}},
                                   {"type": "UpdatableSceneScript_KeepCharacterControlActive",
                                    "characterControl": {"ref": swimmers["id"]}}]
        things += [area, swimmers]
    things.append(obj(ids, "DiveProgress", [{"type": "DiveProgress", "characterReferenceObject": {"ref": ref_id},
                                             "distance": DIVE_CLIMB}, {"type": "FloatValue"},
                                            {"type": "DiveProgressToFloat", "progressObject": {"ref": progress_id}}],
                      oid=progress_id))
    return things


def when_dived_up(ids, things):
    # Full progress, and a moment to see the diver at the top.
    progress = named(things, "DiveProgress")
    full, done = ids.take(), ids.take()
    return done, [
        obj(ids, "ClimbedUp", [{"type": "BoolValue"},
                               {"type": "Condition_CompareFloatValue", "value1Source": {"ref": progress}, "value2": 0.999,
                                "compareType": "GreaterOrEqual"}], oid=full),
        obj(ids, "ClimbedUpAMoment", [{"type": "BoolValue"},
                                      {"type": "BoolValueDelayed", "sourceObject": {"ref": full}, "delay": 0.5}], oid=done)]


def not_diving_up(things):
    return [{"type": "Condition_IsDivingUp", "progressObject": {"ref": named(things, "DiveProgress")}},
            {"type": "BoolValueInverter"}]

# The falling holes: a hole in the middle of the meadow (at the world's origin, where pointer
# angles are measured from) with kids standing round it. The kids the child's finger points at,
# seen from the hole, are pulled in and may fall; FALL_GOAL kids gone in finish the scene.
FALL_KIDS, FALL_GOAL = 10, 6


def falling_holes_content(ids):
    hole = ids.take()
    kids = kid_group(ids, "Walkers", (0, 0), count=FALL_KIDS, controlled=False)
    for c in kids["components"]:
        if c["type"] == "Position2DList":
            # An oval round the hole that keeps the whole ring in view.
            c["positions"] = [[round(3.6 * math.cos(2 * math.pi * (k + 0.5) / FALL_KIDS), 3),
                               round(2.2 * math.sin(2 * math.pi * (k + 0.5) / FALL_KIDS), 3)] for k in range(FALL_KIDS)]
    kids["components"][-1:-1] = [
        {"type": "CharacterSpawnSetting_InputColliderActive", "inputEnabled": False},
        {"type": "ForceBuffer"}, {"type": "ForceBuffer_Integrate"},
        {"type": "ForceBufferForce_PerlinNoise", "forceMultiplier": [6, 6],
         "noiseState": {"noiseSpeed": [0.3, 0.25], "noiseScale": [3, 3]}},
        {"type": "ForceBufferForce_ToHole", "maxAngle": 40, "normalizedFadeDist": 0.3, "pushForceMultiplier": 40},
        {"type": "ForceBufferForce_ToHoleInputAnglesFromMouse"},
        {"type": "FallInHoleEnabledFromForce"}]
    return [
        obj(ids, "Hole", [{"type": "SpriteRenderer", "sprite": {"asset": "sprites/hole.sheet.json:round.000.000"},
                           "sortingLayer": -90},
                          {"type": "CircleCollider2D", "radius": 0.9, "isTrigger": True}, {"type": "Radius", "value": 1.1},
                          {"type": "Hole", "physicsCollider": {"ref": hole},
                           "fallHoleSound": {"asset": "sounds/hole_fall.json"}}],
            transform={"position": [0, 0, 0]}, oid=hole),
        kids,
        obj(ids, "Fallen", [{"type": "IntValue"},
                            {"type": "HoleFallCountToIntValue", "holeObject": {"ref": hole}, "mode": "EndFall"}])]


def when_enough_fell(ids, things):
    enough, done = ids.take(), ids.take()
    return done, [
        obj(ids, "EnoughFell", [{"type": "BoolValue"},
                                {"type": "Condition_CompareIntValue", "value1Source": {"ref": named(things, "Fallen")},
                                 "value2": FALL_GOAL, "compareType": "GreaterOrEqual"}], oid=enough),
        obj(ids, "EnoughFellASecond", [{"type": "BoolValue"},
                                       {"type": "BoolValueDelayed", "sourceObject": {"ref": enough}, "delay": 1}],
            oid=done)]

# --- end Holes level ---

# --- Pond level ---

STREAM_LANES = (1.1, -1.4)  # ground y of the two brooks (make_backdrops.py's POND_BROOKS): below the
# top corner buttons and above the Next button with a kid's whole picture
STREAM_REACH = 7.6     # half a lane's length: its range runs from one side of the view to the other
STREAM_SPAWN_AT = 0.05  # where along the upper lane runners appear: just inside the view's left edge
STREAM_SPAWN_EVERY = 0.9  # seconds between runners while the child may still turn them
STREAM_TURNS = 6        # runners the child turns before no more come


def stream_lane(ids, name, y, direction, oid, wrap_round=None):
    # A brook and the group of kids it carries: the current drives them toward their running speed
    # along it, pulls them back from 0.8 off its axis (not within 0.3, where they appear) and
    # fades its drive from 0.4 off to the midline between the brooks (set by their coupling). A
    # kid off the screen is gone, or, with wrap_round (the screen's rectangle), comes round again
    # from the other side.
    leaving = ([{"type": "CharacterGroupWrap", "wrapRectangleObject": {"ref": wrap_round}, "targetGroupObject": {"ref": oid},
                 "resetOnWrap": False, "doWrapY": False}] if wrap_round else [{"type": "CharacterGroupDestroy"}])
    return obj(ids, name, [
        {"type": "CharacterGroup"}, {"type": "Direction2D", "direction": [direction, 0]},
        {"type": "FloatRangeComponent", "range": {"min": -STREAM_REACH, "max": STREAM_REACH}},
        {"type": "ForceBuffer"},
        {"type": "ForceBufferForce_Stream", "normalForceRange": {"min": 0.8, "max": 0.3},
         "streamForceRange": {"min": 10, "max": 0.4}}]
        + leaving + [{"type": "LeaveScene_DestroyGroupCharacters"}],
        transform={"position": [0, y, 0]}, oid=oid)


def stream_arrows(ids, lanes):
    # Chevrons on the water, drawn pointing up and turned the way their brook runs.
    arrows = []
    for k, (lane, y) in enumerate(zip(lanes, STREAM_LANES)):
        for x in range(-6, 7, 3):
            arrows.append(obj(ids, f"Arrow{len(arrows)}", [
                {"type": "SpriteRenderer", "sprite": {"asset": "sprites/stream_arrow.sprite.json"}, "sortingLayer": -90},
                {"type": "AngleFromStreamDir", "directionObject": {"ref": lane}, "outputAngle": -90,
                 "invertedOutputAngle": 90}], transform={"position": [x + 1.5 * k, y, 0]}))
    return obj(ids, "Arrows", children=arrows)


def streams_content(ids):
    # Runners come along the upper brook, running right; a tap on one sends it into the lower brook,
    # which runs left. Once the child has turned enough no more come, and the scene is done when
    # both brooks have run empty.
    upper, lower, clock, new, taps, turning, gait, screen = (ids.take() for _ in range(8))
    return [
        # The screen, which a runner leaves for good.
        obj(ids, "Screen", [{"type": "WorldRectangle"}, {"type": "WorldRectangleFromScreen"}], oid=screen),
        # Runners keep the pace of the current that carries them: they have no place to reach.
        obj(ids, "RunnerGait", [{"type": "CharacterMovementSettings", "useTargetPosition": False, "useFriction": False,
                                 "useTargetSpeed": True}], oid=gait),
        # A runner the child did not turn comes round again from the left: it is a runner's chance
        # each time it passes.
        stream_lane(ids, "RunRight", STREAM_LANES[0], 1, upper, wrap_round=screen),
        stream_lane(ids, "RunLeft", STREAM_LANES[1], -1, lower),
        stream_arrows(ids, (upper, lower)),
        obj(ids, "Brooks", [{"type": "SetStreamForceFadeDistFromGroupDistance", "group1ForceObject": {"ref": upper},
                             "group2ForceObject": {"ref": lower}}]),
        # A runner every STREAM_SPAWN_EVERY seconds: the clock's ticks, new ones each frame, into the
        # spawner's count. The clock stops once the turning stream closes.
        obj(ids, "RunnerClock", [{"type": "TimeCounter", "tickInterval": STREAM_SPAWN_EVERY},
                                 {"type": "TimeCounterToIntValue"}, {"type": "IntValue"}], oid=clock),
        obj(ids, "NewRunners", [{"type": "IntValueDifference", "sourceObject": {"ref": clock}}, {"type": "IntValue"}],
            oid=new),
        obj(ids, "RunnerSpawner", [
            {"type": "SpawnGroupTarget", "targetGroupObject": {"ref": upper}}, {"type": "SpawnInstantiatorReference"},
            {"type": "CharacterRepresentationTypeComponent", "representationType": "WalkRun"},
            {"type": "CharacterSpawnSetting_RandomLook", "looks": [None] + [
                {"asset": f"sprites/kid_{look}.png"} for look in LOOKS]},
            {"type": "CharacterSpawnSetting_MovementSettings", "movementSettings": {"ref": gait}},
            {"type": "CharacterSpawnSetting_BoundsContainer", "containerObject": {"ref": screen}},
            {"type": "SpawnCount"}, {"type": "IntValueToSpawnCount", "sourceObject": {"ref": new}},
            {"type": "SpawnCharacterOnStream", "directionObject": {"ref": upper}, "normalizedPos": STREAM_SPAWN_AT}]),
        obj(ids, "Taps", [{"type": "Input_StreamChangeDir", "sourceGroupObject": {"ref": upper},
                          "destinationGroupObject": {"ref": lower}}, {"type": "IntValue"}, {"type": "LastInputTime"}],
            oid=taps),
        obj(ids, "Turning", [{"type": "TurningStreamState", "sourceGroupObject": {"ref": upper},
                             "leavingGroupObject": {"ref": lower}, "leavingCountObject": {"ref": taps},
                             "requiredLeaveCount": STREAM_TURNS}, {"type": "FinishedState"}], oid=turning),
        obj(ids, "StillOpen", [{"type": "BoolValue"},
                               {"type": "Condition_IsTurningStreamInteractive", "turningStreamState": {"ref": turning}},
                               {"type": "GameplayConditionToComponentEnabledState", "targetObject": {"ref": clock}}]),
        # The next scene starts the way most runners went.
        obj(ids, "BusierBrook", [{"type": "UpdatableSceneScript_StreamMigrateSaveAngle",
                                  "group1Object": {"ref": upper}, "group2Object": {"ref": lower},
                                  "group1DirectionObject": {"ref": upper}, "group2DirectionObject": {"ref": lower}},
                                 {"type": "GameSceneReference"}, {"type": "GameSceneReferenceFindInParent"}])]


def when_streams_turned(ids, things):
    # The turning stream has finished (both brooks ran empty), and a second to see it.
    turning = named(things, "Turning")
    done, held = ids.take(), ids.take()
    return held, [
        obj(ids, "StreamsTurned", [{"type": "BoolValue"},
                                   {"type": "Condition_FinishedState", "finishedObject": {"ref": turning}}], oid=done),
        obj(ids, "StreamsTurnedASecond", [{"type": "BoolValue"},
                                          {"type": "BoolValueDelayed", "sourceObject": {"ref": done}, "delay": 1}],
            oid=held)]

# Where they fall in, and the rectangle where divers come up: clear of the corner buttons with a
# swimmer's whole picture (a unit tall at ZOOM_NEAR, three quarters of it above the water).
# Four of them fall in as a crowd round the middle one, which the crowd pushes under.
POND_SWIMMERS = [(-3.0, 0.6), (3.0, -0.6), (-2.6, -2.4), (2.2, -2.5),
                 (0.0, -0.5), (0.0, 0.35), (-0.75, -0.95), (0.75, -0.95)]
POND_APPEAR = {"x": -3.0, "y": -1.2, "width": 6.0, "height": 2.8}
POND_DIVES = 6  # dives the child sets off before the pond can end
SPLASHES = ("wave", "splash", "plunge", "sound_wave", "surface")
POND_CROWD_LINK = 2.0   # world units: swimmers nearer than this make one crowd
POND_CROWD_ROOM = 0.5   # a crowd pushes under those nearer its centre than its widest less this


def pond_content(ids):
    # Kids fall into the pond with a splash and swim; a tap sends one diving down (a hop, then
    # under with a plunge), and a second later it comes up somewhere else in the pond. A tapped
    # swimmer also sings the next tone of a tune, sending rings of sound over the water, until
    # two seconds after the last tap. Swimmers close together make a crowd, which pushes the one
    # at its middle under; it comes up elsewhere, out of the crowd. Each disturbance of the water
    # leaves a ring; a finger let go over a swimmer ripples the water.
    swimmers, crowd, splashes, sing = ids.take(), ids.take(), ids.take(), ids.take()
    makers = {name: ids.take() for name in SPLASHES}
    spawners = [obj(ids, f"FallIn{i}", [
        {"type": "SpawnGroupTarget", "targetGroupObject": {"ref": crowd}}, {"type": "SpawnInstantiatorReference"},
        {"type": "CharacterRepresentationTypeComponent", "representationType": "Swim"},
        {"type": "SwimCharacterSpawnSettings_State", "state": "Falling"},
        {"type": "SpawnCount", "count": 1}, {"type": "DelayedSwimSpawner"}],
        transform={"position": [x, y, 0]}) for i, (x, y) in enumerate(POND_SWIMMERS)]
    return [
        obj(ids, "Swimmers", [{"type": "Rigidbody2DGroup"}, {"type": "Rigidbody2DGroupFromChildren"},
                              {"type": "SwimDivingReactionAppear", "waitTime": 1.2},
                              {"type": "WorldRectangle"},
                              {"type": "LocalRectangle", "rect": POND_APPEAR}],
            # The crowd draws its swimmers together; the one it pushes under leaves it for the
            # pond's group.
            [obj(ids, "Crowd", [{"type": "Rigidbody2DGroup"}, {"type": "Rigidbody2DGroupFromChildren"},
                                {"type": "ClusterCollection"}, {"type": "ClusterSettings", "dist": POND_CROWD_LINK},
                                {"type": "ChildrenToClusterCollection"}, {"type": "DiveAtCenterOfCluster"},
                                {"type": "CenterOfClusterDiveSettings", "diveRadius": POND_CROWD_ROOM},
                                {"type": "ForceBuffer"},
                                {"type": "ForceBufferForce_ToCenterOfCluster",
                                 "settings": {"forcePerDistance": 80, "maxForce": 120, "torquePerDistance": 0,
                                              "maxTorque": 0}}],
                 oid=crowd)],
            oid=swimmers),
        obj(ids, "FallIns", children=spawners),
        obj(ids, "Splashes", [dict({"type": "SplashManager", "container": {"ref": splashes}},
                                   **{f"{'soundWave' if n == 'sound_wave' else n}Instantiator": {"ref": makers[n]}
                                      for n in SPLASHES})],
            [obj(ids, f"Make_{n}", [{"type": "InstantiatorComponent", "template": {"asset": f"templates/splash_{n}.json"}},
                                    {"type": "PoolInstantiatorComponent"}], oid=makers[n]) for n in SPLASHES],
            oid=splashes),
        obj(ids, "Dives", [{"type": "Input_SwimPlunge"}, {"type": "IntValue"},
                           {"type": "GroupFilter", "groupObject": {"ref": swimmers}}, dict(FEEDBACK_AUDIO)]),
        obj(ids, "Ripples", [{"type": "Input_SwimWave"}, {"type": "GroupFilter", "groupObject": {"ref": swimmers}}]),
        obj(ids, "Sing", [{"type": "Input_Sing"}, {"type": "GroupFilter", "groupObject": {"ref": swimmers}},
                          {"type": "SingSequenceState", "sequence": {"asset": "tunes/steps.json"}},
                          {"type": "LastInputTime"}], oid=sing),
        obj(ids, "Quiet", [{"type": "SingResetAfterDelay", "inputSource": {"ref": sing}, "groupObject": {"ref": crowd},
                           "resetTime": 2}]),
        obj(ids, "QuietOutOfCrowd", [{"type": "SingResetAfterDelay", "inputSource": {"ref": sing},
                                     "groupObject": {"ref": swimmers}, "resetTime": 2}])]


def when_dived_and_swimming(ids, things):
    # Enough dives, every swimmer back up and swimming, and a second to see it.
    swimmers, dives = named(things, "Swimmers"), named(things, "Dives")
    done, held = ids.take(), ids.take()
    return held, [
        obj(ids, "DivedAndSwimming", [
            {"type": "BoolValue"},
            {"type": "Condition_CompareIntValue", "value1Source": {"ref": dives}, "value2": POND_DIVES,
             "compareType": "GreaterOrEqual"},
            {"type": "Condition_FromSwimState", "group": {"ref": swimmers}, "minCount": len(POND_SWIMMERS),
             "requireAll": True, "state": "Swimming"}], oid=done),
        obj(ids, "DivedAndSwimmingASecond", [{"type": "BoolValue"},
                                             {"type": "BoolValueDelayed", "sourceObject": {"ref": done}, "delay": 1}],
            oid=held)]


# --- end Pond level ---


# --- Music level ---
MUSIC_LEVEL = 6  # the level's number: its place in LEVELS
# Two pairs and a trio: the kids of each stand close enough to huddle, the huddles apart.
CHOIR_SPOTS = [(-3.4, 0.8), (-2.3, 1.2), (1.9, 1.2), (3.0, 0.8), (-1.1, -1.0), (0.0, -0.6), (1.1, -1.0)]
CHOIR_LINK = 1.6  # world units: kids nearer than this huddle into one cluster of singers


def choir_content(ids):
    # Seven kids on the stage mat; a tapped kid sings the next tone of the tune with a floating
    # note and lets out a rude puff. Kids standing close form a cluster (silent ones too: the
    # collection links every kid by distance), and a silent kid in a singing cluster joins the
    # song. Two seconds without a tap quiet the choir; the scene is done once all seven sing
    # together.
    kids = ids.take()
    group = obj(ids, "Choir", [{"type": "CharacterGroup"}, {"type": "SpawnGroupTarget", "targetGroupObject": {"ref": kids}},
                               {"type": "SpawnInstantiatorReference"},
                               {"type": "CharacterRepresentationTypeComponent", "representationType": "WalkRun"},
                               {"type": "CharacterSpawnSetting_RandomLook", "looks": [None] + [
                                   {"asset": f"sprites/kid_{look}.png"} for look in LOOKS]},
                               {"type": "Position2DList", "positions": [list(p) for p in CHOIR_SPOTS]},
                               {"type": "SpawnCharactersFromPositions_EnterScene"},
                               {"type": "SetRadius", "targetGroupObject": {"ref": kids}, "radius": 0.3},
                               {"type": "ClusterCollection"}, {"type": "ClusterSettings", "dist": CHOIR_LINK},
                               {"type": "ChildrenToClusterCollection"},
                               {"type": "LeaveScene_DestroyGroupCharacters"}], oid=kids)
    sing = ids.take()
    return [group,
            obj(ids, "Sing", [{"type": "Input_Sing"},
                              {"type": "SingSequenceState", "sequence": {"asset": "tunes/steps.json"}},
                              {"type": "LastInputTime"}, {"type": "Input_Fart"}], oid=sing),
            obj(ids, "Quiet", [{"type": "SingResetAfterDelay", "inputSource": {"ref": sing},
                               "groupObject": {"ref": kids}, "resetTime": 2}]),
            obj(ids, "Spread", [{"type": "UpdatableSceneScript_SingClusterSpread", "targetObject": {"ref": kids}}]),
            obj(ids, "Singing", [{"type": "SingCountToInt", "groupObject": {"ref": kids}}, {"type": "IntValue"}])]


def when_the_choir_sang(ids, things):
    # The song is the whole choir singing at once; the scene is done once it has been heard a
    # little while.
    singing = named(things, "Singing")
    all_sing, done = ids.take(), ids.take()
    return done, [
        obj(ids, "AllSing", [{"type": "BoolValue"},
                             {"type": "Condition_CompareIntValue", "value1Source": {"ref": singing},
                              "value2": len(CHOIR_SPOTS), "compareType": "GreaterOrEqual"}], oid=all_sing),
        obj(ids, "AllSingAWhile", [{"type": "BoolValue"},
                                   {"type": "BoolValueDelayed", "sourceObject": {"ref": all_sing}, "delay": 2.5}],
            oid=done)]


# A row of clappers across the stage, near, in the middle of the view clear of the corner buttons.
CLAP_ROW = [(-2.75 + 1.1 * i, -0.4) for i in range(6)]
CLAP_WAVE_SPEED = 6  # world units a second: the wave runs along the row in about a second


def claps_content(ids):
    # A row of kids standing on the stage mat; a tap on one starts a wave that makes the whole
    # row clap once, kid after kid from the left end. The scene is done once a wave has run
    # through and emptied.
    row, wave = ids.take(), ids.take()
    return [
        obj(ids, "ClapRow", [{"type": "CharacterGroup"}, {"type": "SpawnGroupTarget", "targetGroupObject": {"ref": row}},
                             {"type": "SpawnInstantiatorReference"},
                             {"type": "CharacterRepresentationTypeComponent", "representationType": "Clap"},
                             {"type": "CharacterSpawnSetting_RandomLook", "looks": [None] + [
                                 {"asset": f"sprites/kid_{look}_clap.png"} for look in LOOKS]},
                             {"type": "Position2DList", "positions": [list(p) for p in CLAP_ROW]},
                             {"type": "SpawnCharactersFromPositions_EnterScene"}], oid=row),
        # The wave: each kid claps once at mid height, the later the further right it stands.
        obj(ids, "ClapWave", [{"type": "WaveComponent"}, {"type": "WaveDelayLinear", "speed": CLAP_WAVE_SPEED},
                              {"type": "Wave_NewClap", "clapPosition": "Mid"}], oid=wave),
        # With no row size to reach, every release over a standing kid starts the wave over the
        # whole row.
        obj(ids, "Claps", [{"type": "Input_NewClapExtend", "waveObject": {"ref": wave}, "waveEndObject": {"ref": wave}},
                           {"type": "WaveObjectList"}, {"type": "Direction2D", "direction": [1, 0]},
                           {"type": "FinishedState"}])]


def when_the_row_clapped(ids, things):
    # A wave was started and every kid of it has clapped; a moment to see the last clap.
    claps, wave = named(things, "Claps"), named(things, "ClapWave")
    clapped, done = ids.take(), ids.take()
    return done, [
        obj(ids, "RowClapped", [{"type": "BoolValue"},
                                {"type": "Condition_FinishedState", "finishedObject": {"ref": claps}},
                                {"type": "Condition_WaveIsEmpty", "waveObject": {"ref": wave}}], oid=clapped),
        obj(ids, "RowClappedAWhile", [{"type": "BoolValue"},
                                      {"type": "BoolValueDelayed", "sourceObject": {"ref": clapped}, "delay": 1.5}],
            oid=done)]


def no_wave(things):
    # No wave is running (before the first tap).
    return [{"type": "Condition_WaveIsEmpty", "waveObject": {"ref": named(things, "ClapWave")}}]

# --- end Music level ---

# --- Indoor scenes ---
# A scene played indoors stands on a floor of its own and has the indoor location: its floor's
# material follows the location, so it is lit by the warm indoor light while the scene runs.
INDOOR_PLACES = {"bedroom"}


def scene_location(place):
    return "Inside" if place in INDOOR_PLACES else "Outside"


def scene_backdrop(ids, place):
    floor = backdrop(ids, place)
    if place in INDOOR_PLACES:
        floor["components"].append({"type": "LocationBasedMaterial",
                                    "insideMaterial": {"asset": "materials/location_inside.json"},
                                    "outsideMaterial": {"asset": "materials/location_outside.json"}})
    return floor
# --- end Indoor scenes ---

CROWD_SECONDS = 20  # the crowd's time-out, should a kid never stand still on its place
STUCK_SECONDS = 25  # without progress before a scene that waits for one right action gets on by itself
PLAYGROUND_STUCK_SECONDS = 30  # the first scene: a child still finds out what a tap does


def game_scene(ids, index, name, place, atmo, content, level=None, snapshot="Default"):
    oid = ids.take()
    # Entering fades in the level's atmosphere (held once however often entered) and moves the
    # mix to the scene's snapshot.
    components = [{"type": "GameScene"}, {"type": "SceneFinishedState", "remainingDelay": NEXT_DELAY},
                  {"type": "SiblingIndex", "siblingIndex": index},
                  {"type": "SceneState_Angle"}, {"type": "EntryPointAddressComponent"},
                  {"type": "LevelProgress"}, {"type": "SceneState_Location", "location": scene_location(place)},
                  {"type": "EnterScene_SetAtmo", "sound": {"asset": f"sounds/{atmo}.json"}},
                  {"type": "EnterScene_SetMixerSnapshot",
                   "mixerSnapshot": {"mixer": "sounds/mixer.json", "snapshot": snapshot}, "transitionTime": 1},
                  {"type": "LeaveScene_PlaySound", "sound": {"asset": "sounds/woosh.json"}}]
    if level is not None:
        components += [{"type": "EntryPointMarker", "sprite": {"asset": f"sprites/level_{place}.sprite.json"}}]
    things = content(ids)
    # Kids stay inside the walls and out from under the corner buttons, except where a scene sends
    # them off the screen or in from beyond it.
    zoom = ZOOM.get(content, 1.0)
    framing = [camera_zoom(ids, zoom)]
    if content not in OPEN_SCENES:
        reach = REACH.get(content, KID_REACH)
        screens = SCREENS.get(content, (0,))
        framing.append(walls(ids, zoom, reach, screens))
        framing.append(corner_blocks(ids, zoom, reach, screens))
    children = [scene_backdrop(ids, place)] + framing + things + [next_button(ids)]
    children += touch_sound_objects(ids, answering_objects(things))
    finish = FINISH_BY_PLAY.get(content)
    if finish:
        when, logic = finish(ids, things)
        children += logic
        # Several bools: the scene finishes on whichever turns true first.
        for source in (when if isinstance(when, list) else [when]):
            components.append({"type": "GameplayConditionToSceneFinished", "source": {"ref": source}})
    return obj(ids, name, components, children, active=False, oid=oid)


def level_scene_file(scene_name, build_index, level, level_name, scenes):
    ids = Ids(1)
    objects = []
    for i, (name, place, atmo, content, snapshot) in enumerate(scenes):
        o = game_scene(ids, i, level_name if i == 0 else name, place, atmo, content, level if i == 0 else None,
                       snapshot)
        if i == 0:
            for c in o["components"]:
                if c["type"] == "EntryPointAddressComponent":
                    c["address"] = {"localId": level, "sceneId": build_index}
        objects.append(o)
    return {"scene": scene_name, "objects": objects}


OPEN_SCENES = {greeting_content, crowd_content,
               ride_content,
               dig_content,
               streams_content}
ZOOM = {playground_content: ZOOM_NEAR, sounds_content: ZOOM_NEAR, greeting_content: ZOOM_NEAR,
        naptime_content: ZOOM_NEAR, dialogue_content: ZOOM_NEAR, flock_content: ZOOM_NEAR,
        ragdoll_content: ZOOM_NEARER, shaft_content: ZOOM_NEAR,
        wall_content: ZOOM_NEAR,
        dive_content: 1.2,
        falling_holes_content: ZOOM_NEAR,
        pond_content: ZOOM_NEAR}
ZOOM[choir_content] = ZOOM_NEAR
ZOOM[claps_content] = ZOOM_NEARER
REACH = {shaft_content: TUMBLING_REACH,
         wall_content: TUMBLING_REACH}
REACH[ragdoll_content] = RAGDOLL_REACH
SCREENS = {ragdoll_content: RAGDOLL_SCREENS}  # scenes wider than one screen: their screens' places
FINISH_BY_PLAY = {playground_content: or_stuck(when_everyone_is_on_the_blanket, "WalkerOnBlanket",
                                                walker_off_blanket, PLAYGROUND_STUCK_SECONDS),
                  crowd_content: or_late(when_everyone_stands, CROWD_SECONDS),
                  sounds_content: after_seconds(12),
                  greeting_content: or_stuck(when_greeted_and_gone, "Greeting", greeters_idle, STUCK_SECONDS),
                  ragdoll_content: when_flung_away, dialogue_content: when_agreed_or_late,
                  naptime_content: or_stuck(when_three_nap, "NewNap", count_unchanged("LieDown"), STUCK_SECONDS),
                  shaft_content: or_stuck(when_kids_turned, "NewTurn", count_unchanged("Swipes"), STUCK_SECONDS),
                  flock_content: when_flocked_or_late, stir_content: after_seconds(15),
                  channels_content: after_seconds(15), field_content: after_seconds(FIELD_SECONDS),
                  ride_content: when_enough_rode_out,
                  dig_content: when_a_kid_broke_through,
                  wall_content: when_wall_is_empty,
                  dive_content: or_stuck(when_dived_up, "DivingUp", not_diving_up, STUCK_SECONDS),
                  falling_holes_content: or_stuck(when_enough_fell, "NewFall", count_unchanged("Fallen"),
                                                  STUCK_SECONDS),
                  pond_content: or_stuck(when_dived_and_swimming, "NewDive", count_unchanged("Dives"),
                                         STUCK_SECONDS),
                  streams_content: or_stuck(when_streams_turned, "NewStreamTurn", count_unchanged("Taps"),
                                            STUCK_SECONDS)}
FINISH_BY_PLAY[choir_content] = or_stuck(when_the_choir_sang, "NewSong", count_unchanged("Singing"), STUCK_SECONDS)
FINISH_BY_PLAY[claps_content] = or_stuck(when_the_row_clapped, "ClapWave", no_wave, STUCK_SECONDS)

# The levels in their order (a level's number is its place here): scene file, build index, name,
# the place of its list picture, and its game scenes.
LEVELS = [
    ("level_meadow", 2, "Meadow", "meadow", [
        ("Playground", "meadow", "atmo_meadow", playground_content, "Default"),
        ("Crowd", "meadow", "atmo_meadow", crowd_content, "Default"),
        ("Sounds", "playground", "atmo_meadow", sounds_content, "Quiet"),
        ("Greeting", "meadow", "atmo_meadow", greeting_content, "Default"),
        ("Naptime", "bedroom", "atmo_meadow", naptime_content, "Default"),
        ("Field", "meadow", "atmo_meadow", field_content, "Default"),
        ("Dialogue", "meadow", "atmo_meadow", dialogue_content, "Default")]),
    ("level_beach", 3, "Beach", "beach", [
        ("Shore", "beach", "atmo_water", playground_content, "Default"),
        ("Crowd", "beach", "atmo_water", crowd_content, "Default"),
        ("Sounds", "playground", "atmo_water", sounds_content, "Quiet"),
        ("Ragdoll", "beach", "atmo_water", ragdoll_content, "Default"),
        ("Shaft", "beach", "atmo_water", shaft_content, "Default"),
        ("Flock", "beach", "atmo_water", flock_content, "Default"),
        ("Stir", "beach", "atmo_water", stir_content, "Default"),
        ("Channels", "beach", "atmo_water", channels_content, "Default")]),
    ("level_canals", 4, "Canals", "canals", [
        ("Ride", "canals", "atmo_water", ride_content, "Default"),
        ("Dig", "canals", "atmo_water", dig_content, "Default")]),
    ("level_wall", 5, "Wall", "wall", [
        ("Wall", "wall", "atmo_meadow", wall_content, "Default")]),
    ("level_holes", 6, "Holes", "dive", [
        ("DiveHole", "dive", "atmo_water", dive_content, "Default"),
        ("FallingHoles", "meadow", "atmo_meadow", falling_holes_content, "Default")]),
    ("level_pond", 7, "Pond", "pond", [
        ("Streams", "pond", "atmo_water", streams_content, "Default"),
        ("Swimmers", "pond_water", "atmo_water", pond_content, "Default")]),
    ("level_music", 8, "Music", "music", [
        ("Choir", "music", "atmo_meadow", choir_content, "Default"),
        ("Claps", "music", "atmo_meadow", claps_content, "Default")]),
]

BUILD = [
    "scenes/game.json",
    "scenes/world.json",
    "scenes/level_meadow.json",
    "scenes/level_beach.json",
    "scenes/level_canals.json",
    "scenes/level_wall.json",
    "scenes/level_holes.json",
    "scenes/level_pond.json",
    "scenes/level_music.json",
]


def write(folder, name, data):
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    write(folder, "scenes/game.json", game_scene_file())
    write(folder, "scenes/world.json", world_scene_file())
    for level, (scene_name, build_index, name, _, scenes) in enumerate(LEVELS):
        write(folder, f"scenes/{scene_name}.json", level_scene_file(scene_name, build_index, level, name, scenes))
    with open(os.path.join(folder, "build.json"), "w") as f:
        f.write('{ "scenes": [\n' + ",\n".join(
            f'    {{ "index": {i}, "path": "{p}" }}' for i, p in enumerate(BUILD)) + " ] }\n")


if __name__ == "__main__":
    main()
