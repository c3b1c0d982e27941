#pragma once

#include <cstddef>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The loading screen's state (beside the loader's LoadingState and an ObjectFSMState): entering
// it asks for a load; once the loader is idle again it hands over to the in-game state when a
// level was loaded, else to the menu, or once to customNextState when that is set. While a load
// runs, the menu state is prepared for its first opening, a piece a frame (UIStatePreparation),
// so that opening it does not stall a frame.
class UIStateLoading : public AutoSystemData<UIStateLoading> {
  KESTRUNE_COMPONENT(UIStateLoading, AutoSystemData<UIStateLoading>)

 public:
  static void DescribeFields(engine::FieldSet<UIStateLoading>& f);
  engine::Handle<engine::GameObject> ingameState;
  engine::Handle<engine::GameObject> menuState;
  engine::Handle<engine::GameObject> creditsState;
  engine::Handle<engine::GameObject> customNextState;  // consumed by the next hand-over
  std::size_t menuPiecesPrepared = 0;
  bool menuPrepared = false;

  // UISystemsGroup 26: the frame the state is entered, the load is requested; in the later
  // frames of a load, the next piece of the menu's preparation.
  struct EnterStateSys : UpdateSystem {
    void OnUpdate() override;
  };
  // UISystemsGroup 27.
  struct ChangeStateIfFinishedSys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
