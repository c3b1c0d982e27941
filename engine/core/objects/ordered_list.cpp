/*
 * Hands out one process-wide vector of list walks, created on first call and never destroyed.
 */
#include "engine/core/objects/ordered_list.h"

namespace kestrune::engine::detail {

std::vector<ListWalk>& ActiveListWalks() {
  static auto& walks = *new std::vector<ListWalk>;
  return walks;
}

}  // namespace kestrune::engine::detail
