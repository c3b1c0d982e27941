/*
 * Checks by table how the query of a URL becomes a map of names to optional values.
 */
#include "framework/logging/url_parse_utils.h"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using Params = std::map<std::string, std::optional<std::string>>;

TEST(UrlParseUtils, GetUrlParamsTable) {
  // A name without an equals sign has no value, while "b=" has an empty one. Empty pairs are
  // skipped and the last duplicate wins. Text after a second equals sign or question mark is
  // dropped: "a=1=2" gives 1 and "c=x?ignored=1" gives x.
  const std::pair<const char*, Params> cases[] = {
      {"https://kestrune.example/play", {}},
      {"https://kestrune.example/play?", {}},
      {"https://x/?scene=3&debug", {{"scene", "3"}, {"debug", std::nullopt}}},
      {"https://x/?a=1&&a=2", {{"a", "2"}}},
      {"https://x/?a=1=2&b=&c=x?ignored=1", {{"a", "1"}, {"b", ""}, {"c", "x"}}},
      // A fragment ends the query; a "?" inside it starts none.
      {"https://x/?scene=3#top", {{"scene", "3"}}},
      {"https://x/?scene=3&debug#x&y=1", {{"scene", "3"}, {"debug", std::nullopt}}},
      {"https://x/#frag?scene=3", {}},
      {"https://x/?#scene=3", {}},
  };
  for (const auto& [url, expected] : cases) EXPECT_EQ(UrlParseUtils::GetUrlParams(url), expected) << url;
}

}  // namespace
}  // namespace kestrune
