#pragma once

#include <vector>

#include "animation_sound/animation/sprite_animation_sibling_releases.h"
#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The global event ids of the frames a player entered in this frame, for listeners that read
// them before the end-of-frame clear.
class SpriteAnimationPlayerEvents : public AutoSystemData<SpriteAnimationPlayerEvents> {
  KESTRUNE_COMPONENT(SpriteAnimationPlayerEvents, AutoSystemData<SpriteAnimationPlayerEvents>)

 public:
  ~SpriteAnimationPlayerEvents() override { ++SpriteAnimationSiblingReleases::count; }
  static void DescribeFields(engine::FieldSet<SpriteAnimationPlayerEvents>&) {}

  const std::vector<int>& currentEvents() const { return currentEvents_; }
  void Append(int id) { currentEvents_.push_back(id); }

  // Empties every list (frame order 379).
  struct ClearSys : SimpleSystem<SpriteAnimationPlayerEvents> {
    void OnUpdateInstance(SpriteAnimationPlayerEvents& events) override { events.currentEvents_.clear(); }
  };

 private:
  std::vector<int> currentEvents_;
};

}  // namespace kestrune
