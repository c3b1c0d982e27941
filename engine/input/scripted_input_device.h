#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/input/input_device.h"

namespace kestrune::engine {

// Replays a timeline of touches, mouse, buttons and keys, for tests and headless runs. Each
// entry of the timeline holds from its frame until the next entry's frame; keys go down in the
// entry's own frame only. Frames count from launch (Clock::framesSinceLaunch), so the reload of
// build index 0 by an automatic reset does not replay the script from its start. Touch phases
// follow from frame to frame as on a touch screen: a new finger has Began, one that disappears
// is listed once more as Ended. Format: assets/README.md.
class ScriptedInputDevice : public InputDevice {
 public:
  struct Entry {
    std::int64_t frame = 1;
    std::vector<Touch> touches;  // ids and positions
    glm::vec2 mouse{0.0f};
    unsigned buttons = 0;  // bit n: button n held
    std::vector<KeyCode> keys;
    glm::vec2 scroll{0.0f};  // wheel steps, in the entry's own frame only
  };

  // Limits of a script, so a bad file can't exhaust memory.
  static constexpr std::size_t kMaxEntries = 100000;
  static constexpr std::size_t kMaxTouches = 32;        // in one entry
  static constexpr std::size_t kMaxTotalTouches = 200000;  // in all entries together
  static constexpr double kMaxCoordinate = 1e6;

  // Reads a script; a bad one throws std::runtime_error naming `source` and the field.
  static std::unique_ptr<ScriptedInputDevice> FromJson(const nlohmann::json& script, const std::string& source);
  static std::unique_ptr<ScriptedInputDevice> Load(const std::string& path);

  ScriptedInputDevice(bool touchSupported, bool mousePresent, std::vector<Entry> entries);

  bool touchSupported() override { return touchSupported_; }
  bool mousePresent() override { return mousePresent_; }
  glm::vec2 mousePosition() override { return Current().mouse; }
  bool GetMouseButton(int button) override;
  std::span<const Touch> touches() override;
  bool GetKeyDown(KeyCode key) override;
  bool anyKeyDown() override;
  glm::vec2 mouseScrollDelta() override;

 private:
  const Entry& Current();
  void Refresh();

  bool touchSupported_;
  bool mousePresent_;
  std::vector<Entry> entries_;  // by rising frame
  Entry none_;                  // before the first entry
  std::size_t at_ = 0;          // entries before this one have begun
  std::int64_t frame_ = -1;  // Clock::framesSinceLaunch at the last refresh
  std::vector<Touch> touches_;
};

}  // namespace kestrune::engine
