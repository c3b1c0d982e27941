/*
 * Requests a load when the loading state is entered, prepares the menu while the load runs, and
 * changes state once it is over. The two systems communicate through the LoadingState beside them.
 * EnterStateSys must come first: otherwise, in the entry frame, the finished check could see an
 * idle loader with no request and hand over at once.
 */
#include "presentation/ui/loading/ui_state_loading.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "framework/ui_states/object_fsm.h"
#include "presentation/ui/loading/ui_state_preparation.h"
#include "scenes/values/loading_state.h"

namespace kestrune {

void UIStateLoading::DescribeFields(engine::FieldSet<UIStateLoading>& f) {
  f.Add("ingameState", &UIStateLoading::ingameState)
      .Add("menuState", &UIStateLoading::menuState)
      .Add("creditsState", &UIStateLoading::creditsState)
      .Add("customNextState", &UIStateLoading::customNextState);
}

void UIStateLoading::EnterStateSys::OnUpdate() {
  ForEach<UIStateLoading, LoadingState, ObjectFSMState>([](UIStateLoading& ui, LoadingState& loading, ObjectFSMState& state) {
    if (state.entered) {
      loading.loadRequested = true;
      return;
    }
    engine::GameObject* menu = ui.menuState.get();
    if (ui.menuPrepared || !menu || menu->activeSelf() || loading.state != LoadingState::State::Loading) return;
    // PrepareNext does one piece and returns true, or returns false when none is left. With three
    // pieces, the fourth call sets menuPrepared, and later loads skip the walk.
    ui.menuPrepared = !UIStatePreparation::PrepareNext(*menu, ui.menuPiecesPrepared);
  });
}

void UIStateLoading::ChangeStateIfFinishedSys::OnUpdate() {
  ForEach<UIStateLoading, LoadingState>([](UIStateLoading& ui, LoadingState& loading) {
    // A pending request counts as unfinished, because the loader's state is not yet Loading
    // between the request and the start.
    if (loading.state == LoadingState::State::Loading || loading.loadRequested) return;
    // A custom state wins even when a scene is loaded, and is cleared on use so the next hand-over
    // chooses normally.
    engine::GameObject* next = ui.customNextState.get();
    if (next)
      ui.customNextState = nullptr;
    else
      next = loading.anySceneIsLoaded ? ui.ingameState.get() : ui.menuState.get();
    if (!next)
      throw std::runtime_error(fmt::format("UIStateLoading on '{}' has no {} to go to after the load", ui.gameObject().name(),
                                           loading.anySceneIsLoaded ? "ingameState" : "menuState"));
    ObjectFSMUtils::ChangeToState(*next);
  });
}

template void engine::ComponentRegistry::Register<UIStateLoading>();
template void SystemRegistry::Register<UIStateLoading::EnterStateSys>(std::string_view);
template void SystemRegistry::Register<UIStateLoading::ChangeStateIfFinishedSys>(std::string_view);

}  // namespace kestrune
