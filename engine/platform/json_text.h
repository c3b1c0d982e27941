#pragma once

#include <cstddef>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace kestrune::engine {

// JSON text from a file a user can edit, refused before any tree is built when it nests deeper
// than allowed (the tree's copies, comparisons and dumps recurse) or holds a NUL byte (the
// parser would end the text there and ignore the rest).
class JsonTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws JsonTextError for a NUL byte, nesting beyond maxDepth, more than maxValues values
// (numbers, strings, lists, objects...: each costs tens of bytes once built), invalid JSON or a
// number too large for a double; the message says what and where (line and column or byte).
nlohmann::json ParseJsonText(const std::string& text, int maxDepth,
                             std::size_t maxValues = std::numeric_limits<std::size_t>::max());

}  // namespace kestrune::engine
