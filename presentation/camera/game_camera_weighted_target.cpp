/*
 * Places a camera at the weighted average of several followed points. Each target first copies the
 * position of the object it follows, then the group system gathers the targets below it and
 * averages their positions. The target system therefore has to run before the group system, or the
 * camera trails by one update.
 */
#include "presentation/camera/game_camera_weighted_target.h"

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "framework/system/system_registration.h"
#include "presentation/camera/game_camera_manager.h"

namespace kestrune {

namespace {
// Smallest weight sum that is divided by; at or below it the group leaves the camera alone.
constexpr float kMinWeightSum = 0.000001f;

// Depth-first walk that depends on GetComponents adding to the list rather than replacing it. An
// inactive child cuts off its whole subtree, while the starting object is not tested.
void CollectTargets(const engine::GameObject& object, std::vector<GameCameraWeightedTarget*>& out) {
  object.GetComponents(out);
  for (engine::GameObject* child : object.children())
    if (child->activeInHierarchy()) CollectTargets(*child, out);
}
}  // namespace

void GameCameraWeightedTarget::DescribeFields(engine::FieldSet<GameCameraWeightedTarget>& f) {
  f.Add("weight", &GameCameraWeightedTarget::weight, {0, 1e6})
      .Add("targetObject", &GameCameraWeightedTarget::targetObject);
}

void GameCameraWeightedTarget::Sys::OnUpdateInstance(GameCameraWeightedTarget& target) {
  if (const engine::GameObject* followed = target.targetObject.get())
    target.transform().SetPosition(followed->transform().position());
}

void GameCameraWeightedTargetGroup::Sys::OnUpdate() {
  ForEach<GameCameraWeightedTargetGroup, CameraReferenceObject>(
      [this](GameCameraWeightedTargetGroup& group, CameraReferenceObject& reference) {
        UpdateGroup(group, reference.targetCamera.get());
      });
}

void GameCameraWeightedTargetGroup::Sys::UpdateGroup(GameCameraWeightedTargetGroup& group,
                                                     engine::GameObject* targetCamera) {
  // Clearing drops the last group's targets but keeps the vector's capacity for the next one.
  targets_.clear();
  CollectTargets(group.gameObject(), targets_);
  float sum = 0;
  for (const GameCameraWeightedTarget* target : targets_) sum += target->weight;
  if (sum <= kMinWeightSum) return;

  glm::vec2 p{0, 0};
  // Weights are normalised by the sum: weights 1 and 3 at x 0 and 8 give 0.25 * 0 + 0.75 * 8 = 6.
  for (const GameCameraWeightedTarget* target : targets_)
    p += (target->weight / sum) * glm::vec2(target->transform().position());
  // Checked only after the weight test, so a group with no effective weight may lack a camera
  // without throwing.
  if (!targetCamera)
    throw std::runtime_error("GameCameraWeightedTargetGroup on " + group.name() + ": its CameraReferenceObject names no camera");
  targetCamera->transform().SetPosition({p.x, p.y, 0});
}

template void engine::ComponentRegistry::Register<GameCameraWeightedTarget>();
template void engine::ComponentRegistry::Register<GameCameraWeightedTargetGroup>();
template void SystemRegistry::Register<GameCameraWeightedTarget::Sys>(std::string_view);
template void SystemRegistry::Register<GameCameraWeightedTargetGroup::Sys>(std::string_view);

}  // namespace kestrune
