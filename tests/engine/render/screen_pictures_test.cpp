// The committed backdrops and screen pictures (scripts/content/make_backdrops.py and make_ui.py)
// load as whole-picture sprites at the sizes scenes place them by.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/files/resources.h"
#include "engine/render/sprite.h"

namespace kestrune {
namespace {

// The camera's view of the ground at zoom 1, the ground's y seen shortened by 0.70710677: on a
// 21:9 screen orthographic size 4 (the widest view), on a 4:3 one the 16:9 width kept, so
// orthographic size 4 x (16 / 9) / (4 / 3) (the tallest).
constexpr float kViewWidth = 8.0f * 21 / 9, kViewGroundHeight = 8.0f * (16.0f / 9) / (4.0f / 3) / 0.70710677f;

struct ScreenPicture {
  const char* sprite;
  float width, height;  // world units
  bool coversTheView;
};

class ScreenPictures : public ::testing::Test {
 protected:
  void SetUp() override { engine::Resources::SetRoot(KESTRUNE_ASSET_DIR); }
  void TearDown() override { engine::Resources::ClearCache(); }
};

TEST_F(ScreenPictures, LoadWholeAtTheirDocumentedSizes) {
  const ScreenPicture pictures[] = {
      {"sprites/backdrop_meadow.sprite.json", 20, 16, true},
      {"sprites/backdrop_beach.sprite.json", 20, 16, true},
      {"sprites/backdrop_playground.sprite.json", 20, 16, true},
      {"sprites/button_next.sprite.json", 2, 2, false},
      {"sprites/button_skip.sprite.json", 2, 2, false},
      {"sprites/button_home.sprite.json", 2, 2, false},
      {"sprites/loading_panel.sprite.json", 6, 3.375f, false},
      {"sprites/loading_bar_back.sprite.json", 5, 0.75f, false},
      {"sprites/loading_bar_fill.sprite.json", 4.75f, 0.5f, false},
      {"sprites/loading_bar_frame.sprite.json", 5, 0.75f, false},
      {"sprites/loading_backdrop.sprite.json", 16, 9, false},
  };
  for (const ScreenPicture& p : pictures) {
    SCOPED_TRACE(p.sprite);
    const auto sprite = engine::Sprite::LoadAsset(p.sprite);
    EXPECT_TRUE(sprite->hasVisiblePixels());
    EXPECT_EQ(sprite->rect(), glm::vec4(0, 0, sprite->texture()->width(), sprite->texture()->height()));
    const glm::vec4 b = sprite->localBounds();
    EXPECT_FLOAT_EQ(b.z - b.x, p.width);
    EXPECT_FLOAT_EQ(b.w - b.y, p.height);
    if (p.coversTheView) {
      // Centred on the ground's origin, it reaches past every edge of the view.
      EXPECT_LE(b.x, -kViewWidth / 2);
      EXPECT_GE(b.z, kViewWidth / 2);
      EXPECT_LE(b.y, -kViewGroundHeight / 2);
      EXPECT_GE(b.w, kViewGroundHeight / 2);
    }
  }
}

}  // namespace
}  // namespace kestrune
