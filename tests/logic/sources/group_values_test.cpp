#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "characters/bounds/directional_character_group_end_reached.h"
#include "characters/states/character_pointing_state.h"
#include "engine/platform/log.h"
#include "framework/instantiation/destroy_state.h"
#include "geometry/components/shapes/bounds_state.h"
#include "geometry/components/motion/direction_2d.h"
#include "geometry/components/shapes/radius.h"
#include "logic/sources/count_sources.h"
#include "logic/sources/float_value_consumers.h"
#include "logic/sources/reset_int_if_end_reached.h"
#include "logic/sources/shared_pointing_angle_to_float.h"
#include "logic/sources/sources_systems.h"
#include "scenes/values/float_range_component.h"
#include "scenes/values/float_value.h"
#include "scenes/values/int_value.h"
#include "tests/characters/character_fixture.h"

namespace kestrune {
namespace {

// Characters of the walk/run pool in a group, with the value nodes running in the frame.
class GroupValues : public testing::CharacterFixture {
 protected:
  void SetUp() override {
    testing::RegisterTypesOnce({&RegisterSourcesSystems, &RegisterSourcesComponents});
    CharacterFixture::SetUp();
    groupObject = &Make("Group");
    group = &groupObject->AddComponent<CharacterGroup>();
    for (int i = 0; i < 3; ++i) {
      Character& character = Spawn({i * 2.0f, 0});
      CharacterGroupUtils::ChangeGroupObject(character, groupObject);
      members.push_back(&character);
    }
  }
  IntValue& MakeInt(const char* name) { return Make(name).AddComponent<IntValue>(); }

  engine::GameObject* groupObject = nullptr;
  CharacterGroup* group = nullptr;
  std::vector<Character*> members;
};

// All children count; on screen only those whose bounds state is not out.
TEST_F(GroupValues, CountsOfTheGroupsChildren) {
  IntValue& all = MakeInt("All");
  all.gameObject().AddComponent<CharacterGroupCountToInt>().groupObject = groupObject;
  IntValue& onScreen = MakeInt("OnScreen");
  onScreen.gameObject().AddComponent<CharacterGroupCountOnScreenToInt>().groupObject = groupObject;
  RunFrames(1);
  EXPECT_EQ(all.value, 3);
  const int withBounds = [&] {
    int n = 0;
    for (Character* c : members) n += c->GetComponent<BoundsState>() && !c->GetComponent<BoundsState>()->state.isOut;
    return n;
  }();
  EXPECT_EQ(onScreen.value, withBounds);

  engine::GameObject& empty = Make("Empty");
  all.gameObject().GetComponent<CharacterGroupCountToInt>()->groupObject = &empty;
  onScreen.gameObject().GetComponent<CharacterGroupCountOnScreenToInt>()->groupObject = &empty;
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& child = engine::GameObject::Create("Child", empty);
    child.AddComponent<BoundsState>().state.isOut = i == 1;
  }
  engine::GameObject::Create("Bare", empty);
  RunFrames(1);
  EXPECT_EQ(all.value, 3);
  EXPECT_EQ(onScreen.value, 1);
}

// Each frame adds the members marked for destruction; they leave at the end of the frame, so
// every character counts once.
TEST_F(GroupValues, DestroyedCharactersAreCountedOnce) {
  IntValue& destroyed = MakeInt("Destroyed");
  destroyed.value = 10;
  destroyed.gameObject().AddComponent<DestroyedCharactersToInt>().groupObject = groupObject;
  RunFrames(1);
  EXPECT_EQ(destroyed.value, 10);
  DestroyStateUtils::MarkForDestroy(members[0]->gameObject());
  DestroyStateUtils::MarkForDestroy(members[2]->gameObject());
  RunFrames(1);
  EXPECT_EQ(destroyed.value, 12);
  RunFrames(2);
  EXPECT_EQ(destroyed.value, 12);
  EXPECT_EQ(group->groupObjects.size(), 1u);
}

// The own value becomes every member's radius; a negative one gives 0 and an undefined one is
// refused, leaving the radii.
TEST_F(GroupValues, FloatValueBecomesTheMembersRadius) {
  engine::GameObject& node = Make("Radius");
  auto& value = node.AddComponent<FloatValue>();
  node.AddComponent<FloatValueToGroupCharacterRadius>().groupObject = groupObject;
  const std::vector<std::pair<float, float>> rows = {{0.5f, 0.5f}, {1.25f, 1.25f}, {-1, 0}};
  for (const auto& [given, expected] : rows) {
    value.value = given;
    RunFrames(1);
    for (Character* c : members) EXPECT_EQ(c->radiusComponent->value, expected) << given;
  }
  value.value = 0.75f;
  RunFrames(1);
  value.value = NAN;
  engine::LogCapture log;
  RunFrames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FloatValueToGroupCharacterRadius on Radius"));
  for (Character* c : members) EXPECT_EQ(c->radiusComponent->value, 0.75f);
}

// The count restarts in a frame in which a member passed the stream's end, and only then.
TEST_F(GroupValues, ResetIntIfEndReachedZeroesTheCountWhenAMemberPassedTheEnd) {
  engine::GameObject& end = Make("StreamEnd");
  end.AddComponent<Direction2D>().direction = {1, 0};
  FloatRange& range = end.AddComponent<FloatRangeComponent>().range;
  auto& endReached = end.AddComponent<DirectionalCharacterGroupEndReached>();
  endReached.directionObject = &end;
  endReached.groupObject = groupObject;
  IntValue& count = MakeInt("Count");
  count.gameObject().AddComponent<ResetIntIfEndReached>().streamEndObject = &end;
  struct Case {
    float end;
    int expected;
  };
  for (const Case& test : {Case{10, 5}, Case{3, 0}}) {  // members at x 0, 2 and 4
    SCOPED_TRACE(test.end);
    range = {0, test.end};
    count.value = 5;
    RunFrames(1);
    EXPECT_EQ(count.value, test.expected);
    EXPECT_TRUE(endReached.characters().empty());  // cleared late in the frame
  }
}

TEST_F(GroupValues, ResetIntIfEndReachedNamesAStreamEndWithoutDetector) {
  IntValue& count = MakeInt("Count");
  count.gameObject().AddComponent<ResetIntIfEndReached>().streamEndObject = &Make("Plain");
  count.value = 4;
  engine::LogCapture log;
  RunFrames(1);
  EXPECT_EQ(count.value, 4);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DirectionalCharacterGroupEndReached")) << log.Count(engine::LogLevel::Error);
}

// The angle of the direction every member points along; any member that points elsewhere, at a
// target or at nothing leaves the value, as does an empty group.
TEST_F(GroupValues, SharedPointingAngleOfTheGroup) {
  engine::GameObject& node = Make("Angle");
  auto& value = node.AddComponent<FloatValue>();
  node.AddComponent<SharedPointingAngleToFloat>().groupObject = groupObject;
  auto pointing = [&](int i) -> CharacterPointingState& { return members[i]->pointingState.ref(); };
  using Utils = CharacterPointingStateUtils;
  struct Row {
    const char* name;
    std::function<void()> arrange;
    std::optional<float> angle;  // none: the value is left as it was
  };
  engine::GameObject& target = Make("Target");
  auto all = [&](auto point) {
    for (int i = 0; i < 3; ++i) point(pointing(i));
  };
  const Row rows[] = {
      {"nobody points", [] {}, std::nullopt},
      {"all along one direction", [&] { all([](auto& p) { Utils::SetPointAtDirection(p, glm::vec2(0, 2)); }); }, 90},
      {"within a degree of the first", [&] { Utils::SetPointAtDirection(pointing(2), 90.5f); }, 90},
      {"the first along another direction", [&] { Utils::SetPointAtDirection(pointing(0), 180.0f); }, std::nullopt},
      {"one at a target",
       [&] {
         all([](auto& p) { Utils::SetPointAtDirection(p, 45.0f); });
         Utils::SetPointAtTarget(pointing(1), &target);
       },
       std::nullopt},
      {"all at targets", [&] { all([&](auto& p) { Utils::SetPointAtTarget(p, &target); }); }, std::nullopt},
      {"a zero direction is 0 degrees, not NaN",
       [&] { all([](auto& p) { Utils::SetPointAtDirection(p, glm::vec2(0, 0)); }); }, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    value.value = 777;
    row.arrange();
    RunFrames(1);
    EXPECT_NEAR(value.value, row.angle.value_or(777), 1e-4f);
  }
  // An empty group keeps the previous angle.
  engine::GameObject& empty = Make("Empty");
  empty.AddComponent<CharacterGroup>();
  node.GetComponent<SharedPointingAngleToFloat>()->groupObject = &empty;
  value.value = 33;
  RunFrames(1);
  EXPECT_EQ(value.value, 33);
}

}  // namespace
}  // namespace kestrune
