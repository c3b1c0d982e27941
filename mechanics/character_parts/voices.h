#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/files/field_set.h"

namespace kestrune {

// The voices a talking character may speak with; a character's voiceId picks one. A voice's
// name starts the file names of its speech clips.
struct Voices {
  struct VoiceData {
    std::string name;
    std::string language;  // authored for the content tools; the game reads only the name
    static void DescribeFields(engine::FieldSet<VoiceData>& f);
  };
  std::vector<VoiceData> voices;

  static constexpr std::size_t kMaxVoices = 256;
  static constexpr std::size_t kMaxNameBytes = 64;
  // 1 to kMaxNameBytes letters, digits, "_" or "-": a name becomes part of a file name, so
  // nothing in it may lead out of the speech folder.
  static bool IsVoiceName(std::string_view name);

  // {"voices": [{"name": "kid1", "language": "en"}, ...]}. A bad name, a missing list or more
  // than kMaxVoices voices throws naming the file and field. An empty list loads (and is
  // reported when a character starts talking with it).
  static std::shared_ptr<Voices> LoadAsset(const std::string& path);
};

}  // namespace kestrune
