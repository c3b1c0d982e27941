/*
 * Keeps settings as one JSON object in memory and mirrors it to a file. Loading runs the text
 * through Refusal; a setter changes a copy of the values and hands it to Store, which puts the new
 * text through the same Refusal before Save writes it, so what is written can be loaded again. Two
 * flags steer this: readRefused_ blocks writing until a reload clears it, and unsaved_ makes
 * setting an unchanged value try the write again. The Preferences functions share one store,
 * created on first use.
 */
#include "engine/platform/preference_store.h"

#include <fmt/format.h>
#include <signal.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>

#include "engine/platform/atomic_file.h"
#include "engine/platform/json_text.h"
#include "engine/platform/local_time.h"
#include "engine/platform/log.h"
#include "engine/platform/regular_file.h"
#include "engine/platform/user_folders.h"

namespace kestrune::engine {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Zero padding keeps the width fixed, so stamps sort by time as text; a default LocalDateTime
// gives 19700101-000000.
std::string LocalTimeStamp() {
  const LocalDateTime t = LocalTime::Now();
  return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// Keeps the unreadable file for a human to look at, under a name no later run overwrites.
void MoveAside(const fs::path& file, const std::string& reason) {
  fs::path aside = file;
  aside += ".unreadable-" + LocalTimeStamp();
  // On POSIX a rename replaces an existing target, so a number is added until the name is free: a
  // second unreadable file within the same second gets "-1" at its end.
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
  // With an error_code, a folder that can't be opened gives an empty loop instead of an exception,
  // as when the folder doesn't exist yet.
  for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    // Nine digits reach at most 999999999, which fits a 32-bit pid_t and can't make stol throw.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(digits));
    // Signal 0 sends nothing and only tests whether the process exists. Only ESRCH proves it gone;
    // EPERM means it runs but belongs to someone else, so its file stays.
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

// An empty base is passed on as it is; joining it would give the relative path
// kestrune/preferences.json, which depends on the working directory.
fs::path PreferenceStore::DefaultFile() {
  fs::path base = UserFolders::Config();
  return base.empty() ? base : base / "kestrune" / "preferences.json";
}

void PreferenceStore::Reload() {
  values_ = json::object();
  readRefused_ = false;
  unsaved_ = false;
  if (file_.empty()) return;
  std::string text;
  try {
    RegularFile file = RegularFile::OpenForReading(file_);
    if (file.size() > kMaxFileBytes)
      return MoveAside(file_, fmt::format("{} bytes, more than the {} a preference file may have",
                                          file.size(), kMaxFileBytes));
    // ReadAll checks the limit again in case the file has grown since it was opened. Its EFBIG
    // matches none of the special cases below, so the file is moved aside.
    text = file.ReadAll(kMaxFileBytes);
  } catch (const RegularFileError& e) {
    if (e.missing()) return;  // first run: nothing stored yet
    if (e.code() == 0) {
      Log::Warning(fmt::format("Preference file {} is not a regular file; using defaults", file_.string()));
      return;
    }
    if (e.forbidden()) {
      // The file may well be sound, and hold the child's progress: it stays as it is until the
      // permissions are mended, and nothing is written over it meanwhile.
      readRefused_ = true;
      Log::Warning(fmt::format(
          "Preference file {} can't be read ({}); left in place, using defaults, and changes are not saved",
          file_.string(), e.what()));
      return;
    }
    return MoveAside(file_, e.what());
  }
  json parsed;
  // Parsing goes into a local, so a refused text such as [1] leaves values_ the empty object it
  // was set to above.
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
    // The library keeps unsigned integers as a kind of their own, so each kind gets its own range
    // check before the cast. Here 2147483647 is returned, while 2147483648 gives the default.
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

bool PreferenceStore::SetInt(std::string_view key, int value) {
  auto it = values_.find(key);
  // The library compares numbers across kinds, so a stored 5.0 equals 5 although GetInt would not
  // return it; the integer check makes sure such a value is replaced.
  if (it != values_.end() && it->is_number_integer() && *it == json(value) && !unsaved_) return true;
  json next = values_;
  next[std::string(key)] = value;
  return Store(std::move(next), key);
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->is_string() && it->get_ref<const std::string&>() == value && !unsaved_)
    return true;
  json next = values_;
  next[std::string(key)] = std::string(value);
  return Store(std::move(next), key);
}

// Goes through Store like any change, so the file is rewritten as an empty object rather than
// removed.
void PreferenceStore::DeleteAll() { Store(json::object(), {}); }

bool PreferenceStore::Store(json next, std::string_view key) {
  // A file that the next start would refuse would be moved aside then, with every setting in
  // it: such a change is refused now, and the values (and the file) stay as they were.
  std::string text;
  std::string refusal;
  try {
    // dump throws type_error when a string holds invalid UTF-8, which becomes the refusal below.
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
    return false;
  }
  // From here the new values count in memory even when the write fails: the setter then returns
  // false, yet a getter already gives the new value.
  values_ = std::move(next);
  unsaved_ = !Save(text);
  return !unsaved_;
}

bool PreferenceStore::Save(const std::string& text) {
  // A store in memory only counts as saved, so unsaved_ stays false and the setters return true.
  if (file_.empty()) return true;
  if (readRefused_) return false;  // said so when it was read
  const fs::path folder = file_.parent_path();
  std::error_code error;
  // A folder that already exists is not an error here.
  fs::create_directories(folder, error);
  if (error) {
    Log::Warning(
        fmt::format("Could not create the preference folder {}: {}", folder.string(), error.message()));
    return false;
  }
  try {
    AtomicFile::Write(file_, text, 0600);
  } catch (const AtomicFileError& e) {
    Log::Warning(fmt::format("Could not save preferences: {}", e.what()));
    return false;
  }
  ++saveCount_;
  return true;
}

namespace {
std::unique_ptr<PreferenceStore>& Current() {
  // The pointer is allocated once and never freed, so no destructor runs at exit and the store
  // stays usable during shutdown.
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

// The previous store is destroyed here, so references obtained from store() earlier must not be
// used afterwards.
void Preferences::Open(fs::path file) { Current() = std::make_unique<PreferenceStore>(std::move(file)); }

void Preferences::ReloadIfOpen() {
  if (Current()) Current()->Reload();
}

}  // namespace kestrune::engine
