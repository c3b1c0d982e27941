/*
 * Checks how UpdateSystem walks the registry of a component type, how it runs a job for each
 * match, and how a reactive system hears enables. Objects come from the fixture's Make, and adding
 * DataA, DataB or DataC to them fills the registries being walked. Callbacks record into locals
 * captured by reference, which are compared once the walk has returned. Expected names are listed
 * in order, so the order of visits is part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <random>
#include <vector>

#include "engine/platform/jobs.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"
#include "tests/framework/test_components.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

using testing::DataA;
using testing::DataB;
using testing::DataC;
using testing::Members;
using Names = std::vector<std::string>;

class UpdateSystemTest : public kestrune::testing::EngineFixture {};

TEST_F(UpdateSystemTest, ForEachSkipsObjectsWithoutTheOtherTypesAndPassesDisabledOnes) {
  auto& first = Make("1");
  first.AddComponent<DataA>();
  first.AddComponent<DataB>();
  Make("2").AddComponent<DataA>();
  auto& third = Make("3");
  third.AddComponent<DataA>();
  third.AddComponent<DataB>().SetEnabled(false);
  Names visited;
  // Object 2 is skipped because it has no DataB at all, while object 3 still matches with its
  // DataB disabled.
  UpdateSystem::ForEach<DataA, DataB>([&](DataA& a, DataB&) { visited.push_back(a.name()); });
  EXPECT_EQ(visited, (Names{"1", "3"}));
}

TEST_F(UpdateSystemTest, ForEachDefersOnlyTheFirstTypesRegistry) {
  auto& object = Make("O");
  object.AddComponent<DataA>();
  object.AddComponent<DataB>();
  // The callback runs for O alone: A2 joins the DataA registry after the walk and has no DataB
  // anyway.
  UpdateSystem::ForEach<DataA, DataB>([&](DataA&, DataB&) {
    Make("B2").AddComponent<DataB>();
    EXPECT_EQ(Members<DataB>(), (Names{"O", "B2"}));  // at once
    Make("A2").AddComponent<DataA>();
    EXPECT_EQ(Members<DataA>(), (Names{"O"}));        // deferred
  });
  EXPECT_EQ(Members<DataA>(), (Names{"O", "A2"}));
}

// A walk of a large registry (which asks ahead for the members it will reach) visits the same
// members as a step-by-step model: each member's fetch is looked up when it is reached, so
// removing or adding the other type on a member a little way ahead (within the reach of what
// was asked for) is seen. Members in creation order and in shuffled order.
TEST_F(UpdateSystemTest, LargeWalksLookEachMemberUpWhenTheyReachIt) {
  constexpr int kObjects = 20000;  // a large walk
  constexpr int kAhead = 25;
  for (const bool shuffled : {false, true}) {
    SCOPED_TRACE(shuffled ? "shuffled" : "in order");
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < kObjects; ++i) objects.push_back(&Make("O"));
    std::vector<int> order(kObjects);
    std::iota(order.begin(), order.end(), 0);
    // A fixed seed repeats the same order from run to run, so a failure can be reproduced.
    if (shuffled) std::shuffle(order.begin(), order.end(), std::mt19937(7));
    std::vector<bool> hasB(kObjects);
    for (int p = 0; p < kObjects; ++p) {
      const int o = order[static_cast<std::size_t>(p)];
      // The value is the member's position in the DataA registry, since components are added in
      // that order; the callback uses it to find the member kAhead places on.
      objects[o]->AddComponent<DataA>().value = p;
      hasB[o] = o % 5 != 0;
      if (hasB[o]) objects[o]->AddComponent<DataB>();
    }
    // The model: each visited member flips whether the member kAhead places on has a DataB.
    std::vector<int> expected;
    std::vector<bool> modelB = hasB;
    // In creation order, position 1 takes the DataB from 26, so 26 is skipped and flips nothing,
    // and 51 keeps its own and is visited.
    for (int p = 0; p < kObjects; ++p) {
      if (!modelB[order[p]]) continue;
      expected.push_back(p);
      if (p + kAhead < kObjects) modelB[order[p + kAhead]] = !modelB[order[p + kAhead]];
    }
    std::vector<int> visited;
    int wrongPairs = 0;
    UpdateSystem::ForEach<DataA, DataB>([&](DataA& a, DataB& b) {
      if (&a.gameObject() != &b.gameObject()) ++wrongPairs;
      visited.push_back(a.value);
      // The last kAhead positions have nobody that far on, and the index into order would run past
      // its end.
      if (a.value + kAhead >= kObjects) return;
      engine::GameObject& later = *objects[order[a.value + kAhead]];
      if (DataB* other = later.GetComponent<DataB>())
        engine::DestroyImmediate(*other);
      else
        later.AddComponent<DataB>();
    });
    EXPECT_EQ(wrongPairs, 0);
    EXPECT_EQ(visited, expected);
    // The next pass numbers its members from 0 again, so the first pass's 20000 must be gone from
    // the registry before it starts.
    ResetAll();
    scene = &engine::SceneManager::CreateScene("test");
    scene->SetRunning(true);
  }
}

TEST_F(UpdateSystemTest, JobForEachRunsOneJobPerMatchAndCompletesThem) {
  for (int i = 0; i < 50; ++i) {
    auto& o = Make("O");
    o.AddComponent<DataA>().value = i;
    if (i % 2 == 0) o.AddComponent<DataB>();
  }
  UpdateSystem::JobForEach<DataA, DataB>([](DataA& a, DataB& b) {
    // Each job writes a different DataB, so the jobs need no lock among themselves; the sum below
    // relies on all of them having finished when JobForEach returns.
    return engine::ScheduleJob([&a, &b] { b.value = a.value * 2; });
  });
  int sum = 0;
  UpdateSystem::ForEach<DataB>([&](DataB& b) { sum += b.value; });
  // The matches are the even i from 0 to 48, which add up to 600, so the doubled sum is 1200.
  EXPECT_EQ(sum, 2 * (0 + 2 + 4 + 6 + 8 + 10 + 12 + 14 + 16 + 18 + 20 + 22 + 24 + 26 + 28 + 30 + 32 + 34 + 36 + 38 +
                      40 + 42 + 44 + 46 + 48));
}

TEST_F(UpdateSystemTest, JobForEachThatThrowsCompletesScheduledJobsAndEndsDeferral) {
  for (int i = 0; i < 4; ++i) Make("O").AddComponent<DataA>();
  std::atomic<int> finished = 0;
  int calls = 0;
  EXPECT_THROW(UpdateSystem::JobForEach<DataA>([&](DataA&) {
                 // Calls 1 and 2 each schedule a job and call 3 throws before it returns one,
                 // hence two finished jobs from four members.
                 if (++calls == 3) throw std::runtime_error("boom");
                 return engine::ScheduleJob([&] { ++finished; });
               }),
               std::runtime_error);
  EXPECT_EQ(finished.load(), 2);
  // A flag left set here would keep later DataA additions deferred.
  EXPECT_FALSE(AllInstances<DataA>::list().isSendingEvent);
}

struct CountEnables : ReactiveEnableSystem<DataC> {
  int count = 0;
  void OnEnable(DataC&) override { ++count; }
};

TEST_F(UpdateSystemTest, ReactiveSystemHearsEnablesOnlyWhileRegistered) {
  CountEnables system;
  Make("before").AddComponent<DataC>();
  system.Register();
  auto& c = Make("during").AddComponent<DataC>();
  c.SetEnabled(false);
  c.SetEnabled(true);
  system.Unregister();
  Make("after").AddComponent<DataC>();
  // One count is for adding the component to "during" and one for enabling it again; disabling it
  // adds none.
  EXPECT_EQ(system.count, 2);
}

}  // namespace
}  // namespace kestrune
