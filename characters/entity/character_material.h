#pragma once

#include <array>
#include <string_view>

#include "engine/core/files/field_set.h"
#include "engine/core/files/resources.h"
#include "engine/platform/enum_names.h"
#include "engine/render/material.h"
#include "framework/system/all_instances.h"

namespace kestrune {

class SpriteAnimationRendering;

enum class CharacterHoleLayerMode { Normal = 0, Masked = 1 };

// A character's sprite materials: the normal one and the one shown only outside hole masks.
class CharacterMaterial : public AutoSystemData<CharacterMaterial> {
  KESTRUNE_COMPONENT(CharacterMaterial, AutoSystemData<CharacterMaterial>)

 public:
  static void DescribeFields(engine::FieldSet<CharacterMaterial>& f);
  engine::AssetRef<engine::Material> maskedMaterial;
  engine::AssetRef<engine::Material> defaultMaterial;
};

struct CharacterMaterialUtils {
  // The first renderer gets the mode's material and sorting order (-1 masked, 1 normal), the
  // second the same material. Throws when the rendering has fewer than two renderers.
  static void SetBelowHoleMaterial(const CharacterMaterial& material, SpriteAnimationRendering& rendering,
                                   CharacterHoleLayerMode mode);
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::CharacterHoleLayerMode> {
  using E = kestrune::CharacterHoleLayerMode;
  static constexpr std::array<std::pair<std::string_view, E>, 2> values{{{"Normal", E::Normal}, {"Masked", E::Masked}}};
};
