/*
 * Acts on swimmers from outside: adds pressure to their height simulation, asks for a change of
 * state, destroys them or spawns new ones. State is changed by request: the code here writes
 * targetState and tests currentState, and the swimmers' own state systems commit the change. By
 * the numbers in the header, the plunge effector's request comes before that commit and takes
 * effect in the same frame, while a request to reappear comes after it and waits for the next
 * frame. Most of the systems reach their swimmers through the bodies of a Rigidbody2DGroup, whose
 * handles may be empty, so each body is checked before use.
 */
#include "mechanics/interactions/swim/swim_reactions.h"

#include <array>
#include <fmt/format.h>

#include "characters/spawning/character_spawn_utils.h"
#include "characters/spawning/spawn_components.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/loop/clock.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_limits.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/random.h"
#include "framework/instantiation/instantiator_utils.h"
#include "framework/platform/layer_manager.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "physics/bodies/rigidbody_2d_group.h"
#include "physics/forces/force_jobs.h"
#include "physics/forces/force_target_position.h"

namespace kestrune {

using State = SwimCharacterState::State;
using engine::PhysicsLimits::kCoordinate;

void SwimCharacterDownForce::Settings::DescribeFields(engine::FieldSet<Settings>& f) {
  // The pressure range is the same ±100 to which SwimCharacterPhysics clamps its simulated
  // pressure. Negative values are in range and push up instead of down.
  f.Add("distance", &Settings::distance, kCoordinate).Add("pressure", &Settings::pressure, {-100, 100});
}
void SwimCharacterDownForce::DescribeFields(engine::FieldSet<SwimCharacterDownForce>& f) {
  f.Add("settings", &SwimCharacterDownForce::settings);
}
void SwimDivingReactionAppear::DescribeFields(engine::FieldSet<SwimDivingReactionAppear>& f) {
  f.Add("waitTime", &SwimDivingReactionAppear::waitTime, {0, 1e6});
}
void SwimDivingReactionDestroy::DescribeFields(engine::FieldSet<SwimDivingReactionDestroy>& f) {
  f.Add("targetObject", &SwimDivingReactionDestroy::targetObject);
}
void SwimCharacterSpawnSettings_State::DescribeFields(engine::FieldSet<SwimCharacterSpawnSettings_State>& f) {
  f.Add("state", &SwimCharacterSpawnSettings_State::state);
}
void SwimCharacterSpawnSettings_Interaction::DescribeFields(
    engine::FieldSet<SwimCharacterSpawnSettings_Interaction>& f) {
  f.Add("grabbable", &SwimCharacterSpawnSettings_Interaction::grabbable)
      .Add("isKinematic", &SwimCharacterSpawnSettings_Interaction::isKinematic);
}
void SwimCharacterSpawner_SpawnRadius::DescribeFields(engine::FieldSet<SwimCharacterSpawner_SpawnRadius>& f) {
  f.Add("minRadius", &SwimCharacterSpawner_SpawnRadius::minRadius, {0, 1e4})
      .Add("maxRadius", &SwimCharacterSpawner_SpawnRadius::maxRadius, {0, 1e4});
}
void DelayedSwimSpawner::DescribeFields(engine::FieldSet<DelayedSwimSpawner>& f) {
  // Negative delays must stay in range, because zero or less selects the mode that spawns the
  // whole count at once; the default is -1.
  f.Add("delayBetweenSpawns", &DelayedSwimSpawner::delayBetweenSpawns, {-1e6, 1e6})
      .Add("lastSpawnTime", &DelayedSwimSpawner::lastSpawnTime, {-1e9, 1e9});
}

namespace {

// Gives null both for an empty handle and for a body that has no swimmer, so callers need a single
// test.
SwimCharacterState* SwimmerOf(const engine::Handle<engine::Rigidbody2D>& body) {
  engine::Rigidbody2D* b = body.get();
  return b ? b->GetComponent<SwimCharacterState>() : nullptr;
}

}  // namespace

// Works in three passes per group: gather the positions, compute a pressure for each index, then
// apply them to the bodies. The pure arithmetic in the middle touches no components. The two
// scratch vectors are refilled for each group, so nothing carries over between groups.
void SwimCharacterDownForceSystem::OnUpdate() {
  ForEach<SwimCharacterDownForce, Rigidbody2DGroup>([this](SwimCharacterDownForce& force, Rigidbody2DGroup& group) {
    const glm::vec2 centre = ForceBufferForce_ToTarget_PositionSourceUtils::GetTargetPosition(force.gameObject());
    positions.clear();
    // An empty handle still gets an entry, with the centre as a filler, so that positions, results
    // and group.bodies share one index. The last loop skips that entry.
    for (const auto& body : group.bodies)
      positions.push_back(body.get() ? glm::vec2(body->transform().position()) : centre);
    results.assign(positions.size(), 0.0f);
    const SwimCharacterDownForce::Settings s = force.settings;
    // Take the pointers only after both vectors have their final size, since resizing may move
    // their storage. Each element reads and writes only its own index, so the order of the
    // elements doesn't matter.
    const glm::vec2* p = positions.data();
    float* out = results.data();
    ForceJobs::ForEachElement(static_cast<int>(positions.size()), 16, [=](int i) {
      // With distance 10 to 20 and pressure 1 to 0, a body 15 from the centre gets t = 0.5 and a
      // pressure of 0.5.
      const float t = ForceJobs::InverseLerp(s.distance, glm::length(p[i] - centre));
      out[i] = ForceJobs::Lerp(s.pressure, t);
    });
    for (std::size_t i = 0; i < group.bodies.size(); ++i) {
      engine::Rigidbody2D* body = group.bodies[i].get();
      auto* physics = body ? body->GetComponent<SwimCharacterPhysics>() : nullptr;
      if (!physics) continue;
      // Adding only the difference from the last share keeps the other writers' part of the
      // pressure and stops the force from piling up at every step. If the share was 0.2 and is now
      // 0.5, pressure rises by 0.3; if it stays at 0.5, pressure doesn't change.
      physics->pressure += results[i] - physics->downForceShare;
      physics->downForceShare = results[i];
    }
  });
}

// Asks for the hop only from swimmers in Swimming, so one that is already hopping, diving or
// falling isn't restarted while it still overlaps the collider. A body found through several
// colliders just gets the same target again.
void SwimPlungeEffectorSystem::OnUpdateInstance(SwimPlungeEffector& effector) {
  // One buffer serves all effectors and is overwritten by each call, so its entries mean nothing
  // past the returned count. At most 256 colliders are handled per effector.
  static std::array<engine::Collider2D*, 256> hits;
  const auto* collider = effector.GetComponent<engine::Collider2D>();
  if (!collider) return;
  engine::ContactFilter2D filter;
  // Without a LayerManager the filter keeps its default mask.
  if (const LayerManager* layers = FirstInstance<LayerManager>::Object())
    filter.layerMask = 1u << LayerManagerUtils::GetLayerIndex(*layers, CharacterPhysicsLayer::Layer1);
  const engine::Rigidbody2D* own = collider->attachedRigidbody();
  const int found = engine::Physics2D::OverlapCollider(*collider, hits, filter);
  for (int i = 0; i < found; ++i) {
    engine::Rigidbody2D* body = hits[static_cast<std::size_t>(i)]->attachedRigidbody();
    if (!body || body == own) continue;
    auto* swimmer = body->GetComponent<SwimCharacterState>();
    if (swimmer && swimmer->currentState == State::Swimming) swimmer->targetState = State::PrepareForDivingUp;
  }
}

void SwimDivingReactionDestroySystem::OnUpdateInstance(SwimDivingReactionDestroy& reaction) {
  engine::GameObject& target = RequireObject(reaction.targetObject, reaction.gameObject(), "targetObject");
  auto& group = RequireComponent<Rigidbody2DGroup>(target, "SwimDivingReactionDestroy");
  // Counting down keeps the indices still to be visited valid if destroying a swimmer takes its
  // entry out of the group. The test comes before the decrement, so an empty group runs no pass
  // and the unsigned index is never used after wrapping.
  for (std::size_t i = group.bodies.size(); i-- > 0;)
    if (SwimCharacterState* swimmer = SwimmerOf(group.bodies[i]); swimmer && swimmer->currentState == State::Diving)
      InstantiatorUtils::Destroy(swimmer->gameObject());
}

void SwimDivingReactionAppearRandomlySystem::OnUpdateInstance(SwimDivingReactionAppear& reaction) {
  auto& group = RequireComponent<Rigidbody2DGroup>(reaction.gameObject(), "SwimDivingReactionAppear");
  const auto* area = reaction.GetComponent<WorldRectangle>();
  for (std::size_t i = group.bodies.size(); i-- > 0;) {
    SwimCharacterState* swimmer = SwimmerOf(group.bodies[i]);
    // The wait must be exceeded, not just reached: with waitTime 1, a swimmer at exactly 1 s stays
    // down. Once the new state is committed the Diving test fails, so the swimmer isn't moved
    // again on its way up.
    if (!swimmer || swimmer->currentState != State::Diving || !(swimmer->currentStateTime > reaction.waitTime)) continue;
    // The rectangle is optional; without it the swimmer comes up where it dived. With x = -5 and
    // width 10, a random value of 0.25 gives -2.5.
    if (area) {
      const Rectangle& r = area->rect;
      const float x = r.x + r.width * engine::Random::value();
      const float y = r.y + r.height * engine::Random::value();
      group.bodies[i]->SetPosition({x, y});
    }
    swimmer->targetState = State::AppearFromDiving;
  }
}

void DelayedSwimSpawner::Sys::OnUpdate() {
  // SpawnGroupTarget is unnamed because it only filters: a spawner without one is not visited.
  ForEach<DelayedSwimSpawner, SpawnGroupTarget, SpawnCount>([this](DelayedSwimSpawner& spawner, SpawnGroupTarget&,
                                                                   SpawnCount& count) {
    engine::GameObject& object = spawner.gameObject();
    SpawnerRun::Guarded(spawner.report, "DelayedSwimSpawner.Sys", object, [&] {
      // Each return here leaves only this spawner's lambda; the loop goes on to the next one.
      if (count.count <= 0) return;
      const float now = engine::Clock::time();
      int n = 1;
      if (spawner.delayBetweenSpawns > 0) {
        // With a delay of 2 and a last spawn at 10, nothing comes at 11.5 and one swimmer comes at
        // 12. A long frame still yields one, since lastSpawnTime becomes the current time and
        // missed intervals aren't made up.
        if (now - spawner.lastSpawnTime < spawner.delayBetweenSpawns) return;
      } else {
        // Without a delay the whole count comes at once and is spent: left positive, it would
        // make the count's swimmers again every frame.
        n = SpawnerRun::Capped(count.count, spawner.report, "DelayedSwimSpawner.Sys", object);
        // Must follow Capped, which reads the count. Whatever the cap cuts off is dropped too, not
        // kept for later frames.
        count.count = 0;
      }
      // All the points are the spawner's own position, one entry per swimmer.
      points.assign(static_cast<std::size_t>(n), glm::vec2(object.transform().position()));
      CharacterSpawnUtils::Spawn(object, points);
      spawner.lastSpawnTime = now;
    });
  });
}

// Explicit instantiations emit Register for these types in this unit; they don't call it.
template void engine::ComponentRegistry::Register<SwimCharacterDownForce>();
template void engine::ComponentRegistry::Register<SwimPlungeEffector>();
template void engine::ComponentRegistry::Register<SwimDivingReactionAppear>();
template void engine::ComponentRegistry::Register<SwimDivingReactionDestroy>();
template void engine::ComponentRegistry::Register<SwimCharacterSpawnSettings_State>();
template void engine::ComponentRegistry::Register<SwimCharacterSpawnSettings_Interaction>();
template void engine::ComponentRegistry::Register<SwimCharacterSpawner_SpawnRadius>();
template void engine::ComponentRegistry::Register<DelayedSwimSpawner>();
template void SystemRegistry::Register<SwimCharacterDownForceSystem>(std::string_view);
template void SystemRegistry::Register<SwimPlungeEffectorSystem>(std::string_view);
template void SystemRegistry::Register<SwimDivingReactionDestroySystem>(std::string_view);
template void SystemRegistry::Register<SwimDivingReactionAppearRandomlySystem>(std::string_view);
template void SystemRegistry::Register<DelayedSwimSpawner::Sys>(std::string_view);

}  // namespace kestrune
