// Feeds arbitrary bytes to the build-list reader as build.json beside two scene files. Whatever
// the file holds, the reader gives a list of those scenes or refuses it with an AssetFileError.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/files/build_list.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/files/resources.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path& folder = *new fs::path([] {
    fs::path root = kestrune::fuzz::MakeTemporaryRoot({"scenes"});
    std::ofstream(root / "scenes/a.json") << "{}";
    std::ofstream(root / "scenes/b.json") << "{}";
    return root;
  }());  // never destroyed: exit handlers may still read it
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestrune::engine;
  Resources::SetRoot(Folder());
  std::ofstream(Folder() / "build.json", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    for (const std::string& path : BuildList::Read())
      if (path != "scenes/a.json" && path != "scenes/b.json") std::abort();  // a scene that isn't there
  } catch (const AssetFileError&) {
  }
  return 0;
}
