#include "mechanics/interactions/swim/water_surface_splash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "animation_sound/animation_sound_components.h"
#include "engine/core/files/resources.h"
#include "engine/render/render_components.h"
#include "engine/core/scenes/instantiate.h"
#include "framework/instantiation/instantiator_component.h"
#include "mechanics/interactions/mechanics_systems.h"
#include "mechanics/interactions/singing/singer.h"
#include "mechanics/interactions/swim/swim_character.h"
#include "tests/support/systems_fixture.h"

namespace kestrune {
namespace {

using State = SwimCharacterState::State;

// A splash pushes away, strongest close by and capped at 1000; a plunge pulls in; a body right
// on the trigger point has no direction and gets nothing (no NaN).
TEST(WaterSurfaceSplash, RadialForceFallsWithDistanceAndSparesTheCentre) {
  struct Row {
    glm::vec2 d;
    float strength;
    glm::vec2 force;
  };
  const Row rows[] = {{{0.5f, 0}, 1000, {1000, 0}}, {{0, 5}, 1000, {0, 200}}, {{3, 4}, -30, {-3.6f, -4.8f}},
                      {{0, 2}, 100, {0, 50}},       {{0, 0}, 1000, {0, 0}},   {{1e-7f, 0}, 1000, {0, 0}}};
  for (const Row& row : rows) {
    const glm::vec2 f = WaterSurfaceSplashUtils::RadialForce(row.d, row.strength);
    EXPECT_NEAR(f.x, row.force.x, 1e-4f) << row.d.x << ", " << row.d.y;
    EXPECT_NEAR(f.y, row.force.y, 1e-4f) << row.d.x << ", " << row.d.y;
    EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.y));
  }
}

class SplashTest : public testing::SystemsFixture {
 protected:
  void SetUp() override {
    SystemsFixture::SetUp();
    RegisterMechanicsComponents();
    engine::RegisterRenderComponents();
    RegisterAnimationSoundComponents();
    StartSystems([](SystemRegistry& registry) { RegisterMechanicsSystems(registry); });
    swimmer = &Make("Swimmer");
    state = &swimmer->AddComponent<SwimCharacterState>();
    splash = &swimmer->AddComponent<WaterSurfaceSplashState>();
  }
  engine::GameObject* swimmer = nullptr;
  SwimCharacterState* state = nullptr;
  WaterSurfaceSplashState* splash = nullptr;
};

// The state changes that disturb the water raise their trigger; others raise none.
TEST_F(SplashTest, StateChangesRaiseTheirTriggers) {
  struct Row {
    State from, to;
    bool splash, plunge, appear;
  };
  const Row rows[] = {{State::Falling, State::FallDive, true, false, false},
                      {State::StartDivingDown, State::Diving, false, true, false},
                      {State::FallDive, State::Swimming, false, false, true},
                      {State::AppearFromDiving, State::Swimming, false, false, true},
                      {State::Swimming, State::PrepareForDivingUp, false, false, false},
                      {State::Diving, State::Diving, false, false, false}};
  for (const Row& row : rows) {
    splash->ResetForPooling();
    state->currentState = row.from;
    state->targetState = row.to;
    SwimCharacterChangeStateSplashSystem().OnUpdate();
    EXPECT_EQ(splash->triggerSplash, row.splash) << static_cast<int>(row.from) << " to " << static_cast<int>(row.to);
    EXPECT_EQ(splash->triggerPlunge, row.plunge) << static_cast<int>(row.from) << " to " << static_cast<int>(row.to);
    EXPECT_EQ(splash->triggerAppear, row.appear) << static_cast<int>(row.from) << " to " << static_cast<int>(row.to);
  }
}

// Every set trigger makes its effect under the manager's container, at the swimmer, and is
// cleared; a trigger without a maker is cleared all the same.
TEST_F(SplashTest, TriggersMakeTheirEffectsAndAreCleared) {
  engine::GameObject& effects = Make("Effects");
  auto& manager = Make("Splashes").AddComponent<SplashManager>();
  manager.container = &effects;
  auto& maker = Make("WaveMaker").AddComponent<InstantiatorComponent>();
  maker.template_.asset = engine::Resources::Load<engine::Template>("templates/splash_wave.json");
  maker.gameObject().AddComponent<BasicInstantiatorComponent>();
  manager.waveInstantiator = &maker;
  RunFrames(1);
  swimmer->transform().SetPosition({2, 3, 0});
  splash->triggerWave = splash->triggerSoundWave = true;
  WaterSurfaceSplashSystem_Update().OnUpdateInstance(*splash);
  EXPECT_FALSE(splash->triggerWave || splash->triggerSoundWave);
  ASSERT_EQ(effects.childCount(), 1);
  for (const engine::GameObject* effect : effects.children())
    EXPECT_EQ(glm::vec3(effect->transform().position()), glm::vec3(2, 3, 0));
}

// A swimming singer sends a sound wave when more than 0.6 s have passed since its last one; a
// silent swimmer, or a singer not swimming, sends none.
TEST_F(SplashTest, ASwimmingSingerSendsASoundWaveEveryMoreThanSixTenths) {
  struct Row {
    State state;
    bool sings;
    std::vector<int> waveFrames;  // frames of 0.25 s after which a new wave was sent
  };
  const Row rows[] = {{State::Swimming, true, {3, 6, 9}}, {State::Swimming, false, {}}, {State::Diving, true, {}},
                      {State::Falling, true, {}}};
  Singer& singer = swimmer->AddComponent<Singer>();
  auto& sing = swimmer->AddComponent<SwimSplashFromSing>();
  for (const Row& row : rows) {
    state->currentState = state->targetState = row.state;
    singer.isSinging = row.sings;
    sing.lastSplashTime = engine::Clock::time();
    std::vector<int> waves;
    for (int frame = 1; frame <= 10; ++frame) {
      const float before = sing.lastSplashTime;
      RunFrames(1, 0.25);
      if (sing.lastSplashTime != before) {
        waves.push_back(frame);
        EXPECT_EQ(sing.lastSplashTime, engine::Clock::time());
      }
      EXPECT_FALSE(splash->triggerSoundWave) << "cleared once its effect is made";
    }
    EXPECT_EQ(waves, row.waveFrames) << static_cast<int>(row.state) << " singing " << row.sings;
  }
}

}  // namespace
}  // namespace kestrune
