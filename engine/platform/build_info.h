#pragma once

#include <string_view>

namespace kestrune::engine {

// Facts about the build, written at build time (scripts/build_info.cmake).
namespace BuildInfo {
// The application's version, from the project's version.
std::string_view version();
// The commit the build was made from (40 hex digits); empty when git could not tell.
std::string_view commit();
}  // namespace BuildInfo

}  // namespace kestrune::engine
