#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kestrune::engine {

// The analytics service, as a local sink: once started, every event is appended as one JSON
// line to a file and kept in memory for tests. It starts only when asked. A write that fails (a
// full disk, a file-size limit, something other than a regular file in the file's place) is
// warned about once, until a write succeeds again; the file keeps whole lines only.
namespace Analytics {
// The file's size at most: a line that would make it larger first drops the oldest lines, so
// that the newest half of this remains.
inline constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

// Limited user tracking: events then carry no device details. Set before starting.
void SetLimitUserTracking(bool limited);
bool limitUserTracking();
// Starts the service (the game resumes its initialisation when it is ready); the first line
// records the start and the tracking flag. Starting twice does nothing.
void ResumeInitialization();
bool started();
// Records an event; before the start it is dropped.
void CustomEvent(const std::string& name, const nlohmann::json& parameters = nlohmann::json::object());

// The file the lines go to: $XDG_STATE_HOME/kestrune/analytics.jsonl, else
// ~/.local/state/kestrune/analytics.jsonl, unless set. An empty path keeps events in memory only.
void SetFilePath(std::filesystem::path path);
const std::filesystem::path& filePath();
const std::vector<nlohmann::json>& recorded();
// Stopped, default flag and path, nothing recorded; tests call it between cases.
void Reset();
}  // namespace Analytics

}  // namespace kestrune::engine
