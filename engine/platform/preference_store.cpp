#include "engine/platform/preference_store.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>

#include "engine/platform/atomic_file.h"
#include "engine/platform/json_text.h"
#include "engine/platform/local_time.h"
#include "engine/platform/log.h"
#include "engine/platform/user_folders.h"

namespace kestrune::engine {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

std::string LocalTimeStamp() {
  const LocalDateTime t = LocalTime::Now();
  return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// Keeps the unreadable file for a human to look at, under a name no later run overwrites.
void MoveAside(const fs::path& file, const std::string& reason) {
  fs::path aside = file;
  aside += ".unreadable-" + LocalTimeStamp();
  for (int i = 1; fs::exists(aside); ++i) {
    aside = file;
    aside += fmt::format(".unreadable-{}-{}", LocalTimeStamp(), i);
  }
  std::error_code error;
  fs::rename(file, aside, error);
  if (error)
    Log::Warning(
        fmt::format("Preference file {} is unreadable ({}) and could not be moved aside ({}); using defaults",
                    file.string(), reason, error.message()));
  else
    Log::Warning(fmt::format("Preference file {} is unreadable ({}); moved it to {} and using defaults",
                             file.string(), reason, aside.string()));
}

// A writer names its temporary file after its process id ("<file>.tmp-<pid>"), so the file of
// a writer still running is never taken for a stale one.
void RemoveStaleTemporaries(const fs::path& file) {
  const std::string prefix = file.filename().string() + ".tmp-";
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(digits));
    if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    std::error_code removeError;
    if (fs::remove(entry.path(), removeError))
      Log::Info(fmt::format("Removed {}, left by a write that did not finish", entry.path().string()));
  }
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) {
  if (!file_.empty()) RemoveStaleTemporaries(file_);
  Reload();
}

fs::path PreferenceStore::DefaultFile() {
  fs::path base = UserFolders::Config();
  return base.empty() ? base : base / "kestrune" / "preferences.json";
}

void PreferenceStore::Reload() {
  values_ = json::object();
  if (file_.empty()) return;
  // Non-blocking, so that a FIFO in the file's place can't hold the start up; a regular file
  // reads the same either way.
  const int fd = ::open(file_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return;  // first run: nothing stored yet
    return MoveAside(file_, std::strerror(errno));
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    Log::Warning(fmt::format("Preference file {} is not a regular file; using defaults", file_.string()));
    return;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes) {
    ::close(fd);
    return MoveAside(file_, fmt::format("{} bytes, more than the {} a preference file may have",
                                        static_cast<std::uintmax_t>(info.st_size), kMaxFileBytes));
  }
  // Read in pieces and stop past the limit, should the file have grown since it was measured.
  std::string text;
  char piece[16384];
  int readErrno = 0;
  while (text.size() <= kMaxFileBytes) {
    const ssize_t n = ::read(fd, piece, sizeof piece);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) readErrno = errno;
    if (n <= 0) break;
    text.append(piece, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (readErrno != 0) return MoveAside(file_, std::strerror(readErrno));
  json parsed;
  if (const std::string refusal = Refusal(text, parsed); !refusal.empty()) return MoveAside(file_, refusal);
  values_ = std::move(parsed);
}

std::string PreferenceStore::Refusal(const std::string& text, json& parsed) {
  if (text.size() > kMaxFileBytes)
    return fmt::format("{} bytes, more than the {} a preference file may have", text.size(), kMaxFileBytes);
  try {
    parsed = ParseJsonText(text, kMaxDepth);
  } catch (const JsonTextError& e) {
    return e.what();
  }
  return parsed.is_object() ? std::string() : "not a JSON object";
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->is_number_integer()) return defaultValue;
  // A number too large for an int was not written by us; treat it as missing.
  if (it->is_number_unsigned()) {
    auto v = it->get<std::uint64_t>();
    return v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(v)
                                                                            : defaultValue;
  }
  auto v = it->get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return defaultValue;
  return static_cast<int>(v);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->is_string()) return std::string(defaultValue);
  return it->get<std::string>();
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.contains(key); }

void PreferenceStore::SetInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->is_number_integer() && *it == json(value)) return;
  json next = values_;
  next[std::string(key)] = value;
  Store(std::move(next), key);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->is_string() && it->get_ref<const std::string&>() == value) return;
  json next = values_;
  next[std::string(key)] = std::string(value);
  Store(std::move(next), key);
}

void PreferenceStore::DeleteAll() { Store(json::object(), {}); }

void PreferenceStore::Store(json next, std::string_view key) {
  // A file that the next start would refuse would be moved aside then, with every setting in
  // it: such a change is refused now, and the values (and the file) stay as they were.
  std::string text;
  std::string refusal;
  try {
    text = next.dump(2) + "\n";
    // Near the limit the file is written without indentation rather than not at all.
    if (text.size() > kMaxFileBytes) text = next.dump() + "\n";
    json reread;
    refusal = Refusal(text, reread);
  } catch (const json::type_error&) {
    refusal = "a text that is not UTF-8";
  }
  if (!refusal.empty()) {
    Log::Error(
        fmt::format("Preference \"{}\" not stored: the next start would refuse the preference file{} ({}); "
                    "the values saved last stay",
                    key, file_.empty() ? "" : " " + file_.string(), refusal));
    return;
  }
  values_ = std::move(next);
  Save(text);
}

void PreferenceStore::Save(const std::string& text) {
  if (file_.empty()) return;
  const fs::path folder = file_.parent_path();
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    Log::Warning(
        fmt::format("Could not create the preference folder {}: {}", folder.string(), error.message()));
    return;
  }
  try {
    AtomicFile::Write(file_, text, 0600);
  } catch (const AtomicFileError& e) {
    Log::Warning(fmt::format("Could not save preferences: {}", e.what()));
    return;
  }
  ++saveCount_;
}

namespace {
std::unique_ptr<PreferenceStore>& Current() {
  static auto& current = *new std::unique_ptr<PreferenceStore>;
  return current;
}
}  // namespace

PreferenceStore& Preferences::store() {
  auto& current = Current();
  if (!current) {
    fs::path file = PreferenceStore::DefaultFile();
    if (file.empty())
      Log::Warning("No home or config folder is known: settings are kept until the game ends only");
    current = std::make_unique<PreferenceStore>(std::move(file));
  }
  return *current;
}

void Preferences::Open(fs::path file) { Current() = std::make_unique<PreferenceStore>(std::move(file)); }

void Preferences::ReloadIfOpen() {
  if (Current()) Current()->Reload();
}

}  // namespace kestrune::engine
