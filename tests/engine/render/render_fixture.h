/*
 * Gives drawing tests a small window, a camera with a known scale and helpers to place sprites and
 * read back the frame. The window is opened once per suite, while the camera is made again for
 * each test after the base set-up. A test adds its objects, calls Draw and looks at pixels of the
 * returned picture.
 */
#pragma once

#include <memory>

#include "engine/core/objects/game_object.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/window.h"
#include "tests/engine/render/picture.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::testing {

// A 64 x 48 offscreen window shared by the suite, and a camera at the origin that shows 8 x 6
// world units: 8 pixels per unit.
class RenderFixture : public EngineFixture {
 protected:
  static constexpr int kWidth = 64, kHeight = 48;

  static void SetUpTestSuite() { window_ = engine::Window::Open("render test", kWidth, kHeight); }
  static void TearDownTestSuite() { window_.reset(); }

  void SetUp() override {
    EngineFixture::SetUp();
    engine::Device::info().screenWidth = kWidth;
    engine::Device::info().screenHeight = kHeight;
    camera = &Make("Camera").AddComponent<engine::Camera>();
    // Half the visible height: 6 units over 48 pixels make 8 pixels per unit, and 64 pixels then
    // show 8 units across.
    camera->orthographicSize = 3;
    camera->backgroundColor = {0, 0, 0, 1};
  }

  // Red, green / blue, yellow: the top-left cell is red.
  static std::shared_ptr<engine::Texture> Quadrants() {
    return BlockTexture(2, 2, {0xff0000ff, 0x00ff00ff, 0x0000ffff, 0xffff00ff});
  }

  // The size in the world is the texture's pixels divided by pixelsPerUnit: a 4-pixel texture at
  // the default 1 is 4 units, or 32 screen pixels, wide.
  engine::SpriteRenderer& AddSprite(const std::string& name, std::shared_ptr<engine::Texture> texture,
                                    glm::vec2 at, glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 1) {
    engine::GameObject& o = Make(name);
    o.transform().SetLocalPosition({at, 0});
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = {engine::Sprite::Create(std::move(texture), {0, 0, 0, 0}, pivot, pixelsPerUnit), ""};
    return r;
  }

  Picture Draw() {
    list.RenderAllCameras();
    return ReadFrameBuffer(kWidth, kHeight);
  }

  static std::unique_ptr<engine::Window> window_;
  engine::Camera* camera = nullptr;
  engine::DrawList list;
};

}  // namespace kestrune::testing
