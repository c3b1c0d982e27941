#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/loop/sequence.h"
#include "framework/system/all_instances.h"

namespace kestrune {

class SoundDefinition;
namespace engine {
class AudioClip;
}

// A line to speak: its text in the language it is heard in and, for a language other than
// English, the English text whose clip plays where that language has none.
struct SpokenLine {
  SpokenLine(std::string englishLine) : text(std::move(englishLine)) {}  // NOLINT: an English line
  SpokenLine(std::string text, std::string language, std::string englishText)
      : text(std::move(text)), language(std::move(language)), englishText(std::move(englishText)) {}

  std::string text;
  std::string language = "en";
  std::string englishText;  // read only when language is not "en"
};

// Host of the running speech tasks (scene-wide, first instance used). A task plays the clip of
// a text in a voice, or waits as long as the text would take when there is no clip.
class TextToSpeech : public AutoSystemData<TextToSpeech> {
  KESTRUNE_COMPONENT(TextToSpeech, AutoSystemData<TextToSpeech>)

 public:
  static void DescribeFields(engine::FieldSet<TextToSpeech>&) {}

  // Starts a speech task on this component; it runs in the sequence phase, waits in scaled game
  // time and calls onFinish when it ends (not when it is stopped). The clip is looked up under
  // speech/<line.language>, then the English text's under speech/en; without either the line is
  // logged and timed by line.text.
  static engine::SequenceHandle Say(TextToSpeech& host, SpokenLine line, std::string voice,
                                    engine::GameObject* targetObject, std::shared_ptr<SoundDefinition> soundDefinition,
                                    float delayBefore, float delayAfter, std::function<void()> onFinish);
  // Stops a task: no callback, and its clip falls silent.
  static void StopSay(engine::SequenceHandle& handle);

  // Clips remembered at most; past it the memory starts over.
  static constexpr std::size_t kMaxRememberedClips = 4096;

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  // The clip of a line in a voice, looked up once per voice and line (null: it has none), so a
  // line after the first reads no folder and builds no path.
  std::shared_ptr<engine::AudioClip> ClipOf(const SpokenLine& line, const std::string& voice);

  std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>, KeyHash, std::equal_to<>> clips_;
  std::string key_;  // voice, language, text and English text, NUL between; kept for its storage
};

}  // namespace kestrune
