#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrune {

// Where the speech clips live and how a text's clip is named.
struct TTSUtil {
  static constexpr std::string_view baseSpeechPath = "Assets/Resources/speech";
  // The part of a speech path before the resource path ("Assets/Resources/").
  static constexpr std::size_t kResourcePrefixLength = 17;
  // Longest text part of a clip's file name, in bytes: with the voice, "-" and the extension
  // the name stays well below the 255 bytes a file system allows.
  static constexpr std::size_t kMaxTextBytes = 160;

  // baseSpeechPath + "/" + language.
  static std::string GetLanguageDirectory(std::string_view language);
  // voice + "-" + the text made safe for a file name (FileUtils.GetSafeFileName), cut to
  // kMaxTextBytes without splitting a UTF-8 character. The language is made safe the same way,
  // so no text or code can lead out of the speech folder.
  static std::string GetFilename(std::string_view text, std::string_view voice);
  static std::string GetFilePath(std::string_view text, std::string_view voice, std::string_view language);
  // The clip's resource path below the asset folder: the file path without "Assets/Resources/".
  static std::string GetResourcePath(std::string_view text, std::string_view voice, std::string_view language);
  // Seconds a text takes to say when it has no clip: characters / 5 + 0.2.
  static float EstimateLength(std::string_view text);
};

}  // namespace kestrune
