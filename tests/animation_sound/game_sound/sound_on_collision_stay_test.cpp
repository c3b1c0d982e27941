#include "animation_sound/game_sound/sound_on_collision_stay.h"

#include <gmock/gmock.h>

#include <numbers>
#include <set>

#include "engine/physics/rigidbody_2d.h"
#include "tests/animation_sound/game_sound/game_sound_fixture.h"

namespace kestrune::testing {
namespace {

class SoundOnCollisionStayTest : public GameSoundFixture {
 protected:
  void SetUp() override {
    GameSoundFixture::SetUp();
    engine::GameObject& box = Make("Box");
    collector = &box.AddComponent<OnCollisionStayCollector>();
    contact = &box.AddComponent<SoundOnCollisionStay>();
    contact->sound = Ref(Sound(2, true));
  }
  engine::Rigidbody2D& Body(const std::string& name, glm::vec2 at, glm::vec2 velocity, float degreesPerSecond = 0) {
    engine::GameObject& o = Make(name);
    o.transform().SetPosition({at, 0});
    auto& body = o.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    body.SetVelocity(velocity);
    body.SetAngularVelocity(degreesPerSecond);
    return body;
  }
  static CollisionRecord2D Touch(engine::Rigidbody2D* self, engine::Rigidbody2D* other, std::vector<glm::vec2> points) {
    CollisionRecord2D r;
    r.rigidbody = self;
    r.otherRigidbody = other;
    for (glm::vec2 p : points) r.contacts[static_cast<std::size_t>(r.contactCount++)].point = p;
    return r;
  }
  // One physics step that ends with these records gathered.
  void Step(std::vector<CollisionRecord2D> records) {
    collector->collisions = std::move(records);
    SoundOnCollisionStay::OnCollisionSys{}.OnUpdate();
    collector->collisions.clear();
  }
  // Each frame's physics step keeps the target where it is.
  void Touching(float target, int frames) {
    for (int i = 0; i < frames; ++i) {
      contact->targetValue = target;
      Frames(1);
    }
  }

  OnCollisionStayCollector* collector = nullptr;
  SoundOnCollisionStay* contact = nullptr;
};

// The target is the sum, over all records and contact points, of how fast the two bodies'
// material slides past each other there, placed in the 1..10 m/s range.
TEST_F(SoundOnCollisionStayTest, TargetSumsSlidingSpeedsAtTheContactPoints) {
  engine::Rigidbody2D& still = Body("Still", {0, 0}, {0, 0});
  engine::Rigidbody2D& sliding = Body("Sliding", {0, 0}, {3, 0});
  engine::Rigidbody2D& rising = Body("Rising", {5, 0}, {0, 2});
  engine::Rigidbody2D& alongside = Body("Alongside", {0, 0}, {3, 0});
  engine::Rigidbody2D& spinning = Body("Spinning", {0, 0}, {0, 0}, 90);  // π m/s at 2 m
  struct Case {
    const char* label;
    std::vector<CollisionRecord2D> records;
    float target;
  } cases[] = {
      {"two points on a sliding body", {Touch(&still, &sliding, {{1, 0}, {-1, 0}})}, 5.0f / 9},
      {"the other body missing counts as still", {Touch(&rising, nullptr, {{5, 1}})}, 1.0f / 9},
      {"own body missing", {Touch(nullptr, &sliding, {{0, 0}, {1, 1}, })}, 5.0f / 9},
      {"moving together", {Touch(&alongside, &sliding, {{0, 0}})}, 0},
      {"rotation counts", {Touch(&still, &spinning, {{2, 0}})}, (std::numbers::pi_v<float> - 1) / 9},
      {"records add up", {Touch(&still, &sliding, {{0, 0}}), Touch(&still, &rising, {{5, 0}})}, 4.0f / 9},
      {"beyond the range", {Touch(&still, &sliding, {{0, 0}, {0, 0}}), Touch(&still, &sliding, {{0, 0}, {0, 0}})}, 1},
      {"a record without points", {Touch(&still, &sliding, {})}, 0},
      {"no records", {}, 0},
  };
  for (const Case& c : cases) {
    contact->targetValue = 0.5f;
    Step(c.records);
    EXPECT_NEAR(contact->targetValue, c.target, 1e-5f) << c.label;
  }
}

// Full contact brings the sound to full volume in 0.2 s, its pitch rising with it; when the
// contact ends it fades the same way and is stopped about 0.2 s later, back in the pool.
TEST_F(SoundOnCollisionStayTest, SoundSwellsWithTheContactAndStopsAfterIt) {
  Touching(1, 1);
  ASSERT_TRUE(contact->soundInstance);
  SoundInstance* sound = contact->soundInstance.get();
  EXPECT_FALSE(sound->followOwner);
  EXPECT_NEAR(contact->currentValue, 0.05f, 1e-5f);
  EXPECT_NEAR(sound->normalizedVolume(), 0.05f, 1e-5f);
  EXPECT_NEAR(sound->normalizedPitch(), 0.05f, 1e-5f);
  // Started somewhere in its loop, not at its beginning.
  EXPECT_GT(sound->audioSource->time(), 0.02f);
  Touching(1, 19);
  EXPECT_NEAR(contact->currentValue, 1, 1e-5f);
  EXPECT_NEAR(sound->normalizedVolume(), 1, 1e-5f);
  EXPECT_NEAR(sound->normalizedPitch(), 1, 1e-5f);
  EXPECT_EQ(Live().size(), 1u);

  Touching(0, 18);
  EXPECT_TRUE(contact->soundInstance);
  EXPECT_NEAR(sound->normalizedVolume(), 0.1f, 1e-4f);
  Touching(0, 2);
  EXPECT_FALSE(contact->soundInstance);
  EXPECT_TRUE(Live().empty());
}

// A small target below the silence line never starts a sound.
TEST_F(SoundOnCollisionStayTest, FaintContactStaysSilent) {
  Touching(0.01f, 10);
  EXPECT_FALSE(contact->soundInstance);
  EXPECT_TRUE(Live().empty());
}

// A held sound that ended without the component (a one-shot definition, or stopped from outside
// and its object taken by another sound) is no longer held: the component starts its own again
// and never drives the other sound.
TEST_F(SoundOnCollisionStayTest, EndedOrReusedSoundIsNoLongerHeld) {
  Touching(1, 5);
  SoundInstance* first = contact->soundInstance.get();
  ASSERT_NE(first, nullptr);
  SoundInstanceUtils::StopAndDestroy(*first, 0);
  SoundInstance* other = Other();
  ASSERT_EQ(other, first) << "the pool gives the returned object to the next sound";
  Touching(1, 1);
  EXPECT_EQ(other->normalizedPitch(), 0) << "the other sound keeps its own pitch";
  ASSERT_TRUE(contact->soundInstance);
  EXPECT_NE(contact->soundInstance.get(), other);
  EXPECT_EQ(Live().size(), 2u);

  contact->sound = Ref(Sound(0.05f, false));
  for (SoundInstance* s : Live()) SoundInstanceUtils::Destroy(*s);
  std::set<std::uint32_t> plays;
  for (int frame = 0; frame < 16; ++frame) {  // a 0.05 s clip ends at least twice
    Touching(1, 1);
    if (SoundInstance* held = contact->soundInstance.get()) plays.insert(held->playId);
    EXPECT_LE(Live().size(), 1u);
  }
  EXPECT_GE(plays.size(), 3u);
}

}  // namespace
}  // namespace kestrune::testing
