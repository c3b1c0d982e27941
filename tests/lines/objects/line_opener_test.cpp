/*
 * Checks an object that digs its way along a closed channel: touches push it forward, the
 * channel's width fades out ahead of it, and the output opens when it arrives. The fixture
 * supplies the channel, the opener and a finger whose position and velocity live on its own
 * object, while the press event reaches the channel's event collection. Systems are run one at a
 * time and nothing moves the body in between, so positions and the spring's reached flag are set
 * by hand.
 */
#include "lines/objects/line_opener.h"

#include <gtest/gtest.h>

#include "input/handles/input_event.h"
#include "input/handles/input_handle_state.h"
#include "lines/shape/line_width_fade_in.h"
#include "physics/bodies/physics_collider_1d.h"
#include "physics/bodies/physics_forces_1d.h"
#include "physics/springs/spring_target_to_last_character.h"
#include "tests/lines/objects/objects_on_lines_fixture.h"

namespace kestrune::testing {
namespace {

// A closed channel of length 30 along x with an opener on it at 5.
class LineOpenerTest : public ObjectsOnLinesFixture {
 protected:
  void SetUp() override {
    ObjectsOnLinesFixture::SetUp();
    channel = &Line("Channel", 30, {0, 0}, {1, 0}, 31);
    channel->GetComponent<ChannelOpenState>()->isOutputOpen = false;
    // One width for each of the 31 points, a point every unit, so a width index in the tests is
    // also a distance along the channel.
    channel->AddComponent<LineWidth>().widths.assign(31, 1);
    channel->AddComponent<InputEventCollection>();
    // The fade starts disabled so that the test can see the opener switch it on.
    channel->AddComponent<LineWidthFadeIn>().SetEnabled(false);
    opener = &Rider("Opener", *channel, 5);
    opener->AddComponent<LineOpener>().targetLineObject = channel;
    opener->AddComponent<LineOpenerInput>();
    opener->AddComponent<PhysicsSpring1D>();
    target = &opener->AddComponent<SpringTargetToLastCharacter>();
    collider = &opener->AddComponent<PhysicsCollider1D>();
    pointer = &Make("Finger");
    pointer->AddComponent<InputHandlePositionState>();
  }
  // A pressed finger at (x, y) moving at `velocity`.
  void Press(glm::vec2 at, glm::vec2 velocity) {
    auto& state = *pointer->GetComponent<InputHandlePositionState>();
    state.position = glm::vec3(at, 0);
    state.velocity = glm::vec3(velocity, 0);
    InputEventData event;
    event.type = InputEventType::Pressed;
    event.inputHandleObject = pointer;
    // The list is replaced, not extended, so each press is the only event the input system sees.
    channel->GetComponent<InputEventCollection>()->events = {event};
  }
  PhysicsBody1D& Body() { return *opener->GetComponent<PhysicsBody1D>(); }

  engine::GameObject *channel, *opener, *pointer;
  SpringTargetToLastCharacter* target;
  PhysicsCollider1D* collider;
};

TEST_F(LineOpenerTest, TouchNearTheLineAheadDragsTheOpener) {
  struct Row {
    const char* name;
    glm::vec2 at;
    float velocity;
  };
  // Distances are measured from the opener at 5, and the finger moves at 6 along the line. From
  // rest, half strength gives 0 + (6 - 0) / 2 = 3.
  const Row rows[] = {
      {"4 from the line, 2 ahead: half way to the touch's 6", {7, 4}, 3},
      {"11 ahead: nothing", {16, 0}, 0},
      {"5 behind: half strength", {0, 0}, 3},
      {"6 from the line: nothing", {7, 6}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The touch pulls the present velocity toward its own, so speed left over from one row would
    // alter the next.
    Body().velocity = 0;
    Press(row.at, {6, 0});
    Run<LineOpenerInput::Sys>();
    EXPECT_NEAR(Body().velocity, row.velocity, 1e-4f);
  }
  // Once the channel is open the touches no longer drive the opener.
  channel->GetComponent<ChannelOpenState>()->isOutputOpen = true;
  Body().velocity = 0;
  Press({7, 0}, {6, 0});
  Run<LineOpenerInput::Sys>();
  EXPECT_FLOAT_EQ(Body().velocity, 0);
}

TEST_F(LineOpenerTest, OpenerDigsItsChannelAndOpensItAtTheEnd) {
  Run<LineOpener::SetReferencesSys>();
  EXPECT_EQ(LineOf(*opener), channel);
  Run<LineOpener::Sys>();
  auto& fade = *channel->GetComponent<LineWidthFadeIn>();
  EXPECT_TRUE(fade.enabled());
  // The range runs backward on purpose: width 0 at min and full at max. Point 10 gets (10 - 15) /
  // (5 - 15) = 0.5.
  EXPECT_FLOAT_EQ(fade.range.min, 15);  // the channel fades out over 10 ahead of the opener
  EXPECT_FLOAT_EQ(fade.range.max, 5);
  Run<LineWidthFadeIn::Sys>();
  const auto& widths = channel->GetComponent<LineWidth>()->widths;
  EXPECT_FLOAT_EQ(widths[5], 1);
  EXPECT_FLOAT_EQ(widths[10], 0.5f);
  EXPECT_FLOAT_EQ(widths[15], 0);
  EXPECT_FALSE(channel->GetComponent<ChannelOpenState>()->isOutputOpen);
  EXPECT_TRUE(collider->enabled());
  // Near the end: the output opens and the collider is off in the same frame.
  MoveTo(*opener, 25);
  // No spring system runs here, so the test sets the reached flag itself. The opener stands 5
  // before the end at 30.
  target->stickyReached = true;
  Run<LineOpener::Sys>();
  EXPECT_TRUE(channel->GetComponent<ChannelOpenState>()->isOutputOpen);
  EXPECT_FALSE(collider->enabled());
  // Pushed back, it closes again.
  target->stickyReached = false;
  // The opener still stands at 25, so losing the reached flag is enough to close the output and
  // bring the collider back.
  Run<LineOpener::Sys>();
  EXPECT_FALSE(channel->GetComponent<ChannelOpenState>()->isOutputOpen);
  EXPECT_TRUE(collider->enabled());
}

}  // namespace
}  // namespace kestrune::testing
