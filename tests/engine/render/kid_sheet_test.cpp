// The committed kid sheet (assets/sprites/kid.sheet.json, made by scripts/content/make_kid.py)
// drawn the way the game draws it: bilinear filtering reaches half a texel beyond a cell's
// rectangle, so each cell needs its own colour around it and its whole drawing inside it.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/files/resources.h"
#include "engine/render/sprite.h"
#include "tests/engine/render/render_fixture.h"

namespace kestrune::testing {
namespace {

constexpr const char* kSheet = "sprites/kid.sheet.json";

std::vector<std::string> SpriteNames() {
  const auto sheet = nlohmann::json::parse(engine::Resources::ReadText(kSheet));
  std::vector<std::string> names;
  for (const auto& entry : sheet.at("sprites")) names.push_back(entry.at("name").get<std::string>());
  return names;
}

std::shared_ptr<engine::Sprite> Load(const std::string& name) {
  return engine::Sprite::LoadAsset(fmt::format("{}:{}", kSheet, name));
}

// Alpha of a texture pixel (premultiplying keeps alpha as it is).
int AlphaAt(const engine::Texture& t, int x, int y) {
  return t.pixels()[(static_cast<std::size_t>(y) * t.width() + x) * 4 + 3];
}

// Two halves side by side, 2.5 screen pixels per texel: the sheet's sprite on the left, the same
// rectangle cut out into a texture of its own on the right. That texture clamps at its edges, so
// the right half is the cell drawn alone; any difference is colour from outside the cell.
class KidSheetDrawing : public EngineFixture {
 protected:
  static constexpr int kHalf = 256, kWidth = 2 * kHalf, kHeight = kHalf, kMargin = 16;
  static constexpr float kPixelsPerTexel = 2.5f;

  static void SetUpTestSuite() { window_ = engine::Window::Open("kid sheet test", kWidth, kHeight); }
  static void TearDownTestSuite() { window_.reset(); }

  void SetUp() override {
    EngineFixture::SetUp();
    engine::Device::info().screenWidth = kWidth;
    engine::Device::info().screenHeight = kHeight;
    auto& camera = Make("Camera").AddComponent<engine::Camera>();
    camera.orthographicSize = kHeight / 2.0f / (64 * kPixelsPerTexel);
    camera.backgroundColor = {1, 1, 1, 1};  // the outline and the shadow are dark: bleeding shows
    sheetSide = &AddRenderer("sheet");
    aloneSide = &AddRenderer("alone");
    ASSERT_TRUE(LoadPng(engine::Resources::Resolve("sprites/kid.png").string(), sheetImage));
  }

  engine::SpriteRenderer& AddRenderer(const std::string& name) {
    return Make(name).AddComponent<engine::SpriteRenderer>();
  }

  // Puts the renderer's sprite with its rectangle's top-left corner on screen pixel (left, kMargin).
  static void Place(engine::SpriteRenderer& r, int left) {
    const float unit = 64 * kPixelsPerTexel;  // screen pixels per world unit at 64 pixels per unit
    const glm::vec4 b = r.sprite->localBounds();
    r.transform().SetLocalPosition(
        {(left - kWidth / 2.0f) / unit - b.x, (kHeight / 2.0f - kMargin) / unit - b.w, 0});
  }

  std::shared_ptr<engine::Texture> CutOut(const glm::vec4& rect) const {
    const int x0 = static_cast<int>(rect.x), y0 = static_cast<int>(rect.y);
    const int w = static_cast<int>(rect.z), h = static_cast<int>(rect.w);
    std::vector<std::uint8_t> rgba;
    for (int y = y0; y < y0 + h; ++y)
      rgba.insert(rgba.end(), sheetImage.at(x0, y), sheetImage.at(x0 + w, y));
    return engine::Texture::FromPixels(w, h, std::move(rgba));
  }

  // The first pixel where the two halves differ by more than a few levels, or "".
  static std::string Difference(const Picture& p) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kHalf; ++x)
        for (int c = 0; c < 3; ++c)
          if (std::abs(p.at(x, y)[c] - p.at(x + kHalf, y)[c]) > 3)
            return fmt::format("pixel ({}, {}) channel {} is {}, drawn alone {}", x, y, c, p.at(x, y)[c],
                               p.at(x + kHalf, y)[c]);
    return "";
  }

  static std::unique_ptr<engine::Window> window_;
  engine::SpriteRenderer* sheetSide = nullptr;
  engine::SpriteRenderer* aloneSide = nullptr;
  Picture sheetImage;
  engine::DrawList list;
};

std::unique_ptr<engine::Window> KidSheetDrawing::window_;

TEST_F(KidSheetDrawing, EveryCellFilteredAtItsEdgesShowsOnlyItsOwnColours) {
  std::vector<std::string> bleeding;
  for (const std::string& name : SpriteNames()) {
    const auto sprite = Load(name);
    ASSERT_EQ(sprite->texture()->filter(), engine::FilterMode::Bilinear);
    const glm::vec4 rect = sprite->rect();
    ASSERT_LE(std::max(rect.z, rect.w) * kPixelsPerTexel, kHalf - 2 * kMargin) << name << ": cell too big";
    sheetSide->sprite = {sprite, ""};
    aloneSide->sprite = {engine::Sprite::Create(CutOut(rect), {0, 0, 0, 0}, sprite->pivot(), 64), ""};
    Place(*sheetSide, kMargin);
    Place(*aloneSide, kHalf + kMargin);
    list.RenderAllCameras();
    const std::string difference = Difference(ReadFrameBuffer(kWidth, kHeight));
    if (!difference.empty()) bleeding.push_back(name + ": " + difference);
  }
  EXPECT_TRUE(bleeding.empty()) << bleeding.size() << " cells show colour from outside them, the first: "
                                << bleeding.front();
}

class KidSheet : public ::testing::Test {
 protected:
  void SetUp() override { engine::Resources::SetRoot(KESTRUNE_ASSET_DIR); }
  void TearDown() override { engine::Resources::ClearCache(); }
};

// Each cell holds its whole drawing, so nothing is cut: the ring of pixels on the rectangle's
// edge is clear. No two cells share a pixel, so no cell holds part of another's drawing.
TEST_F(KidSheet, EveryCellHoldsItsWholeDrawingAndNoOtherCells) {
  std::vector<std::string> cut;
  std::vector<glm::vec4> rects;
  for (const std::string& name : SpriteNames()) {
    const auto sprite = Load(name);
    const engine::Texture& t = *sprite->texture();
    const glm::vec4 r = sprite->rect();
    const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    const int x1 = x0 + static_cast<int>(r.z) - 1, y1 = y0 + static_cast<int>(r.w) - 1;
    EXPECT_TRUE(sprite->hasVisiblePixels()) << name;
    int edge = 0;
    for (int x = x0; x <= x1; ++x) edge = std::max({edge, AlphaAt(t, x, y0), AlphaAt(t, x, y1)});
    for (int y = y0; y <= y1; ++y) edge = std::max({edge, AlphaAt(t, x0, y), AlphaAt(t, x1, y)});
    if (edge > 0) cut.push_back(fmt::format("{} (alpha {} on its edge)", name, edge));
    for (const glm::vec4& o : rects)
      EXPECT_FALSE(r.x < o.x + o.z && o.x < r.x + r.z && r.y < o.y + o.w && o.y < r.y + r.w)
          << name << " overlaps the cell at " << o.x << ", " << o.y;
    rects.push_back(r);
  }
  EXPECT_TRUE(cut.empty()) << cut.size() << " cells cut their drawing, the first: " << cut.front();
}

// The kid's other looks share the sheet: each is the sheet's picture in other colours, covering
// exactly the same pixels, so every rectangle and pivot holds for it.
TEST_F(KidSheet, EveryLookCoversTheSheetsPixelsInItsOwnColours) {
  const auto own = engine::Resources::Load<engine::Texture>("sprites/kid.png");
  for (const char* path : {"sprites/kid_green.png", "sprites/kid_purple.png", "sprites/kid_red.png",
                           "sprites/kid_teal.png", "sprites/kid_yellow.png"}) {
    SCOPED_TRACE(path);
    const auto look = engine::Resources::Load<engine::Texture>(path);
    ASSERT_EQ(look->width(), own->width());
    ASSERT_EQ(look->height(), own->height());
    std::size_t otherAlpha = 0, otherColour = 0;
    for (std::size_t i = 0; i < own->pixels().size(); i += 4) {
      otherAlpha += look->pixels()[i + 3] != own->pixels()[i + 3];
      otherColour += !std::equal(&look->pixels()[i], &look->pixels()[i] + 3, &own->pixels()[i]);
    }
    EXPECT_EQ(otherAlpha, 0u) << "pixels whose coverage differs from the sheet's";
    EXPECT_GT(otherColour, own->pixels().size() / 4 / 50) << "hardly another look";
  }
}

// The pivot is the kid's feet: in the upright poses the lowest drawn row (the shoes' outline) lies
// just below it, and it stands between the drawing's left and right ends.
TEST_F(KidSheet, UprightPosesStandOnTheirPivot) {
  for (const std::string& name : SpriteNames()) {
    const std::string base = name.substr(0, name.find_first_of("#."));
    if (base != "stand" && base != "walk" && base != "run" && base != "point") continue;
    SCOPED_TRACE(name);
    const auto sprite = Load(name);
    const engine::Texture& t = *sprite->texture();
    const glm::vec4 r = sprite->rect();
    int bottom = -1, left = 1 << 20, right = -1;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.w); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.z); ++x)
        if (AlphaAt(t, x, y) > 128) {
          bottom = y;
          left = std::min(left, x);
          right = std::max(right, x);
        }
    const float pivotX = r.x + sprite->pivot().x * r.z, pivotY = r.y + (1 - sprite->pivot().y) * r.w;
    EXPECT_GE(bottom + 1, pivotY);
    EXPECT_LE(bottom + 1, pivotY + 8);  // a foot toward the viewer is drawn lower
    EXPECT_GT(pivotX, left + 4);
    EXPECT_LT(pivotX, right - 4);
  }
}

// A pointing arm must show at the size kids are drawn: in every view direction and both frames,
// the held-out arm reaches well beyond the standing kid's outline on its side, also when the kid
// faces that way (the arm is drawn over head and body).
TEST_F(KidSheet, PointingArmsReachFarOutOfTheStandingFigure) {
  // Opaque extent left and right of the pivot, in texels.
  auto reach = [](const std::string& name) {
    const auto sprite = Load(name);
    const engine::Texture& t = *sprite->texture();
    const glm::vec4 r = sprite->rect();
    int left = 1 << 20, right = -1;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.w); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.z); ++x)
        if (AlphaAt(t, x, y) > 128) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    const float pivotX = r.x + sprite->pivot().x * r.z;
    return std::pair<float, float>{pivotX - left, right + 1 - pivotX};
  };
  for (int angle = 0; angle < 360; angle += 45) {
    const auto stand = reach(fmt::format("stand.{:03}.000", angle));
    for (int frame = 0; frame < 2; ++frame) {
      SCOPED_TRACE(fmt::format("angle {} frame {}", angle, frame));
      EXPECT_GE(reach(fmt::format("point#left.{:03}.{:03}", angle, frame)).first, stand.first + 12);
      EXPECT_GE(reach(fmt::format("point#right.{:03}.{:03}", angle, frame)).second, stand.second + 12);
    }
  }
}

}  // namespace
}  // namespace kestrune::testing
