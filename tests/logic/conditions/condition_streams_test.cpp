#include "logic/conditions/condition_streams.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "lines/streams/turning_stream_state.h"
#include "tests/logic/conditions/conditions_fixture.h"

namespace kestrune::testing {
namespace {

class ConditionStreamsTest : public ConditionsFixture {};

// True while the turning stream is open for taps; an object without a BoolValue is passed over
// without a word, as the pairing says.
TEST_F(ConditionStreamsTest, TurningStreamIsInteractiveOnlyWhileOpen) {
  engine::GameObject& turningObject = Make("Turning");
  auto& turning = turningObject.AddComponent<TurningStreamState>();
  engine::GameObject& open = BoolObject("Open");
  open.AddComponent<Condition_IsTurningStreamInteractive>().turningStreamState = &turningObject;
  Make("Unpaired").AddComponent<Condition_IsTurningStreamInteractive>().turningStreamState = &turningObject;
  engine::LogCapture log;
  Frame();
  EXPECT_TRUE(IsTrue(open));
  for (auto state : {TurningStreamState::State::NoMoreEntering, TurningStreamState::State::Finishing,
                     TurningStreamState::State::Finished}) {
    turning.state = state;
    Frame();
    EXPECT_FALSE(IsTrue(open));
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace kestrune::testing
