#include "engine/platform/analytics.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"
#include "engine/platform/regular_file.h"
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
  bool warned = false;  // about the write failing; again only after one has succeeded
  std::filesystem::path path;
  std::vector<nlohmann::json> recorded;
};
AnalyticsState& State() {
  static auto& state = *new AnalyticsState;
  return state;
}

// A file-size limit (EFBIG) stops the writes as a full disk does.
std::string Cause(int code) {
  if (code == ENOSPC || code == EFBIG || code == EDQUOT)
    return fmt::format("the disk is full ({})", std::strerror(code));
  return std::strerror(code);
}

// Appends the whole text; a part of it written before a failure is taken off again, so the file
// holds whole lines only. Empty, or why it failed.
std::string AppendWhole(const RegularFile& file, std::string_view text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(file.fd(), text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    const int code = n < 0 ? errno : ENOSPC;
    struct stat info {};
    if (done > 0 && ::fstat(file.fd(), &info) == 0 && static_cast<std::size_t>(info.st_size) >= done)
      (void)::ftruncate(file.fd(), info.st_size - static_cast<off_t>(done));
    return Cause(code);
  }
  return {};
}

// Replaces the full file by its newest lines, half the allowed size at most, and the new line.
// Written aside and renamed, so a failure leaves the old file whole. Empty, or why it failed.
std::string KeepNewest(const std::filesystem::path& path, const std::string& line) {
  RegularFile file = RegularFile::OpenForReading(path);
  const std::uintmax_t half = Analytics::kMaxFileBytes / 2;
  const std::uintmax_t keep = half > line.size() ? half - line.size() : 0;
  const std::uintmax_t from = file.size() > keep ? file.size() - keep : 0;
  std::string tail(static_cast<std::size_t>(file.size() - from), '\0');
  const ssize_t n = ::pread(file.fd(), tail.data(), tail.size(), static_cast<off_t>(from));
  if (n < 0) return std::strerror(errno);
  tail.resize(static_cast<std::size_t>(n));
  // The first line read is cut unless the read began at the start of the file or of a line.
  if (from > 0) {
    char before = '\n';
    if (::pread(file.fd(), &before, 1, static_cast<off_t>(from - 1)) != 1 || before != '\n')
      tail.erase(0, tail.find('\n') == std::string::npos ? tail.size() : tail.find('\n') + 1);
  }
  try {
    AtomicFile::Write(path, tail + line, 0600);
  } catch (const AtomicFileError& e) {
    return e.what();
  }
  return {};
}

// Empty, or why the line is not in the file.
std::string WriteLine(const std::filesystem::path& path, const std::string& line) {
  if (line.size() > Analytics::kMaxFileBytes)
    return fmt::format("an event of {} bytes is larger than the file may grow", line.size());
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  try {
    if (RegularFile file = RegularFile::OpenForAppending(path, 0600);
        file.size() + line.size() <= Analytics::kMaxFileBytes)
      return AppendWhole(file, line);
    return KeepNewest(path, line);
  } catch (const RegularFileError& e) {
    return e.what();
  }
}

void Append(nlohmann::json line) {
  AnalyticsState& s = State();
  const std::filesystem::path& path = Analytics::filePath();
  if (!path.empty()) {
    const std::string failure = WriteLine(path, line.dump() + '\n');
    if (!failure.empty() && !s.warned)
      Log::Warning(
          fmt::format("Can't write analytics to {}: {}; events are not saved until a write succeeds again",
                      path.string(), failure));
    s.warned = !failure.empty();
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
