#pragma once

#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A button that forgets every stored preference when clicked: the store is emptied and every
// enabled setting reads its default back in the next frame, with nothing written in this one.
class UIButton_ResetAll : public AutoSystemData<UIButton_ResetAll> {
  KESTRUNE_COMPONENT(UIButton_ResetAll, AutoSystemData<UIButton_ResetAll>)

 public:
  // UISystemsGroup 9.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
