#include "engine/platform/json_text.h"

#include <fmt/format.h>

#include <vector>

namespace kestrune::engine {

namespace {

using json = nlohmann::json;

// One open list or object of the tree being built, and for an object the key of the value being
// read (a key in the object's map, which keeps it in place), which also names the place of a
// nested duplicate key.
struct Open {
  json* value;
  const std::string* key = nullptr;
};

// Builds the tree in the one pass over the text while it checks what the tree may hold: each
// container is counted and measured as it opens, each key looked up as it is stored, so a
// refused file stops the parse where the fault is. Called directly by the parser (no virtual
// calls).
struct CheckedTree {
  json& root;
  int maxDepth;
  std::size_t maxValues;
  bool refuseDuplicates;
  std::size_t values = 0;
  bool tooDeep = false;
  bool tooMany = false;
  std::string error;
  bool twice = false;
  std::string duplicate;       // the key written twice
  std::string duplicatePlace;  // where its object is ("" for the top level)
  std::vector<Open> open;
  json* element = nullptr;  // where the next value of the innermost object goes

  CheckedTree(json& into, int limit, std::size_t valueLimit, bool duplicates)
      : root(into), maxDepth(limit), maxValues(valueLimit), refuseDuplicates(duplicates) {}

  // Stores a value where the text puts it: the root, the end of a list, or the current key.
  template <class V>
  json* Place(V&& v) {
    if (open.empty()) return &(root = json(std::forward<V>(v)));
    json& parent = *open.back().value;
    if (parent.is_array()) return &parent.get_ref<json::array_t&>().emplace_back(std::forward<V>(v));
    *element = json(std::forward<V>(v));
    return element;
  }
  template <class V>
  bool Value(V&& v) {
    if (++values > maxValues) return tooMany = true, false;
    Place(std::forward<V>(v));
    return true;
  }
  bool OpenContainer(json::value_t kind) {
    if (++values > maxValues) return tooMany = true, false;
    if (static_cast<int>(open.size()) + 1 > maxDepth) return tooDeep = true, false;
    json* made = Place(kind);
    open.push_back({made});
    return true;
  }
  bool Key(std::string& k) {
    auto [at, added] = open.back().value->get_ref<json::object_t&>().emplace(k, nullptr);
    if (!added && refuseDuplicates) {
      twice = true;
      duplicate = k;
      duplicatePlace = PlaceOfInnermost();
      return false;
    }
    open.back().key = &at->first;
    element = &at->second;
    return true;
  }
  bool Close() {
    open.pop_back();
    return true;
  }
  // "objects[0].components[2]": the path from the top to the innermost open container.
  std::string PlaceOfInnermost() const {
    std::string place;
    for (std::size_t i = 0; i + 1 < open.size(); ++i) {
      if (open[i].value->is_object())
        place += (place.empty() ? "" : ".") + *open[i].key;
      else
        place += fmt::format("[{}]", open[i].value->size() - 1);
    }
    return place;
  }

  bool null() { return Value(nullptr); }
  bool boolean(bool b) { return Value(b); }
  bool number_integer(json::number_integer_t n) { return Value(n); }
  bool number_unsigned(json::number_unsigned_t n) { return Value(n); }
  bool number_float(json::number_float_t n, const json::string_t&) { return Value(n); }
  bool string(json::string_t& s) { return Value(s); }
  bool binary(json::binary_t& b) { return Value(std::move(b)); }
  bool start_object(std::size_t) { return OpenContainer(json::value_t::object); }
  bool key(json::string_t& k) { return Key(k); }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return OpenContainer(json::value_t::array); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    error = e.what();
    return false;
  }
};

}  // namespace

json ParseJsonText(const std::string& text, int maxDepth, std::size_t maxValues, DuplicateKeys duplicates) {
  if (const std::size_t nul = text.find('\0'); nul != std::string::npos)
    throw JsonTextError(fmt::format("holds a NUL byte at byte {}", nul));
  json tree;
  CheckedTree build(tree, maxDepth, maxValues, duplicates == DuplicateKeys::Refuse);
  try {
    if (!json::sax_parse(text, &build)) {
      if (build.tooDeep) throw JsonTextError(fmt::format("nests deeper than {} levels", maxDepth));
      if (build.tooMany) throw JsonTextError(fmt::format("holds more than {} values", maxValues));
      if (build.twice)
        throw JsonTextError(fmt::format("duplicate key '{}' {}", build.duplicate,
                                        build.duplicatePlace.empty() ? "at the top level"
                                                                     : "in " + build.duplicatePlace));
      throw JsonTextError(fmt::format("not valid JSON: {}", build.error));
    }
  } catch (const json::exception& e) {  // a number beyond the range of a double
    throw JsonTextError(fmt::format("not valid JSON: {}", e.what()));
  }
  return tree;
}

}  // namespace kestrune::engine
