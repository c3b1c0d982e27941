#pragma once

#include <string>
#include <string_view>

namespace kestrune {

struct FileUtils {
  // A copy in which every character not allowed in a file name here ("/" and NUL on Linux),
  // and every "?", "!" and space, is replaced by "-".
  static std::string GetSafeFileName(std::string_view fileName);
};

}  // namespace kestrune
