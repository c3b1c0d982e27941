#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "animation_sound/animation/sprite_data.h"
#include "animation_sound/animation/sprite_direction_index.h"

namespace kestrune {

// One frame of a flip-book animation.
struct SpriteAnimationFrame {
  std::vector<std::shared_ptr<SpriteData>> spriteData;  // one per view direction; may be null
  std::vector<std::string> events;                      // sent when a player enters the frame
  std::vector<int> generatedEventIds;                   // global ids of `events`, rebuilt on load
  std::vector<std::string> sounds;                      // sound definition assets played with the frame
  glm::vec2 pixelOffset{0.0f};                          // root motion, view pixels

  // Derived on load: pixelOffset in world units.
  const glm::vec2& worldOffset() const { return worldOffset_; }
  // Derived on load: finds the set shown for a view angle.
  const SpriteDirectionIndex& directions() const { return directions_; }

 private:
  friend class SpriteAnimation;
  glm::vec2 worldOffset_{0.0f};
  SpriteDirectionIndex directions_;
};

// A flip-book animation asset. Authored fields first; the rest is derived by Load.
//
// Where the derived values would divide by zero they are defined instead: an animation whose
// frame 0 has no sprite (0 pixels per unit) has zero world offsets, and one without frames has
// a full length of 0 ticks and moves 0 per tick. Neither feeds root motion or gait speeds.
class SpriteAnimation {
 public:
  std::vector<SpriteAnimationFrame> frames;
  int skipFrames = 0;  // each frame shows for skipFrames + 1 ticks; never negative
  bool allowMirror = true;
  glm::vec2 pixelOffsetToFirstFrame{0.0f};
  bool synchronizedSkipFrames = false;

  // Works out the derived values from the asset's name (the file name without folder and
  // ".json") and its frames. A name with a bad angle or index gives an error message (empty:
  // none) instead of throwing and stops there: every derived value, the base name too, stays
  // as it was.
  std::string Load(const std::string& assetName);

  const std::string& baseName() const { return baseName_; }
  float fullOffsetDistance() const { return fullOffsetDistance_; }
  const std::vector<glm::vec2>& worldOffsetsUntilEnd() const { return worldOffsetsUntilEnd_; }
  const glm::vec2& firstFrameWorldOffset() const { return firstFrameWorldOffset_; }
  int frameLengthInTicks() const { return frameLengthInTicks_; }
  int fullLengthInTicks() const { return fullLengthInTicks_; }
  float movementPerTick() const { return movementPerTick_; }

  // The JSON file (see assets/README.md). A wrong or unknown field throws naming the file and the
  // field; a bad name is logged as an error naming the file, and the animation loads without
  // derived values.
  static std::shared_ptr<SpriteAnimation> LoadAsset(const std::string& path);

  static constexpr int kMaxFrames = 10000;
  static constexpr int kMaxSkipFrames = 1000;
  static constexpr double kMaxPixelOffset = 1e5;  // |x| and |y| of a root motion, view pixels

 private:
  std::string baseName_;
  float fullOffsetDistance_ = 0;
  std::vector<glm::vec2> worldOffsetsUntilEnd_;
  glm::vec2 firstFrameWorldOffset_{0.0f};
  int frameLengthInTicks_ = 1;
  int fullLengthInTicks_ = 0;
  float movementPerTick_ = 0;
};

}  // namespace kestrune
