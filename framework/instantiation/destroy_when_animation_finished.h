#pragma once

#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Releases its object through its instantiator as soon as the object's sprite animation
// player has finished or plays nothing (a splash, a puff of dust).
class DestroyWhenAnimationFinished : public AutoSystemData<DestroyWhenAnimationFinished> {
  KESTRUNE_COMPONENT(DestroyWhenAnimationFinished, AutoSystemData<DestroyWhenAnimationFinished>)
};

class DestroyWhenAnimationFinishedSystem : public SimpleSystem<DestroyWhenAnimationFinished> {
 public:
  void OnUpdateInstance(DestroyWhenAnimationFinished& component) override;
};

}  // namespace kestrune
