// Feeds arbitrary bytes to the preference store as its file, then reads, writes and reloads.
// Whatever the file holds, the store must come up (with defaults when the file is bad).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/preference_store.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path& folder = *new fs::path([] {
    std::string pattern = (fs::temp_directory_path() / "kestrune-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    std::atexit([] {
      std::error_code error;
      fs::remove_all(Folder(), error);
    });
    return fs::path(pattern);
  }());  // never destroyed: the exit handler still needs it
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestrune::engine;
  const fs::path file = Folder() / "preferences.json";
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  LogCapture quiet;
  {
    PreferenceStore store(file);
    const int progress = store.GetInt("progress", 0);
    store.GetString("language", "English");
    store.HasKey("");
    store.SetInt("progress", progress == 1 ? 2 : 1);
    store.SetString("language", "Deutsch");
    store.Reload();
    if (store.GetInt("progress", 0) != (progress == 1 ? 2 : 1)) std::abort();  // a write was lost
  }
  // The moved-aside copies of bad files would pile up.
  for (const fs::directory_entry& entry : fs::directory_iterator(Folder())) fs::remove(entry.path());
  return 0;
}
