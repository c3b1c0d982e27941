#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "animation_sound/animation/indexed_handle.h"
#include "animation_sound/animation/sprite_animation.h"
#include "animation_sound/animation/sprite_animation_sibling_releases.h"
#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/files/resources.h"
#include "engine/render/sprite_renderer.h"

namespace kestrune {

// The renderers a player shows its frames on, and what it showed last so that a refresh with
// nothing changed is skipped.
class SpriteAnimationRendering : public engine::Component {
  KESTRUNE_COMPONENT(SpriteAnimationRendering, engine::Component)

 public:
  ~SpriteAnimationRendering() override { ++SpriteAnimationSiblingReleases::count; }
  static void DescribeFields(engine::FieldSet<SpriteAnimationRendering>& f);

  // What a refresh reads comes first, so that it touches the line after the component header
  // and little else of the component.
  std::vector<engine::Handle<engine::SpriteRenderer>> renderers;  // renderer i shows sprite i of a set
  engine::Handle<engine::GameObject> cameraRoot;                  // its world z rotation is the camera angle
  bool isRenderingEnabled = true;
  bool isDirty = false;         // the next refresh must not be skipped
  bool preferMirrored = false;  // cleared on the player's first enable
  float lastCameraAngle = 0;
  float lastLookDirectionAngle = 0;
  // Kept as renderers are followed: the targets of the first kIndexedRenderers handles, right
  // while engine::SpriteRenderer's release count stays rendererReleases; the others are followed
  // through their handles.
  static constexpr std::size_t kIndexedRenderers = 2;
  mutable std::uint64_t rendererReleases = 0;
  mutable std::array<CachedTarget<engine::SpriteRenderer>, kIndexedRenderers> rendererTargets{};
  // The set place the last refresh read from its frame's direction table, for the next frame of
  // the same layout seen at the same angle.
  SpriteDirectionIndex::KeptPlace keptPlace;
  const SpriteAnimationFrame* lastShownFrame = nullptr;
  engine::AssetRef<SpriteAnimation> lastShownAnimation;  // keeps lastShownFrame's animation alive
};

}  // namespace kestrune
