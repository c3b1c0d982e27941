/*
 * Keeps, for each type name, the field names that Require has registered, in one table that Of
 * searches.
 */
#include "engine/core/files/required_fields.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace kestrune::engine {

namespace {
struct NameHash {
  using is_transparent = void;
  // Hashing a string_view, with is_transparent, lets Of search without building a std::string.
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
// Filled while field tables are described, which is fixed for the run like the tables.
std::unordered_map<std::string, std::vector<std::string>, NameHash, std::equal_to<>>& Table() {
  // Never deleted, so the table stays usable while other statics are destroyed at exit.
  static auto& table = *new std::unordered_map<std::string, std::vector<std::string>, NameHash, std::equal_to<>>;
  return table;
}
}  // namespace

void RequiredFields::Require(std::string_view type, std::string_view field) {
  auto& fields = Table()[std::string(type)];
  // Registering a field again changes nothing.
  if (std::find(fields.begin(), fields.end(), field) == fields.end()) fields.emplace_back(field);
}

const std::vector<std::string>& RequiredFields::Of(std::string_view type) {
  static const std::vector<std::string> none;
  const auto& table = Table();
  auto it = table.find(type);
  return it == table.end() ? none : it->second;
}

}  // namespace kestrune::engine
