#include "engine/platform/json_text.h"

#include <fmt/format.h>

namespace kestrune::engine {

namespace {

using json = nlohmann::json;

// A first pass over the text that only counts nesting; it builds nothing, so a file of a
// million '[' costs one scan.
struct DepthCheck : nlohmann::json_sax<json> {
  int maxDepth;
  std::size_t maxValues;
  int depth = 0;
  std::size_t values = 0;
  bool tooDeep = false;
  bool tooMany = false;
  std::string error;

  DepthCheck(int limit, std::size_t valueLimit) : maxDepth(limit), maxValues(valueLimit) {}
  bool Value() {
    if (++values <= maxValues) return true;
    tooMany = true;
    return false;
  }
  bool Open() {
    if (!Value()) return false;
    if (++depth <= maxDepth) return true;
    tooDeep = true;
    return false;
  }
  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return --depth, true; }
  bool start_array(std::size_t) override { return Open(); }
  bool end_array() override { return --depth, true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error = e.what();
    return false;
  }
};

}  // namespace

json ParseJsonText(const std::string& text, int maxDepth, std::size_t maxValues) {
  if (const std::size_t nul = text.find('\0'); nul != std::string::npos)
    throw JsonTextError(fmt::format("holds a NUL byte at byte {}", nul));
  DepthCheck check(maxDepth, maxValues);
  try {
    if (!json::sax_parse(text, &check)) {
      if (check.tooDeep) throw JsonTextError(fmt::format("nests deeper than {} levels", maxDepth));
      if (check.tooMany) throw JsonTextError(fmt::format("holds more than {} values", maxValues));
      throw JsonTextError(fmt::format("not valid JSON: {}", check.error));
    }
    return json::parse(text);
  } catch (const json::exception& e) {  // a number beyond the range of a double
    throw JsonTextError(fmt::format("not valid JSON: {}", e.what()));
  }
}

}  // namespace kestrune::engine
