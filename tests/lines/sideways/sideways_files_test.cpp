/*
 * Checks how the sway settings are read from JSON, first as an asset on their own and then through
 * a scene whose network root refers to them. Each case writes small files into the fixture's
 * folder, loads them through the engine and looks at the resulting values or at the text of the
 * exception. Bad input goes through tables that pair a JSON text with the words its refusal must
 * contain.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene.h"
#include "lines/base/lines_base_systems.h"
#include "lines/lines_systems.h"
#include "lines/sideways/line_normal_physics.h"
#include "lines/sideways/line_normal_simulation.h"
#include "lines/sideways/normal_physics_line_simulation_settings.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune::testing {
namespace {

class SidewaysFiles : public SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    RegisterLinesBaseComponents();
    RegisterLinesComponents();
    // Both tests write settings under fluids/, so the folder is made before either runs.
    std::filesystem::create_directories(folder.path() / "fluids");
  }
};

TEST_F(SidewaysFiles, SettingsLoadWithTheirDefaultsAndRefuseBadValues) {
  engine::Resources::SetRoot(KESTRUNE_ASSET_DIR);
  const auto channel = engine::Resources::Load<NormalPhysicsLineSimulationSettingsAsset>("fluids/channel_sideways.json");
  EXPECT_EQ(channel->settings.springToNext, 2000);

  // The resource root is shared state: the load above read from the asset directory, and from here
  // on paths resolve in the fixture's folder, where Write puts its files.
  engine::Resources::SetRoot(folder.path().string());
  // Only damping is given, so 4 comes from the file while 2000 and 100 must come from the
  // defaults.
  Write(R"({"settings": {"damping": 4}})", "fluids/sideways.json");
  const auto partial = engine::Resources::Load<NormalPhysicsLineSimulationSettingsAsset>("fluids/sideways.json");
  EXPECT_EQ(partial->settings.springToNext, 2000);
  EXPECT_EQ(partial->settings.springToZero, 100);
  EXPECT_EQ(partial->settings.damping, 4);

  // 1e30 still fits in a float, so its row needs a limit on the value and not just a check for
  // infinity. The last row expects only the start of the file's path, which holds for whichever
  // number the file gets.
  const std::vector<Refusal<>> rows = {
      {R"({"settings": {"damping": -1}})", "settings.damping"},
      {R"({"settings": {"springToNext": -5}})", "settings.springToNext"},
      {R"({"settings": {"springToZero": 1e30}})", "settings.springToZero"},
      {R"({"settings": {"springToNext": "stiff"}})", "settings.springToNext"},
      {R"({"settings": {"stiffness": 1}})", "settings.stiffness"},
      {R"({})", "expected {\"settings\""},
      {R"([1])", "fluids/bad"},
  };
  // Numbering gives each row a path of its own, from fluids/bad0.json up, so no row can meet an
  // asset loaded for an earlier one.
  int index = 0;
  ExpectRefusals(rows, [&](const std::string& text) {
    const std::string path = "fluids/bad" + std::to_string(index++) + ".json";
    Write(text, path);
    engine::Resources::Load<NormalPhysicsLineSimulationSettingsAsset>(path);
  });
}

TEST_F(SidewaysFiles, ANetworkRootNamesItsSettingsAndLinesCarryTheirSway) {
  Write(R"({"settings": {"springToZero": 50}})", "fluids/sideways.json");
  Write(R"({"objects": [{"id": 1, "name": "Network", "components": [
      {"type": "LineNormalSimulation", "settingsAsset": {"asset": "fluids/sideways.json"}}],
    "children": [{"id": 2, "name": "Channel", "components": [{"type": "LineNormalPhysics"}]}]}]})");
  engine::GameObject& root = Load().GetRoot(0);
  const auto* sideways = root.GetComponent<LineNormalSimulation>();
  // Stops the test here, since the next line dereferences both pointers.
  ASSERT_TRUE(sideways && sideways->settingsAsset);
  EXPECT_EQ(sideways->settingsAsset->settings.springToZero, 50);
  EXPECT_NE(root.GetChild(0).GetComponent<LineNormalPhysics>(), nullptr);

  Write(R"({"objects": [{"id": 1, "name": "Network", "components": [
      {"type": "LineNormalSimulation", "settingsAsset": {"asset": "fluids/missing.json"}}]}]})",
        "scenes/missing.json");
  try {
    Load("scenes/missing.json");
    // FAIL() records the failure and returns from the test, so the catch below sees only what Load
    // throws.
    FAIL() << "a missing settings file must be refused";
  } catch (const std::exception& e) {
    // The message must name the field holding the bad reference, so that an author can find it in
    // the scene.
    EXPECT_NE(std::string(e.what()).find("settingsAsset"), std::string::npos) << e.what();
  }

  // Without settings the sway would fail in every physics tick.
  const std::vector<Refusal<>> rows = {
      {R"({"type": "LineNormalSimulation"})", "field 'settingsAsset': this field is required"},
      {R"({"type": "LineNormalSimulation", "settingsAsset": null})",
       "field 'settingsAsset': this field is required; null names nothing"},
  };
  ExpectRefusals<engine::AssetFileError>(rows, [&](const std::string& component) {
    // Each row's component is spliced into a scene with one object, replacing the scene file of
    // the row before.
    Write(R"({"objects": [{"name": "Network", "components": [)" + component + "]}]}");
    Load();
  });
}

}  // namespace
}  // namespace kestrune::testing
