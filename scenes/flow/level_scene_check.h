#pragma once

#include <string>

namespace kestrune::engine {
class Scene;
}

namespace kestrune {

struct LevelSceneCheck {
  // Why a loaded level scene can't work as one, or empty: it must hold a GameScene, no Game
  // (only build index 0 starts the game) and none of the base scenes' one-of-a-kind managers,
  // and no two of its roots may share a siblingIndex (the chain orders and finds its scenes by
  // it).
  static std::string Problem(const engine::Scene& scene);
};

}  // namespace kestrune
