/*
 * Turns a pending SpawnCount into characters spread across a running stream. For each spawner, Sys
 * reads direction, range and half width from the stream object, takes the capped count and zeroes
 * the counter. It then fills points, has CharacterSpawnUtils::Spawn make the objects, and sets
 * those with a Character running. Both points and created belong to Sys and are reused from one
 * spawner to the next.
 */
#include "lines/streams/spawn_character_on_stream.h"

#include <cmath>
#include <numbers>

#include "animation_sound/animation/sprite_animation_direction.h"
#include "characters/entity/character.h"
#include "characters/spawning/character_spawn_utils.h"
#include "characters/spawning/spawn_components.h"
#include "characters/states/character_state_utils.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/physics/physics_limits.h"
#include "engine/platform/random.h"
#include "framework/system/component_fsm.h"
#include "framework/system/system_registration.h"
#include "geometry/components/motion/direction_2d.h"
#include "geometry/components/require.h"
#include "geometry/math/float_math.h"
#include "lines/streams/force_buffer_force_stream.h"
#include "scenes/values/float_range_component.h"

namespace kestrune {

void SpawnCharacterOnStream::DescribeFields(engine::FieldSet<SpawnCharacterOnStream>& f) {
  f.Add("directionObject", &SpawnCharacterOnStream::directionObject)
      .Add("normalizedPos", &SpawnCharacterOnStream::normalizedPos, engine::NumberRange{-1e3, 1e3});
}

namespace {

constexpr const char* kSystem = "SpawnCharacterOnStream.Sys";

// The angle is written first, so it is in place when the state changes. A character without a
// SpriteAnimationDirection starts running all the same.
void StartRunning(Character& character, float lookAngle) {
  if (SpriteAnimationDirection* direction = character.animationPlayerDirection())
    direction->lookDirectionAngle = lookAngle;
  CharacterStateUtils::ResetToRunStep(character);
  ComponentFSM::ChangeStateNow(character.animationFsm.ref());
}

}  // namespace

void SpawnCharacterOnStream::Sys::OnUpdate() {
  ForEach<SpawnCharacterOnStream, SpawnCount, SpawnGroupTarget>([this](SpawnCharacterOnStream& spawner,
                                                                        SpawnCount& spawnCount, SpawnGroupTarget&) {
    engine::GameObject& object = spawner.gameObject();
    SpawnerRun::Guarded(spawner.report, kSystem, object, [&] {
      engine::GameObject& stream = RequireObject(spawner.directionObject, object, "directionObject");
      // Has to be of length 1 for along and a to be distances in world units, since both are
      // multiplied by it or its normal.
      const glm::vec2 s = RequireComponent<Direction2D>(stream, "SpawnCharacterOnStream").direction;
      const FloatRange range = RequireComponent<FloatRangeComponent>(stream, "SpawnCharacterOnStream").range;
      const float a = RequireComponent<ForceBufferForce_Stream>(stream, "SpawnCharacterOnStream").normalForceRange.max;
      const int n = SpawnerRun::Capped(spawnCount.count, spawner.report, kSystem, object);
      // Zeroed before the early return and the spawn, so a request is used once and whatever n
      // leaves out is not carried over.
      spawnCount.count = 0;
      // Leaves only the lambda; the walk goes on with the next spawner.
      if (n == 0) return;
      // The direction turned 90 degrees clockwise: (1, 0) gives (0, -1).
      const glm::vec2 normal(s.y, -s.x);
      const float along = FloatRangeUtils::GetValueUnclamped(range, spawner.normalizedPos);
      const glm::vec2 o = glm::vec2(stream.transform().position()) + s * along;
      points.clear();
      // With a = 2, a random value of 0.75 gives an offset of 1 along normal, and 0.5 puts the
      // point on the axis.
      for (int i = 0; i < n; ++i) points.push_back(o + normal * Lerp(-a, a, engine::Random::value()));
      CharacterSpawnUtils::Spawn(object, points, &created);
      // In degrees: a stream along (0, 1) gives 90, one along (-1, 0) gives 180.
      const float lookAngle = std::atan2(s.y, s.x) * (180.0f / std::numbers::pi_v<float>);
      for (engine::GameObject* made : created)
        if (Character* character = made->GetComponent<Character>()) StartRunning(*character, lookAngle);
      created.ClearWithoutCleanup();
    });
  });
}

template void engine::ComponentRegistry::Register<SpawnCharacterOnStream>();
template void SystemRegistry::Register<SpawnCharacterOnStream::Sys>(std::string_view);

}  // namespace kestrune
