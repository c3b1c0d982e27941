#include "engine/platform/user_folders.h"

#include <cstdlib>

#include "engine/platform/device.h"

namespace kestrune::engine {

std::filesystem::path UserFolders::Desktop() {
  const char* desktop = std::getenv("XDG_DESKTOP_DIR");
  if (desktop && *desktop) return desktop;
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / "Desktop";
  return Device::settings().desktopFolder;
}

}  // namespace kestrune::engine
