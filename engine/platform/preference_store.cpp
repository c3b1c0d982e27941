#include "engine/platform/preference_store.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <memory>

#include "engine/platform/json_text.h"
#include "engine/platform/local_time.h"
#include "engine/platform/log.h"
#include "engine/platform/user_folders.h"

namespace kestrune::engine {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Writes all bytes and forces them to the disk; false with errno set on failure.
bool WriteFully(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return ::fsync(fd) == 0;
}

// The folder entry of a rename is only durable once the folder itself is synced.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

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
  std::error_code error;
  if (!fs::exists(file_, error)) return;  // first run: nothing stored yet
  const std::uintmax_t size = fs::file_size(file_, error);
  if (!error && size > kMaxFileBytes)
    return MoveAside(
        file_, fmt::format("{} bytes, more than the {} a preference file may have", size, kMaxFileBytes));
  std::ifstream in(file_, std::ios::binary);
  if (!in) return MoveAside(file_, std::strerror(errno));
  // Read in pieces and stop past the limit, should the file have grown since it was measured.
  std::string text;
  char piece[16384];
  while (text.size() <= kMaxFileBytes && in.read(piece, sizeof piece).gcount() > 0)
    text.append(piece, static_cast<std::size_t>(in.gcount()));
  in.close();
  if (text.size() > kMaxFileBytes) return MoveAside(file_, "larger than a preference file may be");
  json parsed;
  try {
    parsed = ParseJsonText(text, kMaxDepth);
  } catch (const JsonTextError& e) {
    return MoveAside(file_, e.what());
  }
  if (!parsed.is_object()) return MoveAside(file_, "not a JSON object");
  values_ = std::move(parsed);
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
  values_[std::string(key)] = value;
  Save();
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->is_string() && it->get_ref<const std::string&>() == value) return;
  values_[std::string(key)] = std::string(value);
  Save();
}

void PreferenceStore::DeleteAll() {
  values_ = json::object();
  Save();
}

void PreferenceStore::Save() {
  if (file_.empty()) return;
  const fs::path folder = file_.parent_path();
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    Log::Warning(
        fmt::format("Could not create the preference folder {}: {}", folder.string(), error.message()));
    return;
  }
  fs::path temporary = file_;
  temporary += fmt::format(".tmp-{}", ::getpid());
  const std::string text = values_.dump(2) + "\n";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool written = fd >= 0 && WriteFully(fd, text);
  const int writeErrno = errno;
  if (fd >= 0) written = (::close(fd) == 0) && written;
  if (!written || ::rename(temporary.c_str(), file_.c_str()) != 0) {
    Log::Warning(fmt::format("Could not save preferences to {}: {}", file_.string(),
                             std::strerror(written ? errno : writeErrno)));
    fs::remove(temporary, error);
    return;
  }
  SyncFolder(folder);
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
