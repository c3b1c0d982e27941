#!/usr/bin/env python3
"""Writes docs/components_in_use.md: every registered component type, whether the shipped scenes
and templates use it (the level chain, or only the developer scenes), whether the game's own code
adds it at run time, whether tests use it, and why one that no shipped file names is not used.

Reads the sources only (no build): the types are the `ComponentRegistry::Register<T>()` calls of
the libraries' registration units, the uses the `"type"` entries of the component lists under
assets/scenes and assets/templates. The output is sorted, so a run on the same tree writes the
same file.

    scripts/components_in_use.py            # rewrites docs/components_in_use.md
    scripts/components_in_use.py --check    # exits 1 when the file is out of date or a type lacks a reason
"""
import json
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUTPUT = os.path.join(ROOT, "docs", "components_in_use.md")
# Folders that hold no library sources.
NOT_SOURCES = {"assets", "bench", "build", "cmake", "docs", "scripts", "tests"}

REGISTER = re.compile(r"\bComponentRegistry::Register<([\w:]+)>\(\)")
ADD = re.compile(r"\b(?:AddComponent|GetOrAddComponent)<([\w:]+)>")

# Why a type that no shipped scene or template names is still registered, where the default
# for its kind below (added by code, the demo library) does not say it. Kept by hand: a type that
# becomes test-only or unused gets a reason here, else `--check` fails. Written as reasons, each
# with the types it holds for, so one name is listed once.
REASONS = {
    "the clapping row's kids start standing and clap only when a wave reaches them": [
        "CharacterSpawnSetting_StartClapping"],
    "the clapping row sends one kind of wave, a linear one that claps; the other delays and reactions wait "
    "for a scene": [
        "Action_CreateWave", "Wave_Falling", "Wave_MoveToScaledPosition", "Wave_Sing", "WaveDelayChainReaction",
        "WaveDelayFromPoint", "WaveDelayImmediateInteractionDistance", "WaveDelayInverter", "WaveDelayRandomize",
        "Wave_SwimState"],
    "the pond's crowd links every swimmer, singing or not, and pushes under by its own dive; singers' "
    "forces and the down force wait for a scene": [
        "ForceBufferResetForceOfNotSinging", "SingToClusterMemberEnabled", "GameplayConditionToVortexDownForce",
        "SwimCharacterDownForce"],
    "the choir answers taps only: a held finger would step the tune every frame": ["Input_SingTouch"],
    "the pond's swimmers fall in at their spawn places and dive by taps; these variants wait for a scene": [
        "SwimCharacterSpawner_SpawnRadius", "SwimCharacterSpawnSettings_Interaction", "SwimDivingReactionDestroy",
        "SwimPlungeEffector", "Input_SwimGrabFeedback"],
    "the streams scene moves kids by taps; swiping them over waits for a scene": ["Input_StreamMigrate"],
    "the dive pond's divers need no repel, start velocity or ragdoll hole state; the meadow's hole draws "
    "kids by the to-hole force": [
        "DiveCharacterSpawnSetting_Repel", "DiveCharacterSpawnSetting_RepelForce", "DiveCharacterSpawnSetting_RepelRadius",
        "DiveCharacterSpawnSetting_Velocity", "SimpleHoleObjectStateRagdoll", "SimpleHoleTakeOverContents",
        "SimpleHoleCollider", "HoleEffector2D", "HoleOpenToHoleEffector", "HoleRunTrigger", "FallInHoleEnabled",
        "ForceBufferForce_ToHoleInputVelocities", "ResetCountIfFallingInHole"],
    "a hole's kid is made while the wall runs, so no condition a scene can name follows how far it is "
    "pulled; and auto mode gives a kid no push out: its hidden body is weightless and its 16-frame pull "
    "never passes the let-go frame 50, so a kid let go hangs half out (weight would also slide out the "
    "kids waiting behind, whose spring is off)": ["GameplayConditionToAutoFlutsch"],
    "the wall's holes never all stick": ["Condition_SqueezeIsStuck"],
    "the canals' kids stay on their lines: leaving, switching fluids and line-end states wait for a scene": [
        "AngleFromLine", "Bounds1DState", "GraphFluidSwitcher", "LeavingLineObjectsDestroy", "LeavingLineObjectsReference",
        "LineCharacterSpawner", "ObjectOnLineDisableWhenOutOfBounds", "ObjectOnLineGroup"],
    "the scenes fit by the camera's zoom and the canvas scaler; these fitting and masking pieces wait for a "
    "screen that needs them": [
        "FitOnScreen", "Mask", "SoftMask", "PaddingFromRectTransform", "PaddingFromScreen", "ShaderRotationFromTransform",
        "UICanvasCameraFromCameraRef", "UICanvasScaleOutputMultiplierFromScreenSize", "UIEnableButtonIfSceneLoaded",
        "UIEnableGraphicIfButtonInteractable", "UIUseHardMaskOnPlatform"],
    "a developer aid: marks objects whose components draw or log debug output": ["DebugOutput"],
    "a developer aid: frame-time statistics for a performance display": ["DeltaTimeDebug"],
    "a developer aid: paints a fluid's cells into a texture": ["Fluid1DDebugTexture"],
    "the older form of `FluidPressureWaves`": ["FluidPressureWavesOld"],
    "a developer aid: tick statistics for a performance display": ["FrameTickDebug"],
    "a developer aid: the platform to act as in the editor, which `--dev` stands for": ["GamePlatformOverride"],
    "a developer aid: authoring notes that nothing reads while the game runs": ["Todo"],
    "levels end by play or by Skip and Next; no button leaves a level for the credits": ["UIButton_Unload"],
    "no level raises the stored progress past its own number": ["ProgressOffset"],
    "an interface piece no shipped screen names: their images and buttons catch taps themselves": [
        "Selectable", "RaycastTarget"],
    "the game runs at the display's refresh rate; no scene limits it to the frame ticks yet": ["FpsManager"],
    "the shipped states leave the pointer to the cursor manager": ["EnterState_MouseVisible", "SetCursorUpdateMode"],
    "the settings are read at start and when changed in the game; no platform here changes them outside": [
        "GameSettingsReadOnApplicationFocusChange", "ObjectActiveStateFromSetting"],
    "the game has no quit button: a child's game is left by the device": ["QuitOnClick"],
    "the audio keeps the device's speaker mode": ["SetSpeakerMode"],
    "the pools fill as they are asked; no scene fills one ahead": ["FillPool"],
    "no scene shows a one-off animation that removes itself, or a random or once-played one, yet": [
        "DestroyWhenAnimationFinished", "PlayAnimationOnceAfterEnable", "PlayRandomSpriteAnimation",
        "RandomizeAnimationDirection"],
    "a reference for scene logic the levels do not have yet": [
        "ObjectReference", "BoolValueReference", "PositionsListReference", "CharacterSpawnSettingsReference",
        "EntryPointMarkerReference", "EntryPointMarkerReferenceFindInPreviousSiblings",
        "GameSceneReferenceFromNextSibling", "FollowCameraReference"],
    "a gameplay condition no level's finish or scene logic needs yet": [
        "Condition_ActionIsFinished", "Condition_AllCharactersHaveNoIntent", "Condition_AllCharactersOnScreen",
        "Condition_AnyCharactersOnScreen", "Condition_ChannelIsOpen", "Condition_CharactersOnScreenHaveNoIntent",
        "Condition_FromSlotEmpty", "Condition_FromSlotsEmpty", "Condition_GroupHasRagdoll", "Condition_GroupIsEmpty",
        "Condition_NoInputPressed", "Condition_ObjectNotNull", "Condition_SceneFinishedPrewarming",
        "Condition_SlotTrackerState", "Condition_SpawnCountZero", "Condition_SpawningFinished",
        "DefaultBoolValue"],
    "a consumer of gameplay bools no level's scene logic needs yet": [
        "GameplayConditionToActionRequest", "GameplayConditionToComponentEnabledState",
        "GameplayConditionToObjectActiveState", "GameplayConditionToOpenSlot", "GameplayConditionToPhysicsBody1DFixed"],
    "a value node (counts, maths, mappings, timers) no level's scene logic needs yet": [
        "ActionStartCountToInt", "BoundsActionResultCountAddToInt", "CalculateDistance",
        "CharacterGroupCountOnScreenToInt", "CharacterGroupCountToInt", "DestroyedCharactersToInt", "DoMath",
        "FloatMoveTowardsValue", "FloatValueLerpPosition", "FloatValueToGroupCharacterRadius",
        "FloatValueToSceneAngle", "FloatValueToTimeCounterInterval", "FloatValueToZoom", "FloatValuesToRange",
        "IntValueDifference", "IntValueLimiter", "IntValueToIntValueMax", "IntValueToKeepGroupCount",
        "IntValueToSpawnCount", "LastInputTimeToFloat", "MapValue", "MapValueWithCurve", "MultiplyValue",
        "Position1DToFloatValue", "PositionCountToInt", "PositionToFloatValue", "RangeToIntValue",
        "RectanglePackingCountToInt", "ResetIntIfEndReached", "SharedPointingAngleToFloat",
        "Stopwatch", "StopwatchSelectSpeed", "TimeCounter", "TimeCounterToIntValue", "ValueMappingComponent",
        "ValueMappingComponentSource", "FloatRangeComponent", "LastInputTime", "ActionState", "ActionTarget",
        "TriggerColliderOwnerChangeCounterToIntValue"],
    "a position, shape or bounds node for scenes the levels do not have yet": [
        "AngleMagnitudeToPosition2D", "BoundsActionFilter", "BoundsActionIgnore", "BoundsActionResults",
        "BoundsActionTarget", "BoundsAction_WriteState", "BoundsStateForAction", "BoundsStateGetContainerFromParent",
        "BoundsStateSetContainer", "CircleColliderRadiusFromRadius", "CircleComponent",
        "CircleComponentFromTransformAndRadius", "Direction2D", "Direction2DFromTransform", "FloatToRectangleOffset",
        "LineIntersectionToFloatAlongLine1", "Position2DFromChildrenCenterOfMass", "Position2DFromTarget",
        "PositionFilter_VisualRect", "PositionGeneratorOutputOffset", "PositionGeneratorOutputScale",
        "PositionGeneratorResetClosestAtZero", "ProjectPos2dOnDirToPos1d", "PushPositionAlongDir",
        "RandomizedRadius", "RectangleOffset", "RotateAndScalePositions", "Rotation2D",
        "SaveOutputAngleFromDirection2D", "SetPosition2D", "SetPositionInRectangle", "Size", "SortPositions",
        "SubdivideRangePositionGenerator", "TransformPos1dOnDirToPos2d", "Velocity2D",
        "WorldRectangleFromColliders", "WorldRectangleFromRendererBounds",
        "WorldRectangleFromScreenManualScale", "WorldRectangleFromTransform"],
    "the one-dimensional set-up (positions and extents on a line) of scenes the levels do not have yet": [
        "LineLengthToPhysics1DWorldExtents", "Position1D", "Position1DList", "World1DExtents",
        "IntegrateVelocity1DUpdate", "PhysicsBody1DDragSinFromPos", "PhysicsBody1DGroup",
        "PhysicsBody1DGroupFromChildren", "PhysicsBody1DGroupLines", "PhysicsBody1DInterpolation",
        "PhysicsCollider1D", "PhysicsFriction1D", "PhysicsSpring1D", "Spring1DComponent", "Velocity1D",
        "Velocity1DSound", "SpringTargetToLastCharacter", "ForceBuffer1D", "ForceBuffer1DForce_ConstantForce",
        "ForceBuffer1DForce_FluidForce", "ForceBuffer1DForce_ForceToTargetSpeed", "ForceBuffer1DForce_LinePush",
        "ObjectOnLine", "ObjectOnLineSimulationGroup", "ObjectOnLineSimulationGroupCollision"],
    "slots counted along a line: the ragdoll's wide beach snaps its camera with `CameraSlotMovement`, which "
    "reads the ragdoll's rectangle itself": [
        "BoundsToSlotTracker1D", "SlotTracker1D", "SlotTrackerCameraMovement"],
    "the camera's following of targets: each scene's camera stands still on its screen, and the one wider "
    "than a screen, the ragdoll's beach, snaps it a whole screen over instead": [
        "ApplyPositionToCamera", "GameCameraWeightedTarget", "GameCameraWeightedTargetGroup",
        "FollowTarget", "FollowTargetObject", "FollowTargetOffset", "FollowWithJump", "FollowWithSpring"],
    "the camera's base zoom, turn and culling margin: each scene sets its zoom by its `CameraZoom`, and no "
    "scene turns its camera or keeps objects just outside the view": [
        "SetCameraRotation", "CameraBaseZoomFromScreenSize", "CameraCullingFixTag"],
    "the scene-angle mirrors and turns, for angled scenes the levels do not have yet": [
        "CameraRotationFromSceneAngle", "MirrorPositionBasedOnSceneAngle", "MirrorRotationBasedOnSceneAngle",
        "TransformRotationFromSceneAngle", "SceneState_CameraTilt"],
    "the indoor naptime shows its location by its floor's material; no interface colour follows it yet": [
        "UIGraphicColorFromLocation"],
    "the shipped texts need no per-language object or material": ["ActivateObjectForLanguage", "TextMaterialOverrides"],
    "a kid group or spawn setting no level's kids need yet": [
        "CharacterGroupInputState", "CharacterPhysicsLayerComponent", "CharacterReplaceIdleSpawner",
        "CharacterSetPhysicsLayerForGroup", "CharacterSpawnSetting_Bounds",
        "CharacterSpawnSetting_DisablePhysicsCollider", "CharacterSpawnSetting_FallInHoleEnabled",
        "CharacterSpawnSetting_InitWithRunStep", "CharacterSpawnSetting_InputColliderActiveIfMousePresent",
        "CharacterSpawnSetting_IsKinematic", "CharacterSpawnSetting_LookAtTargetPoint", "CharacterSpawnSetting_MoveDir",
        "CharacterSpawnSetting_MovementSettings", "CharacterSpawnSetting_OffsetPhysicsPositionAlongLookDir",
        "CharacterSpawnSetting_PhysicsLayer", "CharacterSpawnSetting_PointAtTarget",
        "CharacterSpawnSetting_PointAtTargetInGroup", "CharacterSpawnSetting_Radius",
        "CharacterSpawnSetting_RandomizeMirrored", "CharacterSpawnSetting_RandomizePointingAngle",
        "CharacterSpawnSetting_Reset_Angle", "CharacterSpawnSetting_Reset_AngleRandomized",
        "CharacterSpawnSetting_Reset_ModeWithOffset", "CharacterSpawnSetting_Reset_OffsetRandomized",
        "CharacterSpawnSetting_SetCreatedAsReference", "CharacterSpawnSetting_SetInactive",
        "CharacterSpawnSetting_SetLookDirAngle", "CharacterSpawnSetting_SetLookDirAngleRange",
        "CharacterSpawnSetting_SetPhysicsVelocityToMaxSpeed", "CharacterSpawnSetting_Velocity",
        "CharacterSpawnSetting_Voice", "GroupFilter", "GroupItemFromTransformParent", "KeepGroupCount",
        "KeepGroupCountDestroyWrappedExceedingMaxCount", "MaxGroupCount", "SetSpawnCountWhenGroupIsEmpty",
        "SpawnCharacterAtPosition", "SpawnCharactersFromPositionsInRect", "SpawnCharactersFromWrappedPositions",
        "ReplaceLyingByRagdollSpawner", "RagdollSpawnerSettings_AngularVelocity",
        "RagdollSpawnerSettings_LinearVelocity", "RagdollSpawnerSettings_ShadowPlane", "Rigidbody2DGroup",
        "Rigidbody2DGroupFromCharacterGroup", "Rigidbody2DGroupFromCharacterReference", "Rigidbody2DGroupFromChildren"],
    "a movement override no level's kids need yet": [
        "MovementOverride_AllowSlide", "MovementOverride_ExtrapolationTime", "MovementOverride_Friction",
        "MovementOverride_LookDirExtrapolation", "MovementOverride_MaxSpeedMultiplier",
        "MovementOverride_MaxTargetDistance", "MovementOverride_MovementMode", "MovementOverride_StepSide",
        "MovementOverride_Steps", "MovementOverride_TargetLerp", "MovementOverride_UseTargetPosition",
        "MovementOverride_UseTargetSpeed"],
    "the out-of-bounds and wrapping actions: the levels keep their kids inside walls, the upper brook wraps "
    "its runners with its group's own wrap, and a kid that leaves the screen elsewhere (the lower brook, the "
    "greeting's row) leaves its group for good": [
        "CharacterGroupWrap", "DestroyAtExternalBounds", "DestroyOutOfBoundsAfterTime",
        "DirectionalCharacterGroupEndReached", "DirectionalCharacterGroupEndReachedChangeGroup",
        "DirectionalCharacterGroupEndReachedDestroy", "DirectionalCharacterGroupEndReachedWrap", "OutOfBoundsTime",
        "ResetToPositionAtBounds", "WrapAtExternalBounds"],
    "a scene entry action or set-up for scenes the levels do not have yet": [
        "EnterScene_CreateOneToManyFallScene", "EnterScene_PlaySound", "EnterScene_RequestAction",
        "EnterScene_SetMixerSnapshots", "EnterScene_SetObjectActiveState", "EnterScene_SetSpawnCount",
        "PrewarmSettings", "SceneState_PhysicsFrequency", "Setup_MoveAlongStream", "Setup_RangeOnLine",
        "Setup_SetKinematicWithRaycasts", "Setup_SetRectKinematic", "Setup_SurfaceTension",
        "Setup_TwoDirAllPointingScene", "Setup_TwoDirScene"],
    "a force source, constraint or body motion for scenes the levels do not have yet": [
        "Acceleration2D", "ConstrainByShape", "ConstrainByShapeRectSettings", "ConstrainTarget",
        "ConstrainedMassPhysics", "ConstrainedMassVisibility", "Damping", "Effector2D", "ForceBufferConditionData",
        "ForceBufferConditionIsIdle", "ForceBufferFadeInOnDirection", "ForceBufferFadeInOnDirectionAbs",
        "ForceBufferForce_Direction", "ForceBufferForce_DirectionFaded", "ForceBufferForce_DirectionFromPoint",
        "ForceBufferForce_DirectionalInput", "ForceBufferForce_KeepOnScreenSeparateAxis", "ForceBufferForce_Line",
        "ForceBufferForce_Push", "ForceBufferForce_Random", "ForceBufferForce_SurfaceTension",
        "ForceBufferForce_Tangent", "ForceBufferForce_ToCenterOfCluster", "ForceBufferForce_ToTargetIfConditionIsMet",
        "ForceBufferForce_ToTargetSimple", "ForceBufferMultiply", "ForceBufferMultiplyPerObject",
        "ForceBufferResetIfClose", "ForceBufferTarget", "HingeSpring", "IntergrateInLateUpdate", "KinematicRelease",
        "NoiseMovement", "PerObjectForceMultiplier", "RandomizeConstantForce2D", "RectGroupShape",
        "Rigidbody2DClampMaxSpeed", "SetConstraints", "SetKinematic", "SpringToTargetPosition",
        "Velocity2DFromMovementSinceLastFrame", "ConstantForce2D", "SliderJoint2D", "SpringJoint2D",
        "ParticleSystemState"],
    "the singing kids' cluster, for a singing scene the levels do not have yet": ["ClusterMember"],
    "the collision collectors and collision sounds: no level's scene listens to bodies meeting yet": [
        "OnCollisionEnterCollector", "OnCollisionStayCollector", "SoundOnCollisionEnter", "SoundOnCollisionStay"],
    "an input scheme of scenes the levels do not have yet": [
        "Farter", "Input_Fart", "Input_GetUpIfLying", "Input_LeaveAndRemoveFromSlot", "Input_PointToClosest",
        "Input_ReleaseKinematic", "Input_ReleaseKinematicWithRect", "Input_RotateAndScale", "Input_SetDrag",
        "Input_StartAction", "Input_ThatWay", "Input_ThisWay", "Input_TwoDirPointingSimple"],
    "a sound piece (distances, scales, animation events, mixer blends) no level's scene needs yet": [
        "AnimationEventToAudio", "LinearSound", "MixerOverride", "OverrideAudioScale", "SaturatedSoundDistanceFilter",
        "SetAudioMixerSnapshotFromFloatLerp", "SetSoundDistance", "SoundDistance", "SpriteAnimationPlayerEvents"],
    "an input source or touch setting the shipped schemes do not need": [
        "ClickButtonWithKeyboard", "InputEventSource", "InputHandleEventCollector",
        "InputHandleTransformToPositionState", "InputList2D", "InputList_ArtificialInputs", "InputList_MouseInput",
        "SetInputTouchLayer", "SetInputTouchSettings"],
    "a line piece (curves, graph switches, width and normal noise) the channels scene does not need": [
        "BezierCurveAutoZ", "BezierCurveLength", "Fluid1DCellAtPosition", "FluidPressureWaves",
        "GraphNodeOutputSwitchLoop", "GraphNodeOutputSwitchOnce", "GraphSwitcher", "LineNormalNoise",
        "LineNormalNoiseFromFluid", "LineWidthFadeIn", "LineWidthNoise", "LineWidthSmooth", "SkipFrameCounter"],
}
WHY = {name: reason for reason, names in REASONS.items() for name in names}
DEFAULT_WHY = "not reached by any scene yet"
DEMO_WHY = "a developer aid of the demo library"


def library_folders():
    return sorted(d for d in os.listdir(ROOT)
                  if os.path.isdir(os.path.join(ROOT, d)) and not d.startswith(".") and d not in NOT_SOURCES)


def source_files(folders):
    for folder in folders:
        for path, dirs, files in os.walk(os.path.join(ROOT, folder)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(path, name)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def registered_types():
    # The registration units call Register<T>() for each type; each type's own source ends with
    # an explicit instantiation of the same template ("template void ..."), which is not a call.
    types = {}
    for path in source_files(library_folders()):
        for line in read(path).splitlines():
            if line.lstrip().startswith("template "):
                continue
            for match in REGISTER.finditer(line):
                name = match.group(1).split("::")[-1]
                types.setdefault(name, os.path.relpath(path, ROOT).split(os.sep)[0])
    return types


def added_by_code():
    # Types that the game's own code (not the tests) adds to objects at run time.
    added = {}
    for path in source_files(library_folders()):
        for match in ADD.finditer(read(path)):
            added.setdefault(match.group(1).split("::")[-1], set()).add(os.path.relpath(path, ROOT))
    return added


def component_types(node, found):
    # Every "type" of an entry of a "components" list, at any depth (objects nest as children).
    if isinstance(node, dict):
        for key, value in node.items():
            if key == "components" and isinstance(value, list):
                found.update(c["type"] for c in value if isinstance(c, dict) and isinstance(c.get("type"), str))
            component_types(value, found)
    elif isinstance(node, list):
        for value in node:
            component_types(value, found)
    return found


def referenced_files(node, found):
    # Scene and template files a file names (asset and template references are plain paths).
    if isinstance(node, str) and node.endswith(".json") and node.startswith(("scenes/", "templates/")):
        found.add(node)
    elif isinstance(node, dict):
        for value in node.values():
            referenced_files(value, found)
    elif isinstance(node, list):
        for value in node:
            referenced_files(value, found)
    return found


def shipped_files():
    files = {}
    for folder in ("scenes", "templates"):
        for name in sorted(os.listdir(os.path.join(ROOT, "assets", folder))):
            if name.endswith(".json"):
                files[f"{folder}/{name}"] = json.loads(read(os.path.join(ROOT, "assets", folder, name)))
    return files


def chain_files(files):
    # The build list's scenes and every scene or template they reach.
    build = json.loads(read(os.path.join(ROOT, "assets", "build.json")))
    todo = [s["path"] for s in build["scenes"]]
    reached = set()
    while todo:
        path = todo.pop()
        if path in reached or path not in files:
            continue
        reached.add(path)
        todo.extend(sorted(referenced_files(files[path], set())))
    return reached


def test_names():
    # Every word of the test sources and fixtures: a type a test adds, registers or names in JSON.
    words = set()
    for path, dirs, names in os.walk(os.path.join(ROOT, "tests")):
        dirs.sort()
        for name in sorted(names):
            if name.endswith((".cpp", ".h", ".json")):
                words.update(re.findall(r"\w+", read(os.path.join(path, name))))
    return words


def table():
    types = registered_types()
    files = shipped_files()
    chain = chain_files(files)
    in_chain, in_developer = set(), set()
    for path, data in files.items():
        (in_chain if path in chain else in_developer).update(component_types(data, set()))
    added = added_by_code()
    tested = test_names()
    unknown = sorted((in_chain | in_developer) - set(types))
    rows = []
    for name in sorted(types, key=str.lower):
        chain_use, developer_use = name in in_chain, name in in_developer and name not in in_chain
        code = sorted(added.get(name, ()))
        why = ""
        if not chain_use and not developer_use:
            if name in WHY:
                why = WHY[name]
            elif code:
                why = "added by the game's code at run time (" + ", ".join(f"`{f}`" for f in code) + ")"
            elif types[name] == "demo":
                why = DEMO_WHY
            else:
                why = DEFAULT_WHY
        rows.append((name, types[name], chain_use, developer_use, bool(code), name in tested, why))
    return rows, unknown, sorted(chain)


def markdown(rows, unknown, chain):
    yes = lambda b: "yes" if b else ""
    counts = {
        "chain": sum(r[2] for r in rows),
        "developer": sum(r[3] for r in rows),
        "code": sum(1 for r in rows if not r[2] and not r[3] and r[4]),
        "tests": sum(1 for r in rows if not r[2] and not r[3] and not r[4] and r[5]),
        "none": sum(1 for r in rows if not any(r[2:6])),
    }
    lines = [
        "# Component types in use",
        "",
        "Made by `scripts/components_in_use.py` from the sources and assets; run it again after adding",
        "a component type or changing a scene or template (`scripts/components_in_use.py --check` tells",
        "whether this file is out of date, or a type no shipped file names has no reason; `scripts/test`",
        "runs it). Do not edit the table by hand: the reasons in the last column come from the script's",
        "`WHY` table, else from the type's kind.",
        "",
        "- **Registered by**: the source folder whose registration unit registers the type.",
        "- **Chain**: named in a scene of the build list (`assets/build.json`) or a template those reach: "
        + ", ".join(f"`{p}`" for p in chain) + ".",
        "- **Developer scenes**: named only in the scenes started alone with `--scene` (or the templates",
        "  only they reach), not in the chain.",
        "- **Code**: the game's own code adds it to objects at run time (`AddComponent`).",
        "- **Tests**: a test program names it.",
        "- **Why not in a shipped file**: for a type no shipped scene or template names.",
        "",
        f"{len(rows)} registered types: {counts['chain']} in the chain, {counts['developer']} only in developer "
        f"scenes, {counts['code']} only added by code, {counts['tests']} only in tests, {counts['none']} nowhere.",
        "",
        "| Component | Registered by | Chain | Developer scenes | Code | Tests | Why not in a shipped file |",
        "|---|---|---|---|---|---|---|",
    ]
    for name, library, chain_use, developer_use, code, tested, why in rows:
        lines.append(f"| `{name}` | {library} | {yes(chain_use)} | {yes(developer_use)} | {yes(code)} | "
                     f"{yes(tested)} | {why} |")
    if unknown:
        lines += ["", "Named in shipped files but registered by no library: "
                  + ", ".join(f"`{n}`" for n in unknown) + "."]
    return "\n".join(lines) + "\n"


def main():
    rows, unknown, chain = table()
    text = markdown(rows, unknown, chain)
    if sys.argv[1:] == ["--check"]:
        current = read(OUTPUT) if os.path.exists(OUTPUT) else ""
        if current != text:
            print(f"{os.path.relpath(OUTPUT, ROOT)} is out of date: run scripts/components_in_use.py", file=sys.stderr)
            return 1
        missing = [row[0] for row in rows if row[6] == DEFAULT_WHY]
        if missing:
            print("No reason in the WHY table of scripts/components_in_use.py for: " + ", ".join(missing),
                  file=sys.stderr)
            return 1
        return 0
    if sys.argv[1:]:
        print(__doc__, file=sys.stderr)
        return 2
    with open(OUTPUT, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
