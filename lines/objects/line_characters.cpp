/*
 * Puts characters on lines and picks their animation from how tightly they are packed. Both
 * spawner systems gather positions and hand them to Spawn, which creates the characters, places
 * their bodies and attaches them to the target line through Init. The pressure system then
 * rebuilds each pressure from the gaps between neighbours in a simulation group. The state system
 * reads that pressure to change state and choose frames, so it has to run after the pressure
 * system to show the current frame's values.
 */
#include "lines/objects/line_characters.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "animation_sound/animation/sprite_animation.h"
#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "characters/entity/character_manager.h"
#include "characters/spawning/spawn_components.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/platform/log.h"
#include "framework/collections/random_list_extensions.h"
#include "framework/instantiation/instantiator_component.h"
#include "framework/instantiation/instantiator_utils.h"
#include "framework/system/system_registration.h"
#include "geometry/components/positions/position_1d.h"
#include "geometry/components/positions/position_2d.h"
#include "lines/base/line_component_lookup.h"
#include "lines/objects/object_on_line_place.h"
#include "lines/base/object_on_line.h"
#include "physics/bodies/physics_body_1d.h"

namespace kestrune {

namespace {

constexpr const char* kSpawn = "LineCharacterSpawnerUtils.Spawn";

// One list shared by all Spawn calls that bring none of their own. The next such call clears it,
// so its contents must not be kept, and two of these calls must not overlap.
std::vector<engine::GameObject*>& ReusedInstances() {
  static auto* list = [] {
    auto* made = new std::vector<engine::GameObject*>;  // lives until the process ends
    made->reserve(32);
    return made;
  }();
  return *list;
}

InstantiatorComponent& LineCharacterInstantiator() {
  CharacterManager* manager = FirstInstance<CharacterManager>::Object();
  if (!manager) throw engine::MissingReferenceError(fmt::format("{}: the scene has no CharacterManager", kSpawn));
  InstantiatorComponent* instantiator = manager->lineCharacter.get();
  if (!instantiator)
    throw engine::MissingReferenceError(
        fmt::format("{}: CharacterManager on '{}' has no lineCharacter instantiator", kSpawn, manager->gameObject().name()));
  return *instantiator;
}

float Saturate(float x) { return std::clamp(x, 0.0f, 1.0f); }

}  // namespace

void SpawnChannelTarget::DescribeFields(engine::FieldSet<SpawnChannelTarget>& f) {
  f.Add("targetChannel", &SpawnChannelTarget::targetChannel);
}

void LineCharacterAnimations::DescribeFields(engine::FieldSet<LineCharacterAnimations>& f) {
  f.Add("relaxedAnimations", &LineCharacterAnimations::relaxedAnimations)
      .Add("relaxedToPressedAnimation", &LineCharacterAnimations::relaxedToPressedAnimation)
      .Add("pressedAnimation", &LineCharacterAnimations::pressedAnimation);
}

void LinePressure::DescribeFields(engine::FieldSet<LinePressure>& f) {
  f.Add("fullPressureDistance", &LinePressure::fullPressureDistance, {0, 1e6})
      .Add("noPressureDistance", &LinePressure::noPressureDistance, {0, 1e6});
}

// The components of the spawner and the instantiator are looked up before the first character is
// made, so a missing instantiator throws with nothing created. That lookup also happens when
// positions is empty.
void LineCharacterSpawnerUtils::Spawn(engine::GameObject& spawnerObject, std::span<const float> positions,
                                      std::vector<engine::GameObject*>* instances) {
  std::vector<engine::GameObject*>& made = instances ? *instances : ReusedInstances();
  made.clear();
  const auto& group = RequireLineComponent<SpawnGroupTarget>(spawnerObject, kSpawn);
  // The result is unused: the call is here so that the channel is looked up before any character
  // is created, not first in Init.
  RequireLineComponent<SpawnChannelTarget>(spawnerObject, kSpawn);
  InstantiatorComponent& instantiator = LineCharacterInstantiator();
  engine::GameObject* parent = group.targetGroupObject.get();
  for (std::size_t i = 0; i < positions.size(); ++i) made.push_back(&InstantiatorUtils::Create(instantiator, parent));
  // made[i] belongs to positions[i], which holds because made was cleared above and got one entry
  // per position. The body and the optional Position1D get the same value, so that code reading
  // either one agrees on the place.
  for (std::size_t i = 0; i < made.size(); ++i) {
    auto& body = RequireLineComponent<PhysicsBody1D>(*made[i], kSpawn);
    body.position = positions[i];
    if (auto* pos = made[i]->GetComponent<Position1D>()) pos->position = positions[i];
  }
  Init(made, spawnerObject);
}

// Changes only lineObject; where the instances stand along the line is left to the caller.
void LineCharacterSpawnerUtils::Init(std::span<engine::GameObject* const> instances, engine::GameObject& spawnerObject) {
  const auto& target = RequireLineComponent<SpawnChannelTarget>(spawnerObject, kSpawn);
  for (engine::GameObject* instance : instances)
    RequireLineComponent<ObjectOnLine>(*instance, kSpawn).lineObject = target.targetChannel;
}

void LineCharacterSpawner::Sys::OnUpdate() {
  static thread_local std::vector<float> positions;
  ForEach<LineCharacterSpawner, SpawnCount>([](LineCharacterSpawner& spawner, SpawnCount& spawnCount) {
    if (spawnCount.count < 0) return;
    int count = spawnCount.count;
    if (count > LineCharacterSpawnerUtils::kMaxSpawn) {
      engine::Log::Warning(fmt::format("LineCharacterSpawner on '{}': SpawnCount.count {} is capped at {}",
                                       spawner.gameObject().name(), count, LineCharacterSpawnerUtils::kMaxSpawn));
      count = LineCharacterSpawnerUtils::kMaxSpawn;
    }
    // Reset before Spawn, so a spawn that throws is not tried again on the next update. What lies
    // above the cap is dropped, not carried over: a count of 25000 makes 10000 characters and
    // leaves 0.
    spawnCount.count = 0;
    const auto* own = spawner.GetComponent<Position1D>();
    // The whole batch starts at one and the same position. The buffer is reused between calls, and
    // assign replaces its old contents.
    positions.assign(static_cast<std::size_t>(count), own ? own->position : 0.0f);
    if (count > 0) LineCharacterSpawnerUtils::Spawn(spawner.gameObject(), positions, nullptr);
  });
}

void LineCharacterSpawnerFromPositionsList::Sys::OnUpdate() {
  ForEach<LineCharacterSpawnerFromPositionsList>([](LineCharacterSpawnerFromPositionsList& spawner) {
    engine::GameObject* listObject = PositionsListReferenceUtils::GetPositionsList(spawner.gameObject());
    auto* list = listObject ? listObject->GetComponent<Position1DList>() : nullptr;
    if (!list)
      throw engine::MissingReferenceError(fmt::format("LineCharacterSpawnerFromPositionsList on '{}' finds no Position1DList",
                                                      spawner.gameObject().name()));
    if (list->positions.empty()) return;
    LineCharacterSpawnerUtils::Spawn(spawner.gameObject(), list->positions, nullptr);
    // Spawn reads the positions through a span over this very list, so the clear has to come after
    // it. If Spawn throws, the list keeps its positions.
    list->positions.clear();
  });
}

void LinePressure::Sys::OnUpdate() {
  auto& pressures = AllInstances<LinePressure>::list().objects;
  // Clears every character, also those in no group, which would otherwise keep an old pressure.
  // The loop below only adds, so shares from several groups sum up.
  for (int i = 0; i < pressures.Count(); ++i) pressures[i]->pressure = 0;
  auto& groups = AllInstances<ObjectOnLineSimulationGroup>::list().objects;
  for (int g = 0; g < groups.Count(); ++g) {
    // Objects without LinePressure are left out, so the characters on either side of one count as
    // neighbours.
    entries_.clear();
    for (const auto& item : groups[g]->touchingObjects)
      if (auto* pressure = item.itemObject->GetComponent<LinePressure>())
        entries_.push_back({pressure, item.position, item.influence});
    // Each entry is pressed only by the one before it in the group's order; the first gets nothing
    // from this group. With the default distances none is 1.8 and full is 1.6, so a gap of 1.7
    // gives w = 0.5, and an influence of 0.5 then adds 0.25.
    for (std::size_t k = 1; k < entries_.size(); ++k) {
      const Entry& rear = entries_[k - 1];
      const Entry& front = entries_[k];
      const float gap = std::abs(rear.position - front.position);
      const float none = rear.pressure->noPressureDistance + front.pressure->noPressureDistance;
      const float full = rear.pressure->fullPressureDistance + front.pressure->fullPressureDistance;
      // Equal distances make a step at that gap instead of a division by zero.
      const float w = none != full ? Saturate((gap - none) / (full - none)) : (gap <= full ? 1.0f : 0.0f);
      // A single NaN or infinity would ruin the whole sum, so such a share is dropped.
      if (std::isfinite(w * front.influence)) front.pressure->pressure += w * front.influence;
    }
  }
}

// Relaxed and Pressed are joined only through Transition: a relaxed character at pressure 1
// becomes Transition on one call and Pressed on the next. When no threshold is crossed the result
// is next, which the system keeps equal to current after each change, so the state holds. From
// None the pressure alone decides, for example 0.5 gives Transition.
LineCharacterState::State LineCharacterState::Next(State current, State next, float p) {
  switch (current) {
    case State::None: return p > 0.999f ? State::Pressed : p > 0.001f ? State::Transition : State::Relaxed;
    case State::Relaxed: return p > 0.001f ? State::Transition : next;
    case State::Transition: return p < 0.001f ? State::Relaxed : p > 0.999f ? State::Pressed : next;
    case State::Pressed: return p < 0.999f ? State::Transition : next;
  }
  throw std::out_of_range(fmt::format("LineCharacterState: state {} is none of the four", static_cast<int>(current)));
}

// Next never returns None for a character in None, so the first update after this sees a change of
// state and starts an animation.
void LineCharacterState::InitFromPoolBeforeEnable() {
  currentState = State::None;
  nextState = State::Relaxed;
  if (auto* body = GetComponent<PhysicsBody1D>()) {
    body->velocity = body->acceleration = 0;
    body->lastPositionWasSet = false;
  }
  if (auto* pressure = GetComponent<LinePressure>()) pressure->pressure = 0;
}

void LineCharacterState::Sys::OnUpdate() {
  ForEach<LineCharacterState, LinePressure, PhysicsBody1D, SpriteAnimationPlayer, LineCharacterAnimations>(
      [](LineCharacterState& state, LinePressure& pressure, PhysicsBody1D& body, SpriteAnimationPlayer& player,
         LineCharacterAnimations& animations) {
        const float p = pressure.pressure;
        state.nextState = Next(state.currentState, state.nextState, p);
        // Animations are started only on a change; doing it on every update would keep restarting
        // them.
        if (state.nextState != state.currentState) {
          switch (state.nextState) {
            case State::Pressed: SpriteAnimationPlayerUtils::ClearAndPlay(player, animations.pressedAnimation); break;
            case State::Transition:
              SpriteAnimationPlayerUtils::ClearAndPlay(player, animations.relaxedToPressedAnimation);
              break;
            case State::Relaxed:
              SpriteAnimationPlayerUtils::ClearAndPlay(player,
                                                       RandomListExtensions::GetRandomItem(animations.relaxedAnimations));
              break;
            case State::None: break;
          }
          state.currentState = state.nextState;
        }
        // Uses the state after the change above, so a new state takes effect in the same update. A
        // relaxed character animates only while its body moves faster than 0.01 in either
        // direction.
        switch (state.currentState) {
          case State::None:
          case State::Pressed: player.isPlaying = true; break;
          case State::Relaxed: player.isPlaying = std::abs(body.velocity) > 0.01f; break;
          case State::Transition: {
            const SpriteAnimation* anim = player.currentAnim.get();
            const int frames = anim ? static_cast<int>(anim->frames.size()) : 0;
            // Without frames the index below would be computed from -1.
            if (frames == 0) break;
            // Pressure picks the frame: with 5 frames, 0.6 gives 2.4 and so frame 2. The clamp
            // keeps the index within the frames when summed pressure exceeds 1.
            const float at = std::nearbyint(Saturate(p) * static_cast<float>(frames - 1));
            SpriteAnimationPlayerUtils::SetFrameIdInternalWithoutAudioAndEvents(player, static_cast<int>(at));
            break;
          }
        }
      });
}

template void engine::ComponentRegistry::Register<SpawnChannelTarget>();
template void engine::ComponentRegistry::Register<LineCharacterSpawner>();
template void engine::ComponentRegistry::Register<LineCharacterSpawnerFromPositionsList>();
template void engine::ComponentRegistry::Register<LineCharacterAnimations>();
template void engine::ComponentRegistry::Register<LinePressure>();
template void engine::ComponentRegistry::Register<LineCharacterState>();
template void SystemRegistry::Register<LineCharacterSpawner::Sys>(std::string_view);
template void SystemRegistry::Register<LineCharacterSpawnerFromPositionsList::Sys>(std::string_view);
template void SystemRegistry::Register<LinePressure::Sys>(std::string_view);
template void SystemRegistry::Register<LineCharacterState::Sys>(std::string_view);

}  // namespace kestrune
