/*
 * Tests the actions taken on objects that are out of a container rectangle: wrapping to the far
 * side, destroying, resetting to a position, and destroying whatever a group holds above its
 * target count. An action object carries the action components, the reference to its target and a
 * results list in which actions record the objects they handled. Most tests set the out flag by
 * hand and run a single system. Those that run whole frames check the order between systems: the
 * results are emptied, the bounds are updated, the actions fill the results, and the surplus
 * destruction reads them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "characters/bounds/destroy_at_external_bounds.h"
#include "characters/bounds/keep_group_count_destroy_wrapped_exceeding_max_count.h"
#include "characters/spawners/count_keepers.h"
#include "characters/bounds/out_of_bounds_time.h"
#include "characters/bounds/reset_to_position_at_bounds.h"
#include "characters/bounds/wrap_at_external_bounds.h"
#include "characters/entity/character_representation.h"
#include "engine/core/scenes/instantiate.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "framework/instantiation/destroy_state.h"
#include "geometry/components/shapes/bounds_action.h"
#include "geometry/components/shapes/bounds_state.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "scenes/values/game_scene_reference.h"
#include "scenes/values/scene_state_angle.h"
#include "tests/characters/character_fixture.h"

namespace kestrune {
namespace {

// The container spans 0 to 10 on both axes, so its centre is (5, 5); the wrap distances below are
// measured from there.
class OutOfBoundsActions : public testing::CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    engine::GameObject& containerObject = Make("Container");
    container = &containerObject.AddComponent<WorldRectangle>();
    container->rect = {0, 0, 10, 10};
    action = &Make("Action");
  }
  // An object at p with a bounds state in the container and, when size is not zero, its own
  // rectangle of that size; out says whether the state reads as out.
  BoundsState& Target(const std::string& name, glm::vec3 p, bool out = true, glm::vec2 size = {0, 0},
                      engine::GameObject* parent = nullptr) {
    engine::GameObject& object = parent ? engine::GameObject::Create(name, *parent) : Make(name);
    object.transform().SetPosition(p);
    auto& state = object.AddComponent<BoundsState>();
    state.containerBounds = container;
    // Without a rectangle of its own an object wraps by the container's size alone.
    if (size != glm::vec2(0, 0)) {
      auto& own = object.AddComponent<WorldRectangle>();
      // Centred on p: at x = 12 with size 2 the object spans 11 to 13.
      own.rect = {p.x - size.x / 2, p.y - size.y / 2, size.x, size.y};
      state.cachedWorldBounds = &own;
    }
    // Set by hand so that a system can run without a bounds update first. In whole frames that
    // update works the flag out again from the position.
    state.state.isOut = out;
    return state;
  }
  // With isGroup the action handles the children of the target, otherwise the target itself.
  void AimAt(engine::GameObject& target, bool isGroup = false) {
    auto& aim = action->AddComponent<BoundsActionTarget>();
    aim.targetObject = &target;
    aim.isGroup = isGroup;
  }
  // The action must already have a BoundsActionResults, as the pointer is used unchecked. The
  // order of recording is kept, so the expectations check it too.
  std::vector<engine::GameObject*> Results() {
    std::vector<engine::GameObject*> out;
    for (const auto& r : action->GetComponent<BoundsActionResults>()->results) out.push_back(r.get());
    return out;
  }
  // An object without a DestroyState counts as unmarked.
  static bool Marked(const engine::GameObject& object) {
    const auto* state = object.GetComponent<DestroyState>();
    return state && state->willBeDestroyed;
  }
  static glm::vec2 Xy(const engine::GameObject& object) {
    const glm::vec3 p = object.transform().position();
    return {p.x, p.y};
  }

  WorldRectangle* container = nullptr;
  engine::GameObject* action = nullptr;
};

// The shift per axis is the distance from the container's centre divided by the cell size, rounded
// to a whole number of cells. As a cell is the container plus the object, the rounding passes one
// half just when the object clears the edge: at x = 11 it spans 10 to 12 and 6 / 12 = 0.5 gives 0,
// at x = 12 it gives 7 / 12, which rounds to 1, and 12 − 12 = 0. From x = −30, −35 / 12 rounds to
// −3 and the object lands on 6.
TEST_F(OutOfBoundsActions, WrapMovesByWholeCellsOnceWhollyOutside) {
  auto& wrap = action->AddComponent<WrapAtExternalBounds>();
  struct Case {
    const char* name;
    glm::vec2 from;
    glm::vec2 to;  // from: not moved
  };
  // Cells of 12 × 12: the container's 10 plus the object's own 2.
  const Case cases[] = {
      {"right", {12, 5}, {0, 5}},
      {"half a cell rounds to the even 0", {11, 5}, {11, 5}},
      {"below", {5, -8}, {5, 4}},
      {"far left by whole cells", {-30, 5}, {6, 5}},
      {"both axes", {13, 14}, {1, 2}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    BoundsState& state = Target(test.name, {test.from.x, test.from.y, 3}, true, {2, 2});
    const bool moved = test.to != test.from;
    EXPECT_EQ(WrapAtExternalBoundsUtils::Wrap(wrap, state), moved);
    EXPECT_EQ(Xy(state.gameObject()), test.to);
    // The wrap works in the plane; the depth of 3 has to survive it.
    EXPECT_EQ(state.transform().position().z, 3);
  }
}

// A kid's body wraps with its sprite; left behind, it would pull the sprite back across.
TEST_F(OutOfBoundsActions, WrapMovesAKidsBodyWithItsSprite) {
  action->AddComponent<WrapAtExternalBounds>();
  action->AddComponent<BoundsActionResults>();
  engine::GameObject& group = Make("Group");
  Character& kid = Spawn({12, 5}, &group);
  BoundsState& out = *kid.outOfScreen.get();
  out.containerBounds = container;
  out.cachedWorldBounds = nullptr;  // cells of the container's 10 alone
  out.state.isOut = true;
  AimAt(group, true);
  WrapAtExternalBounds::Sys().OnUpdate();
  EXPECT_EQ(Results(), (std::vector<engine::GameObject*>{&kid.gameObject()}));
  // (12 − 5) / 10 = 0.7 rounds to 1 cell of 10, so x goes from 12 to 2.
  EXPECT_EQ(kid.visiblePosition(), glm::vec2(2, 5));
  EXPECT_EQ(kid.physicsPosition(), glm::vec2(2, 5));
  EXPECT_FALSE(out.state.isOut) << "the move resets the bounds state";
  RunFrames(3);  // the bounds updates of the frames find it inside: it stays
  EXPECT_NEAR(kid.visiblePosition().x, 2, 0.2f);
  EXPECT_NEAR(kid.physicsPosition().x, 2, 0.2f);
}

TEST_F(OutOfBoundsActions, WrapRandomizesTheOtherAxisOfEachWrappedOne) {
  auto& wrap = action->AddComponent<WrapAtExternalBounds>();
  // A fixed seed makes the draws the same in every run; the loop then checks twenty of them
  // against the range.
  engine::Random::InitState(7);
  for (int i = 0; i < 20; ++i) {
    // Out on both axes with randomizeY: x shifts, y is drawn inside, then shifts a cell down.
    wrap.randomizeY = true;
    wrap.randomizeX = false;
    BoundsState& both = Target("Both", {12, 14, 0}, true, {2, 2});
    ASSERT_TRUE(WrapAtExternalBoundsUtils::Wrap(wrap, both));
    EXPECT_EQ(Xy(both.gameObject()).x, 0);
    // y is drawn from 0 to 10 and then moved down by the cell of 12 that was worked out from the
    // old y of 14, which gives −12 to −2.
    EXPECT_GE(Xy(both.gameObject()).y, -12);
    EXPECT_LE(Xy(both.gameObject()).y, -2);
    // randomizeX acts only after a vertical wrap.
    wrap.randomizeY = false;
    wrap.randomizeX = true;
    BoundsState& sideways = Target("Sideways", {12, 5, 0}, true, {2, 2});
    ASSERT_TRUE(WrapAtExternalBoundsUtils::Wrap(wrap, sideways));
    // Only x wrapped here, so randomizeX has nothing to act on and y keeps its 5.
    EXPECT_EQ(Xy(sideways.gameObject()), glm::vec2(0, 5));
    BoundsState& above = Target("Above", {5, 13, 0}, true, {2, 2});
    ASSERT_TRUE(WrapAtExternalBoundsUtils::Wrap(wrap, above));
    // 13 − 12 = 1 on the wrapped axis, while x is drawn anew across the container's width.
    EXPECT_EQ(Xy(above.gameObject()).y, 1);
    EXPECT_GE(Xy(above.gameObject()).x, 0);
    EXPECT_LE(Xy(above.gameObject()).x, 10);
  }
}

// The container has no size and the targets have no rectangle, so the cell is 0 x 0 and there is
// nothing to divide by. Two targets over two updates still give one warning, because the component
// remembers in warnedZeroSize that it has warned.
TEST_F(OutOfBoundsActions, WrapWithoutACellSizeMovesNothingAndWarnsOnce) {
  container->rect = {4, 4, 0, 0};
  auto& wrap = action->AddComponent<WrapAtExternalBounds>();
  action->AddComponent<BoundsActionResults>();
  engine::GameObject& group = Make("Group");
  Target("A", {20, 5, 0}, true, {0, 0}, &group);
  Target("B", {-20, 5, 0}, true, {0, 0}, &group);
  AimAt(group, true);
  engine::LogCapture log;
  WrapAtExternalBounds::Sys().OnUpdate();
  WrapAtExternalBounds::Sys().OnUpdate();
  EXPECT_EQ(Xy(group.GetChild(0)), glm::vec2(20, 5));
  EXPECT_TRUE(Results().empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(wrap.warnedZeroSize);
}

// Being flagged out is not enough to be recorded: HalfOut is flagged, but its shift rounds to 0.
// Later steps read the results as the objects that wrapped, so one that stayed put must not appear
// there.
TEST_F(OutOfBoundsActions, WrapRecordsOnlyTheObjectsItMoved) {
  action->AddComponent<WrapAtExternalBounds>();
  action->AddComponent<BoundsActionResults>();
  engine::GameObject& group = Make("Group");
  Target("Moved", {12, 5, 0}, true, {2, 2}, &group);
  Target("HalfOut", {11, 5, 0}, true, {2, 2}, &group);
  Target("Inside", {5, 5, 0}, false, {2, 2}, &group);
  AimAt(group, true);
  WrapAtExternalBounds::Sys().OnUpdate();
  EXPECT_EQ(Results(), (std::vector<engine::GameObject*>{&group.GetChild(0)}));
}

// A representation stands for its wrapper, so the wrapper is marked and the representation is left
// unmarked. Without a wrapper the object itself is marked. The results name the targeted object in
// both cases, not the wrapper.
TEST_F(OutOfBoundsActions, DestroyTakesTheWrapperOfARepresentationAndRecordsTheTarget) {
  action->AddComponent<DestroyAtExternalBounds>();
  action->AddComponent<BoundsActionResults>();
  engine::GameObject& group = Make("Group");
  engine::GameObject& wrapperObject = Make("Wrapper");
  auto& wrapper = wrapperObject.AddComponent<CharacterWrapper>();
  BoundsState& represented = Target("Represented", {20, 5, 0}, true, {0, 0}, &group);
  represented.gameObject().AddComponent<CharacterRepresentation>().wrapper = &wrapper;
  BoundsState& orphan = Target("Orphan", {20, 5, 0}, true, {0, 0}, &group);
  // The wrapper reference stays unset, which is the fallback case.
  orphan.gameObject().AddComponent<CharacterRepresentation>();
  BoundsState& plain = Target("Plain", {20, 5, 0}, true, {0, 0}, &group);
  BoundsState& inside = Target("Inside", {5, 5, 0}, false, {0, 0}, &group);
  AimAt(group, true);
  DestroyAtExternalBounds::Sys().OnUpdate();
  EXPECT_TRUE(Marked(wrapperObject));
  EXPECT_FALSE(Marked(represented.gameObject()));
  EXPECT_TRUE(Marked(orphan.gameObject()));
  EXPECT_TRUE(Marked(plain.gameObject()));
  EXPECT_FALSE(Marked(inside.gameObject()));
  EXPECT_EQ(Results(), (std::vector<engine::GameObject*>{&represented.gameObject(), &orphan.gameObject(),
                                                         &plain.gameObject()}));
}

// Through the frame: the bounds update, the per-object out flag and the out time in order.
TEST_F(OutOfBoundsActions, OutTimeAddsFrameTimeWhileOutAndRestartsWhenBackIn) {
  // Starts flagged as inside although x = 20 is outside; the first frame's bounds update has to
  // find that out.
  BoundsState& target = Target("Walker", {20, 5, 0}, false);
  auto& time = target.gameObject().AddComponent<OutOfBoundsTime>();
  target.gameObject().AddComponent<BoundsStateForAction>();
  action->AddComponent<BoundsAction_WriteState>();
  AimAt(target.gameObject());
  RunFrames(3, 0.25);
  // 3 × 0.25 = 0.75, so the very first frame already counts. That holds only if the bounds update
  // and the flag come before the time within a frame; otherwise the sum would be one frame short.
  EXPECT_FLOAT_EQ(time.outOfBoundsTime, 0.75f);
  target.transform().SetPosition({5, 5, 0});
  RunFrames(1, 0.25);
  EXPECT_EQ(time.outOfBoundsTime, 0);
}

// The action reads the children of the target group directly. They carry an out time but no
// BoundsState, so each test hands them the time it needs.
class DestroyAfterTime : public OutOfBoundsActions {
 protected:
  void SetUp() override {
    OutOfBoundsActions::SetUp();
    group = &Make("Group");
    after = &action->AddComponent<DestroyOutOfBoundsAfterTime>();
    after->targetGroup = group;
  }
  engine::GameObject& Child(float outTime, glm::vec2 centre = {20, 5}) {
    engine::GameObject& child = engine::GameObject::Create("Child", *group);
    child.AddComponent<OutOfBoundsTime>().outOfBoundsTime = outTime;
    // Only the rectangle is placed at the centre, not the transform, so an angle that depends on
    // the centre must come from the rectangle.
    child.AddComponent<WorldRectangle>().rect = {centre.x - 1, centre.y - 1, 2, 2};
    return child;
  }
  engine::GameObject* group = nullptr;
  DestroyOutOfBoundsAfterTime* after = nullptr;
};

// The comparison is strict: a child out for exactly 1 survives a limit of 1, and with a limit of 0
// a child that is not out at all, at time 0, survives as well.
TEST_F(DestroyAfterTime, DestroysChildrenOutLongerThanTheTime) {
  struct Case {
    float time;
    std::vector<bool> marked;  // for out times 0, 0.01, 1, 2
  };
  for (const Case& test : {Case{1, {false, false, false, true}}, Case{0, {false, true, true, true}}}) {
    SCOPED_TRACE(test.time);
    after->time = test.time;
    std::vector<engine::GameObject*> children;
    for (float outTime : {0.0f, 0.01f, 1.0f, 2.0f}) children.push_back(&Child(outTime));
    DestroyOutOfBoundsAfterTime::Sys().OnUpdate();
    std::vector<bool> marked;
    for (const engine::GameObject* child : children) marked.push_back(Marked(*child));
    EXPECT_EQ(marked, test.marked);
    // Removed at once, so that the next limit is tried on its own four children only.
    for (engine::GameObject* child : children) engine::DestroyImmediate(*child);
  }
}

// The angle is that of the vector from the rectangle's centre to the origin, in degrees. For (3,
// 4) that is (−3, −4), and atan2(−4, −3) gives about −126.87.
TEST_F(DestroyAfterTime, SavesTheDirectionBackThroughTheOriginAsSceneAngle) {
  engine::GameObject& sceneObject = Make("Scene");
  auto& angle = sceneObject.AddComponent<SceneState_Angle>();
  action->AddComponent<GameSceneReference>().sceneObject = &sceneObject;
  struct Case {
    glm::vec2 centre;
    float angle;
  };
  // A zero centre gives no direction: its angle is 0, never NaN nor the 180 of (-0, -0).
  for (const Case& test : {Case{{3, 4}, -126.869896f}, Case{{-5, 0}, 0}, Case{{0, 0}, 0}}) {
    SCOPED_TRACE(test.centre.x);
    // A value that no case expects, so an update that writes no angle fails the check.
    angle.angle = 99;
    engine::GameObject& child = Child(1, test.centre);
    DestroyOutOfBoundsAfterTime::Sys().OnUpdate();
    EXPECT_NEAR(angle.angle, test.angle, 1e-4);
    engine::DestroyImmediate(child);
  }
}

// The mark is set before the angle is worked out, so it stands even though the update throws.
TEST_F(DestroyAfterTime, ChildWithoutRectangleIsMarkedThenFailsTheAngle) {
  action->AddComponent<GameSceneReference>().sceneObject = &Make("Scene");
  engine::GameObject& child = Child(1);
  engine::DestroyImmediate(*child.GetComponent<WorldRectangle>());
  EXPECT_THROW(DestroyOutOfBoundsAfterTime::Sys().OnUpdate(), std::runtime_error);
  EXPECT_TRUE(Marked(child));
}

// The rectangle is an offset from the action's position: −1 to 1 around (5, 5) gives 4 to 6 on
// both axes. A kid's body must land on the same point as its sprite, and its velocity is kept.
TEST_F(OutOfBoundsActions, ResetToRectangleLandsInsideItRelativeToTheAction) {
  action->transform().SetPosition({5, 5, 2});
  action->AddComponent<ResetToPositionAtBounds>().rectangle = {-1, -1, 2, 2};
  action->AddComponent<BoundsActionResults>();
  engine::GameObject& group = Make("Group");
  Target("Plain", {20, 5, 3}, true, {0, 0}, &group);
  Target("Inside", {5, 5, 3}, false, {0, 0}, &group);
  Character& kid = Spawn({-20, 5}, &group);
  kid.outOfScreen->state.isOut = true;
  CharacterPhysicsRigidbodyStateUtils::SetPhysicsVelocity(kid.bodyState(), {1, 2});
  AimAt(group, true);
  engine::Random::InitState(3);
  for (int i = 0; i < 10; ++i) {
    ResetToPositionAtBoundsSystem().OnUpdate();
    for (const glm::vec2 p : {Xy(group.GetChild(0)), kid.visiblePosition(), kid.physicsPosition()}) {
      EXPECT_GE(p.x, 4);
      EXPECT_LE(p.x, 6);
      EXPECT_GE(p.y, 4);
      EXPECT_LE(p.y, 6);
    }
    EXPECT_EQ(kid.visiblePosition(), kid.physicsPosition());
    // The depth becomes 0: neither the object's own 3 nor the action's 2 is used.
    EXPECT_EQ(group.GetChild(0).transform().position().z, 0);
    EXPECT_EQ(Xy(group.GetChild(1)), glm::vec2(5, 5));
    EXPECT_EQ(kid.physicsVelocity(), glm::vec2(1, 2));
    kid.outOfScreen->state.isOut = true;  // the move reset the state; the next run finds it out again
    EXPECT_EQ(Results(), (std::vector<engine::GameObject*>{&group.GetChild(0), &kid.gameObject()}));
    // The system runs alone here and nothing else empties the list, so it is cleared by hand
    // before the next round adds to it.
    action->GetComponent<BoundsActionResults>()->results.clear();
  }
}

// The surplus is the group's child count minus the keeper's targetCount, and that many results are
// marked, from the front of the list. The keeper is found through its object.
class SurplusDestruction : public OutOfBoundsActions {
 protected:
  void SetUp() override {
    OutOfBoundsActions::SetUp();
    keeper = &Make("Keeper");
    group = &Make("Group");
    kept = &keeper->AddComponent<KeepGroupCount>();
    kept->targetCount = 5;
    kept->groupObject = group;
    surplus = &action->AddComponent<KeepGroupCountDestroyWrappedExceedingMaxCount>();
    surplus->keepGroupCountObject = keeper;
    results = &action->AddComponent<BoundsActionResults>();
  }
  // count children of the group, the first `wrapped` of them this frame's results.
  std::vector<engine::GameObject*> Children(int count, int wrapped) {
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < count; ++i) {
      engine::GameObject& child = engine::GameObject::Create("Kid" + std::to_string(i), *group);
      child.AddComponent<DestroyState>();
      children.push_back(&child);
      // Results refer to the children in creation order, which makes the expected marks easy to
      // line up.
      if (i < wrapped) results->results.emplace_back(&child);
    }
    return children;
  }
  std::vector<bool> MarkedOf(const std::vector<engine::GameObject*>& objects) const {
    std::vector<bool> out;
    for (const engine::GameObject* o : objects) out.push_back(Marked(*o));
    return out;
  }

  engine::GameObject* keeper = nullptr;
  engine::GameObject* group = nullptr;
  KeepGroupCount* kept = nullptr;
  KeepGroupCountDestroyWrappedExceedingMaxCount* surplus = nullptr;
  BoundsActionResults* results = nullptr;
};

// With 7 children and a target of 5 the surplus is 2: one result gives one mark, three results
// give marks on the first two. A target of 9 gives −2 and marks nothing. With the lowest int as
// target, 2 minus it does not fit an int, so the difference needs a wider type or the sign would
// flip and nothing would be marked.
TEST_F(SurplusDestruction, DestroysTheSurplusAmongTheResultsInOrder) {
  struct Case {
    int target, children, wrapped;
    std::vector<bool> marked;  // of the wrapped ones
  };
  const Case cases[] = {
      {5, 7, 1, {true}},
      {5, 7, 3, {true, true, false}},
      {9, 7, 3, {false, false, false}},
      {-2147483647 - 1, 2, 2, {true, true}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.target);
    kept->targetCount = test.target;
    auto children = Children(test.children, test.wrapped);
    KeepGroupCountDestroyWrappedExceedingMaxCount::Sys().OnUpdate();
    // The expected marks cover just the wrapped children, which come first.
    children.resize(static_cast<std::size_t>(test.wrapped));
    EXPECT_EQ(MarkedOf(children), test.marked);
    results->results.clear();
    // The old children have to be gone before the next case, since the surplus is counted from the
    // children of the group. The results are emptied first, so the frame run here finds no surplus
    // to mark.
    for (engine::GameObject* child : group->children()) engine::Destroy(*child);
    RunFrames(1);
  }
}

// In the frame: the results are emptied, the wrap fills them and the surplus among them is gone
// by the end of the same frame; the one kept re-enters on the far side.
TEST_F(SurplusDestruction, WrappedSurplusIsGoneAtTheEndOfTheFrame) {
  kept->targetCount = 1;
  action->AddComponent<WrapAtExternalBounds>();
  AimAt(*group, true);
  for (const char* name : {"A", "B", "C"})
    Target(name, {12, 5, 0}, false, {2, 2}, group).gameObject().AddComponent<DestroyState>();
  results->results.emplace_back(keeper);  // left from the last frame: emptied before the actions
  engine::LogCapture log;
  RunFrames(1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines()[0].text);
  ASSERT_EQ(group->childCount(), 1);
  EXPECT_EQ(group->GetChild(0).name(), "C");
  EXPECT_EQ(Xy(group->GetChild(0)), glm::vec2(0, 5));
}

TEST_F(SurplusDestruction, AResultThatIsGoneDoesNotCount) {
  kept->targetCount = 2;
  auto children = Children(5, 3);
  engine::DestroyImmediate(*children[0]);  // four children left: a surplus of 2
  // The empty entry is passed over without using up the surplus; if it counted, only children[1]
  // would be marked.
  KeepGroupCountDestroyWrappedExceedingMaxCount::Sys().OnUpdate();
  EXPECT_EQ(MarkedOf({children[1], children[2]}), (std::vector<bool>{true, true}));
}

// The target count cannot be read without the component, and the error names both the component
// and the object. With 7 children and a target of 5 both results would otherwise be marked, so the
// last check shows that the failure comes before any marking.
TEST_F(SurplusDestruction, AnObjectWithoutKeeperIsAnError) {
  Children(7, 2);
  engine::DestroyImmediate(*kept);
  try {
    KeepGroupCountDestroyWrappedExceedingMaxCount::Sys().OnUpdate();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("KeepGroupCount on Keeper"), std::string::npos) << e.what();
  }
  for (const auto& result : results->results) EXPECT_FALSE(Marked(*result.get()));
}

}  // namespace
}  // namespace kestrune
