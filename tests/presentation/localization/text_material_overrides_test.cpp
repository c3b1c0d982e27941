#include "presentation/localization/text_material_overrides.h"

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/ui/text/font.h"
#include "engine/ui/text/text.h"
#include "presentation/localization/localization_systems.h"
#include "tests/support/systems_fixture.h"

namespace kestrune::testing {
namespace {

// A text beside its overrides, run by the frame's user-interface group.
class TextMaterialOverridesTest : public SystemsFixture {
 protected:
  void SetUp() override {
    SystemsFixture::SetUp();
    StartSystems([](SystemRegistry& registry) { RegisterLocalizationSystems(registry); });
    engine::GameObject& o = Make("Label");
    text = &o.AddComponent<engine::Text>();
    overrides = &o.AddComponent<TextMaterialOverrides>();
    latin = engine::Resources::Load<engine::Font>("fonts/quicksand.json");
    greek = engine::Resources::Load<engine::Font>("fonts/noto_sans.json");
    outline = engine::Resources::Load<engine::Material>("materials/location_inside.json");
    glow = engine::Resources::Load<engine::Material>("materials/location_outside.json");
    other = {engine::Material::DefaultSprite(), "default"};
  }

  engine::Text* text = nullptr;
  TextMaterialOverrides* overrides = nullptr;
  engine::FontRef latin, greek;
  engine::MaterialRef outline, glow, other;
};

// The material follows font changes only: the first override of the new font wins; a font
// without one keeps whatever material the text has, and the overrides are read again only at
// the next font change.
TEST_F(TextMaterialOverridesTest, FontChangesSwapTheMaterialOnlyForFontsWithAnOverride) {
  overrides->overrides = {{latin, outline}, {latin, glow}};
  text->font = latin;
  RunFrames(1);
  EXPECT_EQ(text->material, outline);
  EXPECT_EQ(overrides->initalizedFont, latin);

  text->material = other;  // set by other code while the font stays
  RunFrames(2);
  EXPECT_EQ(text->material, other);

  text->font = greek;  // no override: the material stays
  RunFrames(1);
  EXPECT_EQ(text->material, other);
  EXPECT_EQ(overrides->initalizedFont, greek);

  overrides->overrides.push_back({greek, glow});  // not searched until the font changes again
  RunFrames(2);
  EXPECT_EQ(text->material, other);

  text->font = latin;
  RunFrames(1);
  EXPECT_EQ(text->material, outline);
  text->font = greek;
  RunFrames(1);
  EXPECT_EQ(text->material, glow);
}

// The override made for one font leaves with it: back on a font without one, the text draws
// with its own material again; a material that other code set meanwhile stays.
TEST_F(TextMaterialOverridesTest, AnOverrideLeavesWithItsFont) {
  overrides->overrides = {{greek, outline}, {latin, glow}};
  text->material = other;
  const engine::FontRef plain{std::make_shared<engine::Font>(), "plain"};  // never drawn here
  const struct {
    engine::FontRef font;
    const engine::MaterialRef* expected;
  } steps[] = {
      {greek, &outline}, {plain, &other},  // Greek, then a font without an override
      {greek, &outline}, {latin, &glow},   // one override for another
      {plain, &other},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    text->font = steps[i].font;
    RunFrames(1);
    EXPECT_EQ(text->material, *steps[i].expected);
  }
  text->font = greek;
  RunFrames(1);
  text->material = glow;  // set by other code under the override
  text->font = plain;
  RunFrames(1);
  EXPECT_EQ(text->material, glow);
}

}  // namespace
}  // namespace kestrune::testing
