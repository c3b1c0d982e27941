#include "engine/platform/analytics.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/platform/log.h"
#include "engine/platform/user_folders.h"

namespace kestrune::engine {

namespace {
std::filesystem::path DefaultPath() {
  std::filesystem::path base = UserFolders::State();
  return base.empty() ? base : base / "kestrune" / "analytics.jsonl";
}

struct AnalyticsState {
  bool limited = false;
  bool started = false;
  bool pathSet = false;
  std::filesystem::path path;
  std::vector<nlohmann::json> recorded;
};
AnalyticsState& State() {
  static auto& state = *new AnalyticsState;
  return state;
}

void Append(nlohmann::json line) {
  AnalyticsState& s = State();
  const std::filesystem::path& path = Analytics::filePath();
  if (!path.empty()) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::app);
    if (out) out << line.dump() << '\n';
    if (!out) Log::Warning("Can't write analytics to " + path.string());
  }
  s.recorded.push_back(std::move(line));
}
}  // namespace

void Analytics::SetLimitUserTracking(bool limited) { State().limited = limited; }
bool Analytics::limitUserTracking() { return State().limited; }

void Analytics::ResumeInitialization() {
  if (State().started) return;
  State().started = true;
  Append({{"event", "start"}, {"limitUserTracking", State().limited}});
}

bool Analytics::started() { return State().started; }

void Analytics::CustomEvent(const std::string& name, const nlohmann::json& parameters) {
  if (!State().started) return;
  Append({{"event", name}, {"parameters", parameters}});
}

void Analytics::SetFilePath(std::filesystem::path path) {
  State().path = std::move(path);
  State().pathSet = true;
}

const std::filesystem::path& Analytics::filePath() {
  AnalyticsState& s = State();
  if (!s.pathSet) {
    s.path = DefaultPath();
    s.pathSet = true;
  }
  return s.path;
}

const std::vector<nlohmann::json>& Analytics::recorded() { return State().recorded; }

void Analytics::Reset() { State() = AnalyticsState{}; }

}  // namespace kestrune::engine
