#include "engine/ui/widgets/scroll_rect.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/input/scripted_input_device.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/widgets/image.h"
#include "tests/engine/ui/ui_elements.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::testing {
namespace {

using engine::GameObject;
using engine::MovementType;

// A 1000 x 200 screen; a scroll view of 400 x 200 at the left whose content is 1200 wide and
// starts at the view's left edge, so the content may stand at x 0 down to -800. A button sits
// on the content at x 0..100.
class ScrollRectTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Device::info().screenWidth = 1000;
    engine::Device::info().screenHeight = 200;
    Make("EventSystem").AddComponent<engine::EventSystem>();
    GameObject& canvas = MakeCanvas(*scene, "Canvas");
    GameObject& view = Element(canvas, "View", {0, 0}, {400, 200});
    view.AddComponent<engine::Image>();
    scroll = &view.AddComponent<engine::ScrollRect>();
    GameObject& contentObject = Element(view, "Content", {0, 0}, {1200, 200});
    content = contentObject.GetComponent<engine::RectTransform>();
    scroll->content = content;
    scroll->vertical = false;
    GameObject& face = Element(contentObject, "Button", {0, 50}, {100, 100});
    face.AddComponent<engine::Image>();
    button = &face.AddComponent<engine::Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }
  void TearDown() override {
    engine::Input::SetDevice(
        std::make_unique<engine::ScriptedInputDevice>(true, false, std::vector<engine::ScriptedInputDevice::Entry>{}));
    EngineFixture::TearDown();
  }

  // From the next frame on, one finger's x per frame (y 100), then no finger; runs those frames
  // and one more.
  void Touches(const std::vector<int>& xs) {
    nlohmann::json frames = nlohmann::json::array();
    const std::int64_t first = engine::Clock::frameCount() + 1;
    for (std::size_t i = 0; i < xs.size(); ++i)
      frames.push_back({{"frame", first + static_cast<std::int64_t>(i)},
                        {"touches", {{{"id", 0}, {"position", {xs[i], 100}}}}}});
    frames.push_back({{"frame", first + static_cast<std::int64_t>(xs.size())}, {"touches", nlohmann::json::array()}});
    engine::Input::SetDevice(engine::ScriptedInputDevice::FromJson({{"frames", frames}}, "test"));
    RunFrames(static_cast<int>(xs.size()) + 1);
  }
  float x() const { return content->anchoredPosition.x; }

  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;
  engine::Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ScrollRectTest, ATapOnAnItemClicksAndASwipeAcrossItScrollsWithoutAClick) {
  const struct {
    const char* name;
    std::vector<int> xs;
    int clicks;
    float contentX;
  } cases[] = {
      {"tap", {50, 50}, 1, 0},
      {"a wobble under the threshold", {50, 55, 52}, 1, 0},
      // The content follows the finger from where it went down, past the threshold too.
      {"swipe left", {80, 70, 40, 20}, 0, -60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    content->anchoredPosition = {0, 0};
    scroll->inertia = false;
    Touches(c.xs);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_FLOAT_EQ(x(), c.contentX);
    EXPECT_FALSE(scroll->isDragging());
  }
}

// The wobble a tap may have is the same length on every screen: about 2.6 mm, 10 px at a
// desktop's 96 dpi and some 44 px on a 420 dpi phone; where the device can't tell, 10 px.
TEST_F(ScrollRectTest, TheDragThresholdIsAPhysicalLengthOnTheDevicesScreen) {
  const struct {
    const char* name;
    float dpi;
    std::vector<int> xs;
    int clicks;
  } cases[] = {
      {"desktop, 8 px taps", 96, {90, 82}, 1},
      {"desktop, 12 px drags", 96, {90, 78}, 0},
      {"phone, 30 px taps", 420, {90, 75, 60}, 1},
      {"phone, 50 px drags", 420, {90, 65, 40}, 0},
      {"no dpi, 8 px taps", 0, {90, 82}, 1},
      {"no dpi, 12 px drags", 0, {90, 78}, 0},
      {"a dpi that is no number counts as none", std::numeric_limits<float>::quiet_NaN(), {90, 78}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Device::info().dpi = c.dpi;
    clicks = 0;
    content->anchoredPosition = {0, 0};
    scroll->inertia = false;
    Touches(c.xs);
    EXPECT_EQ(clicks, c.clicks);
  }
}

// A second finger that goes down on the list, drags and lifts while the first one drags: the
// content follows the first finger all along, by the distance it moved from its press.
TEST_F(ScrollRectTest, ADragFollowsTheFingerThatBeganItWhileASecondComesAndGoes) {
  scroll->movementType = MovementType::Unrestricted;
  scroll->inertia = false;
  const int first = 300;  // finger 0 moves 20 px left a frame from here
  nlohmann::json frames = nlohmann::json::array();
  const std::int64_t start = engine::Clock::frameCount() + 1;
  const int kFrames = 12;
  for (int i = 0; i < kFrames; ++i) {
    nlohmann::json touches = {{{"id", 0}, {"position", {first - 20 * i, 100}}}};
    // Finger 1 is down over frames 3 to 7, moving 30 px right a frame.
    if (i >= 3 && i < 8) touches.push_back({{"id", 1}, {"position", {200 + 30 * (i - 3), 120}}});
    frames.push_back({{"frame", start + i}, {"touches", touches}});
  }
  frames.push_back({{"frame", start + kFrames}, {"touches", nlohmann::json::array()}});
  engine::Input::SetDevice(engine::ScriptedInputDevice::FromJson({{"frames", frames}}, "test"));
  for (int i = 0; i < kFrames; ++i) {
    RunFrames(1);
    SCOPED_TRACE(i);
    // Finger 0 passes the 10 px threshold in its first move and the content keeps up from its press.
    EXPECT_FLOAT_EQ(x(), -20.0f * static_cast<float>(i));
    EXPECT_EQ(scroll->isDragging(), i >= 1);
  }
  RunFrames(1);
  EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollRectTest, DraggingMeasuresVelocityAndTheReleasedContentGlidesSlowerAndSlower) {
  scroll->movementType = MovementType::Unrestricted;
  Touches({300, 280, 260, 240, 220, 200});
  ASSERT_LT(scroll->velocity().x, -600);  // 20 px a frame at 60 frames a second, measured with lag
  float lastX = x();
  float lastSpeed = -scroll->velocity().x;
  for (int frame = 0; frame < 120; ++frame) {
    RunFrames(1);
    const float speed = -scroll->velocity().x;
    EXPECT_LE(x(), lastX);
    EXPECT_LE(speed, lastSpeed);
    lastX = x();
    lastSpeed = speed;
  }
  EXPECT_LT(x(), -200);
  RunFrames(600);  // the glide comes to rest
  EXPECT_EQ(scroll->velocity().x, 0);
}

TEST_F(ScrollRectTest, PulledPastAnEndTheContentStretchesLessThanTheFingerAndComesBack) {
  const struct {
    MovementType type;
    float maxWhileHeld;  // how far right of the end the content stands before release
  } cases[] = {{MovementType::Elastic, 100}, {MovementType::Clamped, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    content->anchoredPosition = {0, 0};
    scroll->movementType = c.type;
    // A finger held still at the end, so the release sees the content stretched.
    nlohmann::json frames = nlohmann::json::array();
    const std::int64_t first = engine::Clock::frameCount() + 1;
    const int xs[] = {200, 250, 300, 300};
    for (int i = 0; i < 4; ++i) frames.push_back({{"frame", first + i}, {"touches", {{{"id", 0}, {"position", {xs[i], 100}}}}}});
    frames.push_back({{"frame", first + 4}, {"touches", nlohmann::json::array()}});
    engine::Input::SetDevice(engine::ScriptedInputDevice::FromJson({{"frames", frames}}, "test"));
    RunFrames(4);
    EXPECT_TRUE(scroll->isDragging());
    if (c.type == MovementType::Elastic) {
      EXPECT_GT(x(), 10);
      EXPECT_LT(x(), c.maxWhileHeld);
    } else {
      EXPECT_EQ(x(), 0);
    }
    RunFrames(60);
    EXPECT_NEAR(x(), 0, 0.5);
    EXPECT_FALSE(scroll->isDragging());
  }
}

TEST_F(ScrollRectTest, TheWheelScrollsAndReportsScrollingAndTheNormalizedPositionSpansTheRange) {
  scroll->movementType = MovementType::Clamped;
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
  scroll->SetHorizontalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(x(), -800);
  scroll->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(x(), -400);

  std::vector<engine::ScriptedInputDevice::Entry> entries(2);
  entries[0].frame = engine::Clock::frameCount() + 1;
  entries[0].mouse = {200, 100};
  entries[0].scroll = {0, -2};  // two steps towards the user: the row moves on to the right end
  entries[1].frame = entries[0].frame + 1;
  entries[1].mouse = {200, 100};
  engine::Input::SetDevice(std::make_unique<engine::ScriptedInputDevice>(false, true, entries));
  RunFrames(1);
  EXPECT_FLOAT_EQ(x(), -400 - 2 * scroll->scrollSensitivity);
  EXPECT_TRUE(scroll->isScrolling());
  RunFrames(2);
  EXPECT_FALSE(scroll->isScrolling());
}

}  // namespace
}  // namespace kestrune::testing
