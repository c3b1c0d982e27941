#include "framework/logging/url_parse_utils.h"

namespace kestrune {

namespace {
// The part before the first separator and, when there is one, the part up to the next.
std::string_view Field(std::string_view text, char separator, int index) {
  for (int i = 0; i < index; ++i) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) return {};
    text.remove_prefix(at + 1);
  }
  return text.substr(0, text.find(separator));
}
}  // namespace

std::map<std::string, std::optional<std::string>> UrlParseUtils::GetUrlParams(std::string_view url) {
  std::map<std::string, std::optional<std::string>> params;
  url = url.substr(0, url.find('#'));  // the fragment is not part of the query
  if (url.find('?') == std::string_view::npos) return params;
  std::string_view query = Field(url, '?', 1);
  while (true) {
    const std::size_t end = query.find('&');
    const std::string_view segment = query.substr(0, end);
    if (!segment.empty()) {
      std::string key(Field(segment, '=', 0));
      if (segment.find('=') == std::string_view::npos)
        params[key] = std::nullopt;
      else
        params[key] = std::string(Field(segment, '=', 1));
    }
    if (end == std::string_view::npos) break;
    query.remove_prefix(end + 1);
  }
  return params;
}

}  // namespace kestrune
