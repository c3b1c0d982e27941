#include "engine/ui/events/ui_raycaster.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets/raycast_target.h"
#include "engine/ui/layout/rect_transform.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::engine {
namespace {

class UIRaycasterTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Device::info().screenWidth = 800;
    Device::info().screenHeight = 600;
  }

  GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject& o = Make(name);
    o.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return o;
  }
  // An element of the given size whose pivot sits at the parent's bottom-left corner plus `at`.
  static GameObject& Element(GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                             glm::vec2 pivot = {0, 0}) {
    GameObject& o = GameObject::Create(name, parent);
    auto& rect = o.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = pivot;
    rect.sizeDelta = size;
    rect.anchoredPosition = at;
    o.AddComponent<RaycastTarget>();
    return o;
  }
  static std::vector<std::string> Hits(glm::vec2 point) {
    std::vector<UIRaycastResult> results;
    UIRaycaster::RaycastAll(point, results);
    std::vector<std::string> names;
    for (const auto& r : results) names.push_back(r.gameObject->name());
    return names;
  }
};

TEST_F(UIRaycasterTest, TopmostComesFirst) {
  GameObject& low = MakeCanvas("Low", 0);
  GameObject& back = Element(low, "Back", {0, 0}, {400, 300});
  Element(back, "Child", {10, 10}, {50, 50});
  Element(low, "Front", {20, 20}, {100, 100});
  GameObject& high = MakeCanvas("High", 5);
  Element(high, "Popup", {0, 0}, {30, 30});
  EXPECT_EQ(Hits({25, 25}), (std::vector<std::string>{"Popup", "Front", "Child", "Back"}));
  EXPECT_EQ(Hits({200, 200}), (std::vector<std::string>{"Back"}));
  EXPECT_EQ(Hits({500, 500}), (std::vector<std::string>{}));
}

TEST_F(UIRaycasterTest, InactiveDisabledAndNonTargetElementsAreSkipped) {
  GameObject& canvas = MakeCanvas("Canvas");
  Element(canvas, "Hidden", {0, 0}, {100, 100}).SetActive(false);
  Element(canvas, "Off", {0, 0}, {100, 100}).GetComponent<RaycastTarget>()->raycastTarget = false;
  Element(canvas, "Disabled", {0, 0}, {100, 100}).GetComponent<RaycastTarget>()->SetEnabled(false);
  GameObject& group = GameObject::Create("Group", canvas);  // no rect of its own: a plain container
  Element(group, "InGroup", {0, 0}, {100, 100});
  EXPECT_EQ(Hits({50, 50}), (std::vector<std::string>{"InGroup"}));
  canvas.GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(Hits({50, 50}), (std::vector<std::string>{}));
}

// The hit area is the rectangle as drawn: the transform's x/y scale and rotation about the
// pivot, inherited by children. A pulse that stops at (1, 1, 0) leaves the element tappable; a 0
// scale across x or y flattens it and its children to a line, which nothing hits.
TEST_F(UIRaycasterTest, ScaleAndRotationPlaceTheHitArea) {
  using Names = std::vector<std::string>;
  struct Probe {
    glm::vec2 point;
    Names hits;
  };
  struct Case {
    const char* what;
    glm::vec3 scale;
    float rotationZ;
    Probe probes[3];
  };
  // The button is laid out over 100..150 with its pivot at the centre (125, 125); its label over
  // 100..110 from the button's bottom-left corner.
  const Case cases[] = {
      {"as laid out", {1, 1, 1}, 0, {{{125, 125}, {"Button"}}, {{105, 105}, {"Label", "Button"}}, {{155, 125}, {}}}},
      {"doubled", {2, 2, 1}, 0, {{{170, 125}, {"Button"}}, {{80, 80}, {"Label", "Button"}}, {{105, 105}, {"Button"}}}},
      {"stopped pulse", {1, 1, 0}, 0, {{{125, 125}, {"Button"}}, {{105, 105}, {"Label", "Button"}}, {{151, 125}, {}}}},
      {"x flat", {0, 1, 1}, 0, {{{125, 125}, {}}, {{105, 105}, {}}, {{100, 100}, {}}}},
      {"y flat", {1, 0, 1}, 0, {{{125, 125}, {}}, {{105, 105}, {}}, {{125, 100}, {}}}},
      {"all flat", {0, 0, 0}, 0, {{{125, 125}, {}}, {{105, 105}, {}}, {{100, 100}, {}}}},
      {"mirrored", {-1, 1, 1}, 0, {{{105, 105}, {"Button"}}, {{145, 105}, {"Label", "Button"}}, {{95, 125}, {}}}},
      // Stretched to 100 x 25 and turned a quarter: upright over 112.5..137.5 x 75..175, the
      // label's corner turned to the bottom-right.
      {"stretched and turned", {2, 0.5f, 1}, 90,
       {{{125, 170}, {"Button"}}, {{135, 85}, {"Label", "Button"}}, {{170, 125}, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& button = Element(canvas, "Button", {125, 125}, {50, 50}, {0.5f, 0.5f});
    button.transform().SetLocalScale(c.scale);
    button.transform().SetLocalRotationZ(c.rotationZ);
    Element(button, "Label", {0, 0}, {10, 10});
    for (const Probe& probe : c.probes)
      EXPECT_EQ(Hits(probe.point), probe.hits) << "at " << probe.point.x << ", " << probe.point.y;
    DestroyImmediate(canvas);
  }
}

// A grandchild inherits both scales and both turns; its own z scale of 0 changes nothing.
TEST_F(UIRaycasterTest, PlacementComposesDownTheHierarchy) {
  GameObject& canvas = MakeCanvas("Canvas");
  GameObject& outer = Element(canvas, "Outer", {400, 300}, {200, 200}, {0.5f, 0.5f});
  outer.transform().SetLocalScale({2, 2, 1});
  outer.transform().SetLocalRotationZ(90);
  GameObject& inner = Element(outer, "Inner", {100, 100}, {100, 100}, {0.5f, 0.5f});  // centred
  inner.transform().SetLocalRotationZ(90);
  // Laid out over 400..420 x 300..310, from the centre all three share; turned half way round
  // and doubled: 360..400 x 280..300 on the screen.
  Element(inner, "Tip", {50, 50}, {20, 10}).transform().SetLocalScale({1, 1, 0});
  EXPECT_EQ(Hits({370, 290}), (std::vector<std::string>{"Tip", "Inner", "Outer"}));
  // Inner doubled over 300..500 x 200..400, outer over 200..600 x 100..500: outside both as laid
  // out (350..450 x 250..350 and 300..500 x 200..400).
  EXPECT_EQ(Hits({310, 210}), (std::vector<std::string>{"Inner", "Outer"}));
  EXPECT_EQ(Hits({250, 150}), (std::vector<std::string>{"Outer"}));
  EXPECT_EQ(Hits({410, 290}), (std::vector<std::string>{"Inner", "Outer"}));
  EXPECT_EQ(Hits({370, 310}), (std::vector<std::string>{"Inner", "Outer"}));
}

TEST_F(UIRaycasterTest, AnchorsPivotAndScaleFactorPlaceTheRectangle) {
  struct Case {
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    float scaleFactor;
    glm::vec2 inside, outside;
  };
  const Case cases[] = {
      // Stretched over the right half, 10 px in from each side.
      {{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, 1, {410, 10}, {405, 300}},
      // A 100 px square centred on the screen's centre, moved up by 50.
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 50}, 1, {399, 301}, {399, 349 + 52}},
      // Top-right pivot at the top-right corner.
      {{1, 1}, {1, 1}, {1, 1}, {60, 40}, {0, 0}, 1, {741, 561}, {739, 561}},
      // Scale factor 2: canvas units are two pixels.
      {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0}, 2, {199, 199}, {201, 10}},
  };
  for (const Case& c : cases) {
    GameObject& canvas = MakeCanvas("Canvas");
    canvas.GetComponent<Canvas>()->scaleFactor = c.scaleFactor;
    GameObject& e = Element(canvas, "E", c.anchoredPosition, c.sizeDelta, c.pivot);
    auto& rect = *e.GetComponent<RectTransform>();
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    EXPECT_EQ(Hits(c.inside).size(), 1u) << c.inside.x << "," << c.inside.y;
    EXPECT_EQ(Hits(c.outside).size(), 0u) << c.outside.x << "," << c.outside.y;
    DestroyImmediate(canvas);
  }
}

TEST_F(UIRaycasterTest, WorldCanvasIsSeenThroughItsCamera) {
  GameObject& cameraObject = Make("Camera");
  cameraObject.transform().SetLocalPosition({0, 0, -10});
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.orthographicSize = 3;  // 100 px per unit on a 600 px screen
  GameObject& canvas = MakeCanvas("World");
  canvas.transform().SetLocalPosition({1, 0, 0});
  auto& c = *canvas.GetComponent<Canvas>();
  c.renderMode = CanvasRenderMode::WorldSpace;
  auto& own = canvas.AddComponent<RectTransform>();
  own.sizeDelta = {2, 2};  // world units, centred on the canvas object
  Element(canvas, "Corner", {0, 0}, {0.5f, 0.5f});
  EXPECT_EQ(Hits({400 + 100 * 0.2f, 300 - 100 * 0.8f}), (std::vector<std::string>{}));  // no camera yet
  c.worldCamera = &camera;
  EXPECT_EQ(Hits({400 - 50, 300}), (std::vector<std::string>{}));
  EXPECT_EQ(Hits({400 + 100 * 0.2f, 300 - 100 * 0.8f}), (std::vector<std::string>{"Corner"}));
}

TEST_F(UIRaycasterTest, SelectableIsFoundOnTheObjectOrAParent) {
  GameObject& canvas = MakeCanvas("Canvas");
  GameObject& button = Element(canvas, "Button", {0, 0}, {100, 100});
  auto& selectable = button.AddComponent<Selectable>();
  GameObject& label = Element(button, "Label", {0, 0}, {50, 50});
  EXPECT_EQ(UIRaycaster::FindSelectable(label), &selectable);
  EXPECT_EQ(UIRaycaster::FindSelectable(canvas), nullptr);
  EXPECT_TRUE(selectable.IsInteractable());
  selectable.interactable = false;
  EXPECT_FALSE(selectable.IsInteractable());
}

}  // namespace
}  // namespace kestrune::engine
