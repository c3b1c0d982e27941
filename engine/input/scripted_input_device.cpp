/*
 * Parses a JSON script into timelines of input entries and plays them back by frame number.
 * Loading checks the fields and fills either one timeline or a list of scene segments; playback
 * tells the two apart by whether the segment list is empty. Queries for mouse, keys and touches go
 * through Refresh, which works once per frame count, moves the position in the timeline and
 * derives touch phases by comparing the entry in force with the touches it listed before. A
 * segment plays only after SceneStarted has chosen it and noted the frame its entries count from.
 */
#include "engine/input/scripted_input_device.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/files/authored_json.h"
#include "engine/core/scenes/load_context.h"
#include "engine/loop/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"

namespace kestrune::engine {

namespace {
using json = nlohmann::json;

// Gives the failures found while reading one form, with the source and the field's path. It keeps
// only a reference to the source, so that string must outlive the reader.
struct Reader {
  const std::string& source;
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw std::runtime_error(fmt::format("Input script {}: {}: {}", source, where, what));
  }
  const json& Field(const json& object, const char* name, const std::string& where) const {
    // Checked first because at() would throw the JSON library's own exception, which names neither
    // the script nor the place.
    if (!object.contains(name)) Fail(where, fmt::format("'{}' is missing", name));
    return object.at(name);
  }
  double Number(const json& value, const std::string& where, double min, double max) const {
    if (!value.is_number()) Fail(where, "must be a number");
    const double v = value.get<double>();
    // Both bounds are allowed values. NaN passes the two comparisons, so isfinite is what refuses
    // it.
    if (!std::isfinite(v) || v < min || v > max) Fail(where, fmt::format("{} is not within {}..{}", v, min, max));
    return v;
  }
  // Goes by the value, not the JSON type: 3.0 is accepted as 3, while 3.5 fails. The range check
  // in Number comes before the cast, which keeps the cast from overflowing with the bounds used
  // here.
  std::int64_t Integer(const json& value, const std::string& where, double min, double max) const {
    const double v = Number(value, where, min, max);
    if (v != std::floor(v)) Fail(where, fmt::format("{} is not a whole number", v));
    return static_cast<std::int64_t>(v);
  }
  glm::vec2 Point(const json& value, const std::string& where) const {
    if (!value.is_array() || value.size() != 2) Fail(where, "must be [x, y]");
    return {static_cast<float>(Number(value[0], where + "[0]", -ScriptedInputDevice::kMaxCoordinate,
                                      ScriptedInputDevice::kMaxCoordinate)),
            static_cast<float>(Number(value[1], where + "[1]", -ScriptedInputDevice::kMaxCoordinate,
                                      ScriptedInputDevice::kMaxCoordinate))};
  }
  const json& List(const json& value, const std::string& where, std::size_t max) const {
    if (!value.is_array()) Fail(where, "must be a list");
    if (value.size() > max) Fail(where, fmt::format("has {} entries, at most {} are allowed", value.size(), max));
    return value;
  }
  void Keys(const json& object, std::initializer_list<std::string_view> known, const std::string& where) const {
    LoadContext ctx(source);
    ctx.SetField(where == "top level" ? "" : where);
    AuthoredJson::RefuseUnknownKeys(object, known, ctx);
  }
  // Only a missing key takes the fallback; a null or a 1 is present without being a boolean, and
  // fails.
  bool Bool(const json& object, const char* name, bool fallback) const {
    if (!object.contains(name)) return fallback;
    if (!object.at(name).is_boolean()) Fail(name, "must be true or false");
    return object.at(name).get<bool>();
  }
};

// Only "frame" is required. A key left out keeps the default of Entry instead of the previous
// entry's value, so a finger or button that stays down must be repeated in each entry.
ScriptedInputDevice::Entry ReadEntry(const Reader& r, const json& item, const std::string& where) {
  if (!item.is_object()) r.Fail(where, "must be an object");
  r.Keys(item, {"frame", "touches", "mouse", "buttons", "keys", "scroll"}, where);
  ScriptedInputDevice::Entry e;
  e.frame = r.Integer(r.Field(item, "frame", where), where + ".frame", 1, 1e9);
  if (item.contains("touches")) {
    const json& touches = r.List(item.at("touches"), where + ".touches", ScriptedInputDevice::kMaxTouches);
    for (std::size_t i = 0; i < touches.size(); ++i) {
      const std::string at = fmt::format("{}.touches[{}]", where, i);
      if (!touches[i].is_object()) r.Fail(at, "must be an object");
      r.Keys(touches[i], {"id", "position"}, at);
      Touch t;
      t.fingerId = static_cast<int>(r.Integer(r.Field(touches[i], "id", at), at + ".id", 0, 1e6));
      t.position = r.Point(r.Field(touches[i], "position", at), at + ".position");
      // Refresh matches fingers by id and stops at the first match, so ids must be unique within
      // an entry.
      if (std::any_of(e.touches.begin(), e.touches.end(), [&](const Touch& o) { return o.fingerId == t.fingerId; }))
        r.Fail(at + ".id", fmt::format("finger {} is listed twice", t.fingerId));
      e.touches.push_back(t);
    }
  }
  if (item.contains("mouse")) e.mouse = r.Point(item.at("mouse"), where + ".mouse");
  if (item.contains("scroll")) e.scroll = r.Point(item.at("scroll"), where + ".scroll");
  if (item.contains("buttons")) {
    const json& buttons = r.List(item.at("buttons"), where + ".buttons", 3);
    // The buttons [0, 2] give 1 | 4 = 5; naming a button twice sets the same bit again.
    for (std::size_t i = 0; i < buttons.size(); ++i)
      e.buttons |= 1u << r.Integer(buttons[i], fmt::format("{}.buttons[{}]", where, i), 0, 2);
  }
  if (item.contains("keys")) {
    const json& keys = r.List(item.at("keys"), where + ".keys", static_cast<std::size_t>(KeyCode::Count));
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const std::string at = fmt::format("{}.keys[{}]", where, i);
      if (!keys[i].is_string()) r.Fail(at, "must be a key name");
      const KeyCode key = Input::KeyCodeByName(keys[i].get<std::string>());
      // Names are resolved while loading, so a misspelt key stops the load instead of never being
      // pressed.
      if (key == KeyCode::None) r.Fail(at, fmt::format("'{}' is no key", keys[i].get<std::string>()));
      e.keys.push_back(key);
    }
  }
  return e;
}

// What all timelines of a script hold together, against the caps.
struct Totals {
  std::size_t entries = 0, touches = 0;
};

// The caller passes the same totals for each segment, so the caps bound the whole script; the
// limit in List alone would let every scene bring a full timeline.
std::vector<ScriptedInputDevice::Entry> ReadTimeline(const Reader& r, const json& value, const std::string& where,
                                                     Totals& totals) {
  const json& frames = r.List(value, where, ScriptedInputDevice::kMaxEntries);
  std::vector<ScriptedInputDevice::Entry> entries;
  entries.reserve(frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const std::string at = fmt::format("{}[{}]", where, i);
    if (++totals.entries > ScriptedInputDevice::kMaxEntries)
      r.Fail(at, fmt::format("the script lists more than {} entries in all", ScriptedInputDevice::kMaxEntries));
    entries.push_back(ReadEntry(r, frames[i], at));
    totals.touches += entries.back().touches.size();
    if (totals.touches > ScriptedInputDevice::kMaxTotalTouches)
      r.Fail(at + ".touches", fmt::format("the script lists more than {} touches in all", ScriptedInputDevice::kMaxTotalTouches));
    // Refresh stops its scan at the first entry still to come, which needs rising frames. Equal
    // frames are refused too: of two entries at frame 5 only the second would ever be in force.
    if (i > 0 && entries[i].frame <= entries[i - 1].frame)
      r.Fail(at + ".frame", fmt::format("frame {} does not come after frame {}", entries[i].frame, entries[i - 1].frame));
  }
  return entries;
}
}  // namespace

std::unique_ptr<ScriptedInputDevice> ScriptedInputDevice::FromJson(const json& script, const std::string& source) {
  const Reader r{source};
  if (!script.is_object()) r.Fail("top level", "must be an object");
  r.Keys(script, {"touchSupported", "mousePresent", "frames", "scenes"}, "top level");
  const bool touch = r.Bool(script, "touchSupported", true), mouse = r.Bool(script, "mousePresent", false);
  Totals totals;
  if (!script.contains("scenes"))
    return std::make_unique<ScriptedInputDevice>(touch, mouse, ReadTimeline(r, r.Field(script, "frames", "top level"), "frames", totals));
  if (script.contains("frames")) r.Fail("top level", "give either 'frames' or 'scenes', not both");
  const json& scenes = r.List(script.at("scenes"), "scenes", kMaxEntries);
  std::vector<Segment> segments;
  segments.reserve(scenes.size());
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    const std::string where = fmt::format("scenes[{}]", i);
    if (!scenes[i].is_object()) r.Fail(where, "must be an object");
    r.Keys(scenes[i], {"scene", "frames"}, where);
    const json& name = r.Field(scenes[i], "scene", where);
    // The type test must come first, since get<std::string>() throws on any other type. The length
    // is counted in bytes.
    if (!name.is_string() || name.get<std::string>().empty() || name.get<std::string>().size() > kMaxSceneName)
      r.Fail(where + ".scene", fmt::format("must be a game scene's name (1 to {} characters)", kMaxSceneName));
    segments.push_back({name.get<std::string>(), ReadTimeline(r, r.Field(scenes[i], "frames", where), where + ".frames", totals)});
  }
  return std::make_unique<ScriptedInputDevice>(touch, mouse, std::move(segments));
}

// FromJson is called outside the try because its messages already begin with "Input script";
// inside, they would get that prefix twice.
std::unique_ptr<ScriptedInputDevice> ScriptedInputDevice::Load(const std::string& path) {
  json script;
  try {
    script = AuthoredJson::ParseFile(path);
  } catch (const std::exception& e) {
    throw std::runtime_error(fmt::format("Input script {}", e.what()));
  }
  return FromJson(script, path);
}

// Leaves segments_ empty, which marks a plain timeline for Timeline, Refresh and SceneStarted. The
// order of the entries is not checked here, so a caller that builds them itself must pass rising
// frames.
ScriptedInputDevice::ScriptedInputDevice(bool touchSupported, bool mousePresent, std::vector<Entry> entries)
    : touchSupported_(touchSupported), mousePresent_(mousePresent), entries_(std::move(entries)) {}

ScriptedInputDevice::ScriptedInputDevice(bool touchSupported, bool mousePresent, std::vector<Segment> segments)
    : touchSupported_(touchSupported), mousePresent_(mousePresent), segments_(std::move(segments)) {}

namespace {

// FNV-1a of the scene's name.
std::uint32_t NameSeed(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  // Without the cast, a byte above 127 would be sign-extended where char is signed, and the same
  // name would give another seed there.
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

}  // namespace

// The position and segment are reset before the search, so a scene without a match gets an empty
// timeline. Such a scene leaves nextSegment_ as it was: with segments A, B, A, the scenes A, C, A
// take the first, none and the third. B is passed over then and can't be taken later.
void ScriptedInputDevice::SceneStarted(std::string_view name) {
  if (segments_.empty()) return;
  at_ = 0;
  segment_ = -1;
  for (std::size_t i = nextSegment_; i < segments_.size(); ++i) {
    if (segments_[i].scene != name) continue;
    segment_ = static_cast<int>(i);
    nextSegment_ = i + 1;
    anchor_ = Clock::framesSinceLaunch();
    // The scene plays from random numbers of its own, whatever came before it (a scene that took
    // longer, one more sound, a slower load), so a scripted scene plays as it was timed, in the
    // whole chain as in its level played alone.
    Random::InitState(NameSeed(name));
    // The frame of each scene's start, so a run's log shows where each segment was played.
    Log::Info(fmt::format("Input script: scene '{}' (scenes[{}]) starts after frame {}", name, i, anchor_));
    return;
  }
}

// Returns a reference, so the case without a segment needs an empty list that outlives the call.
const std::vector<ScriptedInputDevice::Entry>& ScriptedInputDevice::Timeline() const {
  static const std::vector<Entry> kNone;
  if (segments_.empty()) return entries_;
  return segment_ < 0 ? kNone : segments_[static_cast<std::size_t>(segment_)].entries;
}

// at_ counts the entries begun, so the one in force is at at_ - 1. Refresh has to come first, as
// it moves at_.
const ScriptedInputDevice::Entry& ScriptedInputDevice::Current() {
  Refresh();
  return at_ == 0 ? none_ : Timeline()[at_ - 1];
}

void ScriptedInputDevice::Refresh() {
  // Frames of the process's run: the reload of build index 0 restarts the clock's frame count,
  // and the script goes on where it was. A test's Clock::Reset starts the timeline over.
  // A segment's frames count from its scene's start.
  const std::int64_t frame = Clock::framesSinceLaunch();
  // Later queries in a frame must find the same touches: a second pass would turn Began into
  // Stationary and drop the Ended ones.
  if (frame == frame_) return;
  frame_ = frame;
  const std::vector<Entry>& entries = Timeline();
  // With a scene started at frame 500, frame 501 is the segment's frame 1.
  local_ = segments_.empty() ? frame : frame - anchor_;
  // True when the count has gone back behind the entry in force. The touches are dropped without
  // an Ended, and the scan below starts from the first entry.
  if (at_ > 0 && entries[at_ - 1].frame > local_) {
    at_ = 0;
    touches_.clear();
  }
  while (at_ < entries.size() && entries[at_].frame <= local_) ++at_;
  // If the count jumps from 2 to 6 over entries at 3 and 5, the one at 5 holds and the one at 3 is
  // never seen.
  const Entry& entry = at_ == 0 ? none_ : entries[at_ - 1];

  // Dropped before the matching, so a finger that ended at the last refresh and is listed again
  // comes back as Began.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : touches_) {
    const auto now = std::find_if(entry.touches.begin(), entry.touches.end(),
                                  [&](const Touch& o) { return o.fingerId == t.fingerId; });
    if (now == entry.touches.end()) {
      t.phase = TouchPhase::Ended;
      continue;
    }
    // Compared before the position is overwritten. While one entry holds over several frames, its
    // fingers read as Stationary after the first.
    t.phase = now->position == t.position ? TouchPhase::Stationary : TouchPhase::Moved;
    t.position = now->position;
  }
  for (const Touch& t : entry.touches)
    if (std::none_of(touches_.begin(), touches_.end(), [&](const Touch& o) { return o.fingerId == t.fingerId; }))
      touches_.push_back({t.fingerId, t.position, TouchPhase::Began});
}

bool ScriptedInputDevice::GetMouseButton(int button) {
  // The range test guards the shift, which is undefined for a negative count.
  return button >= 0 && button < 3 && (Current().buttons & (1u << button)) != 0;
}

std::span<const Touch> ScriptedInputDevice::touches() {
  Refresh();
  return touches_;
}

bool ScriptedInputDevice::GetKeyDown(KeyCode key) {
  const Entry& e = Current();
  // An entry at frame 10 stays in force until the next one, but its keys count at frame 10 alone.
  // Current must run before this test, because it updates at_ and local_.
  return at_ > 0 && e.frame == local_ && std::find(e.keys.begin(), e.keys.end(), key) != e.keys.end();
}

glm::vec2 ScriptedInputDevice::mouseScrollDelta() {
  const Entry& e = Current();
  // Without the frame test one wheel step would repeat on each frame the entry holds.
  return at_ > 0 && e.frame == local_ ? e.scroll : glm::vec2(0.0f);
}

bool ScriptedInputDevice::anyKeyDown() {
  const Entry& e = Current();
  return at_ > 0 && e.frame == local_ && !e.keys.empty();
}

}  // namespace kestrune::engine
