// Feeds arbitrary bytes to the scene loader as a scene file and up to two template files, then
// instantiates what loaded. The only acceptable failure is an AssetFileError; after unloading,
// no object may be left alive.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/instantiate.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/objects/object.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/platform/log.h"
#include "tests/engine/core/test_types.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

namespace fs = std::filesystem;
using namespace kestrune::engine;

// The parts of an input, in this order, are separated by a line "===".
constexpr std::string_view kSeparator = "\n===\n";
const char* const kFiles[] = {"scenes/fuzz.json", "templates/a.json", "templates/b.json"};

const fs::path& Root() {
  static const fs::path& root = *new fs::path([] {
    fs::path root = kestrune::fuzz::MakeTemporaryRoot({"scenes", "templates"});
    testing::RegisterTestTypes();
    Resources::SetRoot(root);
    return root;
  }());  // never destroyed: exit handlers may still read it
  return root;
}

void WriteParts(std::string_view input) { kestrune::fuzz::WriteParts(input, kSeparator, Root(), kFiles); }

void InstantiatePrefabs(const GameObject& object, Scene& scene) {
  auto* e = object.GetComponent<testing::Everything>();
  if (e && e->prefab) Instantiate(*e->prefab, nullptr, &scene);
  for (const auto& child : object.children()) InstantiatePrefabs(*child, scene);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Root();
  WriteParts(std::string_view(reinterpret_cast<const char*>(data), size));
  LogCapture quiet;
  try {
    Scene& scene = SceneFile::Load(kFiles[0]);
    const int roots = scene.rootCount();
    for (int i = 0; i < roots; ++i) InstantiatePrefabs(scene.GetRoot(i), scene);
  } catch (const AssetFileError&) {
  }
  SceneManager::UnloadAll();
  Resources::ClearCache();
  FreeGraveyard();
  if (ObjectTable::LiveCount() != 0) std::abort();  // something of a file outlived it
  return 0;
}
