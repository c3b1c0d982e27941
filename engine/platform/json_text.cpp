#include "engine/platform/json_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace kestrune::engine {

namespace {

using json = nlohmann::json;

// One open list or object of the first pass: the keys seen so far (objects) or the elements
// started so far (lists), which also name the place of a nested duplicate key.
struct Container {
  bool isObject = false;
  std::size_t elements = 0;
  std::vector<std::string> keys;
};

// A first pass over the text that only counts nesting (and, when asked, collects each object's
// keys); it builds no tree, so a file of a million '[' costs one scan.
struct DepthCheck : nlohmann::json_sax<json> {
  int maxDepth;
  std::size_t maxValues;
  bool refuseDuplicates;
  int depth = 0;
  std::size_t values = 0;
  bool tooDeep = false;
  bool tooMany = false;
  std::string error;
  bool twice = false;
  std::string duplicate;        // the key written twice
  std::string duplicatePlace;   // where its object is ("" for the top level)
  std::vector<Container> open;  // reused: open[0 .. depth - 1] are the open containers

  DepthCheck(int limit, std::size_t valueLimit, bool duplicates)
      : maxDepth(limit), maxValues(valueLimit), refuseDuplicates(duplicates) {}
  bool Value() {
    if (refuseDuplicates && depth > 0) ++open[static_cast<std::size_t>(depth - 1)].elements;
    if (++values <= maxValues) return true;
    tooMany = true;
    return false;
  }
  bool Open(bool isObject) {
    if (!Value()) return false;
    if (++depth > maxDepth) {
      tooDeep = true;
      return false;
    }
    if (!refuseDuplicates) return true;
    if (open.size() < static_cast<std::size_t>(depth)) open.emplace_back();
    Container& c = open[static_cast<std::size_t>(depth - 1)];
    c.isObject = isObject;
    c.elements = 0;
    c.keys.clear();
    return true;
  }
  bool Key(const std::string& key) {
    if (refuseDuplicates) open[static_cast<std::size_t>(depth - 1)].keys.push_back(key);
    return true;
  }
  // Sorted once when the object closes: a linear search per key would be quadratic in big objects.
  bool CloseObject() {
    if (refuseDuplicates) {
      std::vector<std::string>& keys = open[static_cast<std::size_t>(depth - 1)].keys;
      std::sort(keys.begin(), keys.end());
      if (auto same = std::adjacent_find(keys.begin(), keys.end()); same != keys.end()) {
        twice = true;
        duplicate = *same;
        duplicatePlace = PlaceOfInnermost();
        return false;
      }
    }
    return --depth, true;
  }
  // "objects[0].components[2]": the path from the top to the innermost open container.
  std::string PlaceOfInnermost() const {
    std::string place;
    for (int i = 0; i + 1 < depth; ++i) {
      const Container& c = open[static_cast<std::size_t>(i)];
      if (c.isObject)
        place += (place.empty() ? "" : ".") + c.keys.back();
      else
        place += fmt::format("[{}]", c.elements - 1);
    }
    return place;
  }
  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(true); }
  bool key(string_t& k) override { return Key(k); }
  bool end_object() override { return CloseObject(); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_array() override { return --depth, true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error = e.what();
    return false;
  }
};

}  // namespace

json ParseJsonText(const std::string& text, int maxDepth, std::size_t maxValues, DuplicateKeys duplicates) {
  if (const std::size_t nul = text.find('\0'); nul != std::string::npos)
    throw JsonTextError(fmt::format("holds a NUL byte at byte {}", nul));
  DepthCheck check(maxDepth, maxValues, duplicates == DuplicateKeys::Refuse);
  try {
    if (!json::sax_parse(text, &check)) {
      if (check.tooDeep) throw JsonTextError(fmt::format("nests deeper than {} levels", maxDepth));
      if (check.tooMany) throw JsonTextError(fmt::format("holds more than {} values", maxValues));
      if (check.twice)
        throw JsonTextError(fmt::format("duplicate key '{}' {}", check.duplicate,
                                        check.duplicatePlace.empty() ? "at the top level"
                                                                     : "in " + check.duplicatePlace));
      throw JsonTextError(fmt::format("not valid JSON: {}", check.error));
    }
    return json::parse(text);
  } catch (const json::exception& e) {  // a number beyond the range of a double
    throw JsonTextError(fmt::format("not valid JSON: {}", e.what()));
  }
}

}  // namespace kestrune::engine
