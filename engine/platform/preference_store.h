#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace kestrune::engine {

// The key-value store of the few values the game keeps between runs: integers and strings by
// key, in one JSON object on disk. Every change is written at once, to a temporary file that is
// then renamed over the old one, so a crash at any moment leaves either the old or the new file.
// A file that can't be read or parsed, is larger than kMaxFileBytes or nests deeper than
// kMaxDepth is moved aside with a warning and the store starts empty, so every value falls back
// to its default; so does a path that is no regular file (a FIFO, a folder, a device), which is
// left in place. A file that its permissions keep from being read is left in place too, and no
// change is written over it until a reload reads it. A change that would make a file the next
// start refuses (too large, or a text that is not UTF-8) is refused with an error, and the store
// and its file keep the values saved last.
class PreferenceStore {
 public:
  // The store holds a few values; a file far larger than that was not written by the game.
  static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
  static constexpr int kMaxDepth = 16;

  // Reads the file when it exists. An empty path keeps the store in memory only. Temporary
  // files left beside it by writers that died mid-write are removed first.
  explicit PreferenceStore(std::filesystem::path file);

  // "$XDG_CONFIG_HOME/kestrune/preferences.json", else "~/.config/kestrune/preferences.json";
  // empty when neither folder can be told (a relative XDG_CONFIG_HOME counts as unset).
  static std::filesystem::path DefaultFile();

  // The stored value, or the default when the key is missing or holds another kind of value.
  int GetInt(std::string_view key, int defaultValue) const;
  std::string GetString(std::string_view key, std::string_view defaultValue) const;
  bool HasKey(std::string_view key) const;

  // Stores the value and writes the file, unless the key already holds exactly this value or the
  // file would be refused. True when the file now holds the value (always for a store in memory
  // only); false, after a warning or an error, when it could not be written.
  bool SetInt(std::string_view key, int value);
  bool SetString(std::string_view key, std::string_view value);
  void DeleteAll();

  // Reads the file again, taking in what another process wrote since.
  void Reload();

  const std::filesystem::path& file() const { return file_; }
  // How often the file was written; lets tests see that unchanged values cost no write.
  int saveCount() const { return saveCount_; }

 private:
  // The reason a start would refuse the file's text, or empty (parsed then holds the values).
  static std::string Refusal(const std::string& text, nlohmann::json& parsed);
  bool Store(nlohmann::json next, std::string_view key);
  bool Save(const std::string& text);

  std::filesystem::path file_;
  nlohmann::json values_ = nlohmann::json::object();
  int saveCount_ = 0;
  bool readRefused_ = false;  // the permissions kept the file from being read: never written over
  bool unsaved_ = false;      // the last write failed: the file lacks values held here
};

// The store the game uses, opened at PreferenceStore::DefaultFile() on first use.
namespace Preferences {
PreferenceStore& store();
// Switches to the store of another file (tests, a different profile folder).
void Open(std::filesystem::path file);
// Re-reads the file of the store in use, when one is open; the engine calls it when the
// application regains focus or resumes, since the values may have changed meanwhile.
void ReloadIfOpen();
}  // namespace Preferences

}  // namespace kestrune::engine
