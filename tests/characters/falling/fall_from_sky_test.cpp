/*
 * Drives kids through a fall from the sky, from picking a falling variant by look angle to lying
 * on the ground. Drop sets the look and enters the state, which takes a sub-object from the
 * manager's falling instantiator; frames then bring that object's body down until it touches and
 * the kid lies. The fixture puts the instantiator in place and runs a frame before a kid is
 * dropped. Further tests cover spawning into the state, unusable variants, leaving halfway, reuse
 * from the pool and chosen start heights.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_player.h"
#include "characters/falling/falling_animations.h"
#include "characters/falling/falling_character.h"
#include "characters/falling/falling_character_audio.h"
#include "characters/spawning/character_walk_run_spawn_utils.h"
#include "characters/spawning/walk_run_spawn_settings.h"
#include "characters/states/character_state_fall_from_sky.h"
#include "characters/states/character_state_idle.h"
#include "characters/states/character_state_lie.h"
#include "characters/states/character_state_utils.h"
#include "engine/core/scenes/instantiate.h"
#include "engine/platform/log.h"
#include "physics/bodies/physics_body_1d.h"
#include "tests/characters/character_fixture.h"

namespace kestrune {
namespace {

using State = FallingCharacter::State;

TEST(FallFromSkyAngles, FindClosestAngleIdTakesTheShortestTurnAndTheFirstOnTies) {
  struct Row {
    std::vector<float> angles;
    float angle;
    int expected;
  };
  // Distances are measured round the circle. In the last row 720 counts as 0, so both entries are
  // 5 away from 5 and the first listed wins; an empty list gives -1.
  const Row rows[] = {
      {{}, 30, -1},
      {{0, 90, 180, 270}, 100, 1},
      {{0, 90, 180, 270}, 45, 0},     // halfway: the first listed
      {{0, 90, 180, 270}, 350, 0},    // across 0/360
      {{0, 90, 180, 270}, -100, 3},   // -100 is 260
      {{90, 0}, 45, 0},               // a tie goes to the first listed, not to the smaller angle
      {{170, -170}, 180, 0},          // 10 both ways round
      {{30, 300}, 340, 1},            // 40 down beats 50 up
      {{720, 10}, 5, 0},              // angles beyond a turn
  };
  for (const Row& row : rows)
    EXPECT_EQ(CharacterStateFallFromSkyUtils::FindClosestAngleId(row.angles, row.angle), row.expected)
        << "angle " << row.angle;
}

// A running game whose CharacterManager makes falling sub-objects from templates/falling_kid.json.
class FallFromSky : public testing::CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    UseKidAnimations();
    fallingInstantiator = &MakeInstantiator("Falling", engine::Resources::Load<engine::Template>("templates/falling_kid.json"));
    manager->fallingInstantiator = fallingInstantiator;
    RunFrames(1);
  }
  // The template comes either from an asset or from an object in the scene; callers fill in one of
  // the two. The pool component on the same holder is what lets sub-objects be handed out again.
  InstantiatorComponent& MakeInstantiator(const std::string& name, engine::TemplateRef asset,
                                          engine::GameObject* object = nullptr) {
    engine::GameObject& holder = engine::GameObject::Create(name, manager->gameObject());
    holder.AddComponent<PoolInstantiatorComponent>();
    auto& instantiator = holder.AddComponent<InstantiatorComponent>();
    instantiator.template_.asset = std::move(asset);
    instantiator.template_.object = object;
    return instantiator;
  }

  // A kid looking at lookAngle, put straight into FallFromSky.
  Character& Drop(float lookAngle, glm::vec2 p = {1, 2}) {
    Character& kid = Spawn(p);
    // The look must be set before the state is entered, because the variant is picked on entry:
    // tests read animationId right after Drop, with no frame in between.
    kid.animationPlayerDirectionComponent.ref().lookDirectionAngle = lookAngle;
    CharacterStateUtils::ResetWithState<CharacterStateFallFromSky>(kid);
    return kid;
  }
  // Gives the state object whether or not it is the current one, so tests can also look at what it
  // holds after the kid has left it.
  static CharacterStateFallFromSky& StateOf(const Character& kid) {
    return *kid.animationFsm->GetState<CharacterStateFallFromSky>();
  }
  // Null when the state holds no sub-object, which is how a fall that never started or is already
  // over looks.
  static FallingCharacter* SubOf(const Character& kid) {
    engine::GameObject* sub = StateOf(kid).fallingCharacterObj.get();
    return sub ? sub->GetComponent<FallingCharacter>() : nullptr;
  }
  template <class T>
  static bool InState(const Character& kid) {
    const ComponentFSM& fsm = kid.animationFsm.ref();
    // Without the null check, a machine with no current state would match a state type it does not
    // have, as both sides would be null.
    return fsm.currentState() != nullptr && fsm.currentState() == fsm.GetState<T>();
  }
  static float Look(const Character& kid) { return kid.animationPlayerDirectionComponent->lookDirectionAngle; }

  InstantiatorComponent* fallingInstantiator = nullptr;
};

// The whole fall, frame by frame: falling with the shadow growing and the woosh, touching down
// with the impact, the landing chain, then the kid lies facing the variant's angle.
TEST_F(FallFromSky, TimelineFallsTouchesDownAndLiesFacingTheVariant) {
  Character& kid = Drop(100);
  ASSERT_TRUE(InState<CharacterStateFallFromSky>(kid));
  FallingCharacter* falling = SubOf(kid);
  ASSERT_NE(falling, nullptr);
  // These references are taken while the state still holds the sub-object. They are used after the
  // landing too, when the state has let go of it but the pool still keeps it.
  engine::GameObject& sub = falling->gameObject();
  EXPECT_EQ(sub.parent(), &kid.gameObject());
  EXPECT_EQ(falling->animationId, 1);  // 100 is closest to the variant of 90
  EXPECT_EQ(falling->currentState, State::NotInitialized);
  EXPECT_FALSE(kid.animationPlayer->currentAnim) << "the kid's own animation is cleared";
  const auto& audio = *sub.GetComponent<FallingCharacterAudio>();
  const PhysicsBody1D& body = FallingCharacterUtils::Body(*falling);
  const auto& shadow = *sub.GetComponent<SpriteAnimationPlayer>();

  std::vector<State> seen;
  // Starting at -1 lets shadow frame 0 pass the first comparison. The cap of 600 frames below ends
  // the loop if the kid never comes to lie.
  int lastShadowFrame = -1, frames = 0;
  while (!InState<CharacterStateLie>(kid) && frames < 600) {
    RunFrames(1);
    ++frames;
    // Once the state is left the sub-object is back in its pool, so its values no longer describe
    // this fall.
    if (!InState<CharacterStateFallFromSky>(kid)) break;
    const State state = falling->currentState;
    // Has to be read before seen is extended; afterwards it would be true in the very first
    // Falling frame, when the drawn height is not yet compared.
    const bool wasFalling = !seen.empty() && seen.back() == State::Falling;
    // Only changes are recorded, so many frames in Falling leave a single entry and the list can
    // be compared with the expected order of states.
    if (seen.empty() || seen.back() != state) seen.push_back(state);
    if (state == State::Falling) {
      ASSERT_TRUE(shadow.currentAnim);
      EXPECT_GE(shadow.currentFrameId, lastShadowFrame) << "the shadow only grows";
      lastShadowFrame = shadow.currentFrameId;
      // The shadow starts to grow only below kShadowHeight; at or above it the smallest frame is
      // shown.
      if (body.position >= FallingCharacter::kShadowHeight) {
        EXPECT_EQ(shadow.currentFrameId, 0);
      }
      // The animation does not run by itself: its frame is set from the height, so the shadow
      // keeps step with the body rather than with the clock.
      EXPECT_FALSE(shadow.isPlaying);
      // drawn the remaining distance up, from the first update in Falling on (as far as the
      // body had come when the fall was updated)
      if (wasFalling) {
        EXPECT_NEAR(falling->fallingObject->transform().localPosition().y, body.position, 1.5f);
      }
      EXPECT_FALSE(audio.impactSoundPlayed);
      // Checks one side only: no woosh while the body is further away than this. That it did sound
      // is checked after the touch.
      if (body.position > FallingCharacterAudio::kWooshDistance) {
        EXPECT_FALSE(audio.wooshPlayed);
      }
    } else if (state == State::Touched) {
      // The body rests at exactly 0 and is fixed there, while the drawn falling object is hidden.
      EXPECT_EQ(body.position, 0.0f);
      EXPECT_TRUE(body.isFixed);
      EXPECT_FALSE(falling->fallingObject->activeSelf());
      EXPECT_TRUE(audio.wooshPlayed && audio.impactSoundPlayed);
    }
  }
  // NotInitialized is missing from the list because the first frame already moves the sub-object
  // on to Falling.
  EXPECT_EQ(seen, (std::vector<State>{State::Falling, State::Touched}));
  EXPECT_GE(lastShadowFrame, 6) << "the shadow at full size near the ground";
  ASSERT_TRUE(InState<CharacterStateLie>(kid)) << "after " << frames << " frames";
  // Tighter than the loop's cap, so a fall that does end but takes far too long also fails.
  EXPECT_LT(frames, 240);
  // The look was 100 at the drop. Landing turns it to the variant's own angle, so the lying kid
  // matches the animation just shown.
  EXPECT_FLOAT_EQ(Look(kid), 90.0f);
  EXPECT_EQ(StateOf(kid).fallingCharacterObj.get(), nullptr);
  EXPECT_FALSE(sub.activeSelf()) << "the sub-object went back to its pool";
  EXPECT_EQ(kid.animationPlayer->currentAnim.shared(), KidAnimation("lie").shared());
}

TEST_F(FallFromSky, AKidSpawnedWithTheStateFallFromSkyEntersIt) {
  Character& kid = Spawn({0, 0});
  engine::GameObject& settings = Make("Settings");
  settings.AddComponent<CharacterSpawnSetting_State>().state = CharacterSpawnSetting_State::State::FallFromSky;
  FastList<engine::GameObject*> objects(1);
  objects.Add(&kid.gameObject());
  // Init is called directly and the state is checked with no frame in between, so the state has to
  // be entered within that call.
  CharacterWalkRunSpawnUtils::Init(objects, settings);
  EXPECT_TRUE(InState<CharacterStateFallFromSky>(kid));
  EXPECT_NE(SubOf(kid), nullptr);
}

// Without a variant to show the kid logs why, keeps no sub-object and lies down.
TEST_F(FallFromSky, WithoutAUsableVariantTheKidLiesDownInstead) {
  const engine::GameObject& prototype = engine::Resources::Load<engine::Template>("templates/falling_kid.json")->root();
  struct Row {
    const char* label;
    // Null stands for the row that takes the instantiator away instead of damaging the animations.
    void (*spoil)(FallingAnimations&);
    const char* message;
  };
  const Row rows[] = {
      {"no instantiator", nullptr, "no CharacterManager with a fallingInstantiator"},
      {"no angles", [](FallingAnimations& a) { a.angles.clear(); }, "FallingAnimations.angles"},
      {"a short list", [](FallingAnimations& a) { a.bounce.resize(1); }, "FallingAnimations.bounce"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    if (row.spoil) {
      // The damage is done to a live copy, since a template file with such lists is already
      // refused when it loads. The copy then serves as the instantiator's object template.
      engine::GameObject& spoilt = engine::InstantiateInactive(prototype);
      row.spoil(*spoilt.GetComponent<FallingAnimations>());
      manager->fallingInstantiator = &MakeInstantiator("Spoilt", {}, &spoilt);
    } else {
      manager->fallingInstantiator = nullptr;
    }
    // The frame runs before the capture begins, so the single error counted below comes from
    // dropping the kid.
    RunFrames(1);
    engine::LogCapture log;
    Character& kid = Drop(100);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, row.message)) << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
    EXPECT_EQ(StateOf(kid).fallingCharacterObj.get(), nullptr);
    // An inactive child may remain, as the pool can hold on to one; what must not remain is an
    // active sub-object below the kid.
    for (engine::GameObject* child : kid.gameObject().children())
      EXPECT_FALSE(child->activeSelf() && child->GetComponent<FallingCharacter>()) << "a sub-object was left";
    RunFrames(1);
    EXPECT_TRUE(InState<CharacterStateLie>(kid));
    // With no variant shown there is no angle to take over, so the look stays at 100 instead of
    // turning to 90 as after a full fall.
    EXPECT_FLOAT_EQ(Look(kid), 100.0f);
  }
}

TEST_F(FallFromSky, LeavingEarlyDestroysTheSubObjectAndKeepsTheLook) {
  Character& kid = Drop(200);
  RunFrames(5);
  // Fetched before the state is left, because leaving clears the state's pointer and SubOf would
  // then give null.
  engine::GameObject& sub = SubOf(kid)->gameObject();
  ASSERT_EQ(SubOf(kid)->currentState, State::Falling);
  ComponentFSM& fsm = kid.animationFsm.ref();
  fsm.SetStateByType<CharacterStateIdle>();
  // Carries out the requested change at once, so the clean-up on leaving is checked without a
  // frame passing.
  ComponentFSM::ChangeStateNow(fsm);
  EXPECT_EQ(StateOf(kid).fallingCharacterObj.get(), nullptr);
  EXPECT_FALSE(sub.activeSelf());
  // Further frames show that nothing of the broken-off fall later pulls the kid out of Idle or
  // turns its look.
  RunFrames(2);
  EXPECT_TRUE(InState<CharacterStateIdle>(kid));
  EXPECT_FLOAT_EQ(Look(kid), 200.0f);
}

// The sub-objects are pooled: one handed out again starts from its template's state.
TEST_F(FallFromSky, APooledSubObjectFallsAgainFromItsStartHeight) {
  Character& first = Drop(0);
  // Kept as an address to compare with: the first kid's state lets go of the sub-object when it
  // lands.
  engine::GameObject* used = &SubOf(first)->gameObject();
  for (int i = 0; i < 600 && !InState<CharacterStateLie>(first); ++i) RunFrames(1);
  ASSERT_TRUE(InState<CharacterStateLie>(first));
  // A different angle from the first drop, so animationId 3 proves that the variant is picked anew
  // and not left over.
  Character& second = Drop(270, {4, 0});
  FallingCharacter* falling = SubOf(second);
  ASSERT_EQ(&falling->gameObject(), used) << "the pool hands out the same sub-object";
  EXPECT_EQ(falling->currentState, State::NotInitialized);
  EXPECT_EQ(falling->animationId, 3);
  const PhysicsBody1D& body = FallingCharacterUtils::Body(*falling);
  // The first fall left the body at 0 and fixed, the falling object hidden and both sounds marked
  // as played. Each of these must be back at its start value, or the second fall would end at once
  // or stay silent.
  EXPECT_FLOAT_EQ(body.position, falling->startPosition);
  EXPECT_GT(body.position, 45.0f);
  EXPECT_FALSE(body.isFixed);
  EXPECT_TRUE(falling->fallingObject->activeSelf());
  const auto& audio = *used->GetComponent<FallingCharacterAudio>();
  EXPECT_FALSE(audio.wooshPlayed || audio.impactSoundPlayed);
  for (int i = 0; i < 600 && !InState<CharacterStateLie>(second); ++i) RunFrames(1);
  EXPECT_TRUE(InState<CharacterStateLie>(second));
  EXPECT_FLOAT_EQ(Look(second), 270.0f);
}

// A sub-object made by hand from the template, its body starting at a chosen height.
TEST_F(FallFromSky, TheStartHeightDecidesTheFirstFrames) {
  struct Row {
    float start;
    bool wooshAtOnce;
    State afterTwoFrames;
  };
  // From 60 the woosh is still to come, from 30 it sounds in the first frame, and from 0.005 the
  // ground is reached in the second.
  const Row rows[] = {{60, false, State::Falling}, {30, true, State::Falling}, {0.005f, true, State::Touched}};
  const engine::GameObject& prototype = engine::Resources::Load<engine::Template>("templates/falling_kid.json")->root();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.start);
    engine::GameObject& sub = engine::Instantiate(prototype);
    auto& falling = *sub.GetComponent<FallingCharacter>();
    // No kid and no state are involved here, so the variant has to be set by hand.
    falling.animationId = 0;
    auto& body = FallingCharacterUtils::Body(falling);
    body.position = row.start;
    body.velocity = 0;
    const auto& audio = *sub.GetComponent<FallingCharacterAudio>();
    RunFrames(1);
    // Even from 0.005 the first frame ends in Falling; the touch and its impact sound come a frame
    // later at the earliest.
    EXPECT_EQ(falling.currentState, State::Falling);
    EXPECT_EQ(audio.wooshPlayed, row.wooshAtOnce);
    RunFrames(1);
    EXPECT_EQ(falling.currentState, row.afterTwoFrames);
    EXPECT_EQ(audio.impactSoundPlayed, row.afterTwoFrames == State::Touched);
  }
}

}  // namespace
}  // namespace kestrune
