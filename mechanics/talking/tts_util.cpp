#include "mechanics/talking/tts_util.h"

#include "framework/logging/file_utils.h"

namespace kestrune {

namespace {
// The longest prefix of at most max bytes that ends on a character boundary.
std::string_view CutUtf8(std::string_view text, std::size_t max) {
  if (text.size() <= max) return text;
  std::size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // continuation byte
  return text.substr(0, end);
}

// A path part that names no folder above it: "." and ".." become "-".
std::string SafePart(std::string_view part) {
  std::string safe = FileUtils::GetSafeFileName(part);
  if (safe == "." || safe == "..") safe = "-";
  return safe;
}
}  // namespace

std::string TTSUtil::GetLanguageDirectory(std::string_view language) {
  return std::string(baseSpeechPath) + "/" + SafePart(language);
}

std::string TTSUtil::GetFilename(std::string_view text, std::string_view voice) {
  const std::string safe = FileUtils::GetSafeFileName(text);
  return SafePart(voice) + "-" + std::string(CutUtf8(safe, kMaxTextBytes));
}

std::string TTSUtil::GetFilePath(std::string_view text, std::string_view voice, std::string_view language) {
  return GetLanguageDirectory(language) + "/" + GetFilename(text, voice);
}

std::string TTSUtil::GetResourcePath(std::string_view text, std::string_view voice, std::string_view language) {
  return GetFilePath(text, voice, language).substr(kResourcePrefixLength);
}

float TTSUtil::EstimateLength(std::string_view text) {
  std::size_t characters = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;  // UTF-8 lead bytes
  return static_cast<float>(characters) / 5.0f + 0.2f;
}

}  // namespace kestrune
