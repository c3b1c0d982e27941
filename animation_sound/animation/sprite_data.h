#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/sprite.h"

namespace kestrune::engine {
class LoadContext;
}

namespace kestrune {

// One view direction of an animation frame: sprite i is shown by renderer i of the animated
// object.
struct SpriteData {
  std::vector<engine::SpriteRef> sprites;  // entries may be none
  bool flipX = false;
  float lookDirectionAngle = 0;  // degrees, 0 = right, counter-clockwise

  // Derived by Load: whether each sprite has something to show (none or fully transparent: no).
  const std::vector<bool>& spriteHasVertices() const { return spriteHasVertices_; }
  // Derived by Load: sprite i where it has something to show, else null; as long as sprites.
  const std::vector<engine::Sprite*>& shownSprites() const { return shownSprites_; }
  void Load();

  // Ordered by look angle; a missing set (null) comes before every present one.
  static bool Less(const SpriteData* a, const SpriteData* b);

  // {"sprites": ["sprites/kid.sheet.json:walk.045.000", null], "flipX": false, "lookDirectionAngle": 45};
  // throws through ctx naming the file and the field (unknown keys too). Loads its sprites and
  // runs Load.
  static std::shared_ptr<SpriteData> FromJson(const nlohmann::json& json, engine::LoadContext& ctx);
  static std::shared_ptr<SpriteData> LoadAsset(const std::string& path);

 private:
  std::vector<bool> spriteHasVertices_;
  std::vector<engine::Sprite*> shownSprites_;
};

}  // namespace kestrune
