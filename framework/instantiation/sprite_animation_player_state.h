#pragma once

namespace kestrune {

// What the framework reads of an object's sprite animation player. The animation subsystem's
// player component implements it; the framework finds it among the object's components.
class ISpriteAnimationPlayerState {
 public:
  virtual ~ISpriteAnimationPlayerState() = default;
  virtual bool IsFinishedOrNotPlaying() const = 0;
};

}  // namespace kestrune
