/*
 * Works out folder paths from environment variables, treating an empty variable like an unset one
 * and falling back to a folder below HOME.
 */
#include "engine/platform/user_folders.h"

#include <cstdlib>

#include "engine/platform/device.h"

namespace kestrune::engine {

std::filesystem::path UserFolders::Desktop() {
  const char* desktop = std::getenv("XDG_DESKTOP_DIR");
  // Unlike XdgBase, this takes a relative value as it stands.
  if (desktop && *desktop) return desktop;
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / "Desktop";
  return Device::settings().desktopFolder;
}

std::filesystem::path UserFolders::XdgBase(const char* variable, const char* belowHome) {
  const char* value = std::getenv(variable);
  if (value && *value && std::filesystem::path(value).is_absolute()) return value;
  const char* home = std::getenv("HOME");
  if (!home || !*home || !std::filesystem::path(home).is_absolute()) return {};
  // belowHome must be relative: operator/ drops the left side when the right one is absolute.
  return std::filesystem::path(home) / belowHome;
}

}  // namespace kestrune::engine
