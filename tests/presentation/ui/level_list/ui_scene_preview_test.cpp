#include "presentation/ui/level_list/ui_scene_preview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/loop/engine_reset.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/window.h"
#include "engine/ui/layout/aspect_ratio_fitter.h"
#include "engine/ui/widgets/raw_image.h"
#include "framework/system/enable_disable_check.h"
#include "presentation/camera/camera_zoom.h"
#include "presentation/camera/game_camera_manager.h"
#include "presentation/ui/level_list/game_camera_texture_capture.h"
#include "scenes/values/entry_point_address.h"
#include "scenes/values/game_scene.h"
#include "scenes/values/game_scene_group.h"
#include "scenes/values/game_scene_manager.h"
#include "tests/presentation/ui/ui_test_fixture.h"

namespace kestrune::testing {
namespace {

TEST(GameCameraTextureCaptureSize, FollowsTheItemsShareOfTheScreen) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float buttonWidth, buttonHeight, canvasHeight;
    int screenHeight;
    glm::ivec2 size;
  } cases[] = {
      {1024, 576, 1152, 800, {711, 400}},  // half the canvas on 800 pixels, 16:9
      {100, 50, 100, 5, {4, 2}},           // a height of 2.5 goes to the even 2
      {100, 50, 100, 7, {8, 4}},           // 3.5 to 4
      {5, 4, 4, 2, {2, 2}},                // a width of 2.5 to 2
      {10, 100, 0, 800, {0, 0}},           // a canvas of no height: no picture
      {10, 100, nan, 800, {0, 0}},
      {10, 100, 100, 0, {0, 0}},           // no screen
      {10, 100, 100, 1, {0, 0}},           // too thin for a pixel: no picture
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.buttonWidth << " x " << c.buttonHeight << " on " << c.canvasHeight
                                      << " / " << c.screenHeight);
    EXPECT_EQ(GameCameraTextureCapture::SnapshotSize(c.buttonWidth, c.buttonHeight, c.canvasHeight, c.screenHeight),
              c.size);
  }
}

// The user-interface frames on an offscreen window (so cameras really render), with a game
// camera whose renders are recorded, and a capture of a 16:9 picture half the canvas high.
class ScenePreviewTest : public UITest {
 protected:
  struct Render {
    float orthographicSize;
    engine::RenderTexture* target;
  };
  static void SetUpTestSuite() { window_ = engine::Window::Open("preview test", 64, 48); }
  static void TearDownTestSuite() { window_.reset(); }

  void SetUp() override {
    UITest::SetUp();
    pool_->GetOrCreateSystem("ReactiveSystems");  // sets EnableDisableCheck.wasEnabled
    Screen(800);
    engine::GameObject& cameraObject = Make("GameCamera");
    camera = &cameraObject.AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    cameraObject.AddComponent<GameCameraManager>().cam = camera;
    zoom = &cameraObject.AddComponent<CameraZoom>();
    callback = engine::Camera::AddPreCullCallback([this](engine::Camera& c) {
      if (&c == camera) renders.push_back({c.orthographicSize, c.targetTexture.get()});
    });
    captureObject = &Make("Capture");
    captureObject->SetActive(false);
    captureObject->AddComponent<CameraReferenceObject>().targetCamera = &cameraObject;
    captureObject->AddComponent<EnableDisableCheck>();
    capture = &captureObject->AddComponent<GameCameraTextureCapture>();
    capture->canvasObject = canvas;
    capture->buttonWidth = 400 * 16.0f / 9;
    capture->buttonHeight = 400;
  }
  void TearDown() override {
    engine::Camera::RemoveCallback(callback);
    UITest::TearDown();
  }
  // A screen of that height whose canvas stays 800 units high, as the canvas scaler keeps it.
  void Screen(int height) {
    engine::Device::info().screenWidth = height * 16 / 10;
    engine::Device::info().screenHeight = height;
    canvas->GetComponent<engine::Canvas>()->scaleFactor = height > 0 ? static_cast<float>(height) / 800 : 1;
  }
  void EnableCaptureAndRun() {
    captureObject->SetActive(false);
    RunFrames(1);
    captureObject->SetActive(true);
    RunFrames(1);
  }

  static std::unique_ptr<engine::Window> window_;
  engine::Camera* camera = nullptr;
  CameraZoom* zoom = nullptr;
  engine::GameObject* captureObject = nullptr;
  GameCameraTextureCapture* capture = nullptr;
  std::vector<Render> renders;
  int callback = 0;
};

std::unique_ptr<engine::Window> ScenePreviewTest::window_;

TEST_F(ScenePreviewTest, EachEnablingRendersTheCameraOnceAndLeavesItsViewAsItWas) {
  const float aspect = 16.0f / 9;
  EnableCaptureAndRun();
  ASSERT_EQ(renders.size(), 1u);
  ASSERT_TRUE(capture->renderTexture);
  const engine::RenderTexture* first = capture->renderTexture.get();
  EXPECT_EQ(first->width(), 711);
  EXPECT_EQ(first->height(), 400);
  EXPECT_TRUE(first->mipmaps());
  EXPECT_EQ(renders[0].target, first);
  EXPECT_FLOAT_EQ(renders[0].orthographicSize, 5 / aspect);
  EXPECT_EQ(camera->orthographicSize, 5.0f) << "restored exactly";
  EXPECT_EQ(camera->targetTexture, nullptr);
  RunFrames(2);
  EXPECT_EQ(renders.size(), 1u) << "only in the frame of enabling";

  // Enabled again at the same size: the same texture, rendered again; with a base zoom of 2 the
  // snapshot sees twice as far.
  zoom->baseZoom = 2;
  EnableCaptureAndRun();
  ASSERT_EQ(renders.size(), 2u);
  EXPECT_EQ(capture->renderTexture.get(), first);
  EXPECT_EQ(renders[1].target, first);
  EXPECT_FLOAT_EQ(renders[1].orthographicSize, 5 * 2 / aspect);

  // A new screen height: a new texture of the new size, the old one released.
  const std::weak_ptr<engine::RenderTexture> old = capture->renderTexture;
  const std::weak_ptr<engine::Texture> oldColour = first->texture();
  Screen(400);
  EnableCaptureAndRun();
  ASSERT_EQ(renders.size(), 3u);
  EXPECT_EQ(capture->renderTexture->width(), 356);
  EXPECT_EQ(capture->renderTexture->height(), 200);
  EXPECT_EQ(renders[2].target, capture->renderTexture.get());
  EXPECT_TRUE(old.expired());
  EXPECT_TRUE(oldColour.expired());

  // A canvas of no height (a minimised window) leaves the snapshot as it was.
  const std::shared_ptr<engine::RenderTexture> kept = capture->renderTexture;
  Screen(0);
  EnableCaptureAndRun();
  EXPECT_EQ(renders.size(), 3u);
  EXPECT_EQ(capture->renderTexture, kept);
  EXPECT_EQ(camera->orthographicSize, 5.0f);
}


TEST_F(ScenePreviewTest, BrokenReferencesAreLoggedNamingTheFieldAndTakeNoSnapshot) {
  engine::GameObject& cameraObject = camera->gameObject();
  const struct {
    const char* logged;
    std::function<void()> breakIt, mendIt;
  } cases[] = {
      {"canvasObject", [&] { capture->canvasObject = nullptr; }, [&] { capture->canvasObject = canvas; }},
      {"carries no CameraZoom", [&] { engine::DestroyImmediate(*zoom); },
       [&] { zoom = &cameraObject.AddComponent<CameraZoom>(); }},
      {"has no cam", [&] { cameraObject.GetComponent<GameCameraManager>()->cam = nullptr; },
       [&] { cameraObject.GetComponent<GameCameraManager>()->cam = camera; }},
      {"beyond 8192 per side", [&] { capture->buttonHeight = 20000; }, [&] { capture->buttonHeight = 400; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    c.breakIt();
    engine::LogCapture log;
    EnableCaptureAndRun();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
    EXPECT_EQ(capture->renderTexture, nullptr);
    EXPECT_TRUE(renders.empty());
    EXPECT_EQ(camera->orthographicSize, 5.0f);
    c.mendIt();
  }
  EnableCaptureAndRun();
  EXPECT_EQ(renders.size(), 1u) << "mended, it captures";
}

// Three list items, for levels (1, scene 2), (2, scene 2) and (3, scene 3), and one without an
// address, each with a static image, a live raw image with its fitter and its own picture.
class ScenePreviewItemsTest : public ScenePreviewTest {
 protected:
  struct Item {
    UIScenePreview* preview;
    engine::Image* still;
    engine::RawImage* live;
    engine::AspectRatioFitter* fitter;
  };
  void SetUp() override {
    ScenePreviewTest::SetUp();
    for (const EntryPointAddress address : {EntryPointAddress{1, 2}, EntryPointAddress{2, 2},
                                            EntryPointAddress{3, 3}, EntryPointAddress::NoAddress}) {
      engine::GameObject& o = Make("Item");
      o.AddComponent<EntryPointAddressComponent>().address = address;
      auto& preview = o.AddComponent<UIScenePreview>();
      engine::GameObject& still = engine::GameObject::Create("Static", *canvas);
      still.AddComponent<engine::RectTransform>();
      engine::GameObject& live = engine::GameObject::Create("Live", *canvas);
      live.AddComponent<engine::RectTransform>();
      preview.previewStaticImageObject = &still;
      preview.previewLiveImageObject = &live;
      preview.gameCameraTextureCaptureObject = captureObject;
      preview.previewSprite = {engine::Sprite::Create(engine::Texture::FromPixels(1, 1, {255, 0, 0, 255})), ""};
      items.push_back({&preview, &still.AddComponent<engine::Image>(), &live.AddComponent<engine::RawImage>(),
                       &live.AddComponent<engine::AspectRatioFitter>()});
    }
    groupObject = &Make("Scenes");
    group = &groupObject->AddComponent<GameSceneGroup>();
    engine::GameObject& sceneObject = Make("Scene");
    current = &sceneObject.AddComponent<GameScene>();
    current->SetSceneGroup(group);
    group->scenes.emplace_back(current);
    manager = &Make("Managers").AddComponent<GameSceneManager>();
  }
  // The level the current game scene belongs to; NoAddress: a scene without an address.
  void Current(EntryPointAddress address) {
    group->currentScene = current;
    if (auto* a = current->GetComponent<EntryPointAddressComponent>()) a->address = address;
    else current->gameObject().AddComponent<EntryPointAddressComponent>().address = address;
  }
  // Which items show their snapshot, as 0/1 per item.
  std::vector<int> LiveItems() const {
    std::vector<int> live;
    for (const Item& item : items) {
      EXPECT_EQ(item.still->enabled(), !item.live->enabled()) << "one picture per item";
      EXPECT_EQ(item.still->sprite, item.preview->previewSprite);
      live.push_back(item.live->enabled() ? 1 : 0);
    }
    return live;
  }

  std::vector<Item> items;
  engine::GameObject* groupObject = nullptr;
  GameSceneGroup* group = nullptr;
  GameScene* current = nullptr;
  GameSceneManager* manager = nullptr;
};

TEST_F(ScenePreviewItemsTest, OnlyTheRunningLevelsItemIsLive) {
  RunFrames(1);
  EXPECT_EQ(LiveItems(), (std::vector<int>{0, 0, 0, 0})) << "no root scene group";
  manager->SetRootScene(group);
  RunFrames(1);
  EXPECT_EQ(LiveItems(), (std::vector<int>{0, 0, 0, 0})) << "no current scene";
  const struct {
    EntryPointAddress current;
    std::vector<int> live;
  } cases[] = {
      {{2, 2}, {0, 1, 0, 0}},
      {{3, 3}, {0, 0, 1, 0}},
      {{1, 3}, {0, 0, 0, 0}},  // level 1's number in another scene: both must match
      {EntryPointAddress::NoAddress, {0, 0, 0, 0}},  // no address: the item without one stays static
      {{1, 2}, {1, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current.ToString());
    Current(c.current);
    RunFrames(1);
    EXPECT_EQ(LiveItems(), c.live);
  }
  // The picture the list builder sets shows from the next frame.
  items[2].preview->previewSprite = {engine::Sprite::Create(engine::Texture::FromPixels(1, 1, {0, 0, 255, 255})), ""};
  RunFrames(1);
  LiveItems();
}

TEST_F(ScenePreviewItemsTest, TheLiveItemShowsTheSnapshotAtItsRatioUntilTheGameIsReset) {
  manager->SetRootScene(group);
  Current({2, 2});
  RunFrames(1);
  EXPECT_EQ(items[1].live->texture.get(), nullptr) << "no snapshot yet";
  EnableCaptureAndRun();
  ASSERT_TRUE(capture->renderTexture);
  EXPECT_EQ(items[1].live->texture.shared(), capture->renderTexture->texture());
  EXPECT_FLOAT_EQ(items[1].fitter->aspectRatio, 711.0f / 400);
  EXPECT_EQ(items[0].live->texture.get(), nullptr) << "a static item's raw image is left alone";
  // A new size: the live picture shows the new texture, and nothing holds the old one.
  const std::weak_ptr<engine::Texture> old = capture->renderTexture->texture();
  Screen(400);
  EnableCaptureAndRun();
  EXPECT_EQ(items[1].live->texture.shared(), capture->renderTexture->texture());
  EXPECT_FLOAT_EQ(items[1].fitter->aspectRatio, 356.0f / 200);
  EXPECT_TRUE(old.expired());
  // The reload of the bootstrap scene leaves no snapshot behind.
  const std::weak_ptr<engine::Texture> last = capture->renderTexture->texture();
  engine::ClearSceneState();
  EXPECT_TRUE(last.expired());
}

}  // namespace
}  // namespace kestrune::testing
