#include "lines/objects/line_graph_group_transfer.h"

#include <gtest/gtest.h>

#include "tests/lines/objects/objects_on_lines_fixture.h"

namespace kestrune::testing {
namespace {

using Locked = LineGraphGroupTransfer::SelectionLockedState;

// A (0..10 along x) splits into B (up-right) and C (down-right), at right angles to each other;
// B and C merge again into D.
class LineGraphTransfer : public ObjectsOnLinesFixture {
 protected:
  void SetUp() override {
    ObjectsOnLinesFixture::SetUp();
    a = &Line("A", 10);
    b = &Line("B", 10, {10, 0}, {1, 1});
    c = &Line("C", 10, {10, 0}, {1, -1});
    d = &Line("D", 10, End(*b) + glm::vec2(0, 0), {1, 0});
    Link(*a, *b);
    Link(*a, *c);
    Link(*b, *d);
    Link(*c, *d);
    Run<GraphNode::Sys>();
  }
  engine::GameObject *a, *b, *c, *d;
};

TEST_F(LineGraphTransfer, DragAtTheEndChoosesTheBranch) {
  struct Row {
    const char* name;
    glm::vec2 drag;
    float before, after;
  };
  const Row rows[] = {
      {"along the second branch", {1, -1}, 0, 1},
      {"along the first branch", {-1, -1}, 1, 0},  // the sign of the drag does not matter
      {"along the bisector: 0.5 rounds to 0", {1, 0}, 1, 0},
      {"too slow a drag keeps the option", {0.01f, 0}, 1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::GameObject& rider = Rider("Kid", *a, 5);
    TransferOf(rider).outputSelectionState.inputOption = row.before;
    a->GetComponent<LineInputState>()->endInputVelocity = row.drag;
    Run<LineGraphSelectionInput::Sys>();
    EXPECT_EQ(TransferOf(rider).outputSelectionState.inputOption, row.after);
    engine::Destroy(rider);
  }
}

TEST_F(LineGraphTransfer, SelectionLocksAndEasesWithoutOvershoot) {
  LineGraphGroupTransfer::SelectionState state;
  state.selectedOption = 0.3f;
  LineGraphGroupTransfer::Sys::UpdateSelectionState(state, {4, 5}, 4.5f, 0.02f);
  EXPECT_FLOAT_EQ(state.selectedOption, 0.15f);  // Hermite(0.3, 0, 0.5)
  EXPECT_FLOAT_EQ(state.selectedOptionLockValue, 0.3f);
  EXPECT_EQ(state.lockedState, Locked::Locked);
  // Back on the line it opens again and eases toward the asked option; a frame of a whole
  // second arrives there instead of going five times past it.
  state.inputOption = 1;
  LineGraphGroupTransfer::Sys::UpdateSelectionState(state, {4, 5}, 0, 1.0f);
  EXPECT_EQ(state.lockedState, Locked::Open);
  EXPECT_FLOAT_EQ(state.selectedOption, 1);
}

TEST_F(LineGraphTransfer, PastTheSplitTheObjectMovesOntoTheChosenBranch) {
  engine::GameObject& rider = Rider("Kid", *a, 15);
  rider.GetComponent<PhysicsBody1D>()->lastPosition = 14.5f;
  TransferOf(rider).outputSelectionState.selectedOption = 0.7f;
  Run<LineGraphGroupTransfer::Sys>();
  EXPECT_EQ(LineOf(rider), c);
  EXPECT_FLOAT_EQ(PositionOf(rider), 5);
  EXPECT_FLOAT_EQ(rider.GetComponent<PhysicsBody1D>()->position, 5);
  EXPECT_FLOAT_EQ(rider.GetComponent<PhysicsBody1D>()->lastPosition, 4.5f);  // no jump to interpolate
  // Moving backward it is handed back to A before it leaves C's start.
  MoveTo(rider, 4);
  Run<LineGraphGroupTransfer::Sys>();
  EXPECT_EQ(LineOf(rider), a);
  EXPECT_FLOAT_EQ(PositionOf(rider), 14);
  EXPECT_FLOAT_EQ(TransferOf(rider).outputSelectionState.selectedOption, 1);  // drawn on C still
}

TEST_F(LineGraphTransfer, AtAMergeTheObjectIsHandedOverEarly) {
  engine::GameObject& rider = Rider("Kid", *c, 6);
  Run<LineGraphGroupTransfer::Sys>();
  EXPECT_EQ(LineOf(rider), d);
  EXPECT_FLOAT_EQ(PositionOf(rider), -4);
  const auto& in = TransferOf(rider).inputSelectionState;
  EXPECT_FLOAT_EQ(in.selectedOption, 1);  // C is D's second input: drawn on C
  EXPECT_FLOAT_EQ(in.inputOption, 1);
  EXPECT_FLOAT_EQ(in.selectedOptionLockValue, 1);
}

TEST_F(LineGraphTransfer, AnOptionBeyondTheOpenBranchesTakesTheLastOne) {
  engine::GameObject& rider = Rider("Kid", *a, 15);
  TransferOf(rider).outputSelectionState.selectedOption = 1;
  c->GetComponent<ChannelOpenState>()->isInputOpen = false;  // closed during the hand-over
  Run<GraphNode::Sys>();
  Run<LineGraphGroupTransfer::Sys>();
  EXPECT_EQ(LineOf(rider), b);
}

TEST_F(LineGraphTransfer, SwitcherKeepsAnOpenChoiceAndChoosesAgainWhenNeeded) {
  auto& switcher = d->AddComponent<GraphSwitcher>();
  d->AddComponent<GraphFluidSwitcher>();
  auto& state = *d->GetComponent<LineInputState>();
  b->GetComponent<ChannelOpenState>()->isOutputOpen = false;
  c->GetComponent<ChannelOpenState>()->isOutputOpen = false;
  Run<GraphNode::Sys>();
  Run<GraphFluidSwitcher::Sys>();
  EXPECT_EQ(switcher.nextInput, -1);
  // C opens: with no drag the first open input is chosen.
  c->GetComponent<ChannelOpenState>()->isOutputOpen = true;
  Run<GraphNode::Sys>();
  Run<GraphFluidSwitcher::Sys>();
  EXPECT_EQ(switcher.nextInput, 0);
  // B opens too (it is first again); a drag back along C's last segment picks C.
  b->GetComponent<ChannelOpenState>()->isOutputOpen = true;
  Run<GraphNode::Sys>();
  state.startInputVelocity = {-1, 1};
  Run<GraphFluidSwitcher::Sys>();
  EXPECT_EQ(switcher.nextInput, 1);
  state.startInputVelocity = {0, 0};
  Run<GraphFluidSwitcher::Sys>();
  EXPECT_EQ(switcher.nextInput, 1);
}

}  // namespace
}  // namespace kestrune::testing
