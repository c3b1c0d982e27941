// The frame order: every group of the game and its entries in run order. Positions count
// from 1. An entry is a system or a child group; the pool makes one instance per name, so a
// name listed in several places is the same system wherever it is reached.

#include "framework/system/frame_order.h"

#include <iterator>

namespace kestrune {

namespace {

// Six entries are child groups that run whole at their place: 77, 144, 250, 251, 360 and 404.
// Expanded down to plain systems, one pass comes to 649 entries: 426 of its own plus 138, 9, 6, 2,
// 64 and 4 from the groups. A name may stand here twice, so don't drop one because it is already
// listed above: BoolValueLatch.Sys stands on both sides of GameplayConditionGroupSystem (327 and
// 330), the two ConstrainByShape systems at 389 and 390 and again at 398 and 399, and
// CameraViewport.Sys at 26 and 407.
constexpr std::string_view kUpdateSystems[] = {
    "GamePlatform.Sys",  // 1
    "GamePlatformOverride.Sys",  // 2
    "GameSettingsItemBool.ReadSettingsSys",  // 3
    "GameSettingsItemInt.ReadSettingsSys",  // 4
    "GameSettingsItemString.ReadSettingsSys",  // 5
    "GameSettingsItem.ReadSettingsSys",  // 6
    "LocalizationLanguageFromSettings.Sys",  // 7
    "InstantiatorComponent.Sys",  // 8
    "FillPool.Sys",  // 9
    "ScreenManager.Sys",  // 10
    "SetSpeakerMode.Sys",  // 11
    "GameSceneGroup.RequestNextSceneSystem",  // 12
    "GameSceneGroup.ChangeSceneSystem",  // 13
    "DeltaTimeDebug.Sys",  // 14
    "FrameTickDebugInputSystem",  // 15
    "FrameTickPrepareSystem",  // 16
    "FrameTickDebug.Sys",  // 17
    "FpsManager.Sys",  // 18
    "FrameTickProfileSystem",  // 19
    "FrameTickSystemAnimationSystemSettings_PreUpdate",  // 20
    "TimeManagerSystem",  // 21
    "EntryPointMarkerReferenceFindInPreviousSiblings.Sys",  // 22
    "EntryPointMarkerSetAddressToFollowingSiblingsSystem",  // 23
    "GameSceneReferenceFromNextSibling.Sys",  // 24
    "CameraOrthoSizeFromZoom.Sys",  // 25
    "CameraViewport.Sys",  // 26
    "OverrideAudioScale.Sys",  // 27
    "IntegrateVelocity1DUpdate.UpdateSys",  // 28
    "SkipFrameCounter.Sys",  // 29
    "SetInputTouchSettings.Sys",  // 30
    "SetInputTouchLayer.Sys",  // 31
    "InputEventCollectionCleanupSystem",  // 32
    "InputManagerCreateHandlesSystem",  // 33
    "InputHandleFromDeviceSourceSystem",  // 34
    "InputHandlePrePositionSystem",  // 35
    "InputHandleRaycastToPositionSystem",  // 36
    "InputHandleTransformToPositionState.Sys",  // 37
    "InputHandlePositionSystem",  // 38
    "InputHandlePrePressStateSystem",  // 39
    "InputHandlePressStateFromDeviceSystem",  // 40
    "InputHandlePreparePressStateForDestroySystem",  // 41
    "CancelPressOverUISystem",  // 42
    "InputHandlePressStateSystem",  // 43
    "InputHandleRaycastToObjectSystem",  // 44
    "InputHandleTouchSystem",  // 45
    "InputHandleUISystem",  // 46
    "InputHandleGeneratePressedEventsSystem",  // 47
    "InputHandleGenerateGrabEventsSystem",  // 48
    "InputHandleGenerateTouchEventsSystem",  // 49
    "InputHandleEventCollector.Sys",  // 50
    "CopyEventsFromHandlesToManagerSystem",  // 51
    "CopyEventsFromHandlesToTargetsSystem",  // 52
    "InputManagerSendInterfaceEventsSystem",  // 53
    "UpdateGrabbableSystem",  // 54
    "UpdateGrabbableGroupSystem",  // 55
    "PhysicsGrabbableSystem",  // 56
    "InputStateUpdateSystem",  // 57
    "InputFeedbackUpdateSystem",  // 58
    "CharacterGroupInputState.Sys",  // 59
    "TargetCameraUseFirst.Sys",  // 60
    "MirrorPositionBasedOnSceneAngle.Sys",  // 61
    "MirrorRotationBasedOnSceneAngle.Sys",  // 62
    "TransformRotationFromSceneAngle.Sys",  // 63
    "Position2DFromTarget.Sys",  // 64
    "FitOnScreen.Sys",  // 65
    "CharacterMovementSettings.Sys",  // 66
    "SetPositionInRectangle.Sys",  // 67
    "CircleComponentFromTransformAndRadius.Sys",  // 68
    "GeometryShapeStateCheckRectSystem",  // 69
    "GeometryShapeStateCheckCircleSystem",  // 70
    "StopwatchSelectSpeed.Sys",  // 71
    "Stopwatch.Sys",  // 72
    "CharacterSystem_State_FrameTick",  // 73
    "SpriteAnimationPlayer_PrepareAndStepSystem",  // 74
    "SpriteAnimationPlayer_SendEventsAndFinishAnimationsSystem",  // 75
    "CharacterSystem_FinishAnimations_FrameTick",  // 76
    "FrameTickPhysicsSystems",  // 77
    "ComponentFSM.ChangeStateSys",  // 78
    "SpriteAnimationPlayer_ApplyEndModeSystem",  // 79
    "SpriteAnimationPlayer_PlayAnimationsSystem",  // 80
    "TimeCounter.Sys",  // 81
    "DiveProgress.Sys",  // 82
    "WorldRectangleFromScreen.UpdateRectSys",  // 83
    "LineIntersectionToFloatAlongLine1.Sys",  // 84
    "DiveProgressToFloat.Sys",  // 85
    "Position1DToFloatValue.Sys",  // 86
    "PositionToFloatValue.Sys",  // 87
    "RectToFloatValue.Sys",  // 88
    "SharedPointingAngleToFloat.Sys",  // 89
    "TimeToFloat.Sys",  // 90
    "LastInputTimeToFloat.Sys",  // 91
    "BoundsActionResultCountAddToInt.Sys",  // 92
    "HoleFallCountToIntValue.Sys",  // 93
    "TimeCounterToIntValue.Sys",  // 94
    "CharacterGroupCountToInt.Sys",  // 95
    "CharacterGroupCountOnScreenToInt.Sys",  // 96
    "RectanglePackingCountToInt.Sys",  // 97
    "PositionCountToInt.Sys",  // 98
    "SingCountToInt.Sys",  // 99
    "ActionStartCountToInt.Sys",  // 100
    "CalculateDistance.Sys",  // 101
    "MultiplyValue.Sys",  // 102
    "ValueMappingComponentSource.Sys",  // 103
    "MapValue.Sys",  // 104
    "MapValueWithCurve.Sys",  // 105
    "IntValueToIntValueMax.Sys",  // 106
    "DoMath.Sys",  // 107
    "IntValueLimiter.Sys",  // 108
    "IntValueDifference.Sys",  // 109
    "IntValueToSpawnCount.Sys",  // 110
    "IntValueToKeepGroupCount.Sys",  // 111
    "KeepGroupCount.Sys",  // 112
    "MaxGroupCount.Sys",  // 113
    "SetSpawnCountWhenGroupIsEmpty.Sys",  // 114
    "FloatValueLerpPosition.Sys",  // 115
    "FloatMoveTowardsValue.Sys",  // 116
    "SpawnInstantiatorReference.Sys",  // 117
    "SpawnCharacterAtPosition.Sys",  // 118
    "SpawnCharactersFromPositionsInRect.Sys",  // 119
    "DelayedSwimSpawner.Sys",  // 120
    "RagdollCharacterSpawner.Sys",  // 121
    "LineCharacterSpawner.Sys",  // 122
    "LineCharacterSpawnerFromPositionsList.Sys",  // 123
    "SpawnCharacterInRectangle.Sys",  // 124
    "FallSlotRefillSpawner.Sys",  // 125
    "SpawnCharacterOnStream.Sys",  // 126
    "SpawnCharactersFromPositionsAndSpawnCount.Sys",  // 127
    "SpawnCharactersFromWrappedPositions.Sys",  // 128
    "ReplaceLyingByRagdollSpawner.Sys",  // 129
    "CharacterReplaceIdleSpawner.Sys",  // 130
    "GroupItemFromTransformParent.Sys",  // 131
    "InputSchemeSystem",  // 132
    "KinematicRelease.Sys",  // 133
    "SpawnSlotActivitySystem",  // 134
    "NewClap.Sys",  // 135
    "Rigidbody2DGroupFromCharacterReference.Sys",  // 136
    "Rigidbody2DGroupFromChildren.Sys",  // 137
    "PhysicsBody1DGroupFromChildren.Sys",  // 138
    "PhysicsBody1DInterpolation.Sys",  // 139
    "InterpolateSpring2DPos.Sys",  // 140
    "LineNormalPhysics.InterpolateSys",  // 141
    "Direction2DFromTransformUpdateSystem",  // 142
    "Velocity2DFromMovementSinceLastFrame.Sys",  // 143
    "BaseLineSystems",  // 144
    "Fluid1DSizeFromLine.Sys",  // 145
    "Fluid1D.InterpolateSys",  // 146
    "GraphFluidSwitcher.Sys",  // 147
    "LineGraphSelectionInput.Sys",  // 148
    "LineGraphGroupTransfer.Sys",  // 149
    "Bounds1DState.Sys",  // 150
    "ObjectOnLineDisableWhenOutOfBounds.Sys",  // 151
    "LineSimulation_FindLinesSys",  // 152
    "InputList2D.ClearSys",  // 153
    "InputList_MouseInput.Sys",  // 154
    "InputList_ArtificialInputs.Sys",  // 155
    "LineInputState.ResetSys",  // 156
    "CopyInputEventsToLines.Sys",  // 157
    "LineNormalPhysics.InitCountFromLineSys",  // 158
    "LineWidth.InitCountFromLineSys",  // 159
    "TestFluidInputNormalPhysicsSys",  // 160
    "FluidLineInput.Sys",  // 161
    "Fluid1DDebugTextureSystem",  // 162
    "LineOpener.SetReferencesSys",  // 163
    "ObjectOnLineGroup.ClearSys",  // 164
    "ObjectOnLine.AddToGroupSys",  // 165
    "ObjectOnLineSimulationGroup.UpdateSimulationGroupsSys",  // 166
    "SpringTargetToLastCharacter.Sys",  // 167
    "LineOpenerInput.Sys",  // 168
    "LineOpener.Sys",  // 169
    "LineSettings_Width.Sys",  // 170
    "LineResetWidthSystem_Update",  // 171
    "LineWidthFromFluidSystem",  // 172
    "ObjectOnLineBulgeSystem_Update",  // 173
    "LineWidthMinWidthSystem_Update",  // 174
    "LineWidthSmoothSystem_Update",  // 175
    "LineStartOffsetFromGraphNodesSys",  // 176
    "LineWidthNoise.Sys",  // 177
    "LineNormalOffsets.InitCountFromLineSys",  // 178
    "LineNormalReset.Sys",  // 179
    "LineNormalNoise.Sys",  // 180
    "LineNormalNoiseFromFluid.Sys",  // 181
    "LineNormalPhysics.AddToOffsetsSys",  // 182
    "LineNormalOffsets.ApplyToPosSys",  // 183
    "LineTangents.GenerateFromPositionsSys",  // 184
    "GenerateLineMeshBevel.Sys",  // 185
    "LineWidthFadeIn.Sys",  // 186
    "BezierCurve3D.ResetHasChanged",  // 187
    "LinePressure.Sys",  // 188
    "LineCharacterState.Sys",  // 189
    "LoopingSound.Sys",  // 190
    "LinearSound.Sys",  // 191
    "Velocity1DSound.Sys",  // 192
    "Fluid1DSound.Sys",  // 193
    "SqueezeHoleGroupFromChildrenSystem_Update",  // 194
    "SqueezeHoleGroupSpawner.Sys",  // 195
    "SqueezeHoleEnterNextSystem_Update",  // 196
    "SqueezeHoleContentUpdateSystem",  // 197
    "SqueezeCharacterAnimationSystem_Update",  // 198
    "SqueezeAudio.Sys",  // 199
    "SqueezeHoleBlockedSystem_Update",  // 200
    "SqueezeHoleGroupOpenHolesSystem_Update",  // 201
    "SqueezeHoleLeaveSystem_Update",  // 202
    "SqueezeHoleAnimationSystem_Update",  // 203
    "ChildrenToClusterCollection.Sys",  // 204
    "SingToClusterMemberEnabled.Sys",  // 205
    "GenerateClustersSystem",  // 206
    "DiveAtCenterOfClusterSystem_Update",  // 207
    "SwimCharacterInitSystem",  // 208
    "SwimPhysicsInterpolationSystem_EarlyUpdate",  // 209
    "SwimPlungeEffectorSystem",  // 210
    "SwimSplashFromMovementSystem_Update",  // 211
    "SwimSplashFromSingSystem_Update",  // 212
    "SwimCharacterUpdateStateSystem",  // 213
    "SwimCharacterChangeStateSplashSystem",  // 214
    "SwimCharacterChangeStatePhysicsSystem",  // 215
    "SwimCharacterChangeStateAnimationSystem",  // 216
    "SwimCharacterChangeStateSystem",  // 217
    "WaterSurfaceSplashForceSystem",  // 218
    "WaterSurfaceSplashSystem_Update",  // 219
    "PlayAnimationOnceAfterEnable.UpdateSys",  // 220
    "PlaySoundOnceAfterEnable.UpdateSys",  // 221
    "SimpleHoleSelector.Sys",  // 222
    "SimpleHoleOpenState.InterpolateSys",  // 223
    "SimpleHoleObjectStatePrecise.Sys",  // 224
    "SimpleHoleObjectStateRagdoll.Sys",  // 225
    "DiveCharacterRotationSpring.InterpolateSys",  // 226
    "DiveControlledCharacterSelector.UpdateSys",  // 227
    "DirectCharacterControlSystem_Update",  // 228
    "DiveControlledLinePhysics.Sys",  // 229
    "DiveControlledCharacter.Sys",  // 230
    "DiveCharacterAnimationState.Sys",  // 231
    "AngleFromStreamDir.Sys",  // 232
    "UpdateSceneScriptsSystem",  // 233
    "Action_CreateWave.Sys",  // 234
    "Wave_NewClap.Sys",  // 235
    "Wave_Falling.Sys",  // 236
    "Wave_SwimState.Sys",  // 237
    "Wave_Sing.Sys",  // 238
    "Wave_MoveToScaledPosition.Sys",  // 239
    "CharacterFallingInHoleInputAutoRelease.ResetFastLerpSys",  // 240
    "FallCharacterStateSystem_Update",  // 241
    "FallingCharacterAudio.Sys",  // 242
    "SetMissingVoices.Sys",  // 243
    "CharacterSystem_UpdateState",  // 244
    "TalkingObject.UpdateStateSys",  // 245
    "TalkingObject.HandleRequestSys",  // 246
    "TalkingObject.ChangeStateSys",  // 247
    "UITalkBubble.Sys",  // 248
    "Follow.Sys",  // 249
    "UpdateWorldRectangleSystemGroup",  // 250
    "UpdatePaddingSystemGroup",  // 251
    "CharacterGroupDestroy.Sys",  // 252
    "CharacterGroupWrap.Sys",  // 253
    "ConstrainedMassShapeRectVisibilityUpdateSystem",  // 254
    "ConstrainedMassShapeCircleVisibilityUpdateSystem",  // 255
    "BoundsStateGetContainerFromParent.UpdateSys",  // 256
    "BoundsStateSetContainer.Sys",  // 257
    "BoundsStateUpdateSystem",  // 258
    "BoundsActionResults.ClearSys",  // 259
    "DestroyAtExternalBounds.Sys",  // 260
    "BoundsStateForAction.ResetSys",  // 261
    "BoundsAction_WriteState.Sys",  // 262
    "OutOfBoundsTime.Sys",  // 263
    "DestroyOutOfBoundsAfterTime.Sys",  // 264
    "WrapAtExternalBounds.Sys",  // 265
    "ResetToPositionAtBoundsSystem",  // 266
    "KeepGroupCountDestroyWrappedExceedingMaxCount.Sys",  // 267
    "DirectionalCharacterGroupEndReached.UpdateSys",  // 268
    "DirectionalCharacterGroupEndReachedWrap.Sys",  // 269
    "DirectionalCharacterGroupEndReachedDestroy.Sys",  // 270
    "DirectionalCharacterGroupEndReachedChangeGroup.Sys",  // 271
    "ResetCountIfFallingInHole.Sys",  // 272
    "DestroyedCharactersToInt.Sys",  // 273
    "ResetIntIfEndReached.Sys",  // 274
    "TurningStreamState.UpdateStateSystem",  // 275
    "PushPositionAlongDir.Sys",  // 276
    "TransformPos1dOnDirToPos2d.Sys",  // 277
    "AngleMagnitudeToPosition2D.Sys",  // 278
    "ProjectPos2dOnDirToPos1d.Sys",  // 279
    "LeavingLineObjects.Sys",  // 280
    "LeavingLineObjectsWrap.Sys",  // 281
    "LeavingLineObjectsDestroy.Sys",  // 282
    "ObjectOnLine.TransformSys",  // 283
    "ObjectOnLine.TransformApplyToPos2DSys",  // 284
    "SetPosition2D.Sys",  // 285
    "Position2DFromNthChild.Sys",  // 286
    "Position2DFromChildrenCenterOfMass.Sys",  // 287
    "AngleFromLine.Sys",  // 288
    "ForceBufferForce_ToHoleInputAnglesFromMouse.Sys",  // 289
    "BoundsToSlotTracker1D.Sys",  // 290
    "SlotTracker1D.Sys",  // 291
    "RotateAndScalePositions.Sys",  // 292
    "GameplayConditionResetSystem",  // 293
    "GameplayConditionDefaultValueSystem",  // 294
    "Condition_CompareIntValue.Sys",  // 295
    "Condition_CompareFloatValue.Sys",  // 296
    "Condition_FromSlotsEmpty.Sys",  // 297
    "Condition_FromSlotEmpty.Sys",  // 298
    "Condition_AllCharactersAreIdle.Sys",  // 299
    "Condition_AllCharactersAreInState.Sys",  // 300
    "Condition_AllCharactersOnScreen.Sys",  // 301
    "Condition_AnyCharactersOnScreen.Sys",  // 302
    "Condition_CharactersOnScreenHaveNoIntent.Sys",  // 303
    "Condition_AllCharactersHaveNoIntent.Sys",  // 304
    "Condition_SceneFinishedPrewarming.Sys",  // 305
    "Condition_ActionIsFinished.Sys",  // 306
    "Condition_FinishedState.Sys",  // 307
    "Condition_SqueezeIsStuck.Sys",  // 308
    "Condition_GeometryShapeIsInside.Sys",  // 309
    "Condition_NoInputPressed.Sys",  // 310
    "Condition_GroupIsEmpty.Sys",  // 311
    "Condition_ChannelIsOpen.Sys",  // 312
    "Condition_SpawningFinished.Sys",  // 313
    "Condition_SpawnCountZero.Sys",  // 314
    "Condition_HoleGroupAllEmpty.Sys",  // 315
    "Condition_IntValueChanged.Sys",  // 316
    "Condition_FromSwimState.Sys",  // 317
    "Condition_ObjectNotNull.Sys",  // 318
    "Condition_SlotTrackerState.Sys",  // 319
    "Condition_WaveIsEmpty.Sys",  // 320
    "Condition_InputPressed.Sys",  // 321
    "Condition_GroupHasRagdoll.Sys",  // 322
    "Condition_IsTurningStreamInteractive.Sys",  // 323
    "Condition_IsDivingUp.Sys",  // 324
    "GameplayConditionGroupPreLatchSystem",  // 325
    "BoolValueInverterSystem",  // 326
    "BoolValueLatch.Sys",  // 327
    "BoolValueDelayed.Sys",  // 328
    "GameplayConditionGroupSystem",  // 329
    "BoolValueLatch.Sys",  // 330
    "GameplayConditionToSound.Sys",  // 331
    "GameplayConditionToOpenSlot.Sys",  // 332
    "GameplayConditionToAutoFlutsch.Sys",  // 333
    "GameplayConditionToVortexDownForce.Sys",  // 334
    "GameplayConditionToObjectActiveState.Sys",  // 335
    "GameplayConditionToComponentEnabledState.Sys",  // 336
    "GameplayConditionToPhysicsBody1DFixed.Sys",  // 337
    "GameplayConditionToSceneFinished.Sys",  // 338
    "GameplayConditionToActionRequest.Sys",  // 339
    "GameplayConditionToFloat.Sys",  // 340
    "FloatValueToSceneAngle.Sys",  // 341
    "FloatValuesToRange.Sys",  // 342
    "RangeToIntValue.Sys",  // 343
    "FloatValueToGroupCharacterRadius.Sys",  // 344
    "FloatValueToTimeCounterInterval.Sys",  // 345
    "FloatValueToZoom.Sys",  // 346
    "FloatToRectangleOffset.Sys",  // 347
    "SingResetAfterDelay.Sys",  // 348
    "Farter.UpdateSys",  // 349
    "Singer.UpdateSys",  // 350
    "SoundOnCollisionEnter.UpdateSys",  // 351
    "SoundOnCollisionStay.UpdateSys",  // 352
    "SwimDivingReactionDestroySystem",  // 353
    "SwimDivingReactionAppearRandomlySystem",  // 354
    "SqueezeHoleDestroyBlockedSystem_Update",  // 355
    "DestroySystem_EndOfUpdate",  // 356
    "DestroyWhenAnimationFinishedSystem",  // 357
    "SaveOutputAngleFromDirection2D.Sys",  // 358
    "SceneFinishedStateSystem_Update",  // 359
    "UISystemsGroup",  // 360
    "DirectionalCharacterGroupEndReached.CleanupSys",  // 361
    "CleanupReleasedGrabbablesSystem",  // 362
    "ResetGrabbedStateAfterRelease",  // 363
    "InputManagerDestroyHandlesSystem",  // 364
    "ObjectActiveStateFromSetting.Sys",  // 365
    "BlockAutoReset.Sys",  // 366
    "AutoResetBlockWhenInputActiveSystem",  // 367
    "CheckForAutoResetSys",  // 368
    "SaturatedSoundPlayer.SortByDistanceSys",  // 369
    "SaturatedSoundDistanceFilter.Sys",  // 370
    "SaturatedSoundPlayer.PlaySoundsSys",  // 371
    "NewClapAudio.Sys",  // 372
    "SetAudioMixerSnapshotFromFloatLerp.Sys",  // 373
    "InputFeedbackAudio.Sys",  // 374
    "AnimationEventToAudio.Sys",  // 375
    "SpriteAnimationPlayer_PlayAudioSystem",  // 376
    "SpriteAnimationPlayer_UpdateSpritesSystem",  // 377
    "SpriteAnimationPlayer_MoveLateUpdateSystem",  // 378
    "SpriteAnimationPlayerEvents.ClearSys",  // 379
    "GenerateLineMeshSystem",  // 380
    "GenerateLineEndMeshSystem",  // 381
    "GeneratedMeshApplySystem",  // 382
    "SetMeshDataToMeshFilterSystem",  // 383
    "SpriteMaskSystem",  // 384
    "SoundPlayerCounterReset",  // 385
    "SoundInstanceSystem_LateUpdate",  // 386
    "SetSoundDistance.Sys",  // 387
    "UpdateSoundDistanceSystem",  // 388
    "ConstrainByShape.ConstrainByRectangleSystem",  // 389
    "ConstrainByShape.ConstrainByCircleSystem",  // 390
    "FollowTargetObject.Sys",  // 391
    "FollowWithJump.Sys",  // 392
    "FollowWithSpring.Sys",  // 393
    "IntergrateInLateUpdate.Sys",  // 394
    "GameCameraWeightedTarget.Sys",  // 395
    "GameCameraWeightedTargetGroup.Sys",  // 396
    "Rotation2DToTransformSystem",  // 397
    "ConstrainByShape.ConstrainByRectangleSystem",  // 398
    "ConstrainByShape.ConstrainByCircleSystem",  // 399
    "ParticleBoundsFromWorldRect.Sys",  // 400
    "ApplyPositionToCamera.Sys",  // 401
    "CameraZoomSpring.ResetIfNeededSys",  // 402
    "CameraZoomSpring.InterpolateSys",  // 403
    "UpdateCameraViewportSystemsGroup",  // 404
    "CameraRotationFromSceneAngle.Sys",  // 405
    "SetCameraRotation.Sys",  // 406
    "CameraViewport.Sys",  // 407
    "CameraSlotMovementSystem",  // 408
    "CameraSlotSlowdownSystem",  // 409
    "SlotTrackerCameraMovement.Sys",  // 410
    "GameCameraApplyIdSystem",  // 411
    "GameCameraSetSortingSystem",  // 412
    "FollowCameraReference.Sys",  // 413
    "Singer.LateUpdateSys",  // 414
    "ProjectedShadow.Sys",  // 415
    "ProjectedShadowAnimation.Sys",  // 416
    "SimpleHoleTransform.Sys",  // 417
    "SimpleHoleMaskMaterials.Sys",  // 418
    "HoleSystem_LateUpdateReset",  // 419
    "LocationBasedMaterial.Sys",  // 420
    "CameraGroupLocation.Sys",  // 421
    "BillboardRotation.Sys",  // 422
    "GameCameraTextureCapture.Sys",  // 423
    "UIScenePreview.ApplyRenderTextureSys",  // 424
    "ButtonClickState.ResetSys",  // 425
    "EnableDisableCheck.ResetSys",  // 426
    "GameSettingsItemBool.WriteSettingsSys",  // 427
    "GameSettingsItemInt.WriteSettingsSys",  // 428
    "GameSettingsItemString.WriteSettingsSys",  // 429
    "GameSettingsItem.WriteSettingsSys",  // 430
    "LoadingSystem",  // 431
    "AutoResetLoadScene",  // 432
};
// The array takes its length from its initializer, so this check pins it. The build stops when a
// line is lost or added without changing the number, and also when a comma is left out: two
// neighbouring literals would join into one name and the length would be 431. It can't see two
// swapped lines or a misspelled name. After an insertion, renumber the trailing comments by hand
// and raise both this number and the entryCount in kGroups, a separate literal that the report
// prints as the group's total.
static_assert(std::size(kUpdateSystems) == 432);

// Reached from two parents, FixedUpdateSystems and FrameTickPhysicsSystems, so a change here
// affects both paths. Five LineSimulation systems are listed twice: CreateSimulationGroups,
// PrepareSimulationBuffers, MixSiblings, ApplySimulations and Cleanup serve the
// Fluid1DSimulationGroup steps at 81 to 88 and then the LineNormalPhysics steps at 89 to 96. Each
// block ends with its own LineSimulation_CleanupSys before the next begins, so keep the blocks
// whole and don't interleave them. The ForceBuffer entries likewise go from reading (31 to 33)
// through the forces to ForceBuffer_Integrate.Sys (63) and then writing (65 to 67).
constexpr std::string_view kPhysicsSystems[] = {
    "PhysicsBody1DGroup.UpdateGroupsSys",  // 1
    "ObjectOnLineSimulationGroup.UpdateSimulationGroupsSys",  // 2
    "LineSimulation_FindLinesSys",  // 3
    "Spring2DTarget.Sys",  // 4
    "SpringStateSimulate2DSys",  // 5
    "TriggerOverlapCollectorSystem",  // 6
    "TriggerColliderOwnerCollector.Sys",  // 7
    "TriggerColliderOwnerChangeCollector.Sys",  // 8
    "TriggerColliderOwnerChangeCounter.Sys",  // 9
    "TriggerColliderOwnerChangeCounterToIntValue.Sys",  // 10
    "Rigidbody2DGroupFromCharacterReference.Sys",  // 11
    "Rigidbody2DGroupFromChildren.Sys",  // 12
    "Rigidbody2DGroupFromCharacterGroup.Sys",  // 13
    "Effector2DSystem",  // 14
    "CircleGroupShapeSystem_EarlyPhysicsUpdate",  // 15
    "CircleGroupShapeSystem_PhysicsUpdate",  // 16
    "RectGroupShapeSystem_PhysicsUpdate",  // 17
    "CharacterFallingInHole.PhysicsSys",  // 18
    "CharacterSetPhysicsLayerForGroup.Sys",  // 19
    "FallInHoleEnabled.Sys",  // 20
    "SetConstraints.Sys",  // 21
    "SetKinematic.Sys",  // 22
    "SetRadius.Sys",  // 23
    "HoleSystem_PhysicsUpdate",  // 24
    "HoleRunTrigger_System",  // 25
    "ForceBufferForce_ToHoleInputVelocities.Sys",  // 26
    "SetStreamForceFadeDistFromGroupDistance.Sys",  // 27
    "HoleOpenToPointEffectorForce.Sys",  // 28
    "HoleOpenToHoleEffector.Sys",  // 29
    "ParticleSystemReadStateSystem",  // 30
    "ForceBuffer_ReadFromParticleSystem",  // 31
    "ForceBuffer_ReadFromRigidbody2dGroup",  // 32
    "ForceBuffer_ReadFromCharacterGroup",  // 33
    "ForceBufferConditionData_InitSystem",  // 34
    "ForceBufferConditionIsIdle.Sys",  // 35
    "ForceBufferForce_PushSystem",  // 36
    "ForceBufferForce_PerlinNoiseSystem",  // 37
    "ForceBufferForce_RandomSystem",  // 38
    "ForceBufferForce_FlockingSystem",  // 39
    "ForceBufferForce_DirectionSystem",  // 40
    "ForceBufferForce_ToTargetFadedSystem",  // 41
    "ForceBufferForce_ToTargetSimpleSystem",  // 42
    "ForceBufferForce_TangentSystem",  // 43
    "ForceBufferForce_ToCenterOfClusterSystem",  // 44
    "ForceBufferForce_ToHole.Sys",  // 45
    "ForceBufferForce_SurfaceTension.Sys",  // 46
    "ForceBufferForce_DirectionFaded.Sys",  // 47
    "ForceBufferForce_DirectionFromPoint.Sys",  // 48
    "ForceBufferForce_DirectionalInput.Sys",  // 49
    "ForceBufferForce_ToTargetIfConditionIsMet.Sys",  // 50
    "ForceBufferForce_Stream.Sys",  // 51
    "ForceBufferForce_KeepOnScreen.Sys",  // 52
    "ForceBufferForce_KeepOnScreenSeparateAxis.Sys",  // 53
    "ForceBufferForce_Line.Sys",  // 54
    "FallInHoleEnabledFromForce.Sys",  // 55
    "ForceBufferResetForceOfNotSinging.Sys",  // 56
    "ForceBufferResetIfClose.Sys",  // 57
    "ForceBufferFadeInOnDirection.Sys",  // 58
    "ForceBufferFadeInOnDirectionAbs.Sys",  // 59
    "ForceBufferMultiply.Sys",  // 60
    "ForceBufferMultiplyPerObject.Sys",  // 61
    "ForceBuffer_ShowDebugSystem",  // 62
    "ForceBuffer_Integrate.Sys",  // 63
    "ForceBufferConditionData_CleanupSystem",  // 64
    "ForceBuffer_WriteToCharacterGroup",  // 65
    "ForceBuffer_WriteToRigidbody2dGroup",  // 66
    "ForceBuffer_WriteToParticleSystem",  // 67
    "ParticleSystemWriteStateSystem",  // 68
    "HoleEffector2DSystem",  // 69
    "ParticleVortexForceSystem",  // 70
    "RepelEffectorSystem_PhysicsUpdate",  // 71
    "SwimCharacterDownForceSystem",  // 72
    "SqueezePressure.SysReadFromJoint",  // 73
    "SqueezeHoleGroupPressure.Sys",  // 74
    "SqueezePressure.SysWriteToJoint",  // 75
    "FluidPressureWaves.Sys",  // 76
    "FluidPressureWavesOld.Sys",  // 77
    "FluidPressureWavesSynchronized.Sys",  // 78
    "GraphNode.Sys",  // 79
    "Fluid1DFillLostPressureSys",  // 80
    "Fluid1DSimulationGroup_SwapBuffersSys",  // 81
    "Fluid1DSimulationGroup_PopulateSimulationData",  // 82
    "LineSimulation_CreateSimulationGroupsSystem",  // 83
    "LineSimulation_PrepareSimulationBuffersSys",  // 84
    "Fluid1DSimulationGroup_SimulateStepSystem",  // 85
    "LineSimulation_MixSiblingsSystem",  // 86
    "LineSimulation_ApplySimulationsSystem",  // 87
    "LineSimulation_CleanupSys",  // 88
    "LineNormalPhysics.SwapBuffersSys",  // 89
    "LineNormalPhysics.PopulateSimulationData",  // 90
    "LineSimulation_CreateSimulationGroupsSystem",  // 91
    "LineSimulation_PrepareSimulationBuffersSys",  // 92
    "LineNormalPhysics.PhysicsStepSys",  // 93
    "LineSimulation_MixSiblingsSystem",  // 94
    "LineSimulation_ApplySimulationsSystem",  // 95
    "LineSimulation_CleanupSys",  // 96
    "Physics1DFrictionSystem_FixedUpdate",  // 97
    "Physics1DConstantForceSystem_FixedUpdate",  // 98
    "PhysicsSpring1D.Sys",  // 99
    "GetFluidCellAtPosSystem",  // 100
    "PhysicsBody1DGroupFromChildren.Sys",  // 101
    "ForceBuffer1D.StateToNativeSystem",  // 102
    "ForceBuffer1DForce_FluidForce.Sys",  // 103
    "ForceBuffer1DForce_LinePush.Sys",  // 104
    "ForceBuffer1DForce_ForceToTargetSpeed.Sys",  // 105
    "ForceBuffer1DForce_ConstantForce.Sys",  // 106
    "ForceBuffer1D.NativeToStateSystem",  // 107
    "PhysicsCollider1D.Sys",  // 108
    "Physics1DIntegrateSystem_LateFixedUpdate",  // 109
    "CameraZoomSpring.ResetIfNeededSys",  // 110
    "CameraZoomSpring.SimulateSys",  // 111
    "SwimPhysicsSystem_FixedUpdate",  // 112
    "Rigidbody2DClampMaxSpeed.Sys",  // 113
    "DiveCharacterMovementTarget.Sys",  // 114
    "DiveCharacterSlowdownForce.Sys",  // 115
    "DiveCharacterRotationSpring.PhysicsSys",  // 116
    "Spring1DComponent.PhysicsSys",  // 117
    "SimpleHoleOpenToVortexStrength.Sys",  // 118
    "SimpleHoleOpenToParticleSystemEmission.Sys",  // 119
    "SimpleHoleContents.Sys",  // 120
    "SimpleHoleCollider.Sys",  // 121
    "SimpleHoleOpenIfObjectsAreNear.Sys",  // 122
    "SimpleHoleTakeOverContents.Sys",  // 123
    "SimpleHoleDestroyContents.Sys",  // 124
    "SpringToTargetPositionSystem_LateFrameTick",  // 125
    "ConstrainedMassShapeRectPhysicsSystem",  // 126
    "ConstrainedMassShapeCirclePhysicsSystem",  // 127
    "CharacterPhysicsObjectSyncFromRigidbodySystem",  // 128
    "CharacterPhysicsTargetForceSystem",  // 129
    "CharacterPhysicsRigidbodyStateSystem",  // 130
    "CharacterPhysicsObjectSyncToRigidbodySystem",  // 131
    "Physics2DSimulateSystem",  // 132
    "Velocity2DFromPhysicsSystem",  // 133
};
// No entry of this group is itself a group, so 133 is also the number of systems one pass runs
// through. Several names here are shared with UpdateSystems, for instance
// LineSimulation_FindLinesSys at 3 here and 152 there, or CameraZoomSpring.ResetIfNeededSys at 110
// here and 402 there. Each listing counts separately, so removing one of them lowers only this
// group's number.
static_assert(std::size(kPhysicsSystems) == 133);

// Runs after PhysicsSystems inside FrameTickPhysicsSystems, and is the sole entry of
// LateFixedUpdateSystems. The two OnCollisionSys entries stand ahead of the two collector
// CleanupSys entries; a system that needs what the collectors hold belongs above position 3.
constexpr std::string_view kLatePhysicsSystems[] = {
    "SoundOnCollisionEnter.OnCollisionSys",  // 1
    "SoundOnCollisionStay.OnCollisionSys",  // 2
    "OnCollisionStayCollector.CleanupSys",  // 3
    "OnCollisionEnterCollector.CleanupSys",  // 4
};
// Four is the shortest length at which the lists carry position comments. Shorter ones have none,
// so their positions are counted by eye when compared with the report.
static_assert(std::size(kLatePhysicsSystems) == 4);

// The fixed-update path into physics: one preparing system, then the whole PhysicsSystems group as
// a child. Expanded, that is 1 + 133 = 134 systems. The preparing entry has to stay first, since
// the child group runs from start to end as one entry and nothing can be slotted into it from
// here.
constexpr std::string_view kFixedUpdateSystems[] = {
    "PrepareFixedUpdateSystem",
    "PhysicsSystems",
};
// A lost comma shows up here as well: the two literals would become the single name
// "PrepareFixedUpdateSystemPhysicsSystems", the length would be 1 and the build would stop.
static_assert(std::size(kFixedUpdateSystems) == 2);

// The second half of the fixed-update path. LatePhysicsSystems is kept out of FixedUpdateSystems
// and has this top group to itself, so the two halves can be run at separate moments. In the
// frame-tick path both halves sit in one group instead.
constexpr std::string_view kLateFixedUpdateSystems[] = {
    "LatePhysicsSystems",
};
// A list with one entry is the smallest that can be written this way, because an array of unknown
// length can't have an empty initializer. To take away the last entry, remove the array and its
// row in kGroups together and lower the group count.
static_assert(std::size(kLateFixedUpdateSystems) == 1);

// The frame-tick path into physics, run as entry 77 of UpdateSystems. It has a preparing system of
// its own, PrepareFrameTickPhysicsSystem, and then the same two child groups that the fixed-update
// path reaches through FixedUpdateSystems and LateFixedUpdateSystems. The table lists both paths
// and holds no condition that picks one. A system added to PhysicsSystems is therefore in both,
// while one added here is in the frame-tick path alone.
constexpr std::string_view kFrameTickPhysicsSystems[] = {
    "PrepareFrameTickPhysicsSystem",
    "PhysicsSystems",
    "LatePhysicsSystems",
};
// Three entries, but 1 + 133 + 4 = 138 systems once the child groups are expanded. The count is of
// direct entries, as it is for each group, so growing PhysicsSystems doesn't change this number.
static_assert(std::size(kFrameTickPhysicsSystems) == 3);

// A top group: no other list names it, so its two systems aren't reached through UpdateSystems.
// Both names are listed here and nowhere else in the table.
constexpr std::string_view kInitSystemGroup[] = {
    "Init_AudioSettingsSystem",
    "Init_QualitySettings",
};
// The matching entryCount in kGroups is also 2. If the two numbers part, the build still passes
// and the report's "of" figure is off for this group and for the grand total.
static_assert(std::size(kInitSystemGroup) == 2);

// The one group whose base in kGroups is GroupBase::SystemGroup; the other twenty use
// UpdateSystemGroup. Keep that difference when copying a row to make a new group.
constexpr std::string_view kEventSystemGroup[] = {
    "EventSystem_CameraCull",
};
// Being a top group with one plain system, it adds exactly one entry to the report's grand total.
static_assert(std::size(kEventSystemGroup) == 1);

// A top group whose entries are all plain systems. Where a component has both an enable and a
// disable system, the enable one comes first, as at 4 and 5, 16 and 17, 23 and 24, 39 and 40, 45
// and 46, 50 and 51. Names are compared whole, so InputStateReactiveSys (8) and
// InputStateReactiveSystem (31) are two different systems, and CameraViewport.ReactiveSys (30)
// isn't the CameraViewport.Sys of the update list. TriggerColliderOwnerChangeCounter.Sys (43) is
// also entry 9 of PhysicsSystems under exactly the same name.
constexpr std::string_view kReactiveSystems[] = {
    "CharacterManager.ReactiveEnableSys",  // 1
    "LayerManager.ReactiveEnableSystem",  // 2
    "AudioSystemManager.ReactiveSys",  // 3
    "SpriteAnimationPlayer_EnableReactiveSystem",  // 4
    "SpriteAnimationPlayer_DisableReactiveSystem",  // 5
    "CharacterMovementSettings.ReactiveSys",  // 6
    "CharacterGroupFindChildrenOnEnableSystem",  // 7
    "InputStateReactiveSys",  // 8
    "WorldRectangleFromChildren.ReactiveSys",  // 9
    "WorldRectangleFromColliders.ReactiveSys",  // 10
    "WorldRectangleFromRendererBounds.ReactiveSys",  // 11
    "LocalRectangle.ReactiveSys",  // 12
    "WorldRectangleFromScreen.ReactiveSys",  // 13
    "PulsateScale.ReactiveSys",  // 14
    "BoundsStateGetContainerFromParent.ReactiveSys",  // 15
    "BoundsStateReactiveEnableSystem",  // 16
    "BoundsStateReactiveDisableSystem",  // 17
    "RandomizeRadiusSystem_Reactive",  // 18
    "CircleColliderRadiusFromRadiusSystem_Reactive",  // 19
    "PlayAnimationOnceAfterEnable.ReactiveEnableSystem",  // 20
    "PlaySoundOnceAfterEnable.ReactiveEnableSys",  // 21
    "CharacterFallingInHole.ReactiveSys",  // 22
    "CameraSlotMovementReactiveEnableSystem",  // 23
    "CameraSlotMovementReactiveDisableSystem",  // 24
    "ReactiveInputEventCollectionCleanupSystem",  // 25
    "ReactiveCleanupReleasedGrabbablesSystem",  // 26
    "FillSlotGroupOnEnableSystem",  // 27
    "CameraViewportCameraManagerSystem_Reactive",  // 28
    "ReactiveCameraGroupSystem",  // 29
    "CameraViewport.ReactiveSys",  // 30
    "InputStateReactiveSystem",  // 31
    "InputFeedbackReactiveSystem",  // 32
    "TargetCameraUseFirst.ReactiveSys",  // 33
    "ConstrainedMassShapeRectVisibilityReactiveSystem",  // 34
    "ConstrainedMassShapeCircleVisibilityReactiveSystem",  // 35
    "ConstrainedMassVisibilityReactiveSystem",  // 36
    "GameSceneReferenceFindInParentReactiveSystem",  // 37
    "Direction2DFromTransformReactiveSystem",  // 38
    "CharacterInputObjectManagerReactiveEnableSystem",  // 39
    "CharacterInputObjectManagerReactiveDisableSystem",  // 40
    "Farter.ReactiveSys",  // 41
    "Singer.ReactiveSys",  // 42
    "TriggerColliderOwnerChangeCounter.Sys",  // 43
    "DiveControlledCharacterSelector.ReactiveSys",  // 44
    "DiveControlledCharacter.ReactiveEnableSys",  // 45
    "DiveControlledCharacter.ReactiveDisableSys",  // 46
    "UIGraphicColorFromLocation.ReactiveSys",  // 47
    "LocationBasedMaterial.ReactiveSys",  // 48
    "UIEnableButtonIfSceneLoaded.ReactiveSys",  // 49
    "EnableDisableCheck.ReactiveEnableSys",  // 50
    "EnableDisableCheck.ReactiveDisableSys",  // 51
    "BillboardRotation.ReactiveSys",  // 52
    "UIUseHardMaskOnPlatform.ReactiveSys",  // 53
};
// Because near-identical names are separate entries, merging 8 and 31 would lower this to 52 and
// leave one of the two systems out of the frame order.
static_assert(std::size(kReactiveSystems) == 53);

// Runs as entry 360 of UpdateSystems, ahead of the input-handle destruction at 364 and the
// settings writes from 427 on. The state entries form a chain: ObjectFSM.LeaveStateSys (20)
// precedes ObjectFSM.EnterStateSys (21), the EnterState systems follow at 22 to 25, and
// ObjectFSMState.ResetStateSys (28) comes after them. A new EnterState system belongs between 21
// and 28. Text has a chain too: LanguageFromCurrent.Sys (55), LocalizedText.Sys (56),
// LocalizedTextToUISys (57).
constexpr std::string_view kUISystemsGroup[] = {
    "UICanvasCameraFromCameraRef.Sys",  // 1
    "ClickButtonWithKeyboard.Sys",  // 2
    "ClickButtonDebugKeySequence.Sys",  // 3
    "TouchDebugInput.Sys",  // 4
    "UIToggle_SetObjectActive.Sys",  // 5
    "UIToggle_Settings.Sys",  // 6
    "UIButton_SetProgress.Sys",  // 7
    "UIButton_WebLink.Sys",  // 8
    "UIButton_ResetAll.Sys",  // 9
    "UIButton_LoadNextScene.Sys",  // 10
    "UIButton_Unload.Sys",  // 11
    "UIButton_ToggleObjectActive.Sys",  // 12
    "UIButton_SkipCurrentScene.Sys",  // 13
    "UIButtonLoadScene.Sys",  // 14
    "UIButtonJumpToSceneButton.Sys",  // 15
    "UIButtonSelectLanguage.Sys",  // 16
    "ChangeStateOnClick.Sys",  // 17
    "QuitOnClick.Sys",  // 18
    "ChangeUIStateWhenAutoResetting.Sys",  // 19
    "ObjectFSM.LeaveStateSys",  // 20
    "ObjectFSM.EnterStateSys",  // 21
    "EnterState_TimeScale.Sys",  // 22
    "EnterState_InputEnabled.Sys",  // 23
    "EnterState_MouseVisible.Sys",  // 24
    "EnterState_AudioMixerSnapshot.Sys",  // 25
    "UIStateLoading.EnterStateSys",  // 26
    "UIStateLoading.ChangeStateIfFinishedSys",  // 27
    "ObjectFSMState.ResetStateSys",  // 28
    "LevelItemInstantiator.Sys",  // 29
    "LevelListButtonActiveTracker.Sys",  // 30
    "UnlockedState.Sys",  // 31
    "UnlockToImageColor.Sys",  // 32
    "LoadingProgress.ResetOnEnableSys",  // 33
    "UIScrollResetOnEnable.Sys",  // 34
    "UILockVerticalScrollVelocity.Sys",  // 35
    "UIScrollIsDragging.Sys",  // 36
    "UIScrollContentHorizontalListPadding.Sys",  // 37
    "UIRebuildLayoutForScrollOnEnable.Sys",  // 38
    "UIScrollTargetFromSlots.Sys",  // 39
    "UIScrollTargetFromActiveScene.Sys",  // 40
    "UIScrollAutoMovementType.Sys",  // 41
    "UIScrollMoveToTarget.Sys",  // 42
    "UIEnableButtonIfSceneLoaded.UpdateSys",  // 43
    "UIEnableObjectInPlatformsTarget.Sys",  // 44
    "UIEnableGraphicIfButtonInteractable.UpdateSys",  // 45
    "UIScenePreview.Sys",  // 46
    "UIScrollIndicatorContainer.Sys",  // 47
    "UIScrollIndicatorStateToScale.Sys",  // 48
    "PulsateWhenEntryPointIsCurrentScene.Sys",  // 49
    "PulsateScale.Sys",  // 50
    "UIPerformanceDisplay.Sys",  // 51
    "UILoadingBar.Sys",  // 52
    "UIGraphicColorFromLocation.Sys",  // 53
    "ActivateObjectForLanguage.Sys",  // 54
    "LanguageFromCurrent.Sys",  // 55
    "LocalizedText.Sys",  // 56
    "LocalizedTextToUISys",  // 57
    "TextMaterialOverrides.Sys",  // 58
    "UICanvasScaleOutputMultiplierFromScreenSize.Sys",  // 59
    "UpdatePaddingSystemGroup",  // 60
    "SetCursorUpdateMode.Sys",  // 61
    "CursorManagerSystem",  // 62
    "CursorFromFluidLineInput.Sys",  // 63
};
// Entry 60 is the child group UpdatePaddingSystemGroup, so these 63 entries expand to 62 + 2 = 64
// systems. UpdateSystems also lists that child directly at 251, which means one pass of
// UpdateSystems goes through the padding systems twice.
static_assert(std::size(kUISystemsGroup) == 63);

// Shared by UpdateSystems (144) and SetupSceneSystems (3), so a change here affects both the
// running scene and its setup. Position 4 is a child group, which has to finish before
// LineLength.InitCountFromLineSys and the two systems after it. GraphNode.Sys is also entry 79 of
// PhysicsSystems.
constexpr std::string_view kBaseLineSystems[] = {
    "GraphNode.Sys",  // 1
    "BezierCurveAutoZ.Sys",  // 2
    "BezierCurveLength.Sys",  // 3
    "SubdivideBezierCurve.Systems",  // 4
    "LineLength.InitCountFromLineSys",  // 5
    "LineLength.UpdateLineLengthSystem",  // 6
    "LineLengthToPhysics1DWorldExtents.Sys",  // 7
};
// Seven direct entries, nine systems when expanded: six of its own and the three of
// SubdivideBezierCurve.Systems.
static_assert(std::size(kBaseLineSystems) == 7);

// Nested two levels down, for example UpdateSystems, then BaseLineSystems, then this list; no
// chain of groups in the table is longer than three. SubdivideSys comes before the two copy
// systems, so position and tangent copies both follow the subdivision of the same pass. The group
// name contains a dot like a system name does, but the lookup treats it as one plain string.
constexpr std::string_view kSubdivideBezierCurveSystems[] = {
    "SubdivideBezierCurve.SubdivideSys",
    "SubdivideBezierCurve.CopyPosToLineSys",
    "SubdivideBezierCurve.CopyTangentsToLineSys",
};
// These three names are listed nowhere else, so an entry dropped here leaves the system registered
// but in no group, and the report prints it in its last section.
static_assert(std::size(kSubdivideBezierCurveSystems) == 3);

// Shared by UpdateSystems (250) and SetupSceneSystems (5). WorldRectangleFromScreen.UpdateRectSys
// also stands alone at 83 in UpdateSystems, ahead of LineIntersectionToFloatAlongLine1.Sys at 84;
// the group as a whole comes much later in the pass. In the setup list the same two keep that
// order, with this group at 5 and the intersection at 8.
constexpr std::string_view kUpdateWorldRectangleSystemGroup[] = {
    "WorldRectangleFromScreen.UpdateRectSys",  // 1
    "WorldRectangleFromTransform.Sys",  // 2
    "WorldRectangleFromRendererBounds.UpdateSys",  // 3
    "WorldRectangleFromColliders.UpdateSys",  // 4
    "WorldRectangleFromChildren.UpdateSys",  // 5
    "LocalRectangle.UpdateWorldFromLocalSys",  // 6
};
// Six plain systems. A missing WorldRectangleFromScreen.UpdateRectSys would lower the built count
// by two in the grand total, once for this group and once for its separate listing in
// UpdateSystems.
static_assert(std::size(kUpdateWorldRectangleSystemGroup) == 6);

// The child group with the most parents next to UpdateCameraViewportSystemsGroup: UpdateSystems
// (251), UISystemsGroup (60) and SetupSceneSystems (6) each list it. A system added here runs at
// all three places.
constexpr std::string_view kUpdatePaddingSystemGroup[] = {
    "PaddingFromScreen.Sys",
    "PaddingFromRectTransform.Sys",
};
// In the grand total these two systems are counted once, under this group. Each parent counts the
// group name as a single entry, which IsBuilt accepts because the name is found in kGroups.
static_assert(std::size(kUpdatePaddingSystemGroup) == 2);

constexpr std::string_view kUpdateCameraViewportSystemsGroup[] = {
    "CameraBaseZoomFromScreenSize.UpdateSys",  // 1
    "CameraRenderZoom.Sys",  // 2
    "CameraOrthoSizeFromZoom.Sys",  // 3
    "CameraViewport.Sys",  // 4
};
// With this group expanded, one pass of UpdateSystems meets CameraViewport.Sys three times: at 26,
// at the end of this group at 404, and at 407 after the two camera rotation systems.
static_assert(std::size(kUpdateCameraViewportSystemsGroup) == 4);

// A top group that mixes setup systems with entries borrowed from UpdateSystems. Eleven of the 23
// are borrowed: the four child groups at 1, 3, 5 and 6, and the systems at 2, 7 to 10, 12 and 21.
// Their order here is its own and needn't match the update list: FitOnScreen.Sys runs after the
// camera group here but long before it there. FloatValuesToRange.Sys stays directly ahead of
// RangeToIntValue.Sys in both lists.
constexpr std::string_view kSetupSceneSystems[] = {
    "UpdateCameraViewportSystemsGroup",  // 1
    "FitOnScreen.Sys",  // 2
    "BaseLineSystems",  // 3
    "Setup_RangeOnLine.Sys",  // 4
    "UpdateWorldRectangleSystemGroup",  // 5
    "UpdatePaddingSystemGroup",  // 6
    "SetPositionInRectangle.Sys",  // 7
    "LineIntersectionToFloatAlongLine1.Sys",  // 8
    "FloatValuesToRange.Sys",  // 9
    "RangeToIntValue.Sys",  // 10
    "Setup_GeneratePositions.SetupSys",  // 11
    "SpawnInstantiatorReference.Sys",  // 12
    "SpawnCharactersFromPositions_Setup.Sys",  // 13
    "SpawnCharacterInSlots_Setup.SetupSys",  // 14
    "Setup_MoveAlongStream.SetupSys",  // 15
    "Setup_TwoDirScene.SetupSys",  // 16
    "Setup_TwoDirAllPointingScene.SetupSys",  // 17
    "Setup_SurfaceTension.SetupSys",  // 18
    "Setup_SetRectKinematic.SetupSys",  // 19
    "Setup_SetKinematicWithRaycasts.SetupSys",  // 20
    "LineSimulation_FindLinesSys",  // 21
    "Setup_Fluid1DChannelMeshInstantiator.SetupSys",  // 22
    "Setup_LineSettings_End.SetupSys",  // 23
};
// Expanded, the 23 entries become 40 systems: 19 of its own plus 4, 9, 6 and 2 from the child
// groups at 1, 3, 5 and 6.
static_assert(std::size(kSetupSceneSystems) == 23);

// Twelve reset systems, then the CameraOrthoSizeFromZoom.Sys and CameraViewport.Sys pair. The pair
// stays last so that it comes after BeforeSceneRestore_ResetZoom (1) and the two camera resets at
// 2 and 3. Add a further reset above position 13.
constexpr std::string_view kBeforeSceneRestoreSystemGroup[] = {
    "BeforeSceneRestore_ResetZoom",  // 1
    "BeforeSceneRestore_ResetCameraTransformSys",  // 2
    "BeforeSceneRestore_ResetCameraTiltSys",  // 3
    "BeforeSceneRestore_ResetCursorSys",  // 4
    "BeforeSceneRestore_ResetSaturatedSound",  // 5
    "BeforeSceneRestore_ResetAudioAtmoSelector",  // 6
    "BeforeSceneRestore_ResetAudioScale",  // 7
    "BeforeSceneRestore_ResetAudioMixerManager",  // 8
    "BeforeSceneRestore_ResetInput",  // 9
    "BeforeSceneRestore_ResetPhysicsSettings",  // 10
    "BeforeSceneRestore_ResetFrameTickManager",  // 11
    "BeforeSceneRestore_ResetPhysicsUpdateFrequency",  // 12
    "CameraOrthoSizeFromZoom.Sys",  // 13
    "CameraViewport.Sys",  // 14
};
// The pair is listed by system name and not through UpdateCameraViewportSystemsGroup, so the first
// two systems of that group don't run here and the count is 14 plain systems.
static_assert(std::size(kBeforeSceneRestoreSystemGroup) == 14);

// Repeats the camera pair that closes the group before it, so the pair runs both before and after
// a scene restore. Here too it comes last, behind the one system that belongs to this group alone.
constexpr std::string_view kAfterSceneRestoreSystemGroup[] = {
    "AfterSceneRestore_UpdateLimitFpsSys",
    "CameraOrthoSizeFromZoom.Sys",
    "CameraViewport.Sys",
};
// If CameraViewport.Sys weren't registered, it would be reported missing under four groups, on
// five lines in all, since UpdateSystems lists it twice. With all else built, the grand total
// would read 767 of 772.
static_assert(std::size(kAfterSceneRestoreSystemGroup) == 3);

// The camera group comes first, so the systems that spawn characters and start sounds run after
// it. EnterScene_SetMixerSnapshot (6) and EnterScene_SetMixerSnapshots (8) differ by one letter
// and are separate systems. The two LevelProgress entries close the list, with UnlockProgressSys
// ahead of TrackStartSys.
constexpr std::string_view kEnterSceneSystems[] = {
    "UpdateCameraViewportSystemsGroup",  // 1
    "SpawnCharactersFromPositions_EnterScene.Sys",  // 2
    "EnterScene_CreateOneToManyFallScene.EnterSceneSys",  // 3
    "EnterScene_PlaySound.EnterSceneSys",  // 4
    "EnterScene_RequestAction.EnterSceneSys",  // 5
    "EnterScene_SetMixerSnapshot.EnterSceneSys",  // 6
    "EnterScene_SetAtmo.EnterSceneSys",  // 7
    "EnterScene_SetMixerSnapshots.EnterSceneSys",  // 8
    "EnterScene_SetObjectActiveState.EnterSceneSys",  // 9
    "EnterScene_SetSpawnCount.EnterSceneSys",  // 10
    "LevelProgress.UnlockProgressSys",  // 11
    "LevelProgress.TrackStartSys",  // 12
};
// Twelve entries, of which the first is a child group, so a pass expands to 11 + 4 = 15 systems.
static_assert(std::size(kEnterSceneSystems) == 12);

// The counterpart to EnterSceneSystems: LevelProgress.TrackEndSys closes this list as
// TrackStartSys closes that one. LeaveScene_DestroyGroupCharacters.Sys runs first, so a system
// that still needs those characters would have to stand above it.
constexpr std::string_view kLeaveSceneSystems[] = {
    "LeaveScene_DestroyGroupCharacters.Sys",
    "LeaveScene_PlaySound.LeaveSceneSys",
    "LevelProgress.TrackEndSys",
};
// All three are plain systems found in no other list, so the report shows a gap in any of them
// once.
static_assert(std::size(kLeaveSceneSystems) == 3);

// Holds RequestUpdateSys, whose partner CameraBaseZoomFromScreenSize.UpdateSys is the first entry
// of UpdateCameraViewportSystemsGroup. The two share a prefix but are looked up under separate
// names, so registering one doesn't make the other count as built.
constexpr std::string_view kBeforeLoadSystemsGroup[] = {
    "CameraBaseZoomFromScreenSize.RequestUpdateSys",
};
// Together with the twenty checks above it, this covers 772 entries, the total that the report
// prints for all groups.
static_assert(std::size(kBeforeLoadSystemsGroup) == 1);

// One row per group, tying the name that other lists use to the array of its entries. The name
// must match those listings letter for letter: some end in SystemGroup and others in SystemsGroup,
// and a child whose spelling differs is reported missing unless it is registered as a class. The
// third field repeats the number from the array's static_assert and isn't checked against the
// span, so change both together. The arrays have to be defined above this table because the rows
// refer to them. Row order sets the order of groups in the report, not when they run.
constexpr FrameOrderGroup kGroups[] = {
    {"UpdateSystems", GroupBase::UpdateSystemGroup, 432, kUpdateSystems},
    {"PhysicsSystems", GroupBase::UpdateSystemGroup, 133, kPhysicsSystems},
    {"LatePhysicsSystems", GroupBase::UpdateSystemGroup, 4, kLatePhysicsSystems},
    {"FixedUpdateSystems", GroupBase::UpdateSystemGroup, 2, kFixedUpdateSystems},
    {"LateFixedUpdateSystems", GroupBase::UpdateSystemGroup, 1, kLateFixedUpdateSystems},
    {"FrameTickPhysicsSystems", GroupBase::UpdateSystemGroup, 3, kFrameTickPhysicsSystems},
    {"InitSystemGroup", GroupBase::UpdateSystemGroup, 2, kInitSystemGroup},
    {"EventSystemGroup", GroupBase::SystemGroup, 1, kEventSystemGroup},
    {"ReactiveSystems", GroupBase::UpdateSystemGroup, 53, kReactiveSystems},
    {"UISystemsGroup", GroupBase::UpdateSystemGroup, 63, kUISystemsGroup},
    {"BaseLineSystems", GroupBase::UpdateSystemGroup, 7, kBaseLineSystems},
    {"SubdivideBezierCurve.Systems", GroupBase::UpdateSystemGroup, 3, kSubdivideBezierCurveSystems},
    {"UpdateWorldRectangleSystemGroup", GroupBase::UpdateSystemGroup, 6, kUpdateWorldRectangleSystemGroup},
    {"UpdatePaddingSystemGroup", GroupBase::UpdateSystemGroup, 2, kUpdatePaddingSystemGroup},
    {"UpdateCameraViewportSystemsGroup", GroupBase::UpdateSystemGroup, 4, kUpdateCameraViewportSystemsGroup},
    {"SetupSceneSystems", GroupBase::UpdateSystemGroup, 23, kSetupSceneSystems},
    {"BeforeSceneRestoreSystemGroup", GroupBase::UpdateSystemGroup, 14, kBeforeSceneRestoreSystemGroup},
    {"AfterSceneRestoreSystemGroup", GroupBase::UpdateSystemGroup, 3, kAfterSceneRestoreSystemGroup},
    {"EnterSceneSystems", GroupBase::UpdateSystemGroup, 12, kEnterSceneSystems},
    {"LeaveSceneSystems", GroupBase::UpdateSystemGroup, 3, kLeaveSceneSystems},
    {"BeforeLoadSystemsGroup", GroupBase::UpdateSystemGroup, 1, kBeforeLoadSystemsGroup},
};
// Guards against a forgotten or extra row. The 21 groups are 12 top groups, which no list names,
// and 9 that appear as entries of others. The check sees neither duplicate names nor an array
// paired with the wrong row, so look at both when adding a group.
static_assert(std::size(kGroups) == 21);

}  // namespace

// The span takes its length from the array and points straight at it. The table is a compile-time
// constant with static storage, so the span, the names and the entry lists stay valid for the
// whole run and callers have nothing to free.
std::span<const FrameOrderGroup> FrameOrder() { return kGroups; }

// Returns the row whose name equals the given one exactly, case included, or null when there is
// none. "SubdivideBezierCurve.Systems" gives the twelfth row, while
// "SubdivideBezierCurve.SubdivideSys" is a system and gives null. The pointer leads into kGroups,
// so it stays valid and two lookups of the same group return the same address.
const FrameOrderGroup* FindFrameOrderGroup(std::string_view name) {
  // A plain scan is at most 21 comparisons, and a name that isn't a group costs all of them. The
  // first match wins, so group names have to be unique: a second row with the same name would
  // never be found here, though FrameOrder would still list it.
  for (const FrameOrderGroup& group : kGroups)
    if (group.name == name) return &group;
  // Null is an ordinary answer that means "not a group", which is how IsBuilt tells an
  // unregistered system from a child group. An empty name ends here too, since no row has one.
  // Check the result before using it.
  return nullptr;
}

}  // namespace kestrune
