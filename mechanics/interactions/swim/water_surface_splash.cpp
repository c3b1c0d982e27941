/*
 * Turns swimmers' movement, singing and state changes into splashes, using the flags in
 * WaterSurfaceSplashState as the meeting point. Three systems raise flags, the force system reads
 * them to push or pull nearby bodies, and the last system spawns the effects and clears them. That
 * order matters: clearing before the force system would lose the push, and the state-change system
 * must run before the change is committed, while current and target still differ.
 */
#include "mechanics/interactions/swim/water_surface_splash.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/loop/clock.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/instantiation/instantiator_utils.h"
#include "framework/system/system_registration.h"
#include "mechanics/interactions/singing/singer.h"
#include "mechanics/interactions/swim/swim_character.h"

namespace kestrune {

using State = SwimCharacterState::State;

void SplashManager::DescribeFields(engine::FieldSet<SplashManager>& f) {
  f.Add("container", &SplashManager::container)
      .Add("waveInstantiator", &SplashManager::waveInstantiator)
      .Add("splashInstantiator", &SplashManager::splashInstantiator)
      .Add("plungeInstantiator", &SplashManager::plungeInstantiator)
      .Add("soundWaveInstantiator", &SplashManager::soundWaveInstantiator)
      .Add("surfaceInstantiator", &SplashManager::surfaceInstantiator);
}

// Adds up movement only while the swimmer is in Swimming and its height is above -1 and at most 1.
// Outside that band the sums are kept, not reset, and go on from there later.
void SwimSplashFromMovementSystem_Update::OnUpdate() {
  const float dt = engine::Clock::deltaTime();
  ForEach<SwimSplashFromMovement, SwimCharacterState, SwimCharacterPhysics, WaterSurfaceSplashState>(
      [dt](SwimSplashFromMovement& m, SwimCharacterState& s, SwimCharacterPhysics& p, WaterSurfaceSplashState& w) {
        const float h = p.bodyState.position;
        if (s.currentState != State::Swimming || !(h > -1 && h <= 1)) return;
        // Distance is estimated as speed times frame time. At speed 4 and 0.125 s frames each
        // frame adds 0.5, so the sum is exactly 2 after four frames and the wave comes on the
        // fifth, as 2 must be exceeded.
        if (const auto* body = m.GetComponent<engine::Rigidbody2D>()) m.planeMovementSum += glm::length(body->velocity()) * dt;
        m.springMovementSum += std::fabs(p.prevBodyState.position - h);
        // A wave already requested elsewhere also restarts both sums, so the swimmer's own ripple
        // doesn't follow right behind it. Any excess over a limit is dropped.
        if (m.planeMovementSum > 2 || m.springMovementSum > 1 || w.triggerWave) {
          m.planeMovementSum = m.springMovementSum = 0;
          w.triggerWave = true;
        }
      });
}

void SwimSplashFromSingSystem_Update::OnUpdate() {
  const float now = engine::Clock::time();
  ForEach<SwimSplashFromSing, SwimCharacterState, Singer, WaterSurfaceSplashState>(
      [now](SwimSplashFromSing& sing, SwimCharacterState& s, Singer& singer, WaterSurfaceSplashState& w) {
        // With the last wave at 10.0, singing at 10.5 sends nothing and at 10.7 sends one. Silent
        // time isn't saved up: after a long pause one wave comes at once, then the interval
        // applies again.
        if (s.currentState != State::Swimming || !singer.isSinging || !(now - sing.lastSplashTime > kInterval)) return;
        w.triggerSoundWave = true;
        sing.lastSplashTime = now;
      });
}

// A pending change is seen as a difference between target and current state, which disappears on
// commit. One change matches at most one of the three cases, and other changes, such as Falling
// straight to Swimming, raise nothing.
void SwimCharacterChangeStateSplashSystem::OnUpdate() {
  ForEach<SwimCharacterState, WaterSurfaceSplashState>([](SwimCharacterState& s, WaterSurfaceSplashState& w) {
    if (s.targetState == s.currentState) return;
    if (s.currentState == State::Falling && s.targetState == State::FallDive) w.triggerSplash = true;
    if (s.currentState == State::StartDivingDown && s.targetState == State::Diving) w.triggerPlunge = true;
    if ((s.currentState == State::FallDive || s.currentState == State::AppearFromDiving) &&
        s.targetState == State::Swimming)
      w.triggerAppear = true;
  });
}

glm::vec2 WaterSurfaceSplashUtils::RadialForce(glm::vec2 d, float strength) {
  const float length = glm::length(d);
  if (!(length > 1e-5f)) return glm::vec2(0);
  // The direction is scaled by strength over distance, so the force fades with distance: strength
  // 1000 gives 100 at distance 10, and the cap of 1000 holds a push down closer than 1. A negative
  // strength turns it into a pull: -30 at distance 3 gives 10 towards the point.
  return d / length * std::min(1000.0f, strength / length);
}

void WaterSurfaceSplashForceSystem::OnUpdateInstance(WaterSurfaceSplashState& w) {
  static std::array<engine::Collider2D*, 128> hits;
  float radius = 0, strength = 0;
  // Only one force is applied per call, with splash before plunge before appear. Wave and sound
  // wave triggers move no bodies. The flags stay set here because the effect system still needs
  // them.
  if (w.triggerSplash) {
    radius = 10, strength = 1000;
  } else if (w.triggerPlunge) {
    radius = 10, strength = -30;
  } else if (w.triggerAppear) {
    radius = 2, strength = 100;
  } else {
    return;
  }
  const glm::vec2 c(w.transform().position());
  const engine::GameObject* own = &w.gameObject();
  const int found = engine::Physics2D::OverlapCircle(c, radius, hits);
  for (int i = 0; i < found; ++i) {
    engine::Rigidbody2D* body = hits[static_cast<std::size_t>(i)]->attachedRigidbody();
    // Colliders without a body can't be pushed, and the swimmer mustn't be moved by its own
    // splash.
    if (!body || &body->gameObject() == own) continue;
    body->AddForce(WaterSurfaceSplashUtils::RadialForce(body->position() - c, strength));
  }
}

void WaterSurfaceSplashSystem_Update::OnUpdateInstance(WaterSurfaceSplashState& w) {
  SplashManager* manager = FirstInstance<SplashManager>::Object();
  const glm::vec3 at = w.transform().position();
  const auto make = [&](bool& trigger, engine::Handle<InstantiatorComponent> SplashManager::*maker) {
    if (!trigger) return;
    // Cleared before the maker is looked up, so a trigger with no manager or no maker is dropped
    // instead of staying set and applying its force again every frame.
    trigger = false;
    InstantiatorComponent* instantiator = manager ? (manager->*maker).get() : nullptr;
    // The manager is dereferenced only here, where a non-null instantiator proves that it exists.
    if (instantiator) InstantiatorUtils::Create(*instantiator, manager->container.get(), at);
  };
  make(w.triggerSplash, &SplashManager::splashInstantiator);
  make(w.triggerWave, &SplashManager::waveInstantiator);
  make(w.triggerPlunge, &SplashManager::plungeInstantiator);
  make(w.triggerAppear, &SplashManager::surfaceInstantiator);
  make(w.triggerSoundWave, &SplashManager::soundWaveInstantiator);
}

// As explicit instantiations these only emit Register for each type; a new component or system
// here needs its own line if its callers see just the declaration.
template void engine::ComponentRegistry::Register<WaterSurfaceSplashState>();
template void engine::ComponentRegistry::Register<SplashManager>();
template void engine::ComponentRegistry::Register<SwimSplashFromMovement>();
template void engine::ComponentRegistry::Register<SwimSplashFromSing>();
template void SystemRegistry::Register<SwimSplashFromMovementSystem_Update>(std::string_view);
template void SystemRegistry::Register<SwimCharacterChangeStateSplashSystem>(std::string_view);
template void SystemRegistry::Register<WaterSurfaceSplashForceSystem>(std::string_view);
template void SystemRegistry::Register<WaterSurfaceSplashSystem_Update>(std::string_view);
template void SystemRegistry::Register<SwimSplashFromSingSystem_Update>(std::string_view);

}  // namespace kestrune
