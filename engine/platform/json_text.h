#pragma once

#include <cstddef>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace kestrune::engine {

// JSON text from a file a user can edit, refused when it nests deeper than allowed (the tree's
// copies, comparisons and dumps recurse) or holds a NUL byte (the parser would end the text there
// and ignore the rest). The text is read once: the tree is built as it is checked, and the parse
// stops at the first fault, so no refused tree grows deeper or larger than the limits.
class JsonTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What to do with a key written twice in one object. The tree keeps only the last value, so a
// file that relies on the first one would silently lose it.
enum class DuplicateKeys { KeepLast, Refuse };

// Throws JsonTextError for a NUL byte, nesting beyond maxDepth, more than maxValues values
// (numbers, strings, lists, objects...: each costs tens of bytes once built), invalid JSON, a
// number too large for a double or, when asked, a duplicate key; the message says what and where
// (line and column or byte; for a duplicate key the object's place, "objects[0].components[2]").
// Of several faults the first in the text is named; a duplicate key where its second copy stands.
nlohmann::json ParseJsonText(const std::string& text, int maxDepth,
                             std::size_t maxValues = std::numeric_limits<std::size_t>::max(),
                             DuplicateKeys duplicates = DuplicateKeys::KeepLast);

}  // namespace kestrune::engine
