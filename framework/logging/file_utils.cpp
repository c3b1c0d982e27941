/*
 * Cleans file names one character at a time, so "a b" and "a?b" both give "a-b".
 */
#include "framework/logging/file_utils.h"

namespace kestrune {

std::string FileUtils::GetSafeFileName(std::string_view fileName) {
  std::string safe(fileName);
  for (char& c : safe)
    if (c == '/' || c == '\0' || c == '?' || c == '!' || c == ' ') c = '-';
  return safe;
}

}  // namespace kestrune
