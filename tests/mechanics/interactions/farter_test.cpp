#include "mechanics/interactions/farter.h"

#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "framework/instantiation/instantiator_component.h"
#include "tests/mechanics/schemes/schemes_fixture.h"

namespace kestrune {
namespace {

// Kids with the manager's fartInstantiator making the game's puff (particles and a sound).
class FarterTest : public testing::SchemesFixture {
 protected:
  void SetUp() override {
    SchemesFixture::SetUp();
    engine::GameObject& puffs = engine::GameObject::Create("Puffs", manager->gameObject());
    puffs.AddComponent<BasicInstantiatorComponent>();
    auto& instantiator = puffs.AddComponent<InstantiatorComponent>();
    instantiator.template_.asset = engine::Resources::Load<engine::Template>("templates/puff.json");
    manager->fartInstantiator = &instantiator;
    RunFrames(1);
  }
  // One frame of the game, then the farters' system where the frame order runs it.
  void Frame() {
    RunFrames(1);
    update.OnUpdate();
  }
  Farter::UpdateSys update;
};

TEST_F(FarterTest, ThePuffFollowsItsKidUntilItHasPlayedOut) {
  Character& kid = Spawn({2, 1});
  Farter& farter = *kid.GetComponent<Farter>();
  farter.requested = true;
  Frame();
  engine::GameObject* puff = farter.instance.get();
  ASSERT_NE(puff, nullptr);
  EXPECT_FALSE(farter.requested);
  EXPECT_EQ(puff->transform().position(), glm::vec3(2, 1, 0));
  Frame();  // judged from its second frame on: its particles are out, so it stays
  ASSERT_EQ(farter.instance.get(), puff);
  for (int i = 0; i < 10; ++i) {
    BodyOf(kid).SetVelocity({3, 0});  // the kid walks off
    Frame();
  }
  EXPECT_GT(kid.transform().position().x, 2.2f);
  EXPECT_EQ(puff->transform().position(), kid.transform().position());
  int frames = 0;
  while (farter.instance && frames < 600) {
    Frame();
    ++frames;
  }
  EXPECT_FALSE(farter.instance);
  // The particles stop after 0.35 s and live 1.1 s more: about 1.45 s at 60 frames a second.
  EXPECT_GT(frames, 60);
  EXPECT_LT(frames, 120);
}

TEST_F(FarterTest, ATapWhilePuffingStartsItAgainAndDisablingRemovesIt) {
  Character& kid = Spawn({0, 0});
  Farter& farter = *kid.GetComponent<Farter>();
  farter.requested = true;
  Frame();
  for (int i = 0; i < 30; ++i) Frame();
  engine::GameObject* first = farter.instance.get();
  ASSERT_NE(first, nullptr);
  farter.requested = true;
  Frame();
  engine::GameObject* second = farter.instance.get();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->GetComponentInChildren<engine::ParticleSystem>()->isEmitting());  // from the start
  Farter::ReactiveSys disable;
  disable.Register();
  farter.SetEnabled(false);
  disable.Unregister();
  EXPECT_FALSE(farter.instance);
}

}  // namespace
}  // namespace kestrune
