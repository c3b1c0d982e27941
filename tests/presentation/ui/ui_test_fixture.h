#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/scripted_input_device.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/web_link.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/widgets/toggle.h"
#include "input/intents/button_click_state.h"
#include "input/input_systems.h"
#include "presentation/localization/localization_systems.h"
#include "presentation/ui/presentation_ui_systems.h"
#include "tests/support/systems_fixture.h"
#include "tests/support/temp_folder.h"

namespace kestrune::testing {

// Records the addresses it is asked to open instead of starting a browser.
class RecordingOpener : public engine::UrlOpener {
 public:
  explicit RecordingOpener(std::vector<std::string>& opened) : opened_(opened) {}
  bool Open(const std::string& url, std::string& /*failure*/) override {
    opened_.push_back(url);
    return true;
  }

 private:
  std::vector<std::string>& opened_;
};

// Frames that run UpdateSystems with the input and user-interface systems, on a 200 x 100
// screen with one canvas and an event system (which runs after the frame's systems, so a click
// it delivers is acted on in the next frame), a preference file of the test's own and a
// recording web-link opener.
class UITest : public SystemsFixture {
 protected:
  void SetUp() override {
    SystemsFixture::SetUp();
    engine::Preferences::Open(folder.path() / "preferences.json");
    engine::WebLink::SetOpener(std::make_unique<RecordingOpener>(opened));
    engine::Device::info().screenWidth = 200;
    engine::Device::info().screenHeight = 100;
    StartSystems([](SystemRegistry& registry) {
      RegisterInputSystems(registry);
      RegisterPresentationUiSystems(registry);
      RegisterLocalizationSystems(registry);
    });
    canvas = &Make("Canvas");
    canvas->AddComponent<engine::Canvas>();
    Make("EventSystem").AddComponent<engine::EventSystem>();
  }
  void TearDown() override {
    SystemsFixture::TearDown();
    engine::Input::SetDevice(
        std::make_unique<engine::ScriptedInputDevice>(true, false, std::vector<engine::ScriptedInputDevice::Entry>{}));
    engine::WebLink::Reset();
    engine::Preferences::Open({});
  }

  // A 50 x 50 element at x 100..150, y 0..50 with an image face and a ButtonClickState.
  engine::GameObject& Control(const std::string& name) {
    engine::GameObject& o = engine::GameObject::Create(name, *canvas);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.sizeDelta = {50, 50};
    rect.anchoredPosition = {100, 0};
    o.AddComponent<engine::Image>();
    o.AddComponent<ButtonClickState>();
    return o;
  }

  // From the next frame on, one finger per frame at x (y 25), -1 for none; then no finger.
  // Runs those frames and one more, in which the last click is acted on.
  void Touches(const std::vector<int>& xs) {
    nlohmann::json frames = nlohmann::json::array();
    const std::int64_t first = engine::Clock::frameCount() + 1;
    for (std::size_t i = 0; i <= xs.size(); ++i) {
      nlohmann::json touches = nlohmann::json::array();
      if (i < xs.size() && xs[i] >= 0) touches.push_back({{"id", 0}, {"position", {xs[i], 25}}});
      frames.push_back({{"frame", first + static_cast<std::int64_t>(i)}, {"touches", touches}});
    }
    engine::Input::SetDevice(engine::ScriptedInputDevice::FromJson({{"frames", frames}}, "test"));
    RunFrames(static_cast<int>(xs.size()) + 2);
  }

  // Clicks as a bridge would between frames, then runs the frame that acts on it.
  void ClickAndRun(engine::GameObject& button) {
    button.GetComponent<ButtonClickState>()->clicked = true;
    RunFrames(1);
  }

  engine::PreferenceStore& store() { return engine::Preferences::store(); }

  TempFolder folder;
  std::vector<std::string> opened;
  engine::GameObject* canvas = nullptr;
};

}  // namespace kestrune::testing
