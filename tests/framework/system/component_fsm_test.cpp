/*
 * Drives a ComponentFSM through state requests and checks which state hooks run, in which order,
 * and what the machine reports afterwards. SetNextState and SetStateByType only note the wanted
 * state; the hooks run at the change itself, made by a direct ChangeStateNow call or by the
 * systems that run during RunFrames. The test states write to one shared call list, which the
 * fixture empties before each test, so a test compares the whole list with the hooks it expects.
 */
#include "framework/system/component_fsm.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/loop/clock.h"
#include "framework/instantiation/instantiator_utils.h"
#include "framework/instantiation/object_pool_instantiator.h"
#include "tests/support/systems_fixture.h"

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The static inside the function gives all TestState instantiations one list. It outlives each
// test, so SetUp has to clear it.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// A state that logs its enter and exit, and may make a request from either.
template <char Name>
class TestState : public AutoSystemData<TestState<Name>>, public IState {
  KESTRUNE_COMPONENT(TestState, AutoSystemData<TestState<Name>>)

 public:
  IState* requestOnExit = nullptr;
  IState* requestOnEnter = nullptr;
  IState* previousSeenOnEnter = nullptr;

  // previousState is read before any request is made, so the recorded value is what the machine
  // shows a state on entry. The machine is found with GetComponent and dereferenced, so a state
  // may only be entered on an object that has a ComponentFSM.
  void OnEnterState() override {
    auto& machine = *this->template GetComponent<ComponentFSM>();
    previousSeenOnEnter = machine.previousState();
    Calls().push_back(std::string("enter ") + Name);
    if (requestOnEnter) machine.SetNextState(requestOnEnter);
  }
  // Runs while the machine is in the middle of a change, so a request made here can still replace
  // the state about to be entered.
  void OnExitState() override {
    Calls().push_back(std::string("exit ") + Name);
    if (requestOnExit) this->template GetComponent<ComponentFSM>()->SetNextState(requestOnExit);
  }
};
using StateA = TestState<'A'>;
using StateB = TestState<'B'>;
using StateC = TestState<'C'>;
// A state type that SetUp does not add to the character, so asking for it by type finds nothing.
// Its hooks are empty because it is never entered.
class NotCarried : public engine::Component, public IState {
  KESTRUNE_COMPONENT(NotCarried, engine::Component)
 public:
  void OnEnterState() override {}
  void OnExitState() override {}
};

class ComponentFSMTest : public testing::SystemsFixture {
 protected:
  void SetUp() override {
    SystemsFixture::SetUp();
    Calls().clear();
    engine::GameObject& object = Make("Character");
    machine = &object.AddComponent<ComponentFSM>();
    a = &object.AddComponent<StateA>();
    b = &object.AddComponent<StateB>();
    c = &object.AddComponent<StateC>();
  }
  // Brings the machine into A and then empties the log, so a test sees only the calls made after
  // this point.
  void EnterA() {
    machine->SetStateByType<StateA>();
    ComponentFSM::ChangeStateNow(*machine);
    Calls().clear();
  }

  ComponentFSM* machine = nullptr;
  StateA* a = nullptr;
  StateB* b = nullptr;
  StateC* c = nullptr;
};

// EnterA already asked for A, so a second change finds the wanted state equal to the current one.
// The enter time of -1 acts as a marker: entering A again would overwrite it.
TEST_F(ComponentFSMTest, RequestingTheCurrentStateDoesNothing) {
  EnterA();
  machine->SetEnterTime(-1);
  ComponentFSM::ChangeStateNow(*machine);
  EXPECT_THAT(Calls(), IsEmpty());
  EXPECT_EQ(machine->enterTime(), -1);
}

// Both ways of asking for no state must act alike. The first pass uses a null pointer and leaves
// the machine empty, so the second pass has to enter A again before it asks by type. A stays
// readable as the previous state in both.
TEST_F(ComponentFSMTest, RequestingNoneExitsAndEntersNothing) {
  EnterA();
  for (bool byType : {false, true}) {
    if (byType) {
      EnterA();
      machine->SetStateByType<NotCarried>();  // the object has none: a request for none
    } else {
      machine->SetNextState(nullptr);
    }
    ComponentFSM::ChangeStateNow(*machine);
    EXPECT_THAT(Calls(), ElementsAre("exit A"));
    EXPECT_EQ(machine->currentState(), nullptr);
    EXPECT_EQ(machine->previousState(), a);
    Calls().clear();
  }
}

// The request is for B, but A's exit hook replaces it with C. The target must therefore be read
// after the exit hook has run: the log goes from "exit A" straight to "enter C", and B is never
// entered.
TEST_F(ComponentFSMTest, AnExitThatRequestsAnotherStateWins) {
  EnterA();
  a->requestOnExit = c;
  machine->SetNextState(b);
  ComponentFSM::ChangeStateNow(*machine);
  EXPECT_THAT(Calls(), ElementsAre("exit A", "enter C"));
  EXPECT_EQ(machine->currentState(), c);
  EXPECT_EQ(c->previousSeenOnEnter, a);
}

// One change enters at most one state. The first call enters A and leaves A's request for B
// pending; only the second call exits A and enters B. The log is not cleared in between, so the
// last list holds both changes.
TEST_F(ComponentFSMTest, ARequestMadeWhileEnteringWaitsForTheNextChange) {
  a->requestOnEnter = b;
  machine->SetNextState(a);
  ComponentFSM::ChangeStateNow(*machine);
  EXPECT_THAT(Calls(), ElementsAre("enter A"));
  EXPECT_EQ(machine->nextState(), b);
  ComponentFSM::ChangeStateNow(*machine);
  EXPECT_THAT(Calls(), ElementsAre("enter A", "exit A", "enter B"));
}

TEST_F(ComponentFSMTest, ChangeSystemAppliesOnlyTheLastRequestOfAFrame) {
  StartSystems();
  RunFrames(1);
  // The second request overwrites the first before the next frame runs, so A gets neither an enter
  // nor an exit.
  machine->SetNextState(a);
  machine->SetNextState(b);
  RunFrames(1);
  EXPECT_THAT(Calls(), ElementsAre("enter B"));
  EXPECT_FLOAT_EQ(machine->enterTime(), engine::Clock::time());
  const float entered = machine->enterTime();
  RunFrames(3);
  EXPECT_THAT(Calls(), ElementsAre("enter B")) << "no new request, no change";
  EXPECT_EQ(machine->enterTime(), entered);
}

// The request for B is still pending at the reset and must be dropped with the rest: A is exited,
// nothing is entered, and the current, previous and next states all read null.
TEST_F(ComponentFSMTest, ResetForPoolingLeavesNoState) {
  EnterA();
  machine->SetNextState(b);
  machine->ResetForPooling();
  EXPECT_THAT(Calls(), ElementsAre("exit A"));
  EXPECT_EQ(machine->currentState(), nullptr);
  EXPECT_EQ(machine->previousState(), nullptr);
  EXPECT_EQ(machine->nextState(), nullptr);

  Calls().clear();
  machine->ResetForPooling();  // with no state nothing is called
  EXPECT_THAT(Calls(), IsEmpty());

  // Entering B after the reset must show no previous state. If A were still remembered, B would
  // see a state from before the reset.
  machine->SetStateByType<StateB>();
  ComponentFSM::ChangeStateNow(*machine);
  EXPECT_EQ(b->previousSeenOnEnter, nullptr);
}

// Asking for A while in A does nothing, so a restart goes through no state first. After the first
// change the previous state is A; after the second it is the empty state just left, so A sees
// null.
TEST_F(ComponentFSMTest, RestartEntersTheSameStateAfresh) {
  EnterA();
  machine->SetNextState(nullptr);
  ComponentFSM::ChangeStateNow(*machine);
  machine->SetStateByType<StateA>();
  ComponentFSM::ChangeStateNow(*machine);
  EXPECT_THAT(Calls(), ElementsAre("exit A", "enter A"));
  EXPECT_EQ(machine->currentState(), a);
  EXPECT_EQ(a->previousSeenOnEnter, nullptr) << "so the state skips its transition";
}

TEST_F(ComponentFSMTest, ADestroyedStateReadsAsNone) {
  EnterA();
  engine::DestroyImmediate(*a);
  EXPECT_EQ(machine->currentState(), nullptr);
}

// A state class derived from StateA, to see that the type check follows the class tree.
class SubA : public StateA {
  KESTRUNE_COMPONENT(SubA, StateA)
};

// The check follows the class of the state object: with a SubA current, both SubA and its base
// StateA match, while with a plain StateA current SubA does not. Once the state is destroyed, the
// base no longer matches either.
TEST_F(ComponentFSMTest, IsInStateFollowsTheCurrentStatesClassAndItsBases) {
  EXPECT_FALSE(machine->IsInState<StateA>()) << "no state yet";
  EnterA();
  EXPECT_TRUE(machine->IsInState<StateA>());
  EXPECT_FALSE(machine->IsInState<StateB>());
  EXPECT_FALSE(machine->IsInState<SubA>()) << "a base is not its subclass";

  SubA& sub = machine->gameObject().AddComponent<SubA>();
  machine->SetNextState(&sub);
  ComponentFSM::ChangeStateNow(*machine);
  EXPECT_TRUE(machine->IsInState<SubA>());
  EXPECT_TRUE(machine->IsInState<StateA>());
  EXPECT_FALSE(machine->IsInState<StateB>());

  engine::DestroyImmediate(sub);
  EXPECT_FALSE(machine->IsInState<SubA>()) << "a destroyed state reads as none";
  EXPECT_FALSE(machine->IsInState<StateA>());
}

TEST_F(ComponentFSMTest, APooledMachineStartsWithNoStateWhenReused) {
  engine::GameObject& source = Make("Template");
  source.SetActive(false);
  source.AddComponent<ComponentFSM>();
  source.AddComponent<StateA>();
  auto pool = std::make_shared<ObjectPoolInstantiator>();
  pool->SetTemplate({{}, &source});
  engine::GameObject& first = pool->Create(nullptr, glm::vec3(0), glm::quat(1, 0, 0, 0));
  auto& pooledMachine = *first.GetComponent<ComponentFSM>();
  pooledMachine.SetStateByType<StateA>();
  ComponentFSM::ChangeStateNow(pooledMachine);
  Calls().clear();
  // Destroy hands the object back to its pool, so the machine can still be read afterwards.
  // Nothing here calls ResetForPooling directly; the logged exit and the null states show that
  // returning the object resets it.
  InstantiatorUtils::Destroy(first);
  EXPECT_THAT(Calls(), ElementsAre("exit A"));
  EXPECT_EQ(pooledMachine.currentState(), nullptr);
  EXPECT_EQ(pooledMachine.previousState(), nullptr);
}

}  // namespace
}  // namespace kestrune
