/*
 * Checks how a chain of references between game objects is resolved: the lookup goes from object
 * to object through their ObjectReference components and ends at the first object that has none. A
 * null argument, a destroyed target, an empty target and a loop all give null, and the loop also
 * logs one error that names the object the lookup began with.
 */
#include "framework/instantiation/object_reference.h"

#include "engine/core/objects/game_object.h"
#include "engine/platform/log.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

using engine::GameObject;
using ObjectReferenceTest = testing::EngineFixture;

TEST_F(ObjectReferenceTest, FollowsChainToFirstObjectWithoutReference) {
  GameObject& target = Make("Target");
  GameObject& middle = Make("Middle");
  GameObject& start = Make("Start");
  middle.AddComponent<ObjectReference>().targetObject = &target;
  start.AddComponent<ObjectReference>().targetObject = &middle;
  EXPECT_EQ(ObjectReferenceUtils::GetObjectOrReference(&start), &target);
  EXPECT_EQ(ObjectReferenceUtils::GetObjectOrReference(&target), &target);
  EXPECT_EQ(ObjectReferenceUtils::GetObjectOrReference(nullptr), nullptr);

  engine::DestroyImmediate(target);
  EXPECT_EQ(ObjectReferenceUtils::GetObjectOrReference(&start), nullptr);
  // middle still has its ObjectReference, so it is no end of the chain: an empty target gives
  // null, not middle.
  middle.GetComponent<ObjectReference>()->targetObject = nullptr;
  EXPECT_EQ(ObjectReferenceUtils::GetObjectOrReference(&start), nullptr);
}

TEST_F(ObjectReferenceTest, LoopEndsWithNoneAndAnError) {
  GameObject& a = Make("A");
  GameObject& b = Make("B");
  a.AddComponent<ObjectReference>().targetObject = &b;
  b.AddComponent<ObjectReference>().targetObject = &a;
  engine::LogCapture log;
  EXPECT_EQ(ObjectReferenceUtils::GetObjectOrReference(&a), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'A'"));
}

}  // namespace
}  // namespace kestrune
