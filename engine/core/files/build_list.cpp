/*
 * Reads the numbered list of scenes from a JSON file and hands it to SceneManager. ReadEntry
 * validates one entry, and Read stores its path at the entry's index, so the entries may stand in
 * any order in the file. The LoadContext is kept pointed at the entry and field being checked, so
 * that errors can name them.
 */
#include "engine/core/files/build_list.h"

#include <fmt/format.h>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/scenes/load_context.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"

namespace kestrune::engine {

namespace {
using json = nlohmann::json;

struct Entry {
  int index;
  std::string path;
};

Entry ReadEntry(const json& e, LoadContext& ctx) {
  if (!e.is_object()) ctx.Fail("an entry is an object with \"index\" and \"path\"");
  for (auto it = e.begin(); it != e.end(); ++it)
    if (it.key() != "index" && it.key() != "path") {
      ctx.SetField(it.key());
      ctx.Fail("no such field");
    }
  Entry entry{};
  ctx.SetField("index");
  auto index = e.find("index");
  if (index == e.end()) ctx.Fail("missing");
  if (!index->is_number_integer()) ctx.Fail(fmt::format("a build index is a whole number, not {}", index->dump()));
  // Parsed whole numbers that are not negative are stored as unsigned, and each kind is compared
  // in its own type. Read as signed, 18446744073709551615 would become -1 and slip past the upper
  // limit. Both range checks come before the conversion to int below, so that cannot cut the
  // value.
  if (index->is_number_unsigned() ? index->get<std::uint64_t>() >= BuildList::kMaxScenes
                                  : index->get<std::int64_t>() >= BuildList::kMaxScenes)
    ctx.Fail(fmt::format("a build index is below {}", BuildList::kMaxScenes));
  if (!index->is_number_unsigned() && index->get<std::int64_t>() < 0)
    ctx.Fail(fmt::format("a build index is 0 or more, not {}", index->get<std::int64_t>()));
  entry.index = index->get<int>();
  ctx.SetField("path");
  auto path = e.find("path");
  if (path == e.end()) ctx.Fail("missing");
  if (!path->is_string()) ctx.Fail(fmt::format("a path is a string, not {}", path->dump()));
  const std::string& text = path->get_ref<const std::string&>();
  // Resolve is called only for its exceptions, which are passed on through ctx so they carry the
  // entry and field.
  try {
    Resources::Resolve(text);  // refuses a NUL and a path leaving the asset folder
  } catch (const std::exception& error) {
    ctx.Fail(error.what());
  }
  // Checked while the list is read, so a missing scene is reported now and not when it is first
  // loaded.
  if (!Resources::Exists(text)) ctx.Fail(fmt::format("no scene file '{}'", text));
  // Normalised so that two spellings of one path meet in the duplicate check:
  // "levels/../menu.json" and "./menu.json" both become "menu.json".
  entry.path = std::filesystem::path(text).lexically_normal().generic_string();
  // Cleared for the next entry, whose first check concerns no single field.
  ctx.SetField("");
  return entry;
}
}  // namespace

std::vector<std::string> BuildList::Read(const std::string& path) {
  const json file = SceneFile::Parse(path);
  LoadContext ctx(path);
  if (!file.is_object()) ctx.Fail("a build list is a JSON object with a \"scenes\" list");
  for (auto it = file.begin(); it != file.end(); ++it)
    if (it.key() != "scenes") ctx.Fail(fmt::format("unknown key '{}'", it.key()));
  auto scenes = file.find("scenes");
  if (scenes == file.end() || !scenes->is_array()) ctx.Fail("a build list needs a \"scenes\" list");
  if (scenes->empty()) ctx.Fail("the build list is empty: build index 0 is the bootstrap scene");
  if (scenes->size() > static_cast<std::size_t>(kMaxScenes))
    ctx.Fail(fmt::format("more than {} scenes", kMaxScenes));

  // Both maps keep the number of the entry that came first, so a duplicate error can name the two
  // entries.
  std::map<int, int> entryOfIndex;              // build index -> entry number
  std::map<std::string, int> entryOfPath;
  std::vector<std::string> paths(scenes->size());
  for (std::size_t i = 0; i < scenes->size(); ++i) {
    ctx.SetObject(fmt::format("entry {}", i));
    const Entry entry = ReadEntry((*scenes)[i], ctx);
    if (auto [it, added] = entryOfIndex.emplace(entry.index, static_cast<int>(i)); !added) {
      ctx.SetField("index");
      ctx.Fail(fmt::format("build index {} is used twice (entries {} and {})", entry.index, it->second, i));
    }
    if (auto [it, added] = entryOfPath.emplace(entry.path, static_cast<int>(i)); !added) {
      ctx.SetField("path");
      ctx.Fail(fmt::format("'{}' is listed twice (entries {} and {})", entry.path, it->second, i));
    }
    // With repeats already refused, n entries that all have indices below n must fill every slot.
    // Three entries with indices 0, 1 and 3 fail here, as 3 is not below 3.
    if (entry.index >= static_cast<int>(paths.size())) {
      ctx.SetField("index");
      ctx.Fail(fmt::format("build index {} leaves a gap: the {} scenes have the indices 0 to {}", entry.index,
                           paths.size(), paths.size() - 1));
    }
    paths[entry.index] = entry.path;
  }
  return paths;
}

// Read throws before SetBuildList is called, so a bad file leaves the current list as it was.
void BuildList::Load(const std::string& path) { SceneManager::SetBuildList(Read(path)); }

}  // namespace kestrune::engine
