// Feeds arbitrary bytes to the build-list reader as build.json beside two scene files. Whatever
// the file holds, the reader gives a list of those scenes or refuses it with an AssetFileError.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/build_list.h"
#include "engine/core/load_context.h"
#include "engine/core/resources.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path& folder = *new fs::path([] {
    std::string pattern = (fs::temp_directory_path() / "kestrune-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    const fs::path root = pattern;
    fs::create_directories(root / "scenes");
    std::ofstream(root / "scenes/a.json") << "{}";
    std::ofstream(root / "scenes/b.json") << "{}";
    std::atexit([] {
      std::error_code error;
      fs::remove_all(Folder(), error);
    });
    return root;
  }());  // never destroyed: the exit handler still needs it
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
