/*
 * Returns views of the version and commit text that the build writes into build_info.inc.
 */
#include "engine/platform/build_info.h"

#include "build_info.inc"

namespace kestrune::engine {

std::string_view BuildInfo::version() { return KESTRUNE_VERSION; }
std::string_view BuildInfo::commit() { return KESTRUNE_COMMIT; }

}  // namespace kestrune::engine
