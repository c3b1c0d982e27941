/*
 * Switches a character's first two sprite renderers between the normal and the hole-masked look,
 * keeping their materials the same as each other.
 */
#include "characters/entity/character_material.h"

#include <stdexcept>

#include "animation_sound/animation/sprite_animation_rendering.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/render/sprite_renderer.h"

namespace kestrune {

void CharacterMaterial::DescribeFields(engine::FieldSet<CharacterMaterial>& f) {
  f.Add("maskedMaterial", &CharacterMaterial::maskedMaterial).Add("defaultMaterial", &CharacterMaterial::defaultMaterial);
}

void CharacterMaterialUtils::SetBelowHoleMaterial(const CharacterMaterial& material, SpriteAnimationRendering& rendering,
                                                  CharacterHoleLayerMode mode) {
  // Checked before anything is written, so this failure leaves the rendering as it was. Renderers
  // past the second are not touched.
  if (rendering.renderers.size() < 2)
    throw std::out_of_range("SetBelowHoleMaterial needs a rendering with at least two renderers");
  const bool masked = mode == CharacterHoleLayerMode::Masked;
  const engine::MaterialRef& chosen = masked ? material.maskedMaterial : material.defaultMaterial;
  engine::SpriteRenderer& first = rendering.renderers[0].ref();
  first.material = chosen;
  // Only the first renderer changes order, from 1 to -1 when masked, while the second keeps its
  // own.
  first.sortingOrder = masked ? -1 : 1;
  rendering.renderers[1].ref().material = chosen;
}

template void engine::ComponentRegistry::Register<CharacterMaterial>();

}  // namespace kestrune
