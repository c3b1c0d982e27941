#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/loop/engine_reset.h"
#include "tests/support/temp_folder.h"

namespace kestrune::testing {

// An asset folder of a test's own, with a scenes/ folder, and a clean engine afterwards. A
// suite registers its component types in its own SetUp after calling this one.
class SceneFileFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder.path() / "scenes");
    engine::Resources::SetRoot(folder.path().string());
  }
  void TearDown() override { engine::ResetEngine(); }

  // Writes the scene file `path` (below the folder), replacing what was there.
  void Write(const std::string& json, const std::string& path = "scenes/test.json") {
    std::ofstream(folder.path() / path, std::ios::trunc) << json;
  }
  engine::Scene& Load(const std::string& path = "scenes/test.json") { return engine::SceneFile::Load(path); }

  TempFolder folder;
};

}  // namespace kestrune::testing
