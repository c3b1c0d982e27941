#include <gtest/gtest.h>

#include "characters/entity/character_representation.h"
#include "engine/physics/joints_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "mechanics/squeeze/squeeze_character.h"
#include "tests/mechanics/squeeze/squeeze_fixture.h"

namespace kestrune {
namespace {

// The frame for the source's local height: inside at 1 and above, out at -1 and below, the
// lerp rounded half to even.
TEST(SqueezeFrame, FollowsTheLocalHeight) {
  struct Case {
    float y;
    int n, frame;
  };
  for (const Case& c : {Case{1, 16, 0}, Case{3, 16, 0}, Case{0, 16, 8}, Case{-1, 16, 16}, Case{-5, 16, 16},
                        Case{-0.95f, 60, 58} /* 58.5 rounds to 58 */, Case{-0.97f, 60, 59}, Case{0.9375f, 16, 0},
                        Case{0.93f, 16, 1}}) {
    SCOPED_TRACE(c.y);
    EXPECT_EQ(SqueezeFrameForHeight(c.y, c.n), c.frame);
  }
  EXPECT_EQ(SqueezeFrameForHeight(std::nanf(""), 16), 0) << "a wild source reads as inside";
}

class SqueezeCharacterTest : public testing::SqueezeFixture {};

// A stuck kid shows the frame of its pull, is out while it shows more than the first, and at
// the last frame but one pops out as a ragdoll flying on with the source's speed.
TEST_F(SqueezeCharacterTest, TheFrameFollowsThePullAndPopsOutAtTheLastFrame) {
  SqueezeHole& hole = Hole(0, 0);
  Spawner(1);
  RunFrames(3);
  SqueezeCharacter* kid = KidIn(hole);
  ASSERT_NE(kid, nullptr);
  engine::GameObject* wrapper = Content(hole);
  auto* player = kid->GetComponent<SpriteAnimationPlayer>();
  struct Step {
    float y;
    int frame;
    bool out;
  };
  for (const Step& step : {Step{1.3f, 0, false}, Step{0, 8, true}, Step{0.5f, 4, true}, Step{-0.75f, 14, true}}) {
    SCOPED_TRACE(step.y);
    HoldAt(*kid, step.y);
    RunFrames(2);
    EXPECT_EQ(player->currentFrameId, step.frame);
    EXPECT_EQ(kid->isOut, step.out);
    EXPECT_TRUE(kid->wasOut || !step.out);
    EXPECT_FALSE(player->isPlaying) << "the pull, not time, picks the frame";
  }
  SourceOf(*kid).GetComponent<engine::Rigidbody2D>()->SetVelocity({0, -3});
  HoldAt(*kid, -0.9f);
  SourceOf(*kid).GetComponent<engine::Rigidbody2D>()->SetVelocity({0, -3});
  RunFrames(1);
  const auto& representation = wrapper->GetComponent<CharacterWrapper>()->representation;
  ASSERT_NE(representation.get(), nullptr);
  EXPECT_EQ(representation->type, CharacterRepresentationType::SqueezePuppet);
  std::vector<engine::Rigidbody2D*> parts;
  for (engine::GameObject* child : representation->gameObject().children()) child->GetComponents(parts);
  ASSERT_FALSE(parts.empty());
  EXPECT_LT(parts.front()->velocity().y, -1) << "the ragdoll flies on with the pull";
  RunFrames(1);
  EXPECT_EQ(Content(hole), nullptr) << "the ragdoll leaves its hole";
  EXPECT_EQ(hole.GetComponent<IntValue>()->value, 1);
}

// The spring lets the source settle softly above its anchor and springs back stiffly below it.
TEST_F(SqueezeCharacterTest, TheSpringIsStiffBelowItsAnchorAndSoftAbove) {
  SqueezeHole& hole = Hole(0, 0);
  Spawner(1);
  RunFrames(3);
  SqueezeCharacter* kid = KidIn(hole);
  ASSERT_NE(kid, nullptr);
  auto* spring = SourceOf(*kid).GetComponent<engine::SpringJoint2D>();
  auto* body = SourceOf(*kid).GetComponent<engine::Rigidbody2D>();
  EXPECT_TRUE(spring->enabled());
  EXPECT_FLOAT_EQ(spring->frequency, 1);
  EXPECT_FLOAT_EQ(body->linearDrag, 15);
  HoldAt(*kid, 0.2f);
  RunFrames(2);
  EXPECT_FLOAT_EQ(spring->frequency, 10);
  EXPECT_FLOAT_EQ(body->linearDrag, 0);
  // Let go below its anchor, the kid springs back into the hole: it was out and is stuck.
  body->SetBodyType(engine::RigidbodyType2D::Dynamic);
  RunFrames(90);
  EXPECT_GT(SourceOf(*kid).transform().localPosition().y, 1.0f);
}

// A kid handed out again by the pool starts afresh: not stuck, so not destroyed at once.
TEST_F(SqueezeCharacterTest, AReusedKidStartsAfresh) {
  SqueezeHole& hole = Hole(0, 0);
  Spawner(3);
  RunFrames(3);
  SqueezeCharacter* first = KidIn(hole);
  ASSERT_NE(first, nullptr);
  first->wasOut = first->isOut = true;
  first->state = SqueezeCharacter::State::Peeking;
  first->InitFromPoolBeforeEnable();
  EXPECT_EQ(first->state, SqueezeCharacter::State::NotStarted);
  EXPECT_FALSE(first->wasOut);
  EXPECT_FALSE(first->isOut);
  // Through the pool: the kid of a closed hole goes back, the next one made reuses it.
  first->wasOut = true;
  hole.holeSlot().isOpen = false;
  RunFrames(2);
  hole.holeSlot().isOpen = true;
  RunFrames(3);
  SqueezeCharacter* again = KidIn(hole);
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->wasOut);
  RunFrames(3);
  EXPECT_EQ(KidIn(hole), again) << "not found stuck and destroyed";
}

}  // namespace
}  // namespace kestrune
