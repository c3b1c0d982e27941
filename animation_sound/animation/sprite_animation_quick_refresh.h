#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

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
  // Bytes of a list, for tests of its length that need no division by the size of an entry.
  template <class T>
  [[gnu::always_inline]] static std::size_t Bytes(const std::vector<T>& list) {
    return static_cast<std::size_t>(reinterpret_cast<const char*>(list.data() + list.size()) -
                                    reinterpret_cast<const char*>(list.data()));
  }

  [[gnu::always_inline]] static bool Run(SpriteAnimationPlayer& p, SpriteCameraAngles& cameraAngles) {
    SpriteAnimationRendering* rendering = nullptr;
    const SpriteAnimationDirection* direction = nullptr;
    p.FollowRenderingAndDirection(rendering, direction);
    if (!rendering || !rendering->enabled()) return true;
    float cameraAngle = 0;
    if (!cameraAngles.Find(rendering->cameraRoot, cameraAngle)) return true;
    if (Unchanged(p, *rendering, direction, cameraAngle)) return true;

    using RendererHandle = engine::Handle<engine::SpriteRenderer>;
    const SpriteAnimationFrame* frame = p.currentFrame;
    const SpriteAnimation* anim = p.currentAnim.get();
    // One renderer or two (kIndexedRenderers); the test of both in one unsigned compare.
    static_assert(SpriteAnimationRendering::kIndexedRenderers == 2);
    const std::size_t rendererBytes = Bytes(rendering->renderers);
    if (!frame || !anim || !rendering->isRenderingEnabled ||
        rendererBytes - sizeof(RendererHandle) > sizeof(RendererHandle))
      return false;
    const bool mirrored = rendering->preferMirrored && anim->allowMirror;
    float out = (direction ? direction->lookDirectionAngle : 0.0f) - cameraAngle;
    if (mirrored) out = 90 - WrappedDeltaAngle(90, out);
    const SpriteData* set = frame->directions().Find(frame->spriteData, out, rendering->keptPlace);
    if (!set) return false;
    // Sprite i is shown as shownSprites()[i]; a set whose two lists differ in length was changed
    // since it loaded, which the full refresh reports.
    const std::size_t shownBytes = Bytes(set->shownSprites());
    static_assert(sizeof(engine::SpriteRef) % sizeof(engine::Sprite*) == 0);
    if (shownBytes * (sizeof(engine::SpriteRef) / sizeof(engine::Sprite*)) != Bytes(set->sprites)) return false;

    // One renderer or two, written out rather than looped.
    const bool flipped = mirrored != set->flipX;
    engine::Sprite* const* shown = set->shownSprites().data();
    const std::shared_ptr<SpriteAnimation>& lender = p.currentAnim.shared();
    Lend(lender, RendererAt(*rendering, 0), shownBytes > 0 ? shown[0] : nullptr, flipped);
    if (rendererBytes == 2 * sizeof(RendererHandle))
      Lend(lender, RendererAt(*rendering, 1), shownBytes > sizeof(engine::Sprite*) ? shown[1] : nullptr, flipped);
    Remember(p, *rendering, direction, cameraAngle);
    return true;
  }

  // The current animation keeps its sprites alive: they are lent.
  [[gnu::always_inline]] static void Lend(const std::shared_ptr<SpriteAnimation>& lender,
                                          engine::SpriteRenderer* renderer, engine::Sprite* shown, bool flipped) {
    if (!renderer) return;
    if (renderer->sprite.get() != shown) renderer->sprite.Lend(shown, lender);
    if (renderer->flipX != flipped) renderer->flipX = flipped;
  }
};

}  // namespace kestrune
