#include "logic/conditions/condition_channel.h"

#include <gtest/gtest.h>

#include "lines/graph/graph_node.h"
#include "tests/logic/conditions/conditions_fixture.h"

namespace kestrune::testing {
namespace {

class ConditionChannelTest : public ConditionsFixture {};

// True only while the channel is open at both ends, every frame; a channel object without the
// state leaves the error with the node and field named.
TEST_F(ConditionChannelTest, ChannelIsOpenNeedsBothEnds) {
  engine::GameObject& channelObject = Make("Channel");
  ChannelOpenState& channel = channelObject.AddComponent<ChannelOpenState>();
  engine::GameObject& node = BoolObject("Open");
  node.AddComponent<Condition_ChannelIsOpen>().channelObject = &channelObject;
  struct Row {
    bool input, output, want;
  };
  for (const Row& row : {Row{true, true, true}, Row{false, true, false}, Row{true, false, false}, Row{false, false, false},
                         Row{true, true, true}}) {
    channel.isInputOpen = row.input;
    channel.isOutputOpen = row.output;
    Frame();
    EXPECT_EQ(IsTrue(node), row.want) << row.input << " " << row.output;
  }
  node.GetComponent<Condition_ChannelIsOpen>()->channelObject = &Make("Plain");
  try {
    node.GetComponent<Condition_ChannelIsOpen>()->Evaluate();
    FAIL() << "a channel object without ChannelOpenState must be reported";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Condition_ChannelIsOpen on 'Open': channelObject 'Plain' has no ChannelOpenState");
  }
}

}  // namespace
}  // namespace kestrune::testing
