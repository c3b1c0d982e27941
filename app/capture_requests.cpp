/*
 * Parses screenshot requests of the form FRAME:FILE.png and hands out the files due after a given
 * frame. Add validates everything before it stores, so a rejected argument leaves the requests
 * unchanged.
 */
#include "app/capture_requests.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <stdexcept>

namespace kestrune {

void CaptureRequests::Add(const std::string& argument) {
  // Split at the first colon, so the file name may contain more: 3:C:/a.png means frame 3 and
  // C:/a.png.
  const auto colon = argument.find(':');
  const std::string frameText = argument.substr(0, colon);
  int frame = 0;
  // The number must use up all the text before the colon, so 12x is refused, as is a number too
  // large for an int.
  const auto [end, error] = std::from_chars(frameText.data(), frameText.data() + frameText.size(), frame);
  if (colon == std::string::npos || colon + 1 >= argument.size() || frameText.empty() ||
      error != std::errc{} || end != frameText.data() + frameText.size() || frame < 1)
    throw std::invalid_argument("--capture " + argument +
                                ": expected FRAME:FILE.png with a frame number from 1");
  // Only PNG is written; a picture under another name would be a PNG that lies about its kind.
  std::string extension = std::filesystem::path(argument.substr(colon + 1)).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension != ".png")
    throw std::invalid_argument("--capture " + argument +
                                ": only PNG files are written; name the file FILE.png");
  byFrame_[frame].push_back(argument.substr(colon + 1));
}

const std::vector<std::string>& CaptureRequests::After(int frame) const {
  // Outlives the call, so a reference to it can be returned for frames without requests.
  static const std::vector<std::string> none;
  auto it = byFrame_.find(frame);
  return it == byFrame_.end() ? none : it->second;
}

}  // namespace kestrune
