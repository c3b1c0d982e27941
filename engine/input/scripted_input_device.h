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
// is listed once more as Ended.
//
// A script may instead be a list of segments, each named after a game scene: a segment's frames
// count from the start of its scene, so a script of a long chain of scenes keeps its timing when
// a scene before it takes longer. A starting scene takes the first segment of its name after the
// last one taken (a name may come again, for the same scene later in the chain); a scene with no
// such segment gets no input. Format: assets/README.md.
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
  static constexpr std::size_t kMaxSceneName = 256;  // characters

  // The entries of one game scene, frames counted from its start.
  struct Segment {
    std::string scene;
    std::vector<Entry> entries;
  };

  // Reads a script; a bad one throws std::runtime_error naming `source` and the field.
  static std::unique_ptr<ScriptedInputDevice> FromJson(const nlohmann::json& script, const std::string& source);
  static std::unique_ptr<ScriptedInputDevice> Load(const std::string& path);

  ScriptedInputDevice(bool touchSupported, bool mousePresent, std::vector<Entry> entries);
  ScriptedInputDevice(bool touchSupported, bool mousePresent, std::vector<Segment> segments);

  bool touchSupported() override { return touchSupported_; }
  bool mousePresent() override { return mousePresent_; }
  glm::vec2 mousePosition() override { return Current().mouse; }
  bool GetMouseButton(int button) override;
  std::span<const Touch> touches() override;
  bool GetKeyDown(KeyCode key) override;
  bool anyKeyDown() override;
  glm::vec2 mouseScrollDelta() override;
  void SceneStarted(std::string_view name) override;

 private:
  const Entry& Current();
  void Refresh();
  const std::vector<Entry>& Timeline() const;

  bool touchSupported_;
  bool mousePresent_;
  std::vector<Entry> entries_;  // by rising frame (a script without segments)
  std::vector<Segment> segments_;
  int segment_ = -1;             // the segment of the running scene; -1: none
  std::size_t nextSegment_ = 0;  // where the search for the next scene's segment begins
  std::int64_t anchor_ = 0;      // Clock::framesSinceLaunch when segment_'s scene started
  Entry none_;                   // before the first entry, and in a scene without a segment
  std::size_t at_ = 0;           // entries of the timeline before this one have begun
  std::int64_t frame_ = -1;      // Clock::framesSinceLaunch at the last refresh
  std::int64_t local_ = -1;      // the timeline's frame at the last refresh
  std::vector<Touch> touches_;
};

}  // namespace kestrune::engine
