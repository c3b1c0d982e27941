#include "engine/ui/canvas_drawing.h"

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/horizontal_layout_group.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/render/render_texture.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/mask.h"
#include "engine/ui/widgets/raw_image.h"
#include "engine/ui/widgets/toggle.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/engine/ui/ui_elements.h"

namespace kestrune::testing {

std::unique_ptr<engine::Window> RenderFixture::window_;

namespace {

using engine::GameObject;
using engine::Image;

// The render fixture's 64 x 48 screen with the canvases drawn over the camera's black picture.
class CanvasDrawingTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    list.SetOverlaySource(&engine::CanvasDrawing::BuildOverlay);
    canvas = &MakeCanvas(*scene, "Canvas");
  }
  Image& AddImage(GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size, engine::Color color) {
    Image& image = Element(parent, name, at, size).AddComponent<Image>();
    image.color = color;
    return image;
  }
  // The pixel at screen (x, y) from the bottom-left.
  static const std::uint8_t* At(const Picture& p, int x, int y) { return p.at(x, kHeight - 1 - y); }
  static void ExpectRgb(const Picture& p, int x, int y, int r, int g, int b) {
    const std::uint8_t* px = At(p, x, y);
    EXPECT_NEAR(px[0], r, 2) << "at " << x << ", " << y;
    EXPECT_NEAR(px[1], g, 2) << "at " << x << ", " << y;
    EXPECT_NEAR(px[2], b, 2) << "at " << x << ", " << y;
  }

  GameObject* canvas = nullptr;
};

TEST_F(CanvasDrawingTest, ImagesAndFilledBars) {
  // A sprite stretched over 16 x 16, and a plain colour.
  Image& picture = AddImage(*canvas, "Picture", {4, 28}, {16, 16}, {1, 1, 1, 1});
  picture.sprite = {engine::Sprite::Create(Quadrants()), ""};
  AddImage(*canvas, "Plain", {24, 28}, {16, 16}, {0.2f, 0.6f, 1, 1});
  // A bar half filled from the left over a grey groove.
  GameObject& groove = AddImage(*canvas, "Groove", {4, 4}, {40, 8}, {0.5f, 0.5f, 0.5f, 1}).gameObject();
  Image& fill = AddImage(groove, "Fill", {0, 0}, {40, 8}, {1, 0, 0, 1});
  fill.type = engine::ImageType::Filled;
  fill.fillAmount = 0.5f;
  // The sprite filled a half from the right shows its right column; a quarter from the top.
  Image& right = AddImage(*canvas, "Right", {44, 28}, {16, 16}, {1, 1, 1, 1});
  right.sprite = picture.sprite;
  right.type = engine::ImageType::Filled;
  right.fillOrigin = 1;
  right.fillAmount = 0.5f;
  Image& top = AddImage(*canvas, "Top", {48, 4}, {8, 16}, {0, 1, 0, 1});
  top.type = engine::ImageType::Filled;
  top.fillMethod = engine::FillMethod::Vertical;
  top.fillOrigin = 1;
  top.fillAmount = 0.25f;
  const Picture p = Draw();
  EXPECT_EQ(CompareWithExpected(p, "ui_images"), "");
  ExpectRgb(p, 6, 42, 255, 0, 0);     // the sprite's red top-left
  ExpectRgb(p, 18, 30, 255, 255, 0);  // its yellow bottom-right
  ExpectRgb(p, 10, 8, 255, 0, 0);     // the filled half
  ExpectRgb(p, 30, 8, 128, 128, 128);  // the groove
  ExpectRgb(p, 46, 30, 0, 0, 0);      // the right fill leaves its left half
  ExpectRgb(p, 54, 42, 0, 255, 0);    // and shows the green top-right
  ExpectRgb(p, 52, 18, 0, 255, 0);    // the top quarter
  ExpectRgb(p, 52, 10, 0, 0, 0);
}

// A graphic with a material of its own is drawn with it (here a tint), the others with the
// default sprite material.
// A hard mask cuts its children at its rectangle; a soft one fades them over its softness
// inside the edge; the masks' own graphics and the elements beside them are not cut.
TEST_F(CanvasDrawingTest, MasksCutOrFadeTheirChildrenAtTheirRectangle) {
  GameObject& hard = AddImage(*canvas, "Hard", {4, 8}, {24, 32}, {0, 0, 1, 1}).gameObject();
  hard.AddComponent<engine::Mask>();
  AddImage(hard, "Cut", {-4, 8}, {48, 16}, {1, 0, 0, 1});
  GameObject& soft = AddImage(*canvas, "Soft", {36, 8}, {24, 32}, {0, 0, 1, 1}).gameObject();
  soft.AddComponent<engine::SoftMask>().softness = 8;
  AddImage(soft, "Faded", {0, 0}, {24, 32}, {1, 0, 0, 1});
  AddImage(*canvas, "Beside", {28, 20}, {8, 8}, {0, 1, 0, 1});
  const Picture p = Draw();
  ExpectRgb(p, 2, 20, 0, 0, 0);       // the child's part left of the hard mask
  ExpectRgb(p, 6, 20, 255, 0, 0);     // inside it, at its very edge
  ExpectRgb(p, 26, 20, 255, 0, 0);
  ExpectRgb(p, 6, 34, 0, 0, 255);     // the mask's own graphic above the child
  ExpectRgb(p, 31, 24, 0, 255, 0);    // beside the masks: not cut
  ExpectRgb(p, 48, 24, 255, 0, 0);    // the soft mask's middle: the child whole
  const std::uint8_t* edge = At(p, 37, 24);  // a pixel from the edge: mostly the mask's blue
  EXPECT_LT(edge[0], 64);
  EXPECT_GT(edge[2], 160);
  const std::uint8_t* inside = At(p, 40, 24);  // half way in: both
  EXPECT_GT(inside[0], 64);
  EXPECT_GT(inside[2], 64);
}

TEST_F(CanvasDrawingTest, GraphicsDrawWithTheirOwnMaterial) {
  Image& tinted = AddImage(*canvas, "Tinted", {4, 4}, {16, 16}, {1, 1, 1, 1});
  tinted.material = engine::Resources::Load<engine::Material>("materials/location_inside.json");
  AddImage(*canvas, "Plain", {24, 4}, {16, 16}, {1, 1, 1, 1});
  const Picture p = Draw();
  ExpectRgb(p, 10, 10, 255, 224, 184);
  ExpectRgb(p, 30, 10, 255, 255, 255);
}

TEST_F(CanvasDrawingTest, RawImagesShowACameraRenderedOnceIntoATexture) {
  // A camera that takes no part in the frame's drawing shows the quadrants, 4 x 4 units, into a
  // 32 x 32 mipmapped texture, once; the quadrants are gone before the frame is drawn.
  GameObject& shotObject = Make("Shot");
  shotObject.transform().SetLocalPosition({100, 0, 0});
  auto& shot = shotObject.AddComponent<engine::Camera>();
  shot.SetEnabled(false);
  shot.orthographicSize = 2;
  shot.targetTexture = engine::RenderTexture::Create(32, 32, {true, engine::FilterMode::Trilinear});
  auto& source = AddSprite("Source", Quadrants(), {100, 0});
  EXPECT_TRUE(shot.Render());
  source.SetEnabled(false);
  // Whole and halved (mipmaps), its top-right quarter by uvRect, and tinted to half.
  auto show = [&](const std::string& name, glm::vec2 at, float side) -> engine::RawImage& {
    auto& raw = Element(*canvas, name, at, {side, side}).AddComponent<engine::RawImage>();
    raw.SetTexture(shot.targetTexture);
    return raw;
  };
  show("Whole", {4, 16}, 32);
  show("Half", {40, 32}, 16);
  show("Corner", {40, 16}, 8).uvRect = {0.5f, 0, 0.5f, 0.5f};
  show("Tinted", {52, 16}, 8).color = {0.5f, 0.5f, 0.5f, 1};
  // No texture: a plain rectangle of its colour.
  Element(*canvas, "Plain", {52, 4}, {8, 8}).AddComponent<engine::RawImage>().color = {0, 0, 1, 1};
  const Picture p = Draw();
  EXPECT_EQ(CompareWithExpected(p, "ui_raw_images"), "");
  ExpectRgb(p, 10, 42, 255, 0, 0);      // the whole picture upright: red top-left
  ExpectRgb(p, 30, 22, 255, 255, 0);    // yellow bottom-right
  ExpectRgb(p, 44, 36, 0, 0, 255);      // halved: blue bottom-left
  ExpectRgb(p, 52, 44, 0, 255, 0);      // green top-right
  ExpectRgb(p, 44, 20, 0, 255, 0);      // the corner is green all over
  ExpectRgb(p, 54, 22, 128, 0, 0);      // the tinted top-left
  ExpectRgb(p, 56, 8, 0, 0, 255);       // plain
  // A camera that has no view draws nothing.
  shot.orthographicSize = 0;
  EXPECT_FALSE(shot.Render());
}

TEST_F(CanvasDrawingTest, FillAmountsOutsideTheRangeShowNothingOrAll) {
  const struct {
    float amount;
    bool left, right;
  } cases[] = {{0, false, false}, {-1, false, false}, {std::nanf(""), false, false}, {2, true, true}, {0.5f, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    Image& bar = AddImage(*canvas, "Bar", {0, 0}, {64, 48}, {1, 1, 1, 1});
    bar.type = engine::ImageType::Filled;
    bar.fillAmount = c.amount;
    const Picture p = Draw();
    EXPECT_EQ(At(p, 2, 20)[0], c.left ? 255 : 0);
    EXPECT_EQ(At(p, 60, 20)[0], c.right ? 255 : 0);
    engine::DestroyImmediate(bar.gameObject());
  }
}

TEST_F(CanvasDrawingTest, ButtonsAndTogglesTintTheirGraphics) {
  auto control = [&](auto* type, const std::string& name, glm::vec2 at) -> auto& {
    Image& face = AddImage(*canvas, name, at, {12, 12}, {1, 1, 1, 1});
    auto& c = face.gameObject().AddComponent<std::remove_pointer_t<decltype(type)>>();
    c.targetGraphic = &face;
    return c;
  };
  control(static_cast<engine::Button*>(nullptr), "Normal", {4, 28});
  engine::Button& pressed = control(static_cast<engine::Button*>(nullptr), "Pressed", {20, 28});
  engine::PointerEventData pointer;
  pressed.OnPointerEnter(pointer);
  pressed.OnPointerDown(pointer);
  control(static_cast<engine::Button*>(nullptr), "Disabled", {36, 28}).interactable = false;
  for (const bool on : {true, false}) {
    engine::Toggle& toggle = control(static_cast<engine::Toggle*>(nullptr), on ? "On" : "Off", {on ? 4.0f : 20.0f, 8});
    toggle.targetGraphic->color = {0, 0, 1, 1};
    toggle.graphic = &AddImage(toggle.gameObject(), "Mark", {3, 3}, {6, 6}, {1, 1, 1, 1});
    toggle.SetIsOnWithoutNotify(on);
  }
  const Picture p = Draw();
  EXPECT_EQ(CompareWithExpected(p, "ui_controls"), "");
  ExpectRgb(p, 10, 34, 255, 255, 255);  // normal: untinted
  ExpectRgb(p, 26, 34, 199, 199, 199);  // pressed
  ExpectRgb(p, 42, 34, 99, 99, 99);     // disabled: grey at half alpha over black
  ExpectRgb(p, 10, 14, 255, 255, 255);  // on: the mark shows
  ExpectRgb(p, 26, 14, 0, 0, 255);      // off: only the blue face
  // The press ends: normal again.
  pressed.OnPointerUp(pointer);
  ExpectRgb(Draw(), 26, 34, 255, 255, 255);
}

// Scale and rotation place the drawn quads about the pivot, and a child inherits its parent's;
// the laid-out rectangles stay as they were.
TEST_F(CanvasDrawingTest, ScaleAndRotationPlaceGraphicsAboutTheirPivot) {
  auto centred = [&](GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                     engine::Color color) -> Image& {
    Image& image = AddImage(parent, name, centre, size, color);
    image.gameObject().GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    return image;
  };
  // The quadrants turned a quarter counter-clockwise over 4..20 x 28..44.
  Image& turned = centred(*canvas, "Turned", {12, 36}, {16, 16}, {1, 1, 1, 1});
  turned.sprite = {engine::Sprite::Create(Quadrants()), ""};
  turned.transform().SetLocalRotationZ(90);
  // A grey frame doubled about its centre (28..44 x 28..44); its red child, laid out over the
  // frame's bottom-left quarter, is doubled with it.
  GameObject& frame = centred(*canvas, "Frame", {36, 36}, {8, 8}, {0.5f, 0.5f, 0.5f, 1}).gameObject();
  frame.transform().SetLocalScale({2, 2, 1});
  AddImage(frame, "Inner", {0, 0}, {4, 4}, {1, 0, 0, 1});
  // Flattened across x: nothing; flattened only in z (a stopped pulse): drawn as laid out.
  centred(*canvas, "Flat", {8, 8}, {8, 8}, {1, 1, 1, 1}).transform().SetLocalScale({0, 1, 1});
  centred(*canvas, "Stopped", {24, 8}, {8, 8}, {0, 1, 0, 1}).transform().SetLocalScale({1, 1, 0});
  // Stretched to three times its width and mirrored top to bottom: a blue bar over 40..64 x 4..12
  // whose light child, laid out along its bottom, shows along its top.
  GameObject& bar = centred(*canvas, "Bar", {52, 8}, {8, 8}, {0, 0, 1, 1}).gameObject();
  bar.transform().SetLocalScale({3, -1, 1});
  AddImage(bar, "Edge", {0, 0}, {8, 2}, {0.5f, 0.5f, 1, 1});
  const Picture p = Draw();
  EXPECT_EQ(CompareWithExpected(p, "ui_transformed"), "");
  ExpectRgb(p, 7, 31, 255, 0, 0);      // red, laid out top-left, turned to the bottom-left
  ExpectRgb(p, 7, 41, 0, 255, 0);      // green from the top-right to the top-left
  ExpectRgb(p, 17, 41, 255, 255, 0);   // yellow from the bottom-right to the top-right
  ExpectRgb(p, 17, 31, 0, 0, 255);     // blue from the bottom-left to the bottom-right
  ExpectRgb(p, 30, 30, 255, 0, 0);     // the child doubled with its frame
  ExpectRgb(p, 34, 34, 255, 0, 0);
  ExpectRgb(p, 42, 42, 128, 128, 128);  // the frame outside its unscaled 32..40
  ExpectRgb(p, 38, 30, 128, 128, 128);
  ExpectRgb(p, 8, 8, 0, 0, 0);          // flat: nothing
  ExpectRgb(p, 24, 8, 0, 255, 0);       // stopped: drawn
  ExpectRgb(p, 42, 11, 128, 128, 255);  // the bar's mirrored light row on top
  ExpectRgb(p, 62, 6, 0, 0, 255);
  ExpectRgb(p, 38, 8, 0, 0, 0);
}

TEST_F(CanvasDrawingTest, CanvasesDrawOverTheWorldByOrderAndChildrenInHierarchyOrder) {
  AddSprite("World", BlockTexture(1, 8, {0x808080ff}), {0, 0});  // a grey square covering the screen
  camera->backgroundColor = {0, 0, 0, 1};
  GameObject& low = *canvas;
  low.GetComponent<engine::Canvas>()->sortingOrder = 1;
  GameObject& high = MakeCanvas(*scene, "High", 2);
  AddImage(high, "Red", {4, 4}, {24, 24}, {1, 0, 0, 1});
  AddImage(low, "Green", {16, 16}, {24, 24}, {0, 1, 0, 1});
  AddImage(low, "Blue", {28, 20}, {24, 24}, {0, 0, 1, 1});  // a later sibling: over green
  GameObject& scaled = MakeCanvas(*scene, "Scaled", 0);
  scaled.GetComponent<engine::Canvas>()->scaleFactor = 2;
  AddImage(scaled, "White", {24, 0}, {8, 4}, {1, 1, 1, 1});  // canvas units: pixels 48..64 x 0..8
  const Picture p = Draw();
  EXPECT_EQ(CompareWithExpected(p, "ui_canvas_order"), "");
  ExpectRgb(p, 20, 20, 255, 0, 0);  // red over green
  ExpectRgb(p, 32, 32, 0, 0, 255);  // blue over green
  ExpectRgb(p, 18, 38, 0, 255, 0);
  ExpectRgb(p, 60, 4, 255, 255, 255);
  ExpectRgb(p, 44, 4, 128, 128, 128);  // the world under the canvases
}

// A level list: a row of three pictures in a scroll view across the screen, padded so that the
// first and last can stand in the middle, scrolled to its middle: the second picture stands
// centred, the first and third cut by the screen's edges.
TEST_F(CanvasDrawingTest, AScrolledListCentresItsMiddleItem) {
  GameObject& view = Element(*canvas, "List", {0, 12}, {64, 24});
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  scroll.vertical = false;
  GameObject& content = Element(view, "Content", {0, 0}, {0, 24});
  auto& contentRect = *content.GetComponent<engine::RectTransform>();
  contentRect.anchorMax = {0, 1};
  contentRect.sizeDelta = {0, 0};
  auto& row = content.AddComponent<engine::HorizontalLayoutGroup>();
  row.spacing = 4;
  row.childAlignment = engine::TextAnchor::MiddleLeft;
  row.SetPadding({22, 22, 0, 0});  // (64 - 20) / 2
  content.AddComponent<engine::ContentSizeFitter>().horizontalFit = engine::FitMode::PreferredSize;
  scroll.content = &contentRect;
  const engine::Color colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  for (int i = 0; i < 3; ++i) AddImage(content, "Item" + std::to_string(i), {0, 0}, {20, 16}, colors[i]);
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(contentRect);
  scroll.SetHorizontalNormalizedPosition(0.5f);
  const Picture p = Draw();
  EXPECT_EQ(CompareWithExpected(p, "ui_level_list"), "");
  ExpectRgb(p, 32, 24, 0, 255, 0);   // the middle picture, centred
  ExpectRgb(p, 21, 24, 0, 0, 0);     // the gaps around it
  ExpectRgb(p, 43, 24, 0, 0, 0);
  ExpectRgb(p, 17, 24, 255, 0, 0);   // its neighbours, 4 units away
  ExpectRgb(p, 46, 24, 0, 0, 255);
  ExpectRgb(p, 32, 34, 0, 0, 0);     // 16 high, in the row's middle
  ExpectRgb(p, 32, 17, 0, 255, 0);
}

}  // namespace
}  // namespace kestrune::testing
