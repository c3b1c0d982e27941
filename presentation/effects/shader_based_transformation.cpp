/*
 * Hands a translation, a shear and a rotation to sprite shaders through each renderer's property
 * block. Awake gathers the renderers, the setters check and store a value, and UpdateRenderer
 * pushes all three together. Values set while the component is inactive are only stored, and
 * OnEnable pushes them later. ShaderRotationFromTransform feeds SetRotation from the transform on
 * each LateUpdate.
 */
#include "presentation/effects/shader_based_transformation.h"

#include <cmath>
#include <stdexcept>

#include "animation_sound/animation/sprite_animation_rendering.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"

namespace kestrune {

namespace {
constexpr int kMaxDepth = 64;  // deeper is taken as a runaway tree

void CollectRenderers(engine::GameObject& object, std::vector<engine::Handle<engine::SpriteRenderer>>& out,
                      int depth) {
  // The starting object is depth 0, so levels 0 to 64 are collected and renderers below them are
  // left out without a message.
  if (depth > kMaxDepth) return;
  std::vector<engine::SpriteRenderer*> found;
  object.GetComponents(found);
  for (engine::SpriteRenderer* r : found) out.emplace_back(r);
  for (engine::GameObject* child : object.children())
    if (child->activeInHierarchy()) CollectRenderers(*child, out, depth + 1);
}

float Checked(float value, const char* field) {
  // The finite test is needed for NaN, which compares false with the limit and would pass. Callers
  // assign only after this returns, so a rejected value leaves the old one in place.
  if (!std::isfinite(value) || std::fabs(value) > ShaderBasedTransformation::kMaxValue)
    throw std::invalid_argument(std::string("ShaderBasedTransformation: ") + field + " must be finite and within 1e6");
  return value;
}
}  // namespace

void ShaderBasedTransformation::DescribeFields(engine::FieldSet<ShaderBasedTransformation>& f) {
  const engine::NumberRange range{-kMaxValue, kMaxValue};
  f.Add("_translation", &ShaderBasedTransformation::translation_, range)
      .Add("_shear", &ShaderBasedTransformation::shear_, range)
      .Add("_rotation", &ShaderBasedTransformation::rotation_, range);
}

void ShaderBasedTransformation::Awake() {
  renderers.clear();
  if (const auto* rendering = GetComponent<SpriteAnimationRendering>()) {
    // A copy taken once: that component's list has to be filled by now, and later changes to it
    // are not followed.
    renderers = rendering->renderers;
    return;
  }
  CollectRenderers(gameObject(), renderers, 0);
}

void ShaderBasedTransformation::SetTranslation(glm::vec2 value) {
  translation_ = {Checked(value.x, "translation"), Checked(value.y, "translation")};
  UpdateRenderer();
}
void ShaderBasedTransformation::SetShear(float value) {
  shear_ = Checked(value, "shear");
  UpdateRenderer();
}
void ShaderBasedTransformation::SetRotation(float value) {
  rotation_ = Checked(value, "rotation");
  UpdateRenderer();
}

void ShaderBasedTransformation::UpdateRenderer() {
  if (!isActiveAndEnabled()) return;
  for (const auto& handle : renderers) {
    engine::SpriteRenderer* r = handle.get();
    // A handle that no longer yields a renderer is skipped but stays in the list.
    if (!r) continue;
    // The renderer's own block, so values others set on it stay.
    r->propertyBlock.SetVector("_Translation", {translation_.x, translation_.y, 0, 0});
    r->propertyBlock.SetFloat("_ShearX", shear_);
    r->propertyBlock.SetFloat("_Rotation", rotation_);
  }
}

void ShaderRotationFromTransform::LateUpdate() {
  auto* transformation = GetComponent<ShaderBasedTransformation>();
  if (!transformation) throw std::runtime_error("ShaderRotationFromTransform on " + name() + " needs a ShaderBasedTransformation");
  // fmod keeps the sign, so -90 stays -90 and becomes 270 below. The wrap also keeps a large
  // finite rotation within the range SetRotation accepts.
  float z = std::fmod(transform().rotationZ(), 360.0f);
  if (z < 0) z += 360;
  transformation->SetRotation(z);
}

template void engine::ComponentRegistry::Register<ShaderBasedTransformation>();
template void engine::ComponentRegistry::Register<ShaderRotationFromTransform>();

}  // namespace kestrune
