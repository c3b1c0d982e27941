#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "characters/entity/character_representation.h"
#include "characters/spawning/character_spawn_look.h"
#include "characters/spawning/character_spawn_utils.h"
#include "characters/spawning/spawn_components.h"
#include "characters/spawning/walk_run_spawn_settings.h"
#include "engine/platform/random.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "tests/characters/character_fixture.h"

namespace kestrune {
namespace {

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Texture;

class CharacterSpawnLook : public testing::CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    UseKidAnimations();
    GameObject& groupObject = Make("Group");
    groupObject.AddComponent<CharacterGroup>();
    spawner = &Make("Spawner");
    spawner->AddComponent<SpawnInstantiatorReference>().instantiatorObject = &instantiator->gameObject();
    spawner->AddComponent<SpawnGroupTarget>().targetGroupObject = &groupObject;
    spawner->AddComponent<CharacterRepresentationTypeComponent>().type = CharacterRepresentationType::WalkRun;
    own = engine::Resources::Load<Texture>("sprites/kid.png").shared();
  }

  CharacterSpawnSetting_RandomLook& GiveLooks(const std::vector<const char*>& paths) {
    auto& setting = spawner->AddComponent<CharacterSpawnSetting_RandomLook>();
    for (const char* path : paths)
      setting.looks.push_back(path ? engine::Resources::Load<Texture>(path) : engine::AssetRef<Texture>{});
    return setting;
  }

  void SpawnKids(int count) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < count; ++i) points.push_back({-4.0f + i * 0.7f, (i % 3) * 1.0f});
    CharacterSpawnUtils::Spawn(*spawner, points, &kids);
  }

  // The texture the kid's own sprite renderer draws now, and what its overlay would draw.
  static const Texture* Drawn(const GameObject& kid) {
    return kid.GetComponent<SpriteRenderer>()->mainTexture();
  }
  static const SpriteRenderer& Overlay(const GameObject& kid) {
    return *kid.GetChild(0).GetComponent<SpriteRenderer>();
  }

  GameObject* spawner = nullptr;
  std::shared_ptr<Texture> own;
  FastList<GameObject*> kids{1};
};

TEST_F(CharacterSpawnLook, EachKidDrawsTheLookOfItsOwnSeededDraw) {
  SpawnKids(12);
  for (GameObject* kid : kids) ASSERT_EQ(Drawn(*kid), own.get());
  auto& setting =
      GiveLooks({"sprites/kid_green.png", nullptr, "sprites/kid_red.png", "sprites/kid_teal.png"});

  // One draw per kid, in the batch's order: the same seed gives the same looks.
  engine::Random::InitState(4);
  CharacterSpawnLookUtils::Apply(kids, *spawner);
  engine::Random::InitState(4);
  std::set<int> seen;
  for (int i = 0; i < kids.Count(); ++i) {
    const int pick = engine::Random::Range(0, 4);
    seen.insert(pick);
    const Texture* expected = setting.looks[pick] ? setting.looks[pick].get() : own.get();
    EXPECT_EQ(Drawn(*kids[i]), expected) << "kid " << i;
    EXPECT_EQ(Overlay(*kids[i]).swapLook().get(), setting.looks[pick].get()) << "kid " << i;
  }
  EXPECT_EQ(seen.size(), 4u) << "the seed should show every look, the null one too";
}

TEST_F(CharacterSpawnLook, SpawnedKidsKeepTheirLookThroughTheirAnimations) {
  GiveLooks({"sprites/kid_green.png", "sprites/kid_purple.png", "sprites/kid_yellow.png"});
  spawner->AddComponent<CharacterSpawnSetting_MoveDir>().angle = 0;  // they walk off to the right
  Make("Camera").AddComponent<engine::Camera>();  // the renderers show the view's direction
  SpawnKids(9);
  const std::set<const Texture*> looks = {engine::Resources::Load<Texture>("sprites/kid_green.png").get(),
                                          engine::Resources::Load<Texture>("sprites/kid_purple.png").get(),
                                          engine::Resources::Load<Texture>("sprites/kid_yellow.png").get()};
  std::vector<const Texture*> before;
  for (GameObject* kid : kids) {
    before.push_back(Drawn(*kid));
    EXPECT_TRUE(looks.count(Drawn(*kid))) << kid->name();
  }
  // The walk changes the sprite every few frames; the sprites stay cut from the kid's own sheet
  // and each kid keeps its look.
  const engine::Sprite* first = kids[0]->GetComponent<SpriteRenderer>()->sprite.get();
  bool changed = false;
  for (int frame = 0; frame < 48; ++frame) {
    RunFrames(1);
    changed |= kids[0]->GetComponent<SpriteRenderer>()->sprite.get() != first;
  }
  EXPECT_TRUE(changed) << "no animation ran";
  for (int i = 0; i < kids.Count(); ++i) {
    EXPECT_EQ(kids[i]->GetComponent<SpriteRenderer>()->sprite->texture(), own) << i;
    EXPECT_EQ(Drawn(*kids[i]), before[i]) << i;
  }
}

TEST_F(CharacterSpawnLook, KidsSpawnedWithoutTheSettingDrawTheirOwnTexture) {
  // A pooled kid comes back as it left; a spawn without looks must not keep an earlier one.
  GiveLooks({"sprites/kid_green.png"});
  SpawnKids(3);
  for (GameObject* kid : kids) ASSERT_NE(Drawn(*kid), own.get());
  GameObject& plain = Make("Plain");
  CharacterSpawnLookUtils::Apply(kids, plain);
  for (GameObject* kid : kids) {
    EXPECT_EQ(Drawn(*kid), own.get()) << kid->name();
    EXPECT_EQ(Overlay(*kid).swapLook(), nullptr) << kid->name();
  }
}

TEST_F(CharacterSpawnLook, RefusesLooksThatDoNotFitBeforeChangingAnyKid) {
  SpawnKids(3);
  // A picture of another size would cut every rectangle from the wrong place.
  GiveLooks({"sprites/kid_green.png", "sprites/disc.png"});
  try {
    CharacterSpawnLookUtils::Apply(kids, *spawner);
    ADD_FAILURE() << "a look of another size was accepted";
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("CharacterSpawnSetting_RandomLook.looks[1] of Spawner"), std::string::npos)
        << message;
    EXPECT_NE(message.find("sprites/disc.png"), std::string::npos) << message;
  }
  for (GameObject* kid : kids) EXPECT_EQ(Drawn(*kid), own.get()) << kid->name();

  // An object that shows no sprite has no texture a look could stand in for.
  for (GameObject* kid : kids) kid->GetComponent<SpriteRenderer>()->sprite = {};
  try {
    CharacterSpawnLookUtils::Apply(kids, *spawner);
    ADD_FAILURE() << "a kid without a sprite was given a look";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("shows no sprite"), std::string::npos) << e.what();
  }
}

// A kid handed out again by its pool shows no sprite until its animation runs (switching it off
// cleared them): its look then stands in for the texture of the template it was cloned from.
TEST_F(CharacterSpawnLook, KidsWithoutASpriteYetTakeTheTemplatesTexture) {
  SpawnKids(2);
  GameObject& templateRoot = Make("Template");
  templateRoot.AddComponent<SpriteRenderer>().sprite = kids[0]->GetComponent<SpriteRenderer>()->sprite;
  templateRoot.SetActive(false);
  for (GameObject* kid : kids) kid->GetComponent<SpriteRenderer>()->sprite = {};
  GiveLooks({"sprites/kid_green.png"});
  CharacterSpawnLookUtils::Apply(kids, *spawner, &templateRoot);
  const auto green = engine::Resources::Load<Texture>("sprites/kid_green.png").shared();
  for (GameObject* kid : kids) {
    auto& renderer = *kid->GetComponent<SpriteRenderer>();
    renderer.sprite = templateRoot.GetComponent<SpriteRenderer>()->sprite;  // its animation shows a frame
    EXPECT_EQ(Drawn(*kid), green.get()) << kid->name();
  }
}

}  // namespace
}  // namespace kestrune
