/*
 * Checks how kids crowding on a line press each other and how that pressure picks their state and
 * animation, then how a spawner treats its count and how a pooled kid is reset. Pressure comes
 * from the gaps between neighbours, the state machine turns it into a state, and the state system
 * hands the matching animation to the player. Most tests set one stage's input by hand and run
 * only that stage's system, so a failure points to one step. The neighbour test needs the
 * simulation groups updated before the pressure pass.
 */
#include "lines/objects/line_characters.h"

#include <gtest/gtest.h>

#include <memory>

#include "animation_sound/animation/sprite_animation.h"
#include "characters/spawning/spawn_components.h"
#include "tests/lines/objects/objects_on_lines_fixture.h"

namespace kestrune::testing {
namespace {

using State = LineCharacterState::State;

class LineCharacters : public ObjectsOnLinesFixture {
 protected:
  static SpriteAnimationRef Animation(const std::string& name, int frames) {
    auto anim = std::make_shared<SpriteAnimation>();
    anim->frames.resize(static_cast<std::size_t>(frames));
    anim->Load(name);
    return {anim, name};
  }
  // Adds the whole set that the state tests read: pressure, state, player and the three
  // animations. The rider's body comes from the fixture.
  engine::GameObject& Character(const std::string& name, engine::GameObject& line, float position) {
    engine::GameObject& kid = Rider(name, line, position);
    kid.AddComponent<LinePressure>();
    kid.AddComponent<LineCharacterState>();
    kid.AddComponent<SpriteAnimationPlayer>();
    auto& animations = kid.AddComponent<LineCharacterAnimations>();
    animations.relaxedAnimations = {relaxed};
    animations.relaxedToPressedAnimation = transition;
    animations.pressedAnimation = pressed;
    return kid;
  }
  static float PressureOf(engine::GameObject& kid) { return kid.GetComponent<LinePressure>()->pressure; }

  // The transition has 9 frames, so its last index is 8 and a pressure of 0.5 lands exactly on
  // frame 4. Changing the count changes the frame expected below.
  SpriteAnimationRef relaxed = Animation("relaxed", 4), transition = Animation("transition", 9),
                     pressed = Animation("pressed", 2);
};

TEST_F(LineCharacters, OnlyTheRearNeighbourPresses) {
  engine::GameObject& line = Line("L", 20);
  Run<GraphNode::Sys>();
  struct Row {
    float gap, front;
  };
  // Pressure rises as the gap shrinks from 1.8 to 1.6: at 1.7 it is (1.8 - 1.7) / 0.2 = 0.5. Only
  // the kid in front feels it; the rear one stays at 0 in each row.
  const Row rows[] = {{1.7f, 0.5f}, {1.8f, 0}, {1.6f, 1}, {3, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.gap);
    engine::GameObject& rear = Character("Rear", line, 5);
    engine::GameObject& front = Character("Front", line, 5 + row.gap);
    Run<ObjectOnLineSimulationGroup::UpdateSimulationGroupsSys>();
    Run<LinePressure::Sys>();
    // The gap is recovered from positions near 6.7 and scaled up by a short range, which magnifies
    // rounding, hence the tolerance.
    EXPECT_NEAR(PressureOf(front), row.front, 1e-5f);
    EXPECT_FLOAT_EQ(PressureOf(rear), 0);
    engine::Destroy(rear);
    engine::Destroy(front);
    RunFrames(1);
  }
}

TEST_F(LineCharacters, PressureDrivesTheFourStates) {
  struct Row {
    State current;
    float p;
    State next;
  };
  // The pairs around each threshold pin the edges: Relaxed still holds at 0.001 and gives way at
  // 0.0011, while Transition ends at 0.0005 on one side and at 0.9995 on the other. From None, a
  // kid goes straight to the state its pressure asks for.
  const Row rows[] = {
      {State::None, 0, State::Relaxed},          {State::None, 0.5f, State::Transition},
      {State::None, 1, State::Pressed},          {State::Relaxed, 0.001f, State::Relaxed},
      {State::Relaxed, 0.0011f, State::Transition}, {State::Transition, 0.0005f, State::Relaxed},
      {State::Transition, 0.9995f, State::Pressed}, {State::Transition, 0.5f, State::Transition},
      {State::Pressed, 0.99f, State::Transition},  {State::Pressed, 1, State::Pressed},
  };
  for (const Row& row : rows)
    EXPECT_EQ(LineCharacterState::Next(row.current, row.current, row.p), row.next)
        << static_cast<int>(row.current) << " at " << row.p;
  EXPECT_THROW(LineCharacterState::Next(static_cast<State>(7), State::Relaxed, 0), std::out_of_range);
}

TEST_F(LineCharacters, StatesPlayTheirAnimationsAndTheTransitionIsScrubbed) {
  engine::GameObject& line = Line("L", 20);
  engine::GameObject& kid = Character("Kid", line, 5);
  auto& player = *kid.GetComponent<SpriteAnimationPlayer>();
  auto& state = *kid.GetComponent<LineCharacterState>();
  kid.GetComponent<LinePressure>()->pressure = 0.5f;
  Run<LineCharacterState::Sys>();
  EXPECT_EQ(state.currentState, State::Transition);
  EXPECT_EQ(player.currentAnim, transition);
  EXPECT_EQ(player.currentFrameId, 4);  // round(0.5 x 8)
  kid.GetComponent<LinePressure>()->pressure = 1;
  Run<LineCharacterState::Sys>();
  EXPECT_EQ(player.currentAnim, pressed);
  kid.GetComponent<LinePressure>()->pressure = 0;
  // Two runs are needed because a pressed kid steps back through Transition before it reaches
  // Relaxed.
  Run<LineCharacterState::Sys>();
  Run<LineCharacterState::Sys>();
  EXPECT_EQ(state.currentState, State::Relaxed);
  EXPECT_EQ(player.currentAnim, relaxed);
  EXPECT_FALSE(player.isPlaying);  // a resting kid freezes on its frame
  kid.GetComponent<PhysicsBody1D>()->velocity = 1;
  Run<LineCharacterState::Sys>();
  EXPECT_TRUE(player.isPlaying);
}

TEST_F(LineCharacters, SpawnerLeavesANegativeCountAndSpawnsNothingForZero) {
  for (int count : {0, -5}) {
    engine::GameObject& spawner = Make("Spawner");
    spawner.AddComponent<LineCharacterSpawner>();
    spawner.AddComponent<SpawnCount>().count = count;
    Run<LineCharacterSpawner::Sys>();  // no CharacterManager: nothing to make, nothing asked
    EXPECT_EQ(spawner.GetComponent<SpawnCount>()->count, count);
    engine::Destroy(spawner);
    RunFrames(1);
  }
}

TEST_F(LineCharacters, BackFromThePoolAKidStartsAfresh) {
  engine::GameObject& line = Line("L", 20);
  engine::GameObject& kid = Character("Kid", line, 5);
  auto& state = *kid.GetComponent<LineCharacterState>();
  auto& body = *kid.GetComponent<PhysicsBody1D>();
  // The kid is left as a used one would be: pressed, moving and with a last position recorded. The
  // reset has to clear the body as well as the state, or the next life would begin with the old
  // speed.
  state.currentState = state.nextState = State::Pressed;
  body.lastPositionWasSet = true;
  body.velocity = 3;
  state.InitFromPoolBeforeEnable();
  EXPECT_EQ(state.currentState, State::None);
  EXPECT_EQ(state.nextState, State::Relaxed);
  EXPECT_FALSE(body.lastPositionWasSet);
  EXPECT_FLOAT_EQ(body.velocity, 0);
}

}  // namespace
}  // namespace kestrune::testing
