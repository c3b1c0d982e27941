#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/loop/behaviour.h"
#include "engine/render/sprite_renderer.h"

namespace kestrune {

// Moves the pictures of its object's sprite renderers in their shader (a material on
// shaders/sprite_effects): translated, sheared along x and turned about each renderer's origin
// in its own plane, per renderer through its property block ("_Translation", "_ShearX",
// "_Rotation"), so renderers that share a material move apart.
class ShaderBasedTransformation : public engine::Component {
  KESTRUNE_COMPONENT(ShaderBasedTransformation, engine::Component)

 public:
  static constexpr float kMaxValue = 1e6f;
  static void DescribeFields(engine::FieldSet<ShaderBasedTransformation>& f);

  glm::vec2 translation() const { return translation_; }
  float shear() const { return shear_; }
  float rotation() const { return rotation_; }  // degrees
  // Each stores the value and hands the three to the renderers at once (while enabled).
  void SetTranslation(glm::vec2 value);
  void SetShear(float value);
  void SetRotation(float value);

  // Writes the three values into every renderer's block; nothing while not active and enabled.
  void UpdateRenderer();

  // The SpriteAnimationRendering's renderers, else every sprite renderer of the object and its
  // active descendants, taken when the object is first active.
  std::vector<engine::Handle<engine::SpriteRenderer>> renderers;

 protected:
  void Awake() override;
  void OnEnable() override { UpdateRenderer(); }

 private:
  glm::vec2 translation_{0.0f};
  float shear_ = 0;
  float rotation_ = 0;
};

// Beside a ShaderBasedTransformation: its rotation follows this object's world z rotation
// (0..360 degrees) late in every frame.
class ShaderRotationFromTransform : public engine::Behaviour {
  KESTRUNE_COMPONENT(ShaderRotationFromTransform, engine::Behaviour)

 public:
  static void DescribeFields(engine::FieldSet<ShaderRotationFromTransform>&) {}
  void LateUpdate() override;
};

}  // namespace kestrune
