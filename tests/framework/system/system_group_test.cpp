/*
 * Checks how the systems pool creates and shares systems and how groups run them in frame order. A
 * registry maps names to types; the pool makes one instance per name on request, or a placeholder
 * if nothing is registered under it. A group collects its entries from the pool by name and runs
 * them in order, going on after one that throws. The last test compares the frame order table
 * itself with expected sizes.
 */
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "framework/system/reactive_system.h"
#include "framework/system/systems_pool.h"
#include "framework/system/system_registration.h"
#include "framework/system/update_system.h"
#include "tests/framework/test_components.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

std::vector<std::string> g_runs;

struct RecordA : UpdateSystem {
  void OnUpdate() override { g_runs.push_back("A"); }
};
struct RecordB : UpdateSystem {
  void OnUpdate() override { g_runs.push_back("B"); }
};
// Throws on each update, to show that a group logs the failure under the system's name and carries
// on.
struct Fails : UpdateSystem {
  void OnUpdate() override { throw std::runtime_error("broken"); }
};
struct CameraStandIn : UpdateSystem {
  void OnUpdate() override {}
};
// Counts the enable events it receives, which shows whether a system still listens after its pool
// has destroyed it.
struct ListensToC : ReactiveEnableSystem<testing::DataC> {
  int heard = 0;
  void OnEnable(testing::DataC&) override { ++heard; }
};

class SystemGroupTest : public kestrune::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    g_runs.clear();
    registry.Register<RecordA>("RecordA");
    registry.Register<RecordB>("RecordB");
    registry.Register<Fails>("Fails");
    registry.Register<ListensToC>("ListensToC");
  }
  SystemRegistry registry;
};

// Asking by name and asking by type must reach the same instance, so the count stays at 1 after
// three requests. An unregistered name still gets an answer, but only a placeholder.
TEST_F(SystemGroupTest, OneInstancePerNameRegisteredOnce) {
  SystemsPool pool(registry);
  SystemBase& first = pool.GetOrCreateSystem("RecordA");
  EXPECT_EQ(&pool.GetOrCreateSystem("RecordA"), &first);
  EXPECT_EQ(&pool.GetOrCreateSystem<RecordA>(), &first);
  EXPECT_TRUE(first.IsRegistered());
  EXPECT_EQ(pool.systemCount(), 1);
  EXPECT_TRUE(pool.GetOrCreateSystem("NotBuiltYet").IsPlaceholder());
}

TEST_F(SystemGroupTest, GroupRunsEntriesInOrderAndGoesOnAfterAFailure) {
  SystemsPool pool(registry);
  constexpr std::string_view entries[] = {"RecordA", "Fails", "RecordB", "RecordA"};
  // The name is listed at both ends to show that a group walks places, not distinct systems: the
  // one RecordA instance runs twice per update.
  UpdateSystemGroup group(pool, FrameOrderGroup{"Test", GroupBase::UpdateSystemGroup, 4, entries});
  engine::LogCapture log;
  group.OnUpdate();
  EXPECT_EQ(g_runs, (std::vector<std::string>{"A", "B", "A"}));  // listed twice: runs twice
  ASSERT_EQ(log.Texts(engine::LogLevel::Error), (std::vector<std::string>{"Fails: broken"}));
  // The flag is read on each run, so switching RecordB off in the pool changes a group that is
  // already built.
  pool.GetOrCreateSystem("RecordB").enabled = false;
  g_runs.clear();
  group.OnUpdate();
  EXPECT_EQ(g_runs, (std::vector<std::string>{"A", "A"}));
}

// The registry key joins outer and inner class with a dot, while the system's own name shows a
// plus.
TEST_F(SystemGroupTest, NestedNamesReadAsOuterPlusInner) {
  SystemsPool pool(registry);
  EXPECT_EQ(pool.GetOrCreateSystem("FrameTickManager.Sys").name(), "FrameTickManager+Sys");
}

TEST_F(SystemGroupTest, DestroyAllSystemsStopsReactionsAndNextPoolMakesNewInstances) {
  auto pool = std::make_unique<SystemsPool>(registry);
  auto& listener = pool->GetOrCreateSystem<ListensToC>();
  Make("1").AddComponent<testing::DataC>();
  EXPECT_EQ(listener.heard, 1);
  // After this call the old listener is gone, so the reference to it must not be used again.
  pool->DestroyAllSystems();
  Make("2").AddComponent<testing::DataC>();  // nobody listens now
  SystemsPool next(registry);
  auto& fresh = next.GetOrCreateSystem<ListensToC>();
  // Two DataC components are already enabled here. A new listener is not told about them; it hears
  // only those enabled later.
  EXPECT_EQ(fresh.heard, 0);
  Make("3").AddComponent<testing::DataC>();
  EXPECT_EQ(fresh.heard, 1);
  // Stops the second listener before its pool goes out of scope, so later DataC events do not
  // reach it.
  next.DestroyAllSystems();
}

// Positions count from 1. Place 26 of the frame and place 4 of the camera group name the same
// system, and both must hold the pool's single instance. The casts throw if the pool returns
// something other than a group, which fails the test.
TEST_F(SystemGroupTest, FrameOrderGroupsShareInstancesAcrossPlaces) {
  registry.Register<CameraStandIn>("CameraViewport.Sys");
  SystemsPool pool(registry);
  auto& update = dynamic_cast<UpdateSystemGroup&>(pool.GetOrCreateSystem("UpdateSystems"));
  auto& cameras = dynamic_cast<UpdateSystemGroup&>(pool.GetOrCreateSystem("UpdateCameraViewportSystemsGroup"));
  ASSERT_NE(update.EntryAt(26), nullptr);
  ASSERT_NE(cameras.EntryAt(4), nullptr);
  EXPECT_EQ(update.EntryAt(26)->system, cameras.EntryAt(4)->system);  // the same system in both places
  EXPECT_EQ(update.EntryAt(26)->system->name(), "CameraViewport+Sys");
  EXPECT_EQ(update.EntryAt(404)->system, &cameras);  // position 404 is the group itself
}

// A frame walks built systems only: the places of systems not built yet are left out of the
// groups, while the pool still answers for their names.
TEST_F(SystemGroupTest, GroupsLeavePlaceholdersOut) {
  SystemRegistry frame;
  frame.Register<RecordA>("FpsManager.Sys");             // frame position 18
  frame.Register<RecordB>("DestroySystem_EndOfUpdate");  // frame position 356
  SystemsPool pool(frame);
  auto& update = dynamic_cast<UpdateSystemGroup&>(pool.GetOrCreateSystem("UpdateSystems"));
  // An entry keeps its position from the full frame order even though unbuilt places are left out,
  // so position - 1 indexes the full table and not this shorter list.
  for (const auto& entry : update.subsystems()) {
    EXPECT_FALSE(entry.system->IsPlaceholder()) << entry.position;
    EXPECT_NE(FindFrameOrderGroup("UpdateSystems")->entries[entry.position - 1], "TimeManagerSystem");
  }
  EXPECT_LT(update.subsystems().size(), 40u) << "432 places, most of them not built here";
  EXPECT_EQ(update.EntryAt(21), nullptr);
  EXPECT_TRUE(pool.GetOrCreateSystem("TimeManagerSystem").IsPlaceholder());
  // Only places 18 and 356 hold recording systems, so one update logs A and then B.
  update.OnUpdate();
  EXPECT_EQ(g_runs, (std::vector<std::string>{"A", "B"}));
}

// The failing system sits in a group nested in the frame. The entry after it in the same nested
// group must still run, and so must the later frame entry: A comes from place 18 of the interface
// group, B from place 368 of the frame.
TEST_F(SystemGroupTest, FailureInsideInterfaceGroupDoesNotStopTheFrame) {
  SystemRegistry frame;
  frame.Register<Fails>("UIButton_WebLink.Sys");          // interface group, position 8
  frame.Register<RecordA>("QuitOnClick.Sys");             // interface group, position 18
  frame.Register<RecordB>("CheckForAutoResetSys");         // frame position 368
  SystemsPool pool(frame);
  engine::LogCapture log;
  dynamic_cast<UpdateSystemGroup&>(pool.GetOrCreateSystem("UpdateSystems")).OnUpdate();
  EXPECT_EQ(g_runs, (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UIButton_WebLink+Sys: broken"));
}

TEST(FrameOrder, EveryGroupHasItsFullEntryCount) {
  const std::pair<std::string_view, int> expected[] = {
      {"UpdateSystems", 432},
      {"PhysicsSystems", 133},
      {"LatePhysicsSystems", 4},
      {"FixedUpdateSystems", 2},
      {"LateFixedUpdateSystems", 1},
      {"FrameTickPhysicsSystems", 3},
      {"InitSystemGroup", 2},
      {"EventSystemGroup", 1},
      {"ReactiveSystems", 53},
      {"UISystemsGroup", 63},
      {"BaseLineSystems", 7},
      {"SubdivideBezierCurve.Systems", 3},
      {"UpdateWorldRectangleSystemGroup", 6},
      {"UpdatePaddingSystemGroup", 2},
      {"UpdateCameraViewportSystemsGroup", 4},
      {"SetupSceneSystems", 23},
      {"BeforeSceneRestoreSystemGroup", 14},
      {"AfterSceneRestoreSystemGroup", 3},
      {"EnterSceneSystems", 12},
      {"LeaveSceneSystems", 3},
      {"BeforeLoadSystemsGroup", 1},
  };
  // Comparing the number of groups first catches a group that was added to the order but not to
  // this table.
  ASSERT_EQ(FrameOrder().size(), std::size(expected));
  for (auto [name, count] : expected) {
    const FrameOrderGroup* group = FindFrameOrderGroup(name);
    ASSERT_NE(group, nullptr) << name;
    EXPECT_EQ(static_cast<int>(group->entries.size()), count) << name;
  }
  // These indexes count from 0, so index 355 is frame position 356, and index 131 of
  // PhysicsSystems is its last place but one.
  EXPECT_EQ(FindFrameOrderGroup("UpdateSystems")->entries[76], "FrameTickPhysicsSystems");
  EXPECT_EQ(FindFrameOrderGroup("UpdateSystems")->entries[355], "DestroySystem_EndOfUpdate");
  EXPECT_EQ(FindFrameOrderGroup("PhysicsSystems")->entries[131], "Physics2DSimulateSystem");
}

}  // namespace
}  // namespace kestrune
