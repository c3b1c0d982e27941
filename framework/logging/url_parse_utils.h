#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

struct UrlParseUtils {
  // The parameters of the query between the first and any second "?", up to a "#" fragment: key
  // to value, none for a segment without "="; a repeated key keeps its last value. Values are
  // kept as written.
  static std::map<std::string, std::optional<std::string>> GetUrlParams(std::string_view url);
};

}  // namespace kestrune
