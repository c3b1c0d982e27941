/*
 * Applies the spawn settings to a freshly made batch of walking and running characters. Init
 * gathers the Character components into a shared scratch list, then looks for one setting
 * component after another on the settings object and applies each one found to the whole batch.
 * The order is part of the behaviour: later settings overwrite earlier ones, read what those
 * wrote, and draw from the shared random source in sequence. State settings only place requests on
 * each character's state machine, and the final loop carries them out.
 */
#include "characters/spawning/character_walk_run_spawn_utils.h"

#include <fmt/format.h>
#include <memory>
#include <stdexcept>
#include <vector>

#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_rendering.h"
#include "characters/entity/character.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/input/character_input_object_state.h"
#include "characters/input/character_input_object_utils.h"
#include "characters/movement/character_movement_settings_manager.h"
#include "characters/movement/move_actions.h"
#include "characters/spawning/character_spawn_utils.h"
#include "characters/spawning/spawn_components.h"
#include "characters/spawning/walk_run_spawn_settings.h"
#include "characters/states/character_state_fall_from_sky.h"
#include "characters/states/character_state_idle.h"
#include "characters/states/character_state_lie.h"
#include "characters/states/character_pointing_state.h"
#include "characters/states/character_state_manager.h"
#include "characters/states/character_state_pointing.h"
#include "characters/states/character_state_sitting.h"
#include "characters/states/character_state_utils.h"
#include "engine/input/input_device.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "framework/system/component_fsm.h"
#include "geometry/components/shapes/bounds_state.h"
#include "geometry/components/shapes/radius.h"
#include "geometry/components/require.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "geometry/math/vector_math.h"
#include "input/intents/intent_receiver.h"
#include "mechanics/character_parts/talking_object.h"
#include "presentation/camera/camera_group.h"
#include "scenes/values/game_scene_reference.h"
#include "scenes/values/scene_state_angle.h"

namespace kestrune {

namespace {

using Random = engine::Random;
using BodyUtils = CharacterPhysicsRigidbodyStateUtils;

// Refilled by every call and emptied again when the call ends, so no pointer outlives it.
FastList<Character*>& Characters() {
  static FastList<Character*> characters(1024);
  return characters;
}
// Nulls the entries before emptying the list, so that no character pointer stays behind in storage
// that lives as long as the program. As a destructor it also runs when a setting throws halfway
// through the batch.
struct ScratchGuard {
  FastList<Character*>& list;
  ~ScratchGuard() {
    for (Character*& c : list) c = nullptr;
    list.ClearWithoutCleanup();
  }
};

// Turns a handle that may be empty into a reference, or throws an error naming the character and
// the component type. A setting that needs a part the character lacks therefore ends Init instead
// of being skipped.
template <class T>
T& Companion(const engine::Handle<T>& handle, const Character& character) {
  if (T* found = handle.get()) return *found;
  throw std::runtime_error(fmt::format("Character {} has no {}", character.gameObject().name(), T::kTypeName));
}

// Same contract as Companion, for a part that the character hands out as a plain pointer.
SpriteAnimationDirection& Direction(const Character& character) {
  if (SpriteAnimationDirection* d = character.animationPlayerDirection()) return *d;
  throw std::runtime_error(fmt::format("Character {} has no SpriteAnimationDirection", character.gameObject().name()));
}

// Lets a scene turn its spawn directions as a whole.
float BaseAngle(const engine::GameObject& settingsObj) {
  // Falls back to 0 when the reference component, the scene object or the scene's angle is
  // missing, so directions are then used as authored.
  const auto* reference = settingsObj.GetComponent<GameSceneReference>();
  const engine::GameObject* scene = reference ? reference->sceneObject.get() : nullptr;
  return scene && SceneState_AngleUtils::HasAngle(*scene) ? SceneState_AngleUtils::GetAngle(*scene) : 0.0f;
}

// Reads the settings the character has at the moment of the call, so the result depends on whether
// Init has already applied CharacterSpawnSetting_MovementSettings.
float PossibleMaxSpeed(const Character& character) {
  return StepSequenceCollectionUtils::GetPossibleMaxSpeed(*character.settingsManager().settings().steps);
}

// Without the setting the request is for Idle, so every character gets a request even from an
// empty settings object. Nothing changes state yet; a later request, such as pointing, can still
// replace this one.
void RequestSpawnState(Character& character, const CharacterSpawnSetting_State* setting) {
  ComponentFSM& fsm = Companion(character.animationFsm, character);
  using State = CharacterSpawnSetting_State::State;
  switch (setting ? setting->state : State::Idle) {
    case State::Idle: CharacterStateUtils::RequestState<CharacterStateIdle>(fsm); break;
    case State::Lie: CharacterStateUtils::RequestState<CharacterStateLie>(fsm); break;
    case State::Sit: CharacterStateUtils::RequestState<CharacterStateSitting>(fsm); break;
    case State::FallFromSky: CharacterStateUtils::RequestState<CharacterStateFallFromSky>(fsm); break;
  }
}

// Fills in the pointing state before requesting the state that goes with it, so the direction or
// target is in place when the request is carried out.
template <class Point>
void PointAndRequest(Character& character, const Point& point) {
  point(Companion(character.pointingState, character));
  CharacterStateUtils::RequestState<CharacterStatePointing>(Companion(character.animationFsm, character));
}

// The pointing settings, each over the whole batch: a direction, a target, or the member of the
// batch at idInGroup, at which all the others point.
void ApplyPointing(FastList<Character*>& characters, const engine::GameObject& s, float baseAngle) {
  using Pointing = CharacterPointingStateUtils;
  // The three settings are tested one by one, not as alternatives. With several present, each
  // writes the pointing state again and the last one stands.
  if (auto* p = s.GetComponent<CharacterSpawnSetting_PointInDirection>())
    for (Character* c : characters)
      PointAndRequest(*c, [&](CharacterPointingState& state) { Pointing::SetPointAtDirection(state, baseAngle + p->angle); });
  if (auto* p = s.GetComponent<CharacterSpawnSetting_PointAtTarget>())
    for (Character* c : characters)
      PointAndRequest(*c, [&](CharacterPointingState& state) { Pointing::SetPointAtTarget(state, p->targetObject.get()); });
  if (auto* p = s.GetComponent<CharacterSpawnSetting_PointAtTargetInGroup>()) {
    // The index counts the characters Init collected, not the spawned objects. In a batch of 5 the
    // valid values are 0 to 4; a negative one or 5 is logged, and what the two settings above did
    // stays in place.
    if (p->idInGroup < 0 || p->idInGroup >= characters.Count()) {
      // The batch has no such member: nobody would have a target, so the setting is left out.
      engine::Log::Error(fmt::format("CharacterSpawnSetting_PointAtTargetInGroup.idInGroup {} of {} is not a place in "
                                     "a batch of {}: the characters point at nothing",
                                     p->idInGroup, s.name(), characters.Count()));
      return;
    }
    // The target member is skipped below, so it keeps the state it was given earlier, for instance
    // Idle, while the others turn to it.
    engine::GameObject* target = &characters[p->idInGroup]->gameObject();
    for (int i = 0; i < characters.Count(); ++i)
      if (i != p->idInGroup)
        PointAndRequest(*characters[i], [&](CharacterPointingState& state) { Pointing::SetPointAtTarget(state, target); });
  }
}

// Characters without an input collider state have no input collider to switch.
void SetInputColliders(FastList<Character*>& characters, bool enabled) {
  for (Character* c : characters)
    if (CharacterInputObjectState* input = c->inputObjectState.get())
      CharacterInputObjectUtils::SetInputColliderEnabled(*input, enabled);
}

// The container of every character's bounds state: the WorldRectangle on the named object, or
// none when that object has none. An unset reference ends the initialisation.

template <class Setting>
void SetContainer(FastList<Character*>& characters, const Setting& setting,
                  const engine::Handle<engine::GameObject>& objectRef, const char* field) {
  // The built text is a temporary that lives until the end of this full expression, so the pointer
  // from c_str() is valid during the call but must not be kept.
  const engine::GameObject& object =
      RequireObject(objectRef, setting.gameObject(), fmt::format("{}.{}", Setting::kTypeName, field).c_str());
  WorldRectangle* rect = object.GetComponent<WorldRectangle>();
  for (Character* c : characters) Companion(c->outOfScreen, *c).containerBounds = rect;
}

// Moves the batch to the reset positions (losing any velocity) and, when asked, sends each
// character walking back to where it was created.
void ApplyReset(FastList<Character*>& characters, engine::GameObject& settingsObj, float baseAngle) {
  std::vector<glm::vec2> spawnPositions(static_cast<std::size_t>(characters.Count()));
  // Starts at zero because GetResetPositions writes nothing without a mode marker; the batch is
  // then moved to (0, 0).
  std::vector<glm::vec2> resetPositions(spawnPositions.size(), glm::vec2(0.0f));
  // Recorded before anything moves: the reset positions are computed from these points, and the
  // walk back at the end needs them as its targets.
  for (int i = 0; i < characters.Count(); ++i) spawnPositions[i] = characters[i]->visiblePosition();
  const CameraGroup* cameraGroup = FirstInstance<CameraGroup>::Object();
  // A scene without a camera group passes null, which matters only to the out-of-screen mode; that
  // one throws.
  const CameraViewport* viewport = cameraGroup ? cameraGroup->viewport.get() : nullptr;
  CharacterSpawnUtils::GetResetPositions(settingsObj, viewport, baseAngle, spawnPositions, resetPositions);
  for (int i = 0; i < characters.Count(); ++i) {
    Character& c = *characters[i];
    // The bounds state is passed as a pointer that may be null and not through Companion, so a
    // missing one does not throw here.
    BodyUtils::ResetPosition(c.bodyState(), c.outOfScreen.get(), resetPositions[i]);
  }
  if (!settingsObj.GetComponent<CharacterSpawnSetting_Reset_MoveToSpawnPosAfterReset>()) return;
  for (int i = 0; i < characters.Count(); ++i) {
    // One intent per character, since each has its own target: the position recorded before the
    // reset.
    auto intent = std::make_shared<CharacterIntent<MoveTargetAction>>();
    intent->action.targetOffset = spawnPositions[i];
    characters[i]->intents().Do(intent);
  }
}

}  // namespace

// Must not be entered again while it runs: the scratch list is static, so a nested call would
// empty the list that the outer one is walking.
void CharacterWalkRunSpawnUtils::Init(FastList<engine::GameObject*>& objects, engine::GameObject& settingsObj) {
  FastList<Character*>& characters = Characters();
  characters.ClearWithoutCleanup();
  const ScratchGuard guard{characters};
  // Null objects and objects without a Character are left out, so the batch can be shorter than
  // objects and its indices can differ.
  for (engine::GameObject* object : objects)
    if (Character* c = object ? object->GetComponent<Character>() : nullptr) characters.Add(c);
  if (characters.Count() == 0) return;
  const float baseAngle = BaseAngle(settingsObj);
  const engine::GameObject& s = settingsObj;

  // Each setting goes over the whole batch before the next; later ones overwrite earlier ones,
  // and the random draws follow this order exactly.
  if (s.GetComponent<CharacterSpawnSetting_RandomizeMirrored>())
    for (Character* c : characters) Companion(c->animationPlayerRendering, *c).preferMirrored = Random::value() > 0.5f;
  // The velocity set here does not outlast CharacterSpawnSetting_Reset below, which moves the
  // characters and drops their velocity.
  if (auto* v = s.GetComponent<CharacterSpawnSetting_Velocity>())
    for (Character* c : characters) BodyUtils::SetPhysicsVelocity(c->bodyState(), v->velocity);
  if (s.GetComponent<CharacterSpawnSetting_EnableTalk>())
    for (Character* c : characters) Companion(c->talkingObject, *c).SetEnabled(true);
  if (s.GetComponent<CharacterSpawnSetting_RandomizePointingAngle>())
    for (Character* c : characters)
      Companion(c->pointingState, *c).pointAngleRandomization = static_cast<float>(Random::Range(-7, 7));
  // This setting and the next two write the same field, so with several present the last one wins.
  // The earlier ones still make their random draws, which shifts the numbers that later settings
  // receive.
  if (auto* a = s.GetComponent<CharacterSpawnSetting_SetLookDirAngle>())
    for (Character* c : characters) Direction(*c).lookDirectionAngle = baseAngle + a->angle;
  // Each character gets its own draw from the range, on top of the scene's angle.
  if (auto* a = s.GetComponent<CharacterSpawnSetting_SetLookDirAngleRange>())
    for (Character* c : characters)
      Direction(*c).lookDirectionAngle = baseAngle + FloatRangeUtils::GetValue(a->angleRange, Random::value());
  // The scene's angle is left out because the draw already covers the full circle.
  if (s.GetComponent<CharacterSpawnSetting_RandomizeLookDirAngle>())
    for (Character* c : characters) Direction(*c).lookDirectionAngle = Random::Range(0.0f, 360.0f);
  if (auto* r = s.GetComponent<CharacterSpawnSetting_RandomRadius>())
    for (Character* c : characters) {
      // The spread is even around zero: a radiusRandomness of 0.2 draws between -0.2 and 0.2.
      const float m = Random::Range(-r->radiusRandomness, r->radiusRandomness);
      BodyUtils::SetRadiusRandomization(c->bodyState(), Companion(c->radiusComponent, *c), m);
    }
  if (auto* v = s.GetComponent<CharacterSpawnSetting_Voice>())
    for (Character* c : characters) Companion(c->talkingObject, *c).voiceId = v->voiceId;
  const auto* state = s.GetComponent<CharacterSpawnSetting_State>();
  for (Character* c : characters) RequestSpawnState(*c, state);
  // Has to follow the spawn state requests, as the last request wins: a character that is set to
  // Sit and also to point ends up pointing.
  ApplyPointing(characters, s, baseAngle);
  if (auto* m = s.GetComponent<CharacterSpawnSetting_MoveDir>())
    for (Character* c : characters) {
      // The speed of the settings the character has before step MovementSettings below.
      auto intent = std::make_shared<CharacterIntent<MoveDirectionAction>>();
      // The authored angle is used without the scene's base angle, unlike the look directions
      // above.
      intent->action.targetVelocity = mathutils::angleToVector(m->angle) * PossibleMaxSpeed(*c);
      c->intents().Do(intent);
    }
  if (auto* r = s.GetComponent<CharacterSpawnSetting_Radius>())
    for (Character* c : characters) BodyUtils::SetRadius(c->bodyState(), Companion(c->radiusComponent, *c), r->radius);
  if (s.GetComponent<CharacterSpawnSetting_IsKinematic>())
    for (Character* c : characters) BodyUtils::SetIsControlledKinematic(c->bodyState(), true);
  // From here on PossibleMaxSpeed sees the new settings. If they raise the top speed from 2 to 5,
  // the move direction above was given 2, while the velocity set from the look direction below
  // uses 5.
  if (auto* m = s.GetComponent<CharacterSpawnSetting_MovementSettings>()) {
    // A character without movement settings could not move at all: an unset one is refused.
    if (!m->movementSettings)
      throw std::runtime_error(fmt::format("CharacterSpawnSetting_MovementSettings.movementSettings of {} names no "
                                           "CharacterMovementSettings",
                                           s.name()));
    for (Character* c : characters) c->settingsManager().currentMovementSettings = m->movementSettings;
  }
  if (auto* b = s.GetComponent<CharacterSpawnSetting_BoundsContainer>())
    SetContainer(characters, *b, b->containerObject, "containerObject");
  // Writes the same containerBounds as the setting above, so with both present this one decides,
  // even when its object has no WorldRectangle and the container becomes none.
  if (auto* b = s.GetComponent<CharacterSpawnSetting_Bounds>()) SetContainer(characters, *b, b->boundsObject, "boundsObject");
  if (auto* f = s.GetComponent<CharacterSpawnSetting_FallInHoleEnabled>())
    for (Character* c : characters) Companion(c->stateManager, *c).fallInHoleEnabled = f->fallInHoleEnabled;
  if (const auto* a = s.GetComponent<CharacterSpawnSetting_InputColliderActive>())
    SetInputColliders(characters, a->inputEnabled);
  if (s.GetComponent<CharacterSpawnSetting_InputColliderActiveIfMousePresent>())
    SetInputColliders(characters, engine::Input::device().mousePresent());  // wins over the setting above
  if (auto* l = s.GetComponent<CharacterSpawnSetting_PhysicsLayer>())
    for (Character* c : characters) BodyUtils::SetPhysicsLayer(c->bodyState(), l->physicsLayer);
  if (s.GetComponent<CharacterSpawnSetting_DisablePhysicsCollider>())
    for (Character* c : characters) BodyUtils::SetIsPhysicsColliderEnabled(c->bodyState(), false);
  // Placed after the container settings, so the bounds state handed to the reset already has its
  // new container, and before the steps below, which read positions or set a velocity that the
  // reset would undo.
  if (s.GetComponent<CharacterSpawnSetting_Reset>()) ApplyReset(characters, settingsObj, baseAngle);
  // Measured from where the character stands after a reset: a point at (10, 0) seen from (4, 0)
  // gives the vector (6, 0). It replaces any look angle set earlier.
  if (auto* l = s.GetComponent<CharacterSpawnSetting_LookAtTargetPoint>())
    for (Character* c : characters) Direction(*c).SetLookDirVector(l->point - c->visiblePosition());
  // Needs the final look direction, so it follows every setting that changes it. With a distance
  // of 2 and a look direction of (1, 0), a body at (5, 3) goes to (7, 3).
  if (auto* o = s.GetComponent<CharacterSpawnSetting_OffsetPhysicsPositionAlongLookDir>())
    for (Character* c : characters)
      BodyUtils::ResetPhysicsPosition(c->bodyState(), c->physicsPosition() + Direction(*c).lookDirVector() * o->distance);
  // Replaces the velocity from CharacterSpawnSetting_Velocity. It comes after the reset, so it is
  // kept, and it combines the final look direction with the speed of the final movement settings.
  if (s.GetComponent<CharacterSpawnSetting_SetPhysicsVelocityToMaxSpeed>())
    for (Character* c : characters)
      BodyUtils::ResetPhysicsVelocity(c->bodyState(), Direction(*c).lookDirVector() * PossibleMaxSpeed(*c));
  // Comes after the state and pointing requests so that the run step takes precedence over both
  // when the loop below makes the change.
  if (s.GetComponent<CharacterSpawnSetting_InitWithRunStep>())
    for (Character* c : characters) CharacterStateUtils::ResetToRunStep(*c);

  // The last request wins: run step, then pointing, then the spawn state, then Idle.
  for (Character* c : characters) ComponentFSM::ChangeStateNow(Companion(c->animationFsm, *c));
}

}  // namespace kestrune
