/*
 * Takes one game scene from SetupNeeded to SetupFinished: SetupCoroutine restores it, runs the
 * set-up systems, prewarms it when it carries enabled PrewarmSettings, saves its state and
 * switches it off. The prewarm has two stages, first physics alone, then repeated rounds of the
 * physics and update groups, and it works through shared managers found by FirstInstance. An
 * exception on the way leaves the state short of SetupFinished, and the loading sequence
 * recognises a failed set-up by that.
 */
#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "characters/entity/character.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/states/character_state_idle.h"
#include "geometry/components/shapes/bounds_state.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/loop/clock.h"
#include "engine/platform/enum_names.h"
#include "engine/platform/log.h"
#include "framework/frame_tick/frame_tick_manager.h"
#include "framework/frame_tick/physics_manager.h"
#include "framework/frame_tick/physics_utils.h"
#include "framework/logging/advanced_log.h"
#include "framework/system/component_fsm.h"
#include "scenes/flow/game_scene_group_utils.h"
#include "scenes/flow/game_scene_utils.h"
#include "scenes/flow/prewarm_settings.h"

namespace kestrune {

namespace {

void DebugLog(bool on, const std::string& text) {
  if (on) engine::Log::Info(StringLogExtensions::Colored(text, {1, 1, 1, 1}));
}

// Throws instead of returning null, so callers use the result unchecked.
FrameTickManager& TickManager(const GameScene& scene) {
  FrameTickManager* manager = FirstInstance<FrameTickManager>::Object();
  if (!manager)
    throw std::runtime_error(
        fmt::format("The PrewarmSettings of '{}' need a FrameTickManager", scene.gameObject().name()));
  return *manager;
}

void CollectCharacters(const engine::GameObject& object, std::vector<Character*>& out) {
  object.GetComponents<Character>(out);
  for (engine::GameObject* child : object.children()) CollectCharacters(*child, out);
}

// Every character of the scene, inactive ones too, stands where its body settled, at rest.
void SettleCharacters(const GameScene& scene) {
  // One shared list serves every call, so it is emptied before use and again at the end, and no
  // character pointer outlives the call.
  auto& characters = GameSceneGroupUtils::tempPrewarmCharacters;
  characters.clear();
  CollectCharacters(scene.gameObject(), characters);
  for (Character* character : characters) {
    // The position is reset before the state check below, so characters that are already idle, or
    // have no state machine, are placed too.
    CharacterPhysicsRigidbodyStateUtils::ResetPosition(character->bodyState(), character->outOfScreen.get(),
                                                       character->physicsPosition());
    ComponentFSM* fsm = character->animationFsm.get();
    if (!fsm || dynamic_cast<CharacterStateIdle*>(fsm->currentState())) continue;
    fsm->SetStateByType<CharacterStateIdle>();
    ComponentFSM::ChangeStateNow(*fsm);
  }
  characters.clear();
}

void PrewarmPhysics(const GameScene& scene, float time) {
  DebugLog(GameSceneGroupUtils::debug, fmt::format("'{}' -> Prewarm physics for {}s...", scene.gameObject().name(), time));
  const PhysicsManager* physics = FirstInstance<PhysicsManager>::Object();
  // Without a PhysicsManager the simulation falls back to the FixedUpdate mode.
  const auto mode = physics ? physics->physicsUpdateUpdateFrequency : PhysicsUpdateFrequency::FixedUpdate;
  PhysicsUtils::SimulatePhysics(mode, time);
  SettleCharacters(scene);
}

void PrewarmFrames(const GameScene& scene, float time) {
  DebugLog(GameSceneGroupUtils::debug, fmt::format("'{}' -> Prewarm for {}s ...", scene.gameObject().name(), time));
  FrameTickManager& ticks = TickManager(scene);
  // A tickDeltaTime of 0 would make the division below meaningless, so TickLength() stands in
  // until a positive one is there.
  const float step = ticks.tickDeltaTime > 0 ? ticks.tickDeltaTime : ticks.TickLength();
  // Rounds to the nearest whole frame, and by default a tie goes to the even number: 1.25 s at a
  // step of 0.5 s gives 2.5 and so 2 frames. The count stays a double until it has been capped,
  // because converting a value too large for an int is undefined.
  double frames = std::nearbyint(static_cast<double>(time) / step);
  if (frames > GameSceneGroupUtils::kMaxPrewarmFrames) {
    engine::Log::Warning(fmt::format("'{}': {} prewarm frames are too many, {} run",
                                     scene.gameObject().name(), frames, GameSceneGroupUtils::kMaxPrewarmFrames));
    frames = GameSceneGroupUtils::kMaxPrewarmFrames;
  }
  // The flag holds only for the loop below, whose rounds all run inside one real frame.
  ticks.updateEveryFrame = true;
  for (int i = 0; i < static_cast<int>(frames); ++i) {
    GameSceneGroupUtils::RunGroup("PrepareFixedUpdateSystem");
    GameSceneGroupUtils::RunGroup("PhysicsSystems");
    GameSceneGroupUtils::RunGroup("LatePhysicsSystems");
    GameSceneGroupUtils::RunGroup("UpdateSystems");
  }
  ticks.updateEveryFrame = false;
}

}  // namespace

void PrewarmSettings::DescribeFields(engine::FieldSet<PrewarmSettings>& f) {
  f.Add("physicsPrewarmTime", &PrewarmSettings::physicsPrewarmTime, {0, kMaxTime})
      .Add("prewarmTime", &PrewarmSettings::prewarmTime, {0, kMaxTime});
}

engine::Sequence GameSceneGroupUtils::SetupCoroutine(GameScene& sceneRef) {
  // A scene is set up once: any state but SetupNeeded is refused before anything on the scene is
  // touched.
  if (sceneRef.setupState() != SceneSetupState::SetupNeeded)
    throw std::runtime_error(
        fmt::format("Scene setup was already started. State = {0}", engine::EnumName(sceneRef.setupState())));
  // The scene may go while the sequence waits: every step after a wait reads it anew.
  const engine::Handle<GameScene> scene(&sceneRef);
  RestoreScene(sceneRef);
  sceneRef.SetSetupState(SceneSetupState::SettingUp);
  DebugLog(GameSceneUtils::debug, fmt::format("'{}' -> Starting scene setup...", sceneRef.gameObject().name()));
  RunGroup("SetupSceneSystems");

  const PrewarmSettings* settings = scene->GetComponent<PrewarmSettings>();
  if (settings && settings->enabled()) {
    // Both times are copied before the wait, since the settings component may be gone after it.
    const float physicsTime = settings->physicsPrewarmTime, frameTime = settings->prewarmTime;
    engine::Clock::SetCaptureFramerate(TickManager(scene.ref()).fps);
    co_await engine::NextFrame{};
    // The capture frame rate goes off again whatever the prewarm throws.
    struct CaptureOff {
      ~CaptureOff() { engine::Clock::SetCaptureFramerate(0); }
    } captureOff;
    // Physics comes first, so the frame rounds start from settled bodies and characters at rest.
    if (physicsTime > PrewarmSettings::kMinTime) PrewarmPhysics(scene.ref(), physicsTime);
    if (frameTime > PrewarmSettings::kMinTime) PrewarmFrames(scene.ref(), frameTime);
  }

  GameScene& done = scene.ref();
  done.SetSetupState(SceneSetupState::SetupFinished);
  // The save comes before the switch-off: its Init collects handlers only from descendants that
  // are active in the hierarchy, and on an inactive scene object it would miss them all.
  GameSceneUtils::SaveStateAndReset(done);
  done.gameObject().SetActive(false);
}

template void engine::ComponentRegistry::Register<PrewarmSettings>();

}  // namespace kestrune
