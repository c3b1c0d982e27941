/*
 * Loads scenes from JSON text and checks both outcomes: authored values end up in the components,
 * and a bad value makes loading fail with an AssetFileError. SetUp has to register the component
 * types and place the cursor image before a test calls Load. Each check then goes through Write
 * and Load, and the accepted scene is read back through its first root object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/load_context.h"
#include "engine/render/render_components.h"
#include "framework/cursor/cursor_manager.h"
#include "framework/cursor/cursor_systems.h"
#include "scenes/restore/auto_reset.h"
#include "scenes/restore/restore_systems.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune {
namespace {

class RestoreSceneFile : public testing::SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    // SetUp runs for each test, but a function-local static is initialized once per process, so
    // the types are registered a single time however many tests use the fixture.
    static const bool registered = [] {
      engine::RegisterRenderComponents();
      RegisterRestoreComponents();
      RegisterCursorComponents();
      return true;
    }();
    (void)registered;
    // The directory must exist first, because copying a file does not create its parent folders.
    std::filesystem::create_directories(folder.path() / "cursors");
    std::filesystem::copy(std::filesystem::path(KESTRUNE_ASSET_DIR) / "sprites" / "level_meadow.png",
                          folder.path() / "cursors" / "hand.png");
  }
  // Returns the first root and ignores later ones; an empty scene throws, since there is no object
  // to refer to.
  engine::GameObject& Only(engine::Scene& scene) {
    for (engine::GameObject* root : scene.roots()) return *root;
    throw std::runtime_error("the scene is empty");
  }
};

TEST_F(RestoreSceneFile, ReadsTheResetAndTheCursorAndRefusesBadValues) {
  Write(R"({"objects": [{"id": 1, "name": "Managers", "components": [
      {"type": "AutoReset", "autoResetTime": 90},
      {"type": "ChangeUIStateWhenAutoResetting", "uiLoadingState": {"ref": 1}},
      {"type": "BlockAutoReset"},
      {"type": "CursorManager", "cursorInteractive": {"asset": "cursors/hand.png"}, "hotspot": [4, 2],
       "updateMode": "HandCursor"},
      {"type": "SetCursorUpdateMode", "updateMode": "AutoTouchedObjects"},
      {"type": "QuitOnClick"}]}]})");
  engine::GameObject& managers = Only(Load());
  EXPECT_EQ(managers.GetComponent<AutoReset>()->autoResetTime, 90);
  // The reference names id 1, the object's own id, so it resolves to the object that holds the
  // component.
  EXPECT_EQ(managers.GetComponent<ChangeUIStateWhenAutoResetting>()->uiLoadingState.get(), &managers);
  const CursorManager* cursor = managers.GetComponent<CursorManager>();
  ASSERT_TRUE(cursor->cursorInteractive);
  EXPECT_GT(cursor->cursorInteractive->width(), 0);
  EXPECT_FALSE(cursor->cursorNormal);  // not authored: the system cursor
  EXPECT_EQ(cursor->hotspot, glm::vec2(4, 2));
  EXPECT_EQ(cursor->updateMode, CursorUpdateMode::HandCursor);
  EXPECT_EQ(managers.GetComponent<SetCursorUpdateMode>()->updateMode, CursorUpdateMode::AutoTouchedObjects);

  // Each case pairs one component with the name of its faulty field. The idle time must be finite
  // and above zero, and cursors/none.png is never put in the folder.
  const testing::Refusal<> cases[] = {
      {R"({"type": "AutoReset", "autoResetTime": 0})", "autoResetTime"},
      {R"({"type": "AutoReset", "autoResetTime": -5})", "autoResetTime"},
      {R"({"type": "AutoReset", "autoResetTime": "Infinity"})", "autoResetTime"},
      {R"({"type": "AutoReset", "autoResetTime": "NaN"})", "autoResetTime"},
      {R"({"type": "CursorManager", "cursorNormal": {"asset": "cursors/none.png"}})", "cursorNormal"},
      {R"({"type": "CursorManager", "hotspot": [-1, 0]})", "hotspot"},
      {R"({"type": "CursorManager", "updateMode": "Sideways"})", "updateMode"},
      {R"({"type": "SetCursorUpdateMode", "updateMode": 7})", "updateMode"},
  };
  testing::ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) {
    // The component is spliced into an otherwise valid scene of one object, so a refusal can come
    // only from the component.
    Write(std::string(R"({"objects": [{"id": 1, "name": "A", "components": [)") + component + "]}]}");
    Load();
  });
}

}  // namespace
}  // namespace kestrune
