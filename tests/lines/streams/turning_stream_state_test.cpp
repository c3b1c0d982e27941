#include "lines/streams/turning_stream_state.h"

#include <gtest/gtest.h>

#include <cmath>

#include "scenes/values/action_state.h"
#include "scenes/values/int_value.h"
#include "tests/lines/streams/streams_fixture.h"

namespace kestrune {
namespace {

using State = TurningStreamState::State;

class TurningStream : public testing::StreamsFixture {
 protected:
  void SetUp() override {
    StreamsFixture::SetUp();
    source = &StreamGroup("Source", {0, 2}, {1, 0});
    leaving = &StreamGroup("Leaving", {0, -2}, {-1, 0});
    engine::GameObject& object = Make("Turning");
    count = &object.AddComponent<IntValue>();
    finished = &object.AddComponent<FinishedState>();
    turning = &object.AddComponent<TurningStreamState>();
    turning->sourceGroupObject = source;
    turning->leavingGroupObject = leaving;
    turning->leavingCountObject = &object;
  }
  State Step() {
    TurningStreamState::UpdateStateSystem().OnUpdateInstance(*turning);
    return turning->state;
  }
  engine::GameObject* source = nullptr;
  engine::GameObject* leaving = nullptr;
  IntValue* count = nullptr;
  FinishedState* finished = nullptr;
  TurningStreamState* turning = nullptr;
};

// Open until the count reaches 40 (not 39); a reset count opens it again; then it waits for the
// source to empty and then for the leaving stream, one step a frame, and says it is finished.
TEST_F(TurningStream, RunsFromOpenThroughEmptyingStreamsToFinished) {
  Character& stayer = Spawn({0, 2}, source);
  Character& leaver = Spawn({0, -2}, leaving);
  RunFrames(1);
  count->value = 39;
  EXPECT_EQ(Step(), State::Interactive);
  count->value = 40;
  EXPECT_EQ(Step(), State::NoMoreEntering);
  count->value = 0;
  EXPECT_EQ(Step(), State::Interactive) << "the count was reset";
  count->value = 41;
  EXPECT_EQ(Step(), State::NoMoreEntering);
  EXPECT_EQ(Step(), State::NoMoreEntering) << "the source still runs";
  CharacterGroupUtils::Remove(*source->GetComponent<CharacterGroup>(), stayer);
  EXPECT_EQ(Step(), State::Finishing);
  EXPECT_FALSE(finished->isFinished);
  EXPECT_EQ(Step(), State::Finishing) << "the leaving stream still runs";
  CharacterGroupUtils::Remove(*leaving->GetComponent<CharacterGroup>(), leaver);
  EXPECT_EQ(Step(), State::Finished);
  EXPECT_TRUE(finished->isFinished);
  count->value = 0;
  EXPECT_EQ(Step(), State::Finished);
}

// Even with both streams empty at once, one transition a frame.
TEST_F(TurningStream, TakesOneStepAFrame) {
  count->value = 40;
  EXPECT_EQ(Step(), State::NoMoreEntering);
  EXPECT_EQ(Step(), State::Finishing);
  EXPECT_EQ(Step(), State::Finished);
}

// A stream toward -x leans decorations by invertedOutputAngle; straight up or down, and toward
// +x, by outputAngle.
TEST_F(TurningStream, DecorationsLeanWithTheStreamsDirection) {
  engine::GameObject& decoration = Make("Reed");
  auto& angle = decoration.AddComponent<AngleFromStreamDir>();
  angle.directionObject = source;
  const std::pair<glm::vec2, float> rows[] = {{{1, 0}, 45}, {{0, 1}, 45}, {{0, -1}, 45}, {{-0.1f, 1}, -45}};
  for (const auto& [direction, expected] : rows) {
    source->GetComponent<Direction2D>()->direction = direction;
    AngleFromStreamDir::Sys().OnUpdateInstance(angle);
    EXPECT_NEAR(std::remainder(decoration.transform().localRotationZ() - expected, 360.0f), 0.0f, 1e-3f)
        << direction.x << ", " << direction.y;
  }
}

}  // namespace
}  // namespace kestrune
