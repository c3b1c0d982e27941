#include "animation_sound/animation/sprite_animation_rendering_utils.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "animation_sound/animation/animation_problems.h"
#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_rendering.h"
#include "geometry/math/float_math.h"

namespace kestrune {

namespace {
using Rendering = SpriteAnimationRenderingUtils;

// Every player of a scene shares one camera root: the angle worked out from its world rotation
// is kept for as long as that rotation stays the same.
float CameraAngle(const SpriteAnimationRendering& rendering) {
  const engine::GameObject* root = rendering.cameraRoot.get();
  if (!root) return 0.0f;
  static glm::quat lastRotation{1, 0, 0, 0};
  static float lastAngle = 0;
  const glm::quat& rotation = root->transform().rotation();
  if (rotation != lastRotation) {
    lastRotation = rotation;
    lastAngle = root->transform().rotationZ();
  }
  return lastAngle;
}

bool Mirrored(const SpriteAnimationPlayer& p, const SpriteAnimationRendering& rendering) {
  return rendering.preferMirrored && (!p.currentAnim || p.currentAnim->allowMirror);
}

void Assign(const SpriteAnimationPlayer& p, const SpriteAnimationRendering& rendering, const SpriteData* set);

// Shows frame with the siblings and the camera angle already looked up.
void Show(SpriteAnimationPlayer& p, const SpriteAnimationRendering& rendering,
          const SpriteAnimationDirection* direction, float cameraAngle, const SpriteAnimationFrame* frame) {
  if (!p.isActiveAndEnabled() || !frame || !rendering.isRenderingEnabled)
    return Assign(p, rendering, nullptr);
  float out = (direction ? direction->lookDirectionAngle : 0.0f) - cameraAngle;
  // Mirrored: the direction reflected about the vertical.
  if (Mirrored(p, rendering)) out = 90 - WrappedDeltaAngle(90, out);
  const SpriteData* set = SpriteAnimationFrameUtils::GetSpriteDataInDirection(*frame, out);
  if (!set)
    ReportAnimationProblemOnce(frame,
                               fmt::format("A frame of animation {} has no sprite set; nothing is shown",
                                           AnimationName(p.currentAnim)));
  Assign(p, rendering, set);
}

void Assign(const SpriteAnimationPlayer& p, const SpriteAnimationRendering& rendering,
            const SpriteData* set) {
  const bool flipped = Mirrored(p, rendering) != (set && set->flipX);
  const std::size_t sprites = set ? set->sprites.size() : 0;
  if (set && set->spriteHasVertices().size() != sprites)
    ReportAnimationProblemOnce(
        set, "A sprite set was not loaded: its sprites have no vertex flags; they are not shown");
  const std::size_t flags = set ? std::min(sprites, set->spriteHasVertices().size()) : 0;
  for (std::size_t i = 0; i < rendering.renderers.size(); ++i) {
    engine::SpriteRenderer* renderer = rendering.renderers[i].get();
    if (!renderer) continue;
    if (i < flags && set->spriteHasVertices()[i]) {
      if (renderer->sprite.get() != set->sprites[i].get()) renderer->sprite = set->sprites[i];
    } else if (renderer->sprite) {
      renderer->sprite = {};
    }
    if (renderer->flipX != flipped) renderer->flipX = flipped;
  }
}
}  // namespace

const SpriteData* SpriteAnimationFrameUtils::GetSpriteDataInDirection(const SpriteAnimationFrame& frame,
                                                                      float angle) {
  return frame.directions().Find(frame.spriteData, angle);
}

bool Rendering::IsMirrored(const Player& p) {
  const SpriteAnimationRendering* rendering = p.renderingComponent.get();
  return rendering && Mirrored(p, *rendering);
}

float Rendering::ConvertMovementToOutputLookDirAngleInternal(const Player& p, float angle) {
  const SpriteAnimationRendering* rendering = p.renderingComponent.get();
  return rendering ? angle - CameraAngle(*rendering) : 0.0f;
}

float Rendering::ConvertOutputToMovementLookDirAngleInternal(const Player& p, float angle) {
  const SpriteAnimationRendering* rendering = p.renderingComponent.get();
  return rendering ? CameraAngle(*rendering) + angle : 0.0f;
}

void Rendering::UpdateSpritesWithFrame(Player& p, const SpriteAnimationFrame* frame) {
  const SpriteAnimationRendering* rendering = p.renderingComponent.get();
  if (!rendering) return;
  Show(p, *rendering, p.directionComponent.get(), CameraAngle(*rendering), frame);
}

void Rendering::SetSprites(Player& p, const SpriteData* set) {
  if (const SpriteAnimationRendering* rendering = p.renderingComponent.get()) Assign(p, *rendering, set);
}

void Rendering::ClearRenderers(Player& p) {
  const SpriteAnimationRendering* rendering = p.renderingComponent.get();
  if (!rendering) return;
  for (const auto& handle : rendering->renderers)
    if (engine::SpriteRenderer* renderer = handle.get()) renderer->sprite = {};
}

void Rendering::UpdateSpritesRenderer(Player& p) {
  SpriteAnimationRendering* rendering = p.renderingComponent.get();
  if (!rendering || !rendering->enabled() || !rendering->cameraRoot) return;
  const float cameraAngle = CameraAngle(*rendering);
  const SpriteAnimationDirection* direction = p.directionComponent.get();
  if (!rendering->isDirty && rendering->lastShownFrame == p.currentFrame &&
      Approximately(cameraAngle, rendering->lastCameraAngle) &&
      (!direction || Approximately(direction->lookDirectionAngle, rendering->lastLookDirectionAngle)))
    return;
  Show(p, *rendering, direction, cameraAngle, p.currentFrame);
  rendering->lastCameraAngle = cameraAngle;
  rendering->lastShownFrame = p.currentFrame;
  if (rendering->lastShownAnimation != p.currentAnim) rendering->lastShownAnimation = p.currentAnim;
  if (direction) rendering->lastLookDirectionAngle = direction->lookDirectionAngle;
  rendering->isDirty = false;
}

void Rendering::SetRenderingEnabled(Player& p, bool enabled) {
  SpriteAnimationRendering* rendering = p.renderingComponent.get();
  if (!rendering) return;
  rendering->isRenderingEnabled = enabled;
  rendering->isDirty = true;
  UpdateSpritesRenderer(p);
}

}  // namespace kestrune
