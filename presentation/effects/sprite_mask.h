#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/render/sprite_renderer.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Beside a renderer drawn with shaders/sprite_effects: it shows only where maskSource's sprite
// has alpha (with inverted, only where it has none), through the renderer's property block
// ("_MaskTex", "_MaskTex_ST", "_MaskTransformInverse", "_MaskInverted"). The mask sprite needs
// a texture of its own (its rectangle the whole texture). Disabling leaves the last values.
class SpriteMask : public AutoSystemData<SpriteMask> {
  KESTRUNE_COMPONENT(SpriteMask, AutoSystemData<SpriteMask>)

 public:
  static void DescribeFields(engine::FieldSet<SpriteMask>& f);
  engine::Handle<engine::SpriteRenderer> maskSource;  // its sprite is the mask; none: unchanged
  bool inverted = false;
};

// UpdateSystems 384: hands every enabled mask's values to its renderer.
struct SpriteMaskSystem : SimpleSystem<SpriteMask> {
  void OnUpdateInstance(SpriteMask& mask) override;
};

struct SpriteMaskUtils {
  // Writes the mask's values for the mask renderer's sprite and transform into `target`'s block.
  static void Apply(const SpriteMask& mask, const engine::SpriteRenderer& source, engine::Renderer& target);
};

}  // namespace kestrune
