#include "input/handles/pointer_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/platform/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout/rect_transform.h"
#include "tests/input/grabbing/grab_test_fixture.h"

namespace kestrune {
namespace {

class PointerMarksTest : public testing::GrabTest {
 protected:
  void SetUp() override {
    GrabTest::SetUp();
    owner = &Make("Marks");
    marks = &owner->AddComponent<PointerMarks>();
    engine::GameObject& mark = Make("Mark");
    mark.SetParent(owner);
    mark.SetActive(false);
    marks->mark = &mark;
  }
  // The x of every mark shown, sorted; the source mark itself stays hidden.
  std::vector<float> Shown() const {
    std::vector<float> xs;
    for (engine::GameObject* child : owner->children())
      if (child->activeInHierarchy()) xs.push_back(child->transform().position().x);
    std::sort(xs.begin(), xs.end());
    return xs;
  }

  engine::GameObject* owner = nullptr;
  PointerMarks* marks = nullptr;
};

// One mark per finger that is down, at its ground position, following it; a lifted finger's
// mark is hidden, and a finger landing again reuses a copy.
TEST_F(PointerMarksTest, AMarkFollowsEveryFingerThatIsDown) {
  Timeline({{1, Touch(0, -2, 0)},
            {2, Touch(0, -2, 0) + ", " + Touch(1, 3, 1)},
            {3, Touch(0, -1, 0) + ", " + Touch(1, 3, 1)},
            {4, Touch(1, 3, 1)},
            {6, ""},
            {8, Touch(0, 1, 0)}});
  struct Step {
    const char* name;
    std::vector<float> xs;
  } const steps[] = {
      {"first finger down", {-2}},      {"second finger down", {-2, 3}},
      {"first finger slides", {-1, 3}}, {"first finger lifts (released in the next frame)", {-1, 3}},
      {"first finger released", {3}},   {"second finger lifts", {3}},
      {"both released", {}},            {"a finger lands again", {1}},
  };
  for (const Step& s : steps) {
    RunFrames(1);
    SCOPED_TRACE(s.name);
    const std::vector<float> shown = Shown();
    ASSERT_EQ(shown.size(), s.xs.size());
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_NEAR(shown[i], s.xs[i], 1e-3f);
  }
  EXPECT_EQ(owner->childCount(), 3) << "the source mark and one copy per finger at once";
}

// A mark that is a user-interface element stands at each finger's screen point in the marks'
// screen canvas (scaled by its scaleFactor), also while the game's input is off, as in the menu;
// a canvas of another kind gets one error and no mark.
TEST_F(PointerMarksTest, AScreenMarkFollowsTheDevicesFingersEvenWithTheGamesInputOff) {
  manager->enableInput = false;
  auto& canvas = owner->AddComponent<engine::Canvas>();
  canvas.scaleFactor = 2;
  owner->AddComponent<engine::RectTransform>();
  auto& rect = marks->mark.get()->AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = glm::vec2(0.0f);
  const auto shownAt = [&] {
    std::vector<glm::vec2> at;
    for (engine::GameObject* child : owner->children())
      if (child->activeInHierarchy()) at.push_back(child->GetComponent<engine::RectTransform>()->PivotInCanvas());
    return at;
  };
  Timeline({{1, Touch(0, -2, 0) + ", " + Touch(1, 3, 1)}, {3, Touch(1, 3, 1)}, {5, ""}});
  RunFrames(1);
  // Touch(0, -2, 0) is at screen (496, 360), Touch(1, 3, 1) at (856, 432): canvas units are half.
  std::vector<glm::vec2> at = shownAt();
  ASSERT_EQ(at.size(), 2u) << "no mark in the frame the fingers landed";
  EXPECT_NEAR(at[0].x, 248, 1e-3f);
  EXPECT_NEAR(at[0].y, 180, 1e-3f);
  EXPECT_NEAR(at[1].x, 428, 1e-3f);
  EXPECT_NEAR(at[1].y, 216, 1e-3f);
  RunFrames(2);
  EXPECT_EQ(shownAt().size(), 1u) << "a lifted finger keeps its mark";
  RunFrames(3);
  EXPECT_TRUE(shownAt().empty());

  engine::LogCapture log;
  canvas.renderMode = engine::CanvasRenderMode::WorldSpace;
  Timeline({{1, Touch(0, -2, 0)}, {3, ""}});
  RunFrames(4);
  EXPECT_TRUE(shownAt().empty());
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_NE(log.Texts(engine::LogLevel::Error)[0].find("PointerMarks on 'Marks': its mark is a user-interface element"),
            std::string::npos);
}

// Authored without a mark: one error naming the object, not one a frame, and nothing shown.
TEST_F(PointerMarksTest, WithoutAMarkItSaysSoOnce) {
  marks->mark = {};
  engine::LogCapture log;
  Timeline({{1, Touch(0, -2, 0)}, {4, ""}});
  RunFrames(5);
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_NE(log.Texts(engine::LogLevel::Error)[0].find("PointerMarks on 'Marks': mark is not set"), std::string::npos);
  EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace kestrune
