/*
 * Puts a player's current frame on its sprite renderers. A refresh looks up the camera angle and
 * stops if frame and angles match the last recorded ones. Otherwise Show picks the sprite set for
 * the look angle relative to the camera, Assign writes it to the renderers, and what was shown is
 * recorded for the next comparison. UpdateSpritesWithFrame and SetSprites enter at Show and Assign
 * directly and record nothing.
 */
#include "animation_sound/animation/sprite_animation_rendering_utils.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "animation_sound/animation/animation_problems.h"
#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_player_siblings.h"
#include "animation_sound/animation/sprite_animation_quick_refresh.h"
#include "animation_sound/animation/sprite_animation_rendering.h"
#include "geometry/math/float_math.h"

namespace kestrune {

namespace {
using Rendering = SpriteAnimationRenderingUtils;

// Every player of a scene shares one camera root: the angle worked out from its world rotation
// is kept for as long as that rotation stays the same.
float RootAngle(const engine::GameObject& root) {
  // One pair serves every root: the angle depends on the rotation alone, so a root with another
  // rotation only costs a new calculation.
  static glm::quat lastRotation{1, 0, 0, 0};
  static float lastAngle = 0;
  const glm::quat& rotation = root.transform().rotation();
  if (rotation != lastRotation) {
    lastRotation = rotation;
    lastAngle = root.transform().rotationZ();
  }
  return lastAngle;
}

// A missing root counts as angle 0 here, while a refresh through SpriteCameraAngles stops without
// one.
float CameraAngle(const SpriteAnimationRendering& rendering) {
  const engine::GameObject* root = rendering.cameraRoot.get();
  return root ? RootAngle(*root) : 0.0f;
}

using Quick = SpriteAnimationQuickRefresh;

bool Mirrored(const SpriteAnimationPlayer& p, const SpriteAnimationRendering& rendering) {
  return rendering.preferMirrored && (!p.currentAnim || p.currentAnim->allowMirror);
}

using Lender = std::shared_ptr<SpriteAnimation>;
[[gnu::always_inline]] inline void Assign(const SpriteAnimationPlayer& p,
                                          const SpriteAnimationRendering& rendering, const SpriteData* set,
                                          const Lender* lender);

// Shows frame with the siblings and the camera angle already looked up.
[[gnu::always_inline]] inline void Show(SpriteAnimationPlayer& p, const SpriteAnimationRendering& rendering,
                                        const SpriteAnimationDirection* direction, float cameraAngle,
                                        const SpriteAnimationFrame* frame) {
  // A null set empties every renderer, so switching rendering off hides the sprites instead of
  // freezing them.
  if (!p.isActiveAndEnabled() || !frame || !rendering.isRenderingEnabled)
    return Assign(p, rendering, nullptr, nullptr);
  // Look 90 under a camera at 30 gives 60, which mirrored becomes 120. Without a direction
  // component the look angle is 0.
  float out = (direction ? direction->lookDirectionAngle : 0.0f) - cameraAngle;
  // Mirrored: the direction reflected about the vertical.
  if (Mirrored(p, rendering)) out = 90 - WrappedDeltaAngle(90, out);
  const SpriteData* set = SpriteAnimationFrameUtils::GetSpriteDataInDirection(*frame, out);
  if (!set)
    ReportAnimationProblemOnce(frame,
                               fmt::format("A frame of animation {} has no sprite set; nothing is shown",
                                           AnimationName(p.currentAnim)));
  // The current frame's sprites are lent: the player's animation keeps them alive.
  const bool current = frame == p.currentFrame && p.currentAnim;
  // A frame handed in by a caller may belong to another animation, which p.currentAnim would not
  // keep alive; without a lender each renderer holds its own reference.
  Assign(p, rendering, set, current ? &p.currentAnim.shared() : nullptr);
}

// Shows set on the renderers: lent by `lender` (the animation holding set), else each renderer
// takes a reference of its own.
inline void Assign(const SpriteAnimationPlayer& p, const SpriteAnimationRendering& rendering,
                   const SpriteData* set, const Lender* lender) {
  // Mirroring and the set's own flip cancel out: a flipped set shown mirrored is drawn unflipped.
  const bool flipped = Mirrored(p, rendering) != (set && set->flipX);
  const std::size_t sprites = set ? set->sprites.size() : 0;
  if (set && set->shownSprites().size() != sprites)
    ReportAnimationProblemOnce(
        set, "A sprite set was not loaded: its sprites have no vertex flags; they are not shown");
  // Bounds the index for both lists: with 3 sprites but 2 shown entries, renderer 2 gets null.
  const std::size_t flags = set ? std::min(sprites, set->shownSprites().size()) : 0;
  // Runs over the renderers, not the sprites, so those past the end of the set lose what an
  // earlier frame left there.
  for (std::size_t i = 0; i < rendering.renderers.size(); ++i) {
    engine::SpriteRenderer* renderer = Quick::RendererAt(rendering, i);
    if (!renderer) continue;
    engine::Sprite* shown = i < flags ? set->shownSprites()[i] : nullptr;
    if (renderer->sprite.get() != shown) {
      if (lender)
        renderer->sprite.Lend(shown, *lender);
      else
        renderer->sprite = shown ? engine::SpriteSlot(set->sprites[i]) : engine::SpriteSlot();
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
  const SpriteAnimationRendering* rendering = p.rendering();
  return rendering && Mirrored(p, *rendering);
}

// Not wrapped: 10 under a camera at 30 gives -20. Without a rendering component the result is 0,
// not the angle passed in.
float Rendering::ConvertMovementToOutputLookDirAngleInternal(const Player& p, float angle) {
  const SpriteAnimationRendering* rendering = p.rendering();
  return rendering ? angle - CameraAngle(*rendering) : 0.0f;
}

float Rendering::ConvertOutputToMovementLookDirAngleInternal(const Player& p, float angle) {
  const SpriteAnimationRendering* rendering = p.rendering();
  return rendering ? CameraAngle(*rendering) + angle : 0.0f;
}

// Skips the unchanged test and leaves the last-shown record alone, so a later refresh still
// compares with the frame recorded there, not with this one.
void Rendering::UpdateSpritesWithFrame(Player& p, const SpriteAnimationFrame* frame) {
  const SpriteAnimationRendering* rendering = p.rendering();
  if (!rendering) return;
  Show(p, *rendering, p.direction(), CameraAngle(*rendering), frame);
}

// No lender is passed, as the set need not belong to the current animation. isRenderingEnabled is
// not consulted.
void Rendering::SetSprites(Player& p, const SpriteData* set) {
  if (const SpriteAnimationRendering* rendering = p.rendering()) Assign(p, *rendering, set, nullptr);
}

// Leaves flipX and the last-shown record as they were, so a refresh with nothing changed and
// isDirty unset does not bring the sprites back.
void Rendering::ClearRenderers(Player& p) {
  const SpriteAnimationRendering* rendering = p.rendering();
  if (!rendering) return;
  for (const auto& handle : rendering->renderers)
    if (engine::SpriteRenderer* renderer = handle.get()) renderer->sprite = {};
}

// The id is kept even when the object is gone, so a dead root is looked up once and Find then
// answers false from present_.
void SpriteCameraAngles::LookUp(const engine::Handle<engine::GameObject>& root) {
  const engine::GameObject* object = root.get();
  rootId_ = root.instanceId();
  present_ = object != nullptr;
  angle_ = object ? RootAngle(*object) : 0.0f;
}

void Rendering::UpdateSpritesRenderer(Player& p) {
  SpriteCameraAngles cameraAngles;
  UpdateSpritesRenderer(p, cameraAngles);
}

void Rendering::UpdateSpritesRenderer(Player& p, SpriteCameraAngles& cameraAngles) {
  SpriteAnimationRendering* rendering = p.rendering();
  if (!rendering || !rendering->enabled()) return;
  float cameraAngle = 0;
  if (!cameraAngles.Find(rendering->cameraRoot, cameraAngle)) return;
  const SpriteAnimationDirection* direction = p.direction();
  if (Quick::Unchanged(p, *rendering, direction, cameraAngle)) return;
  Show(p, *rendering, direction, cameraAngle, p.currentFrame);
  // Must follow Show: it clears isDirty and makes the next Unchanged test true.
  Quick::Remember(p, *rendering, direction, cameraAngle);
}

void Rendering::SetRenderingEnabled(Player& p, bool enabled) {
  SpriteAnimationRendering* rendering = p.rendering();
  if (!rendering) return;
  rendering->isRenderingEnabled = enabled;
  // With the same frame and angles as before, the refresh below would otherwise be skipped. If it
  // returns early for want of a camera root, the flag stays set for the next one.
  rendering->isDirty = true;
  UpdateSpritesRenderer(p);
}

}  // namespace kestrune
