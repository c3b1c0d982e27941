#pragma once

#include "animation_sound/animation/sprite_animation_player.h"

namespace kestrune {

struct SpriteAnimationFrameUtils {
  // The present set whose angle is nearest (shortest arc); the earlier on a tie; null if none.
  static const SpriteData* GetSpriteDataInDirection(const SpriteAnimationFrame& frame,
                                                    float lookDirectionAngle);
};

// Showing a player's frames on its renderers. Every operation does nothing without a rendering
// component.
struct SpriteAnimationRenderingUtils {
  using Player = SpriteAnimationPlayer;

  // Refreshes unless nothing changed since the last refresh (frame, camera and look angle).
  static void UpdateSpritesRenderer(Player& p);
  static void UpdateSpritesWithFrame(Player& p, const SpriteAnimationFrame* frame);
  static void SetSprites(Player& p, const SpriteData* spriteData);
  static bool IsMirrored(const Player& p);
  static void SetRenderingEnabled(Player& p, bool enabled);
  static float ConvertMovementToOutputLookDirAngleInternal(const Player& p, float angle);
  static float ConvertOutputToMovementLookDirAngleInternal(const Player& p, float angle);
  // Hides every renderer's sprite.
  static void ClearRenderers(Player& p);
};

}  // namespace kestrune
