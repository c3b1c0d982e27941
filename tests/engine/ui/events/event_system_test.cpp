#include "engine/ui/events/event_system.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/scripted_input_device.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/toggle.h"
#include "tests/engine/ui/ui_elements.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::testing {
namespace {

using engine::GameObject;
using engine::PointerEventData;

// Writes every pointer notification its object hears into a shared log.
class PointerProbe : public engine::Component,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler {
  KESTRUNE_COMPONENT(PointerProbe, engine::Component)

 public:
  std::vector<std::string>* log = nullptr;
  void OnPointerEnter(PointerEventData& e) override { Write("enter", e); }
  void OnPointerExit(PointerEventData& e) override { Write("exit", e); }
  void OnPointerDown(PointerEventData& e) override { Write("down", e); }
  void OnPointerUp(PointerEventData& e) override { Write("up", e); }
  void OnPointerClick(PointerEventData& e) override { Write("click", e); }

 private:
  void Write(const char* what, const PointerEventData& e) {
    log->push_back(fmt::format("{} {}{}", what, name(), e.eligibleForClick ? " eligible" : ""));
  }
};

// A 200 x 100 screen, one canvas and an event system; frames are driven by a script of one
// touch (or the mouse) per frame.
class EventSystemTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Device::info().screenWidth = 200;
    engine::Device::info().screenHeight = 100;
    canvas = &MakeCanvas(*scene, "Canvas");
    Make("EventSystem").AddComponent<engine::EventSystem>();
  }
  void TearDown() override {
    engine::Input::SetDevice(
        std::make_unique<engine::ScriptedInputDevice>(true, false, std::vector<engine::ScriptedInputDevice::Entry>{}));
    EngineFixture::TearDown();
  }

  // A button face at x 100..150, y 0..50 with a probe.
  template <class Control = engine::Button>
  Control& AddControl(const std::string& name, glm::vec2 at = {100, 0}) {
    GameObject& o = Element(*canvas, name, at, {50, 50});
    o.AddComponent<engine::Image>();
    o.AddComponent<PointerProbe>().log = &log;
    return o.AddComponent<Control>();
  }
  // From the next frame on, the one finger's x per frame (y 25), or -1 for no finger; then no
  // finger. Runs those frames and one more.
  void Touches(const std::vector<int>& xs) {
    nlohmann::json frames = nlohmann::json::array();
    const std::int64_t first = engine::Clock::frameCount() + 1;
    for (std::size_t i = 0; i < xs.size(); ++i) {
      nlohmann::json touches = nlohmann::json::array();
      if (xs[i] >= 0) touches.push_back({{"id", 0}, {"position", {xs[i], 25}}});
      frames.push_back({{"frame", first + static_cast<std::int64_t>(i)}, {"touches", touches}});
    }
    frames.push_back({{"frame", first + static_cast<std::int64_t>(xs.size())}, {"touches", nlohmann::json::array()}});
    engine::Input::SetDevice(engine::ScriptedInputDevice::FromJson({{"frames", frames}}, "test"));
    RunFrames(static_cast<int>(xs.size()) + 2);
  }

  GameObject* canvas = nullptr;
  std::vector<std::string> log;
};

TEST_F(EventSystemTest, APointerHearsEnterDownUpAndClickOnTheSameElement) {
  const struct {
    const char* name;
    std::vector<int> xs;  // finger x per frame; the button spans 100..150
    std::vector<std::string> expected;
  } cases[] = {
      {"tap", {120, 120}, {"enter A eligible", "down A eligible", "up A eligible", "click A eligible", "exit A"}},
      {"press, slide off, release outside", {120, 160, 160}, {"enter A eligible", "down A eligible", "exit A eligible", "up A eligible"}},
      {"press, slide off and back", {120, 20, 130}, {"enter A eligible", "down A eligible", "exit A eligible",
                                                     "enter A eligible", "up A eligible", "click A eligible", "exit A"}},
      // The press began on nothing: entering the button is eligible, and releasing clicks nothing.
      {"press outside, slide onto", {20, 120, 120}, {"enter A eligible", "exit A"}},
      {"never over it", {20, 60}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    GameObject& button = AddControl("A").gameObject();
    Touches(c.xs);
    EXPECT_EQ(log, c.expected);
    engine::DestroyImmediate(button);
  }
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhileInteractable) {
  engine::Button& button = AddControl("A");
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  Touches({120, -1, 120});
  EXPECT_EQ(clicks, 2);
  button.interactable = false;
  Touches({120, -1, 120});
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(button.IsPressed());
}

TEST_F(EventSystemTest, TheTopmostElementTakesThePointerAndChildrenPassEnterToParents) {
  // A button whose face has a label child; a popup on a higher canvas covers its right half.
  engine::Button& button = AddControl("Button");
  GameObject& label = Element(button.gameObject(), "Label", {0, 0}, {50, 50});
  label.AddComponent<engine::Image>();
  GameObject& high = MakeCanvas(*scene, "High", 1);
  GameObject& popup = Element(high, "Popup", {125, 0}, {50, 50});
  popup.AddComponent<engine::Image>();
  popup.AddComponent<PointerProbe>().log = &log;
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  Touches({110, 110, 140});
  // The label is hit: enter and down reach the button above it; the release over the popup
  // clicks nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"enter Button eligible", "down Button eligible", "exit Button eligible",
                                           "enter Popup eligible", "up Button eligible", "exit Popup"}));
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, TheMouseClicksWhenNoFingerIsDown) {
  engine::Button& button = AddControl("A");
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  engine::Input::SetDevice(engine::ScriptedInputDevice::FromJson(
      nlohmann::json::parse(R"({"touchSupported": false, "mousePresent": true, "frames": [
        {"frame": 1, "mouse": [120, 25]}, {"frame": 2, "mouse": [120, 25], "buttons": [0]},
        {"frame": 3, "mouse": [125, 30]}, {"frame": 4, "mouse": [20, 30]}]})"),
      "test"));
  RunFrames(4);
  EXPECT_EQ(clicks, 1);
  // The mouse stays after a release, so it leaves only when it moves off.
  EXPECT_EQ(log, (std::vector<std::string>{"enter A", "down A eligible", "up A eligible", "click A eligible", "exit A"}));
}

TEST_F(EventSystemTest, ToggleRaisesItsValueChangeOncePerChange) {
  engine::Toggle& toggle = AddControl<engine::Toggle>("T");
  std::vector<bool> changes;
  toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  ASSERT_TRUE(toggle.isOn());
  Touches({120, 120});  // a click flips it
  EXPECT_EQ(changes, (std::vector<bool>{false}));
  toggle.SetIsOn(false);  // no change, no event
  toggle.SetIsOn(true);   // set by code: raised as well
  toggle.SetIsOnWithoutNotify(false);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  toggle.interactable = false;
  Touches({120, 120});
  EXPECT_FALSE(toggle.isOn());
  EXPECT_EQ(changes.size(), 2u);
}

TEST(UIEvent, ListenersRemovedByIdAlsoWhileItRuns) {
  engine::UIEvent<int> event;
  std::vector<std::string> calls;
  engine::UIEvent<int>::ListenerId second = 0;
  const auto first = event.AddListener([&](int v) {
    calls.push_back(fmt::format("first {}", v));
    event.RemoveListener(second);  // removed before its turn: skipped
    event.AddListener([&](int w) { calls.push_back(fmt::format("late {}", w)); });  // from the next run on
  });
  second = event.AddListener([&](int v) { calls.push_back(fmt::format("second {}", v)); });
  event.AddListener([](int) { throw std::runtime_error("broken listener"); });
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
  event.RemoveListener(first);
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "late 2"}));
  EXPECT_EQ(event.listenerCount(), 2);  // the thrower and the late one
}

}  // namespace
}  // namespace kestrune::testing
