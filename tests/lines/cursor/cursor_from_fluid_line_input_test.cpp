/*
 * Checks which picture the cursor manager ends up with for each combination of the line input's
 * two flags, and what happens when a needed component is missing. The tests call the system's
 * OnUpdateInstance directly on one cursor component instead of running frames, so the flags set by
 * hand are the ones it reads.
 */
#include "lines/cursor/cursor_from_fluid_line_input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "framework/cursor/cursor_manager.h"
#include "lines/input/fluid_line_input.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::testing {
namespace {

class CursorFromFluidLineInputTest : public EngineFixture {
 protected:
  // The name becomes the asset path, and that path is what the tests compare; the red value only
  // makes the pixels differ.
  static engine::AssetRef<engine::Texture> Picture(std::uint8_t red, const std::string& name) {
    return {engine::Texture::FromPixels(1, 1, {red, 0, 0, 255}), name};
  }
};

// The cursor manager goes to the manual mode with the picture of the line input's flags.
TEST_F(CursorFromFluidLineInputTest, ShowsHowCloseAndPressedThePointerIs) {
  CursorManager& manager = Make("Cursor").AddComponent<CursorManager>();
  manager.cursorNormal = Picture(10, "normal");
  manager.cursorInteractive = Picture(20, "interactive");
  manager.cursorInteractivePressed = Picture(30, "pressed");
  engine::GameObject& object = Make("Touch");
  FluidLineInput& input = object.AddComponent<FluidLineInput>();
  CursorFromFluidLineInput& cursor = object.AddComponent<CursorFromFluidLineInput>();
  struct Row {
    bool close, pressed;
    std::string picture;
  };
  // Pressed counts only together with close: the last row has the press without the closeness and
  // still expects the normal picture.
  const std::vector<Row> rows = {
      {false, false, "normal"}, {true, false, "interactive"}, {true, true, "pressed"}, {false, true, "normal"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.picture);
    // Back to Auto before each row, so that Manual afterwards can only come from this update and
    // not from the previous row.
    manager.updateMode = CursorUpdateMode::Auto;
    input.handleIsClose = row.close;
    input.closeHandleIsPressed = row.pressed;
    CursorFromFluidLineInput::Sys().OnUpdateInstance(cursor);
    EXPECT_EQ(manager.updateMode, CursorUpdateMode::Manual);
    EXPECT_EQ(manager.manualTexture.path(), row.picture);
  }
}

TEST_F(CursorFromFluidLineInputTest, NeedsTheLineInputAndACursorManager) {
  engine::GameObject& object = Make("Touch");
  CursorFromFluidLineInput& cursor = object.AddComponent<CursorFromFluidLineInput>();
  EXPECT_THROW(
      {
        try {
          CursorFromFluidLineInput::Sys().OnUpdateInstance(cursor);
        } catch (const std::runtime_error& e) {
          // The message is checked inside, then the exception is thrown on so that the outer
          // EXPECT_THROW still sees its type.
          EXPECT_NE(std::string(e.what()).find("on Touch needs a FluidLineInput"), std::string::npos);
          throw;
        }
      },
      std::runtime_error);
  // With the input present the first requirement is met; this test makes no CursorManager, so the
  // update must still throw.
  object.AddComponent<FluidLineInput>();
  EXPECT_THROW(CursorFromFluidLineInput::Sys().OnUpdateInstance(cursor), std::runtime_error);
}

}  // namespace
}  // namespace kestrune::testing
