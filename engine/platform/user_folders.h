#pragma once

#include <filesystem>

namespace kestrune::engine {

namespace UserFolders {
// The user's desktop folder: $XDG_DESKTOP_DIR, else $HOME/Desktop, else
// Device::settings().desktopFolder. Empty when none of them is set.
std::filesystem::path Desktop();
// A base folder of the XDG layout: the variable when it holds an absolute path (a relative one
// counts as unset, as the layout says), else the fallback below $HOME; empty when neither can be
// told. Config("XDG_CONFIG_HOME", ".config"), State("XDG_STATE_HOME", ".local/state").
std::filesystem::path XdgBase(const char* variable, const char* belowHome);
inline std::filesystem::path Config() { return XdgBase("XDG_CONFIG_HOME", ".config"); }
inline std::filesystem::path State() { return XdgBase("XDG_STATE_HOME", ".local/state"); }
}  // namespace UserFolders

}  // namespace kestrune::engine
