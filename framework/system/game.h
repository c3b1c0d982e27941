#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/component.h"
#include "engine/loop/behaviour.h"

namespace kestrune {

class SystemsPool;
class SystemRegistry;

// The bootstrap. Enabling it starts the game: a new system pool, the init group run once, the
// camera-callback and reactive containers created (their members start listening), and the
// physics groups hooked into the fixed-step phase. Disabling it shuts the game down. Only one
// Game runs: one enabled while another runs (a scene other than build index 0 holding one) is
// refused with an error naming its file, and its disabling touches nothing of the running game.
class Game : public engine::Component {
  KESTRUNE_COMPONENT(Game, engine::Component)

 public:
  // The systems the game's pool makes; tests point it at a registry of their own.
  static inline const SystemRegistry* registry = nullptr;  // null: SystemRegistry::Global()

  Game();
  ~Game() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::unique_ptr<SystemsPool> pool_;
};

// The frame drive: runs UpdateSystems once per frame (the first frame creates it).
class GameUpdate : public engine::Behaviour {
  KESTRUNE_COMPONENT(GameUpdate, engine::Behaviour)

 public:
  void Update() override;
};

// The root groups, listed at start-up; nothing in the game reads the list.
struct RootSystems {
  static std::vector<std::string>& rootSystemTypes();
};

}  // namespace kestrune
