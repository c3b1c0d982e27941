#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "framework/system/get_component_extensions.h"
#include "framework/system/update_system.h"
#include "tests/framework/test_components.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

using testing::DataA;
using testing::DataASub;
using testing::DataB;
using testing::DataC;
using testing::Members;
using Names = std::vector<std::string>;

class AllInstancesTest : public kestrune::testing::EngineFixture {
 protected:
  DataA& AddA(const std::string& name) { return Make(name).AddComponent<DataA>(); }
};

TEST_F(AllInstancesTest, OrderFollowsEnablesAndRemovalMovesLastForward) {
  auto& a = AddA("A");
  auto& b = AddA("B");
  AddA("C");
  EXPECT_EQ(Members<DataA>(), (Names{"A", "B", "C"}));
  EXPECT_EQ(FirstInstance<DataA>::Object(), &a);
  b.SetEnabled(false);
  EXPECT_EQ(Members<DataA>(), (Names{"A", "C"}));
  EXPECT_EQ(FirstInstance<DataA>::Object(), &a);
  a.SetEnabled(false);
  EXPECT_EQ(Members<DataA>(), (Names{"C"}));
  EXPECT_EQ(FirstInstance<DataA>::Object()->name(), "C");
  a.SetEnabled(true);  // enabled again: goes to the end
  EXPECT_EQ(Members<DataA>(), (Names{"C", "A"}));
}

TEST_F(AllInstancesTest, EmptyRegistryHasNoFirstInstance) {
  EXPECT_EQ(FirstInstance<DataC>::Object(), nullptr);
  int visits = 0;
  UpdateSystem::ForEach<DataC>([&](DataC&) { ++visits; });
  EXPECT_EQ(visits, 0);
}

TEST_F(AllInstancesTest, SubclassRegistersUnderBase) {
  Make("S").AddComponent<DataASub>();
  EXPECT_EQ(Members<DataA>(), (Names{"S"}));
}

TEST_F(AllInstancesTest, ChangesDuringWalkAreDeferredButEventsAreNot) {
  auto& a = AddA("A");
  auto& b = AddA("B");
  auto& c = AddA("C");
  int enableEvents = 0;
  auto onEnable = [](void* counter, DataA*) { ++*static_cast<int*>(counter); };
  AllInstances<DataA>::OnEnable().AddHandler(&enableEvents, onEnable);
  Names visited;
  UpdateSystem::ForEach<DataA>([&](DataA& d) {
    visited.push_back(d.name());
    if (&d == &a) {
      AddA("New");            // not visited, its handler runs at once
      EXPECT_EQ(enableEvents, 1);
      c.SetEnabled(false);    // still visited by this walk
      b.SetEnabled(false);    // disable then enable: a member at the end
      b.SetEnabled(true);
    }
  });
  AllInstances<DataA>::OnEnable().RemoveHandler(&enableEvents, onEnable);
  EXPECT_EQ(visited, (Names{"A", "B", "C"}));
  EXPECT_EQ(Members<DataA>(), (Names{"A", "New", "B"}));
}

// A member destroyed during a walk leaves its removal queued while its slot, and with it the
// table entry holding its place in the list, goes to the next component made. Both registries
// stay right: the queued removal, the newcomers' own adds and removals.
TEST_F(AllInstancesTest, QueuedRemovalSurvivesItsSlotGoingToANewComponent) {
  auto& a = AddA("A");
  auto& x = AddA("X");
  auto& y = AddA("Y");
  AddA("C");
  engine::GameObject& n = Make("N");  // made first: the components below take the freed slots
  engine::GameObject& m = Make("M");
  Make("B0").AddComponent<DataB>();
  DataB* newB = nullptr;
  DataA* newA = nullptr;
  UpdateSystem::ForEach<DataA>([&](DataA& d) {
    if (&d != &a) return;
    std::uint32_t slot = x.slot();
    engine::DestroyImmediate(x);  // its removal is queued; the slot is free
    newB = &n.AddComponent<DataB>();  // DataB's registry is not walked: added at once
    EXPECT_EQ(newB->slot(), slot);
    slot = y.slot();
    engine::DestroyImmediate(y);
    newA = &m.AddComponent<DataA>();  // queued after Y's removal
    EXPECT_EQ(newA->slot(), slot);
  });
  EXPECT_EQ(Members<DataA>(), (Names{"A", "C", "M"}));
  EXPECT_EQ(Members<DataB>(), (Names{"B0", "N"}));
  newB->SetEnabled(false);
  EXPECT_EQ(Members<DataB>(), (Names{"B0"}));
  newB->SetEnabled(true);
  EXPECT_EQ(Members<DataB>(), (Names{"B0", "N"}));
  newA->SetEnabled(false);
  a.SetEnabled(false);
  EXPECT_EQ(Members<DataA>(), (Names{"C"}));
  newA->SetEnabled(true);
  EXPECT_EQ(Members<DataA>(), (Names{"C", "M"}));
}

TEST_F(AllInstancesTest, NestedWalkEndsDeferralForTheRestOfTheOuterWalk) {
  auto& a = AddA("A");
  AddA("B");
  int outerStep = 0;
  UpdateSystem::ForEach<DataA>([&](DataA&) {
    if (outerStep++ == 0) {
      UpdateSystem::ForEach<DataA>([](DataA&) {});
      a.SetEnabled(false);  // applies at once now
      EXPECT_EQ(Members<DataA>(), (Names{"B"}));
    }
  });
  EXPECT_EQ(outerStep, 1);  // the count is re-read: B moved into A's place, which was already passed
}

TEST_F(AllInstancesTest, ThrowingWalkStillEndsItsDeferral) {
  auto& a = AddA("A");
  EXPECT_THROW(UpdateSystem::ForEach<DataA>([](DataA&) { throw std::runtime_error("boom"); }), std::runtime_error);
  EXPECT_FALSE(AllInstances<DataA>::list().isSendingEvent);
  engine::DestroyImmediate(a.gameObject());
  EXPECT_TRUE(Members<DataA>().empty());  // the destroyed component is not left listed
}

TEST_F(AllInstancesTest, FailedReplayedRemoveIsLoggedAndRestOfQueueApplies) {
  auto& list = AllInstances<DataA>::list();
  auto& a = AddA("A");
  auto& stray = AddA("Stray");
  stray.SetEnabled(false);  // no longer a member
  engine::LogCapture log;
  list.PrepareDo();
  list.Remove(&stray);
  list.Remove(&a);
  list.FinishDo();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't remove 'Stray (DataA)', object is not found in list"));
  EXPECT_TRUE(list.changeQueue.empty());
  EXPECT_EQ(list.objects.Count(), 0);
  a.SetEnabled(false);  // already out: the disable must not find it again
}

TEST_F(AllInstancesTest, GetMultiComponentsFetchesAllAndReportsMissing) {
  auto& object = Make("O");
  object.AddComponent<DataA>();
  object.AddComponent<DataC>().SetEnabled(false);  // disabled ones count
  DataA* a = nullptr;
  DataB* b = nullptr;
  DataC* c = nullptr;
  EXPECT_FALSE(GetComponentExtensions::GetMultiComponents(object, a, b, c));
  EXPECT_NE(a, nullptr);
  EXPECT_EQ(b, nullptr);
  EXPECT_NE(c, nullptr);
}

}  // namespace
}  // namespace kestrune
