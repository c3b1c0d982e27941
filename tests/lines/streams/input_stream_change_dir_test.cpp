#include "lines/streams/input_stream_change_dir.h"

#include <gtest/gtest.h>

#include "characters/groups/group_item.h"
#include "engine/loop/clock.h"
#include "input/handles/input_handle_state.h"
#include "scenes/values/int_value.h"
#include "scenes/values/last_input_time.h"
#include "tests/lines/streams/streams_fixture.h"

namespace kestrune {
namespace {

class StreamInput : public testing::StreamsFixture {
 protected:
  static InputEventData Touch(const Character& c, engine::GameObject* handle = nullptr,
                              InputEventType type = InputEventType::Touch) {
    InputEventData e;
    e.type = type;
    e.targetObject = &c.gameObject();
    e.inputHandleObject = handle;
    return e;
  }
  static engine::GameObject* GroupObjectOf(const Character& c) { return c.GetComponent<GroupItem>()->groupObject.get(); }
  // An input handle that has moved at `velocity` over its last frames.
  engine::GameObject& MovingHandle(glm::vec2 velocity) {
    engine::GameObject& handle = Make("Handle");
    auto& p = handle.AddComponent<InputHandlePositionState>();
    for (int i = 0; i < 6; ++i) {
      ValueHistoryUtils::Add(p.positionHistory, velocity * (0.02f * i));
      ValueHistoryUtils::Add(p.positionDtHistory, 0.02f);
      ValueHistoryUtils::Add(p.velocityHistory, velocity);
    }
    return handle;
  }
};

// A touch on a source runner sends it to the destination, counts it and notes the time; other
// groups' characters and other event types are ignored.
TEST_F(StreamInput, ATapTurnsASourceRunnerIntoTheOtherStream) {
  engine::GameObject& source = StreamGroup("Source", {0, 2}, {1, 0});
  engine::GameObject& destination = StreamGroup("Destination", {0, -2}, {-1, 0});
  engine::GameObject& bystanders = StreamGroup("Bystanders", {0, 6}, {1, 0});
  Character& runner = Spawn({0, 2}, &source);
  Character& other = Spawn({0, 6}, &bystanders);
  auto& scheme = Make("Taps").AddComponent<Input_StreamChangeDir>();
  scheme.sourceGroupObject = &source;
  scheme.destinationGroupObject = &destination;
  auto& count = scheme.gameObject().AddComponent<IntValue>();
  auto& time = scheme.gameObject().AddComponent<LastInputTime>();
  RunFrames(3);

  scheme.HandleInputEvent(Touch(runner, nullptr, InputEventType::Up));
  scheme.HandleInputEvent(Touch(other));
  EXPECT_EQ(GroupObjectOf(runner), &source);
  EXPECT_EQ(GroupObjectOf(other), &bystanders);
  EXPECT_EQ(count.value, 0);

  scheme.HandleInputEvent(Touch(runner));
  scheme.HandleInputEvent(Touch(runner));  // held: it is in the destination now
  EXPECT_EQ(GroupObjectOf(runner), &destination);
  EXPECT_EQ(Count(destination), 1);
  EXPECT_EQ(count.value, 1);
  EXPECT_EQ(time.lastInputTime, engine::Clock::time());
}

struct MigrateRow {
  const char* what;
  float y;         // the kid's place across: stream 1 runs along y = 0, stream 2 along y = 6
  glm::vec2 swipe;  // the handle's velocity
  bool migrates;
};

// Taps migrate a kid still nearer its own stream; fast swipes only toward the other stream.
TEST_F(StreamInput, MigrateTakesTapsNearItsOwnStreamAndSwipesTowardTheOther) {
  const MigrateRow rows[] = {
      {"slow touch 1 from its own, 5 from the other", 1, {0, 0}, true},
      {"slow touch 4 from its own, 2 from the other", 4, {0, 0}, false},
      {"slow drag toward the other, still nearer its own", 2, {0, 9}, true},
      {"swipe of 12 away from the other", 1, {0, -12}, false},
      {"swipe of 12 toward the other, far across", 5, {0, 12}, true},
  };
  engine::GameObject& one = StreamGroup("One", {0, 0}, {1, 0});
  engine::GameObject& two = StreamGroup("Two", {0, 6}, {-1, 0});
  auto& scheme = Make("Migrate").AddComponent<Input_StreamMigrate>();
  scheme.group1Object = scheme.group1DirectionObject = &one;
  scheme.group2Object = scheme.group2DirectionObject = &two;
  for (const MigrateRow& row : rows) {
    Character& kid = Spawn({3, row.y}, &one);
    RunFrames(1);
    scheme.HandleInputEvent(Touch(kid, &MovingHandle(row.swipe)));
    EXPECT_EQ(GroupObjectOf(kid), row.migrates ? &two : &one) << row.what;
  }
}

// A kid of neither group is left alone (no group object to take it from).
TEST_F(StreamInput, MigrateLeavesAKidOfNeitherGroupAlone) {
  engine::GameObject& one = StreamGroup("One", {0, 0}, {1, 0});
  engine::GameObject& two = StreamGroup("Two", {0, 6}, {-1, 0});
  engine::GameObject& third = StreamGroup("Third", {0, 20}, {1, 0});
  auto& scheme = Make("Migrate").AddComponent<Input_StreamMigrate>();
  scheme.group1Object = scheme.group1DirectionObject = &one;
  scheme.group2Object = scheme.group2DirectionObject = &two;
  Character& stranger = Spawn({0, 1}, &third);
  RunFrames(1);
  scheme.HandleInputEvent(Touch(stranger));
  EXPECT_EQ(GroupObjectOf(stranger), &third);
  EXPECT_EQ(Count(one) + Count(two), 0);
}

}  // namespace
}  // namespace kestrune
