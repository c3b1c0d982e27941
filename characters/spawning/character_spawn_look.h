#pragma once

#include <vector>

#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "engine/core/files/resources.h"
#include "engine/render/texture.h"
#include "framework/collections/fast_list.h"

namespace kestrune {

// New characters each get one of these looks, drawn from the shared random source: a texture
// of the same size as the one their sprites are cut from (the same sheet in other colours), so
// every rectangle and animation holds. A null entry keeps the sprites' own texture. Read once per
// spawned batch, for every kind of character; it counts while present, enabled or not.
class CharacterSpawnSetting_RandomLook : public engine::Component {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_RandomLook, engine::Component)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_RandomLook>& f);
  std::vector<engine::AssetRef<engine::Texture>> looks;
};

struct CharacterSpawnLookUtils {
  // Gives each object, in order, a look from settingsObj's CharacterSpawnSetting_RandomLook (one
  // draw each): every SpriteRenderer on it and below it draws the look in place of the texture
  // of the first of them that shows a sprite. Without the setting the objects go back to their
  // own textures (a pooled character may come back with an earlier spawn's look). Throws naming
  // the setting's object and field, before any object changes, when a look's size differs from
  // that texture or an object has no sprite to give a look to.
  // templateRoot: what the objects were cloned from, for those that show no sprite yet.
  static void Apply(FastList<engine::GameObject*>& objects, engine::GameObject& settingsObj,
                    const engine::GameObject* templateRoot = nullptr);
};

}  // namespace kestrune
