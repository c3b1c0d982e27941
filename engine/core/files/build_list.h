#pragma once

#include <string>
#include <vector>

namespace kestrune::engine {

// The authored build list (assets/build.json): the scene files of the game with their build
// indices, index 0 the bootstrap. Format in assets/README.md.
namespace BuildList {
inline constexpr const char* kDefaultPath = "build.json";
// Most scenes a build list may hold.
inline constexpr int kMaxScenes = 1000;
// Reads and checks a build list: the scene paths by build index. Throws AssetFileError naming
// the file and the entry for a missing file, a duplicate, negative or missing index, a path
// listed twice, one leaving the asset folder or holding a NUL, or a scene file that isn't there.
std::vector<std::string> Read(const std::string& path = kDefaultPath);
// Reads the list and makes it the scene manager's build list.
void Load(const std::string& path = kDefaultPath);
}  // namespace BuildList

}  // namespace kestrune::engine
