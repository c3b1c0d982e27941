#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/physics/physics_components.h"
#include "engine/platform/log.h"
#include "physics/collectors/trigger_collider_owner_change_collector.h"
#include "physics/collectors/trigger_collider_owner_change_counter.h"
#include "physics/collectors/trigger_collider_owner_collector.h"
#include "physics/collectors/trigger_collider_owner_reference.h"
#include "physics/collectors/trigger_overlap_collector.h"
#include "scenes/values/int_value.h"
#include "scenes/values/scenes_components.h"
#include "tests/physics/collectors/collector_fixture.h"
#include "tests/support/temp_folder.h"

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using ObjectList = std::vector<engine::Handle<engine::GameObject>>;

// The stages of a trigger's collectors, as a zone that counts kids carries them.
struct Zone {
  engine::BoxCollider2D* box;
  TriggerOverlapCollector* overlaps;
  TriggerColliderOwnerCollector* owners;
  TriggerColliderOwnerChangeCollector* changes;
  TriggerColliderOwnerChangeCounter* counter;
  IntValue* value;
};

class TriggerCollectorsTest : public testing::CollectorFixture {
 protected:
  // A static trigger box over x and y in -1..1 with the whole chain and its IntValue.
  Zone MakeZone(const std::string& name = "Zone", glm::vec2 at = {0, 0}) {
    Zone z;
    z.box = &Wall(name, at, {2, 2});
    z.box->isTrigger = true;
    engine::GameObject& o = z.box->gameObject();
    z.overlaps = &o.AddComponent<TriggerOverlapCollector>();
    z.owners = &o.AddComponent<TriggerColliderOwnerCollector>();
    z.changes = &o.AddComponent<TriggerColliderOwnerChangeCollector>();
    z.counter = &o.AddComponent<TriggerColliderOwnerChangeCounter>();
    z.value = &o.AddComponent<IntValue>();
    return z;
  }
  engine::Rigidbody2D& Kid(const std::string& name, bool inside) { return Ball(name, inside ? In : Out); }

  // Names of the listed objects; a destroyed one reads "none".
  static std::string Names(const ObjectList& list) {
    std::string out;
    for (const auto& o : list) out += (out.empty() ? "" : " ") + (o ? o->name() : std::string("none"));
    return out;
  }

  static constexpr glm::vec2 In{0.2f, 0}, Out{5, 0};
};

TEST_F(TriggerCollectorsTest, KidsComingAndGoingAreCountedIntoTheIntValue) {
  Zone zone = MakeZone();
  engine::Rigidbody2D* kids[] = {&Kid("", false), &Kid("", false), &Kid("", false)};
  // Named A, B, C in instance-id order, the order the lists keep.
  std::sort(std::begin(kids), std::end(kids),
            [](auto* x, auto* y) { return x->gameObject().instanceId() < y->gameObject().instanceId(); });
  for (int i = 0; i < 3; ++i) kids[i]->gameObject().SetName(std::string(1, static_cast<char>('A' + i)));

  struct Tick {
    const char* inside;  // which of A, B, C stand in the zone during the tick
    const char* added;
    const char* removed;
    int addedCount, removedCount;
  };
  const Tick ticks[] = {
      {"", "", "", 0, 0},        // an empty trigger changes nothing
      {"A", "A", "", 1, 0},      // in the added list for its first tick only
      {"A", "", "", 1, 0},
      {"ABC", "B C", "", 3, 0},  // two in one tick raise the count by two
      {"BC", "", "A", 3, 1},     // leaving keeps addedCount and raises removedCount
      {"AB", "A", "C", 4, 2},
      {"", "", "A B", 4, 4},
      {"", "", "", 4, 4},
  };
  for (std::size_t t = 0; t < std::size(ticks); ++t) {
    const Tick& tick = ticks[t];
    for (engine::Rigidbody2D* kid : kids)
      kid->SetPosition(std::string(tick.inside).find(kid->name()) != std::string::npos ? In : Out);
    Step();
    SCOPED_TRACE(::testing::Message() << "tick " << t);
    EXPECT_EQ(Names(zone.changes->addedObjects), tick.added);
    EXPECT_EQ(Names(zone.changes->removedObjects), tick.removed);
    EXPECT_EQ(zone.counter->addedCount, tick.addedCount);
    EXPECT_EQ(zone.counter->removedCount, tick.removedCount);
    EXPECT_EQ(zone.value->value, tick.addedCount);  // read by conditions in the same tick
    EXPECT_EQ(zone.overlaps->prevColliders.size(), t == 0 ? 0u : std::strlen(ticks[t - 1].inside));
  }
}

TEST_F(TriggerCollectorsTest, EachOwnerIsListedOnceInInstanceIdOrder) {
  Zone zone = MakeZone();
  engine::Rigidbody2D& kid = Kid("Kid", true);
  // Two more colliders on children join the kid's body.
  for (float dx : {0.1f, -0.1f}) {
    engine::GameObject& part = Make("Part");
    part.transform().SetPosition({In.x + dx, 0, 0});
    part.SetParent(&kid.gameObject());
    part.AddComponent<engine::CircleCollider2D>().radius = 0.2f;
  }
  // A bodiless hand that names the kid as its owner, and one whose owner is gone.
  engine::BoxCollider2D& hand = Wall("Hand", {-0.5f, 0}, {0.2f, 0.2f});
  hand.gameObject().AddComponent<TriggerColliderOwnerReference>().ownerObject = &kid.gameObject();
  engine::GameObject& gone = Make("Gone");
  engine::BoxCollider2D& orphan = Wall("Orphan", {-0.5f, 0.5f}, {0.2f, 0.2f});
  orphan.gameObject().AddComponent<TriggerColliderOwnerReference>().ownerObject = &gone;
  engine::DestroyImmediate(gone);
  engine::BoxCollider2D& post = Wall("Post", {-0.5f, -0.5f}, {0.2f, 0.2f});  // its own owner
  Step();

  EXPECT_EQ(zone.overlaps->colliders.size(), 6u);
  EXPECT_EQ(Names(zone.owners->objects),
            kid.gameObject().instanceId() < post.gameObject().instanceId() ? "Kid Post" : "Post Kid");
  EXPECT_EQ(zone.counter->addedCount, 2);
  Step();
  EXPECT_EQ(Names(zone.owners->prevObjects), Names(zone.owners->objects));
  EXPECT_EQ(zone.counter->addedCount, 2);
}

// A kid leaves a zone by walking out, by being destroyed or turned off, or by losing its
// collider: each leave is counted once, and a kid that comes back counts again.
TEST_F(TriggerCollectorsTest, KidsThatVanishInsideAreCountedAsLeaving) {
  Zone zone = MakeZone();
  engine::Rigidbody2D& destroyed = Kid("Destroyed", true);
  engine::Rigidbody2D& hidden = Kid("Hidden", true);
  engine::Rigidbody2D& bare = Kid("Bare", true);
  Step();
  ASSERT_EQ(zone.counter->addedCount, 3);

  engine::DestroyImmediate(destroyed.gameObject());
  hidden.gameObject().SetActive(false);
  bare.GetComponent<engine::Collider2D>()->SetEnabled(false);
  Step();
  EXPECT_EQ(zone.changes->removedObjects.size(), 3u);
  EXPECT_THAT(Names(zone.changes->removedObjects), ::testing::HasSubstr("none"));
  EXPECT_EQ(zone.counter->removedCount, 3);
  EXPECT_EQ(zone.value->value, 3);
  Step();
  EXPECT_EQ(zone.counter->removedCount, 3);

  hidden.gameObject().SetActive(true);
  Step();
  EXPECT_EQ(Names(zone.changes->addedObjects), "Hidden");
  EXPECT_EQ(zone.value->value, 4);
}

TEST_F(TriggerCollectorsTest, OnlyTheFirst128OverlapsAreCollected) {
  Zone zone = MakeZone();
  for (int i = 0; i < 130; ++i) Kid("Kid", true);
  Step();
  EXPECT_EQ(zone.overlaps->colliders.size(), 128u);
  EXPECT_EQ(zone.value->value, 128);
}

// A stage without what it reads fails for its own object: a sound zone next to it still
// counts, and the error names the object and what is missing.
TEST_F(TriggerCollectorsTest, AStageWithoutWhatItReadsFailsAlone) {
  struct Case {
    std::function<engine::Component&(Zone&)> missing;  // taken off the broken zone
    const char* error;
  };
  const Case cases[] = {
      {[](Zone& z) -> engine::Component& { return *z.overlaps; },
       "TriggerColliderOwnerCollector on 'Broken' needs a TriggerOverlapCollector on the same object"},
      {[](Zone& z) -> engine::Component& { return *z.owners; },
       "TriggerColliderOwnerChangeCollector on 'Broken' needs a TriggerColliderOwnerCollector"},
      {[](Zone& z) -> engine::Component& { return *z.changes; },
       "TriggerColliderOwnerChangeCounter on 'Broken' needs a TriggerColliderOwnerChangeCollector"},
      {[](Zone& z) -> engine::Component& { return *z.value; },
       "TriggerColliderOwnerChangeCounter on 'Broken' needs an IntValue"},
      {[](Zone& z) -> engine::Component& { return *z.box; }, "TriggerOverlapCollector on 'Broken' has no collider"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    Zone broken = MakeZone("Broken", {0, 0});
    Zone sound = MakeZone("Sound", {10, 0});
    engine::Rigidbody2D* kids[] = {&Ball("Kid", {0, 0}), &Ball("Kid", {10, 0})};
    engine::DestroyImmediate(c.missing(broken));

    engine::LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error))
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
    EXPECT_EQ(sound.value->value, 1);
    for (engine::GameObject* o : {&broken.counter->gameObject(), &sound.counter->gameObject(),
                                  &kids[0]->gameObject(), &kids[1]->gameObject()})
      engine::DestroyImmediate(*o);
  }
}

TEST_F(TriggerCollectorsTest, ATriggerLosingItsColliderSeesEveryoneLeave) {
  Zone zone = MakeZone();
  Kid("A", true);
  Kid("B", true);
  Step();
  engine::DestroyImmediate(*zone.box);
  engine::LogCapture log;
  Step();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(zone.counter->removedCount, 2);
  EXPECT_EQ(zone.value->value, 2);
  EXPECT_TRUE(zone.overlaps->colliders.empty());

  // A trigger destroyed whole simply leaves: nothing more is logged or counted.
  engine::DestroyImmediate(zone.overlaps->gameObject());
  log.Clear();
  Steps(2);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// A counting zone as a scene file writes it: the kids' hands name their kid as owner, and the
// count reaches the IntValue that a condition reads.
TEST_F(TriggerCollectorsTest, AZoneFromASceneFileCountsTheKidsInside) {
  testing::TempFolder folder;
  std::filesystem::create_directories(folder.path() / "scenes");
  engine::Resources::SetRoot(folder.path().string());
  engine::RegisterPhysics2DComponents();
  RegisterScenesComponents();
  RegisterPhysicsComponents();
  std::ofstream(folder.path() / "scenes/zone.json") << R"({"objects": [
    {"id": 1, "name": "Zone", "transform": {"position": [0, 0, 0]}, "components": [
      {"type": "BoxCollider2D", "size": [4, 4], "isTrigger": true},
      {"type": "TriggerOverlapCollector"}, {"type": "TriggerColliderOwnerCollector"},
      {"type": "TriggerColliderOwnerChangeCollector"}, {"type": "TriggerColliderOwnerChangeCounter"},
      {"type": "IntValue"}]},
    {"id": 2, "name": "Kid", "transform": {"position": [0.5, 0, 0]}, "components": [
      {"type": "CircleCollider2D", "radius": 0.4}, {"type": "Rigidbody2D", "gravityScale": 0}],
     "children": [{"id": 3, "name": "Hand", "transform": {"position": [1, 0, 0]}, "components": [
       {"type": "CircleCollider2D", "radius": 0.2}, {"type": "TriggerColliderOwnerReference", "ownerObject": {"ref": 2}}]}]},
    {"id": 4, "name": "Kid", "transform": {"position": [-0.5, 0, 0]}, "components": [
      {"type": "CircleCollider2D", "radius": 0.4}, {"type": "Rigidbody2D", "gravityScale": 0}]},
    {"id": 5, "name": "Outside", "transform": {"position": [6, 0, 0]}, "components": [
      {"type": "CircleCollider2D", "radius": 0.4}, {"type": "Rigidbody2D", "gravityScale": 0}]}]})";
  engine::Scene& loaded = engine::SceneFile::Load("scenes/zone.json", true);
  Step();
  const auto* value = loaded.GetRoot(0).GetComponent<IntValue>();
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->value, 2);
  EXPECT_EQ(loaded.GetRoot(0).GetComponent<TriggerColliderOwnerChangeCounter>()->removedCount, 0);
}

}  // namespace
}  // namespace kestrune
