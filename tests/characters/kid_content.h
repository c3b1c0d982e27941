#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace kestrune::testing {

// Makes `root` an asset folder that holds the committed kid art and gaits (linked, not copied)
// and room for a test's own files beside them: gaits/*, animations/kid and sprites.
inline void LinkKidContent(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  const fs::path assets = KESTRUNE_ASSET_DIR;
  fs::create_directories(root / "animations");
  fs::create_directories(root / "gaits");
  fs::create_directories(root / "scenes");
  fs::create_directories(root / "templates");
  fs::create_directory_symlink(assets / "animations/kid", root / "animations/kid");
  fs::create_directory_symlink(assets / "sprites", root / "sprites");
  for (const auto& entry : fs::directory_iterator(assets / "gaits")) {
    if (entry.is_directory())
      fs::create_directory_symlink(entry.path(), root / "gaits" / entry.path().filename());
    else
      fs::create_symlink(entry.path(), root / "gaits" / entry.path().filename());
  }
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::trunc) << text;
}

}  // namespace kestrune::testing
