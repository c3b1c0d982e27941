// The pictures a child plays with on the beach (scripts/content/make_toys.py and make_falling.py),
// as the beach level names and tints them: the flock's ball, the stir's stirrer and the ragdoll's
// head must read as a beach ball, a spoon and a face, not as plain discs.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/files/resources.h"
#include "engine/render/sprite.h"

namespace kestrune {
namespace {

constexpr float kViewY = 0.70710677f;  // the ground seen at an angle shortens its y by this

using Json = nlohmann::json;

// The object of that name anywhere in a scene file's tree, or null.
const Json* FindObject(const Json& objects, const std::string& name) {
  for (const Json& o : objects) {
    if (o.value("name", "") == name) return &o;
    if (o.contains("children"))
      if (const Json* found = FindObject(o.at("children"), name)) return found;
  }
  return nullptr;
}

// An opaque texel of a sprite as drawn: unpremultiplied and tinted, 0..1 per channel.
struct Texel {
  float r, g, b, a;
};

template <class F>
void ForEachTexel(const engine::Sprite& sprite, const std::array<float, 4>& tint, F&& visit) {
  const engine::Texture& t = *sprite.texture();
  const glm::vec4 rect = sprite.rect();
  for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.w); ++y)
    for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.z); ++x) {
      const std::uint8_t* p = &t.pixels()[(static_cast<std::size_t>(y) * t.width() + x) * 4];
      if (p[3] == 0) continue;
      const float a = p[3] / 255.0f;
      visit(x - rect.x, y - rect.y,
            Texel{p[0] / 255.0f / a * tint[0], p[1] / 255.0f / a * tint[1], p[2] / 255.0f / a * tint[2], a});
    }
}

// 0 red, 1 yellow, 2 green, 3 blue, -1 grey or white (hardly any colour).
int HueClass(const Texel& c) {
  const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
  if (hi <= 0 || (hi - lo) / hi < 0.45f) return -1;
  float h = 0;
  if (hi == c.r) h = std::fmod(60 * (c.g - c.b) / (hi - lo) + 360, 360.0f);
  else if (hi == c.g) h = 60 * (c.b - c.r) / (hi - lo) + 120;
  else h = 60 * (c.r - c.g) / (hi - lo) + 240;
  if (h < 25 || h >= 330) return 0;
  if (h >= 38 && h < 70) return 1;
  if (h >= 80 && h < 170) return 2;
  if (h >= 190 && h < 260) return 3;
  return -1;
}

class BeachPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetRoot(KESTRUNE_ASSET_DIR);
    level = Json::parse(engine::Resources::ReadText("scenes/level_beach.json"));
  }
  void TearDown() override { engine::Resources::ClearCache(); }

  // The sprite and tint of the named object's SpriteRenderer in the beach level.
  std::shared_ptr<engine::Sprite> Drawn(const std::string& name, std::array<float, 4>& tint) const {
    const Json* object = FindObject(level.at("objects"), name);
    if (!object) throw std::runtime_error("the beach level has no object " + name);
    for (const Json& c : object->at("components"))
      if (c.at("type") == "SpriteRenderer") {
        tint = c.value("color", std::array<float, 4>{1, 1, 1, 1});
        return engine::Sprite::LoadAsset(c.at("sprite").at("asset").get<std::string>());
      }
    throw std::runtime_error(name + " has no SpriteRenderer");
  }

  Json level;
};

TEST_F(BeachPictures, TheFlocksBallShowsRoundWithRedYellowAndBluePanels) {
  std::array<float, 4> tint{};
  const auto ball = Drawn("Ball", tint);
  std::array<int, 4> byHue{};
  int opaque = 0;
  ForEachTexel(*ball, tint, [&](float, float, const Texel& c) {
    if (c.a < 0.9f) return;
    ++opaque;
    if (int h = HueClass(c); h >= 0) ++byHue[h];
  });
  ASSERT_GT(opaque, 0);
  for (int h : {0, 1, 3}) EXPECT_GT(byHue[h], opaque / 50) << "hue class " << h;
  // Lying on the tilted ground, its picture shows as wide as it is high.
  const glm::vec4 b = ball->localBounds();
  EXPECT_NEAR((b.w - b.y) * kViewY / (b.z - b.x), 1.0f, 0.05f);
}

TEST_F(BeachPictures, TheStirrerIsATallWoodenSpoonStandingInTheWater) {
  std::array<float, 4> tint{};
  const auto stirrer = Drawn("Stirrer", tint);
  const glm::vec4 b = stirrer->localBounds();
  EXPECT_GT((b.w - b.y) * kViewY, 1.5f * (b.z - b.x)) << "as seen on screen";
  int opaque = 0, wooden = 0;
  ForEachTexel(*stirrer, tint, [&](float, float, const Texel& c) {
    if (c.a < 0.9f) return;
    ++opaque;
    wooden += HueClass(c) == 0 || (c.r > c.g && c.g > c.b && c.r - c.b > 0.25f);
  });
  EXPECT_GT(wooden, opaque / 2);
}

// Eyes and a smile: dark texels inside the face, well within the head's outline.
TEST_F(BeachPictures, TheRagdollsHeadHasAFace) {
  const auto head = engine::Sprite::LoadAsset("sprites/ragdoll_kid.sheet.json:head");
  const glm::vec4 rect = head->rect();
  const float cx = rect.z / 2, cy = rect.w / 2, inner = 0.7f * std::min(cx, cy);
  int dark = 0;
  ForEachTexel(*head, {1, 1, 1, 1}, [&](float x, float y, const Texel& c) {
    if (std::hypot(x + 0.5f - cx, y + 0.5f - cy) < inner && c.a > 0.9f && c.r + c.g + c.b < 0.9f) ++dark;
  });
  EXPECT_GE(dark, 6);
}

}  // namespace
}  // namespace kestrune
