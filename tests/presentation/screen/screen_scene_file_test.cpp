// Authored values of the screen, effects and user-interface rule components: read from a scene
// file, and bad ones refused naming the field.
#include <gtest/gtest.h>

#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui_components.h"
#include "presentation/effects/effects_systems.h"
#include "presentation/screen/fit_on_screen.h"
#include "presentation/screen/screen_systems.h"
#include "presentation/ui/presentation_ui_systems.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune {
namespace {

// Makes the component types known by name before a scene file is loaded, since the files below
// refer to them through their "type" strings.
class ScreenSceneFile : public testing::SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    // SetUp runs before every test, but a function's static is initialised on the first call
    // alone, so the types are registered once per process.
    static const bool registered = [] {
      engine::RegisterRenderComponents();
      engine::RegisterUiComponents();
      RegisterScreenComponents();
      RegisterEffectsComponents();
      RegisterPresentationUiComponents();
      return true;
    }();
    (void)registered;
  }
};

TEST_F(ScreenSceneFile, ReadsTheModesAndRefusesBadValues) {
  Write(R"({"objects": [{"id": 1, "name": "Backdrop", "components": [
      {"type": "RectTransform"}, {"type": "FitOnScreen", "mode": "FitVertical"}]}]})");
  engine::Scene& scene = Load();
  const FitOnScreen* fit = nullptr;
  // The loop keeps the result of the last root, which works because the file has a single one. A
  // second root without the component would overwrite the pointer with null.
  for (engine::GameObject* root : scene.roots()) fit = root->GetComponent<FitOnScreen>();
  // An ASSERT ends the test here, before the null pointer could be dereferenced below.
  ASSERT_NE(fit, nullptr);
  EXPECT_EQ(fit->mode, FitOnScreen::Mode::FitVertical);

  // Each row pairs one component's JSON with the field that the error has to name. 1e30 still fits
  // in a float, so those rows call for a limit on the value and not just an overflow check. NaN
  // and Infinity are written as strings because JSON has no such number literals.
  const testing::Refusal<> cases[] = {
      {R"({"type": "FitOnScreen", "mode": "Squash"})", "mode"},
      {R"({"type": "UICanvasScaleOutputMultiplierFromScreenSize", "referenceDpi": 0})", "referenceDpi"},
      {R"({"type": "UICanvasScaleOutputMultiplierFromScreenSize", "minPixelHeight": 1e30})", "minPixelHeight"},
      {R"({"type": "UICanvasScaleOutputMultiplierFromScreenSize", "overrideDpi": "NaN"})", "overrideDpi"},
      {R"({"type": "ProjectedShadow", "zeroScaleDist": 1e30})", "zeroScaleDist"},
      {R"({"type": "ProjectedShadow", "depthOffset": "Infinity"})", "depthOffset"},
      {R"({"type": "ShaderBasedTransformation", "_shear": 1e30})", "_shear"},
      {R"({"type": "SoftMask", "softness": -1})", "softness"},
      {R"({"type": "UIEnableObjectInPlatformsSettings", "platforms": ["Amiga"]})", "platforms"},
      {R"({"type": "UIGraphicColorFromLocation", "mode": "Sideways"})", "mode"},
  };
  // Wraps the row's component in a scene with one object, so the bad field is the part that
  // differs between the files.
  testing::ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) {
    Write(std::string(R"({"objects": [{"id": 1, "name": "A", "components": [)") + component + "]}]}");
    Load();
  });
}

}  // namespace
}  // namespace kestrune
