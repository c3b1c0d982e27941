/*
 * Chooses between a hard and a soft mask by platform. The choice is made only in the enable
 * handler, so a later change of either platform value has no effect until the component is enabled
 * again.
 */
#include "presentation/ui/visibility/ui_use_hard_mask_on_platform.h"

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/platform/log.h"
#include "engine/ui/widgets/graphic.h"
#include "engine/ui/widgets/mask.h"
#include "framework/platform/game_platform.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void UIUseHardMaskOnPlatform::DescribeFields(engine::FieldSet<UIUseHardMaskOnPlatform>& f) {
  f.Add("platform", &UIUseHardMaskOnPlatform::platform);
}

// Runs inside whatever enabled the object (a scene load among them): what is missing is logged.
void UIUseHardMaskOnPlatform::ReactiveSys::OnEnable(UIUseHardMaskOnPlatform& rule) {
  auto* soft = rule.GetComponent<engine::SoftMask>();
  auto* hard = rule.GetComponent<engine::Mask>();
  auto* graphic = rule.GetComponent<engine::Graphic>();
  const GamePlatform* platform = FirstInstance<GamePlatform>::Object();
  // All four are checked before anything is switched, so a failure never leaves the masks half
  // changed. If several are missing, the message names the GamePlatform first.
  if (!soft || !hard || !graphic || !platform) {
    engine::Log::Error("UIUseHardMaskOnPlatform on " + rule.name() + " needs " +
                       (!platform ? "a GamePlatform in the scene" : "a SoftMask, a Mask and a Graphic"));
    return;
  }
  // With rule.platform at Android, Android turns the Mask and Graphic on and the SoftMask off; any
  // other platform does the reverse. Exactly one of the two masks ends up enabled.
  const bool useHard = platform->platform == rule.platform;
  soft->SetEnabled(!useHard);
  hard->SetEnabled(useHard);
  graphic->SetEnabled(useHard);
}

template void engine::ComponentRegistry::Register<UIUseHardMaskOnPlatform>();
template void SystemRegistry::Register<UIUseHardMaskOnPlatform::ReactiveSys>(std::string_view);

}  // namespace kestrune
