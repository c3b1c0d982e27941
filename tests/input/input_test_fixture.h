#pragma once

#include <fmt/format.h>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "demo/demo_components.h"
#include "engine/input/scripted_input_device.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_components.h"
#include "input/handles/input_event.h"
#include "input/handles/input_handle_state.h"
#include "input/handles/input_manager.h"
#include "input/input_systems.h"
#include "tests/support/game_fixture.h"

namespace kestrune::testing {

// What the input tests register: the framework, the input library and the renderers of its demo.
inline std::vector<LibraryTypes> InputTestTypes() {
  return {kFrameworkTypes, {&RegisterInputSystems, &RegisterInputComponents}, {nullptr, &engine::RegisterRenderComponents},
          {nullptr, &RegisterDemoComponents}};
}

// A running game with a camera that maps 72 screen pixels to one world unit (screen 1280 x 720,
// world origin at the screen's centre), an enabled input manager and a scripted device.
class InputTest : public GameFixture {
 protected:
  explicit InputTest(std::vector<LibraryTypes> types = InputTestTypes()) : GameFixture(std::move(types)) {}
  void SetUp() override {
    GameFixture::SetUp();
    StartGame();
    engine::Device::info().screenWidth = 1280;
    engine::Device::info().screenHeight = 720;
    engine::GameObject& cameraObject = Make("Camera");
    cameraObject.transform().SetLocalPosition({0, 0, -10});
    camera = &cameraObject.AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    managerObject = &Make("Input");
    manager = &managerObject->AddComponent<InputManager>();
    manager->enableInput = true;
    manager->cam = camera;
    managerEvents = &managerObject->AddComponent<InputEventCollection>();
    Script(R"({"frames": []})");
  }
  void TearDown() override {
    engine::Input::SetDevice(std::make_unique<engine::ScriptedInputDevice>(true, false, std::vector<engine::ScriptedInputDevice::Entry>{}));
    GameFixture::TearDown();
  }

  void Script(const std::string& text) {
    engine::Input::SetDevice(engine::ScriptedInputDevice::FromJson(nlohmann::json::parse(text), "test"));
  }
  // A JSON point on the screen for a world point.
  static std::string At(float x, float y) { return fmt::format("[{}, {}]", 640 + 72 * x, 360 + 72 * y); }

  // A static disc that pointers can hit.
  engine::GameObject& Disc(const std::string& name, float x, float y, float radius = 0.5f) {
    engine::GameObject& o = Make(name);
    o.transform().SetLocalPosition({x, y, 0});
    o.AddComponent<engine::CircleCollider2D>().radius = radius;
    return o;
  }

  engine::GameObject* HandleOf(int id) const {
    const auto found = manager->inputHandles.find(id);
    return found == manager->inputHandles.end() ? nullptr : found->second.get();
  }
  template <class T>
  T& StateOf(int id) const {
    engine::GameObject* handle = HandleOf(id);
    if (!handle) throw std::runtime_error(fmt::format("no handle {}", id));
    return *handle->GetComponent<T>();
  }

  // "Type(target)" per event, "-" for an event without a target. Touch events, which every
  // pressed pointer on an object adds, are left out unless asked for.
  static std::vector<std::string> Names(const InputEventCollection& collection, bool withTouch = false) {
    std::vector<std::string> out;
    for (const InputEventData& e : collection.events) {
      if (e.type == InputEventType::Touch && !withTouch) continue;
      engine::GameObject* target = e.targetObject.get();
      out.push_back(fmt::format("{}({})", engine::EnumName(e.type), target ? target->name() : "-"));
    }
    return out;
  }
  std::vector<std::string> ManagerEvents(bool withTouch = false) const { return Names(*managerEvents, withTouch); }

  engine::Camera* camera = nullptr;
  engine::GameObject* managerObject = nullptr;
  InputManager* manager = nullptr;
  InputEventCollection* managerEvents = nullptr;
};

}  // namespace kestrune::testing
