/*
 * Checks how children of a group get voice numbers when theirs is still -1. Each test makes
 * children below one shared group object, adds a setter that points at that group, runs frames and
 * compares the voices in child order. The order of numbering comes from an optional direction next
 * to the setter. One test covers the numbers and that they stay put, the other a child that has no
 * TalkingObject.
 */
#include <gtest/gtest.h>

#include <vector>

#include "characters/entity/set_missing_voices.h"
#include "engine/platform/log.h"
#include "geometry/components/motion/direction_2d.h"
#include "mechanics/character_parts/talking_object.h"
#include "tests/characters/characters_test_types.h"
#include "tests/characters/characters_test_types.h"

namespace kestrune {
namespace {

class SetMissingVoicesRun : public testing::GameFixture {
 protected:
  SetMissingVoicesRun() : GameFixture(testing::CharactersTestTypes()) {}
  void SetUp() override {
    GameFixture::SetUp();
    StartGame();
    group = &Make("Group");
  }
  // Children of a group object at these x positions, with these voices already set.
  std::vector<TalkingObject*> MakeChildren(const std::vector<float>& xs, const std::vector<int>& voices) {
    std::vector<TalkingObject*> out;
    // The two lists run in parallel: voices needs an entry for each x position, since voices[i] is
    // read without a check.
    for (std::size_t i = 0; i < xs.size(); ++i) {
      engine::GameObject& child = engine::GameObject::Create("Child" + std::to_string(i), *group);
      child.transform().SetPosition({xs[i], 0, 0});
      out.push_back(&child.AddComponent<TalkingObject>());
      out.back()->voiceId = voices[i];
    }
    return out;
  }
  SetMissingVoices& MakeSetter(const glm::vec2* direction) {
    engine::GameObject& object = Make("Voices");
    // A null direction leaves the component out altogether, which is the case where children are
    // numbered in child order.
    if (direction) object.AddComponent<Direction2D>().direction = *direction;
    auto& setter = object.AddComponent<SetMissingVoices>();
    setter.groupObject = group;
    return setter;
  }
  static std::vector<int> Voices(const std::vector<TalkingObject*>& talking) {
    std::vector<int> out;
    for (const TalkingObject* t : talking) out.push_back(t->voiceId);
    return out;
  }
  engine::GameObject* group = nullptr;
};

TEST_F(SetMissingVoicesRun, NumbersMissingVoicesByPlaceAndKeepsThemAfterwards) {
  const glm::vec2 right{1, 0}, left{-1, 0};
  struct Case {
    const char* name;
    const glm::vec2* direction;
    std::vector<int> expected;
  };
  // A voice already set uses up its place. Along right the x order is 1, 2, 3, 4, so the second
  // child gets 0, the one at 2 keeps 7 in place 1, the one at 3 gets 2 and the one at 4 gets 3.
  const Case cases[] = {
      {"child order", nullptr, {0, 1, 7, 3}},
      {"lowest projection first", &right, {3, 0, 7, 2}},
      {"along the other way", &left, {0, 3, 7, 1}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    auto talking = MakeChildren({4, 1, 2, 3}, {-1, -1, 7, -1});
    SetMissingVoices& setter = MakeSetter(test.direction);
    RunFrames(1);
    EXPECT_EQ(Voices(talking), test.expected);
    // At x -10 the first child would change places in both directed cases, so a second numbering
    // would show up here.
    talking[0]->gameObject().transform().SetPosition({-10, 0, 0});
    RunFrames(1);
    EXPECT_EQ(Voices(talking), test.expected);
    // The group is shared by all cases, so children left behind would be counted in the next one.
    engine::DestroyImmediate(setter.gameObject());
    for (TalkingObject* t : talking) engine::DestroyImmediate(t->gameObject());
  }
}

TEST_F(SetMissingVoicesRun, AChildWithoutTalkingIsReportedAndNoVoiceIsGiven) {
  auto talking = MakeChildren({0, 1}, {-1, -1});
  engine::GameObject::Create("Silent", *group);
  MakeSetter(nullptr);
  engine::LogCapture log;
  RunFrames(2);
  // Two frames give two errors, so the setter neither gives up nor falls silent after the first.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Silent needs a TalkingObject"));
  // The two children that could talk stay at -1 as well: it is all or nothing.
  EXPECT_EQ(Voices(talking), (std::vector<int>{-1, -1}));
}

}  // namespace
}  // namespace kestrune
