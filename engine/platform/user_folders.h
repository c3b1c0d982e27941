#pragma once

#include <filesystem>

namespace kestrune::engine {

namespace UserFolders {
// The user's desktop folder: $XDG_DESKTOP_DIR, else $HOME/Desktop, else
// Device::settings().desktopFolder. Empty when none of them is set.
std::filesystem::path Desktop();
}  // namespace UserFolders

}  // namespace kestrune::engine
