#pragma once

#include <cstdint>

#include "animation_sound/animation/sprite_animation_player.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"

namespace kestrune {

struct SpriteAnimationFrameUtils {
  // The present set whose angle is nearest (shortest arc); the earlier on a tie; null if none.
  static const SpriteData* GetSpriteDataInDirection(const SpriteAnimationFrame& frame,
                                                    float lookDirectionAngle);
};

// The camera angle over one walk of the sprite refresh: the players of a scene name one camera
// root, so its world rotation is looked up once per walk, not once per player. Only valid while
// nothing turns or destroys the root, which a refresh never does.
class SpriteCameraAngles {
 public:
  // False when the root reads as none.
  bool Find(const engine::Handle<engine::GameObject>& root, float& angle) {
    const std::uint64_t id = root.instanceId();
    if (id == 0) return false;  // never set
    if (id != rootId_) LookUp(root);
    angle = angle_;
    return present_;
  }

 private:
  void LookUp(const engine::Handle<engine::GameObject>& root);

  std::uint64_t rootId_ = 0;  // 0: nothing looked up yet
  bool present_ = false;
  float angle_ = 0;
};

// Showing a player's frames on its renderers. Every operation does nothing without a rendering
// component.
struct SpriteAnimationRenderingUtils {
  using Player = SpriteAnimationPlayer;

  // Refreshes unless nothing changed since the last refresh (frame, camera and look angle).
  static void UpdateSpritesRenderer(Player& p);
  // The same within a walk that shares one camera lookup.
  static void UpdateSpritesRenderer(Player& p, SpriteCameraAngles& cameraAngles);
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
