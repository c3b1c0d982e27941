#include "presentation/ui/scroll/ui_scroll_target_from_active_scene.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "framework/system/enable_disable_check.h"
#include "framework/system/system_registration.h"
#include "presentation/ui/scroll/ui_scroll_move_to_target.h"
#include "scenes/flow/level_progress.h"
#include "scenes/values/entry_point_address.h"
#include "scenes/values/game_scene_manager.h"

namespace kestrune {

namespace {
// Deeper than any real interface; a runaway tree stops there.
constexpr int kMaxDepth = 64;

// The address components of the object and its descendants, inactive ones too, in hierarchy order.
void Collect(engine::GameObject& object, std::vector<EntryPointAddressComponent*>& out, int depth) {
  if (depth > kMaxDepth) return;
  if (auto* address = object.GetComponent<EntryPointAddressComponent>()) out.push_back(address);
  for (engine::GameObject* child : object.children()) Collect(*child, out, depth + 1);
}

EntryPointAddress ActiveAddress() {
  const GameSceneManager* manager = FirstInstance<GameSceneManager>::Object();
  return manager ? GameSceneManagerUtils::GetActiveSceneEntryPointAddress(*manager) : EntryPointAddress::NoAddress;
}
}  // namespace

void UIScrollTargetFromActiveScene::Sys::OnUpdate() {
  ForEach<UIScrollTargetFromActiveScene, EnableDisableCheck, UIScrollMoveToTarget>(
      [this](UIScrollTargetFromActiveScene& aim, EnableDisableCheck& check, UIScrollMoveToTarget& move) {
        if (!check.wasEnabled) return;
        addresses_.clear();
        Collect(aim.gameObject(), addresses_, 0);
        if (addresses_.empty()) return;
        const EntryPointAddress active = ActiveAddress();
        if (active == EntryPointAddress::NoAddress) {
          // The last level reached keeps the list where it was (the child came back from it).
          const int progress = LevelProgressUtils::GetProgress();
          if (progress != addresses_.back()->address.localId)
            for (EntryPointAddressComponent* a : addresses_)
              if (a->address.localId == progress) {
                move.targetObject = &a->gameObject();
                break;
              }
        } else {
          for (EntryPointAddressComponent* a : addresses_)
            if (a->address == active) {
              move.targetObject = &a->gameObject();
              break;
            }
        }
        if (!move.targetObject) move.targetObject = &addresses_.front()->gameObject();
        // A hidden item (a level locked again since it was reached) would leave the view empty:
        // the list aims at the last item shown instead.
        if (!move.targetObject->activeInHierarchy())
          for (auto a = addresses_.rbegin(); a != addresses_.rend(); ++a)
            if ((*a)->gameObject().activeInHierarchy()) {
              move.targetObject = &(*a)->gameObject();
              break;
            }
        move.requireReset = true;
        addresses_.clear();
      });
}

template void engine::ComponentRegistry::Register<UIScrollTargetFromActiveScene>();
template void SystemRegistry::Register<UIScrollTargetFromActiveScene::Sys>(std::string_view);

}  // namespace kestrune
