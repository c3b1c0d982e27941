#pragma once

#include <cstddef>
#include <cstdint>

#include "animation_sound/animation/indexed_handle.h"
#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_player_siblings.h"
#include "animation_sound/animation/sprite_animation_rendering.h"
#include "animation_sound/animation/sprite_animation_rendering_utils.h"
#include "engine/render/sprite_renderer.h"
#include "geometry/math/float_math.h"

namespace kestrune {

// The sprite refresh of the per-frame walk, inlined into it. Most refreshes are the usual case:
// the current frame of the current animation, its set found in the frame's direction table, on
// one or two renderers. Those are done here in full; for anything else (no frame, no set, a set
// not loaded, rendering switched off, more renderers) nothing is written and the caller runs
// SpriteAnimationRenderingUtils::UpdateSpritesRenderer, which handles every case and reports
// the problems. Both write the same for the usual case.
struct SpriteAnimationQuickRefresh {
  // Renderer i, through the target the rendering keeps for it where it keeps one.
  [[gnu::always_inline]] static engine::SpriteRenderer* RendererAt(const SpriteAnimationRendering& rendering,
                                                                   std::size_t i) {
    if (i >= SpriteAnimationRendering::kIndexedRenderers) return rendering.renderers[i].get();
    if (rendering.rendererReleases != engine::SpriteRenderer::releaseCount()) [[unlikely]] {
      rendering.rendererReleases = engine::SpriteRenderer::releaseCount();
      rendering.rendererTargets = {};
    }
    return rendering.rendererTargets[i].Follow(rendering.renderers[i]);
  }

  // Whether a refresh would write nothing: frame, camera and look angle as last shown.
  [[gnu::always_inline]] static bool Unchanged(const SpriteAnimationPlayer& p,
                                               const SpriteAnimationRendering& rendering,
                                               const SpriteAnimationDirection* direction, float cameraAngle) {
    return !rendering.isDirty && rendering.lastShownFrame == p.currentFrame &&
           Approximately(cameraAngle, rendering.lastCameraAngle) &&
           (!direction || Approximately(direction->lookDirectionAngle, rendering.lastLookDirectionAngle));
  }

  // What every refresh that showed something records.
  [[gnu::always_inline]] static void Remember(const SpriteAnimationPlayer& p,
                                              SpriteAnimationRendering& rendering,
                                              const SpriteAnimationDirection* direction, float cameraAngle) {
    rendering.lastCameraAngle = cameraAngle;
    rendering.lastShownFrame = p.currentFrame;
    if (rendering.lastShownAnimation != p.currentAnim) rendering.lastShownAnimation = p.currentAnim;
    if (direction) rendering.lastLookDirectionAngle = direction->lookDirectionAngle;
    rendering.isDirty = false;
  }

  // For an enabled player: true when the refresh is done (shown, skipped as unchanged, or nothing
  // to refresh); false when nothing was written and the full refresh must run.
  [[gnu::always_inline]] static bool Run(SpriteAnimationPlayer& p, SpriteCameraAngles& cameraAngles) {
    SpriteAnimationRendering* rendering = p.rendering();
    if (!rendering || !rendering->enabled()) return true;
    float cameraAngle = 0;
    if (!cameraAngles.Find(rendering->cameraRoot, cameraAngle)) return true;
    const SpriteAnimationDirection* direction = p.direction();
    if (Unchanged(p, *rendering, direction, cameraAngle)) return true;

    const SpriteAnimationFrame* frame = p.currentFrame;
    const SpriteAnimation* anim = p.currentAnim.get();
    const std::size_t renderers = rendering->renderers.size();
    if (!frame || !anim || !rendering->isRenderingEnabled || renderers == 0 ||
        renderers > SpriteAnimationRendering::kIndexedRenderers)
      return false;
    const bool mirrored = rendering->preferMirrored && anim->allowMirror;
    float out = (direction ? direction->lookDirectionAngle : 0.0f) - cameraAngle;
    if (mirrored) out = 90 - WrappedDeltaAngle(90, out);
    const SpriteData* set = frame->directions().Find(frame->spriteData, out);
    if (!set) return false;
    const std::size_t sprites = set->sprites.size();
    if (set->shownSprites().size() != sprites) return false;  // not loaded: reported by the full one

    // One renderer or two, written out rather than looped.
    const bool flipped = mirrored != set->flipX;
    engine::Sprite* const* shown = set->shownSprites().data();
    Lend(p, RendererAt(*rendering, 0), sprites > 0 ? shown[0] : nullptr, flipped);
    if (renderers == 2) Lend(p, RendererAt(*rendering, 1), sprites > 1 ? shown[1] : nullptr, flipped);
    Remember(p, *rendering, direction, cameraAngle);
    return true;
  }

  // The current animation keeps its sprites alive: they are lent.
  [[gnu::always_inline]] static void Lend(const SpriteAnimationPlayer& p, engine::SpriteRenderer* renderer,
                                          engine::Sprite* shown, bool flipped) {
    if (!renderer) return;
    if (renderer->sprite.get() != shown) renderer->sprite.Lend(shown, p.currentAnim.shared());
    if (renderer->flipX != flipped) renderer->flipX = flipped;
  }
};

}  // namespace kestrune
