// Sprite animation players stepping on a frame tick and refreshing their sprites (no physics,
// no drawing), against a packed-array loop that does the same work on plain structs.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <typeinfo>
#include <cmath>
#include <memory>
#include <vector>

#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_player_events.h"
#include "animation_sound/animation/sprite_animation_player_systems.h"
#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "animation_sound/animation/sprite_animation_rendering.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "framework/frame_tick/frame_tick_manager.h"

namespace kestrune {
namespace {

constexpr int kDirections = 8;
constexpr int kFrames = 8;

// A walk of eight frames with one sprite set per direction, as the generated character has.
engine::AssetRef<SpriteAnimation> MakeWalk() {
  // Four white RGBA pixels, 16 bytes, shared by all 64 sprites of the walk.
  auto texture = engine::Texture::FromPixels(2, 2, std::vector<std::uint8_t>(16, 255));
  auto anim = std::make_shared<SpriteAnimation>();
  for (int f = 0; f < kFrames; ++f) {
    SpriteAnimationFrame frame;
    for (int d = 0; d < kDirections; ++d) {
      auto set = std::make_shared<SpriteData>();
      set->lookDirectionAngle = d * 45.0f;
      // Paths as long as the generated character's, so that copying a reference costs what it does there.
      set->sprites.push_back({engine::Sprite::Create(texture),
                              fmt::format("sprites/kid.sheet.json:walk.{:03}.{:03}", d * 45, f)});
      set->Load();
      frame.spriteData.push_back(set);
    }
    frame.pixelOffset = {4, 0};
    anim->frames.push_back(std::move(frame));
  }
  anim->Load("walk");
  return {anim, "walk"};
}

// The player's systems of one tick frame, in frame order.
struct TickSystems {
  FrameTickSystemAnimationSystemSettings_PreUpdate settings;
  SpriteAnimationPlayer_PrepareAndStepSystem step;
  SpriteAnimationPlayer_SendEventsAndFinishAnimationsSystem finish;
  SpriteAnimationPlayer_ApplyEndModeSystem endMode;
  SpriteAnimationPlayer_PlayAnimationsSystem play;
  SpriteAnimationPlayer_PlayAudioSystem audio;
  SpriteAnimationPlayer_UpdateSpritesSystem sprites;
  SpriteAnimationPlayer_MoveLateUpdateSystem late;
  SpriteAnimationPlayerEvents::ClearSys clear;
  // Calls the systems directly, one after another, so the measured time holds these nine updates
  // and no player loop around them.
  void Run() {
    settings.OnUpdate();
    step.OnUpdate();
    finish.OnUpdate();
    endMode.OnUpdate();
    play.OnUpdate();
    audio.OnUpdate();
    sprites.OnUpdate();
    late.OnUpdate();
    clear.OnUpdate();
  }
};

// The peer: the same decisions on packed plain data.
struct PeerPlayer {
  int frame = 0;
  // Ticks still to sit out before the next step.
  int skipLeft = 0;
  float look = 0;
  // Borrowed, like lastFrame, from the animation given to PeerTick, which must outlive the
  // players.
  const engine::Sprite* shown = nullptr;
  const SpriteAnimationFrame* lastFrame = nullptr;
};
// Out of line, so that an instruction count can be taken over it alone (callgrind's
// --toggle-collect), as over the player's systems.
[[gnu::noinline]] void PeerTick(std::vector<PeerPlayer>& players, const SpriteAnimation& anim) {
  const int frames = static_cast<int>(anim.frames.size());
  for (PeerPlayer& p : players) {
    // With skipFrames at 2, a step is followed by two ticks that only count down, so the frame
    // moves on every third tick.
    if (p.skipLeft != 0) {
      --p.skipLeft;
      continue;
    }
    p.skipLeft = anim.skipFrames;
    if (++p.frame >= frames) p.frame = 0;
    const SpriteAnimationFrame& frame = anim.frames[static_cast<std::size_t>(p.frame)];
    // Compares addresses, not contents: an animation of a single frame wraps onto itself, and its
    // sprite need not be chosen again.
    if (&frame == p.lastFrame) continue;
    const SpriteData* best = nullptr;
    float bestGap = 0;
    for (const auto& set : frame.spriteData) {
      // Takes the shorter way round the circle. For a look of 350, the set at 0 has a gap of 350,
      // which becomes 10, and beats the set at 315 with its gap of 35. On a tie, as at 22.5
      // between 0 and 45, the earlier set stays.
      float gap = std::abs(set->lookDirectionAngle - p.look);
      if (gap > 180.0f) gap = 360.0f - gap;
      if (!best || gap < bestGap) best = set.get(), bestGap = gap;
    }
    p.shown = best ? best->sprites[0].get() : nullptr;
    p.lastFrame = &frame;
  }
}

// Times the player systems and the packed loop in turn within each iteration, on the same number
// of players with the same start frames and look directions. The benchmark's own time covers both
// sides, so the separate figures are in the counters. The player count comes from the argument,
// 5000 or 500.
void TickFiveThousandPlayers(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Scene& scene = engine::SceneManager::CreateScene("bench");
  scene.SetRunning(true);
  SpriteAnimationPlayer_EnableReactiveSystem enable;
  SpriteAnimationPlayer_DisableReactiveSystem disable;
  enable.Register();
  disable.Register();
  engine::GameObject::Create("Camera", scene).AddComponent<engine::Camera>();
  auto& manager = engine::GameObject::Create("FrameTick", scene).AddComponent<FrameTickManager>();
  manager.tickDeltaTime = 1.0f / 24.0f;
  // Nothing here turns the flag off again, so every iteration counts as a tick frame; the loop
  // below moves tickCount on by hand.
  manager.isTick = true;
  const auto walk = MakeWalk();
  std::vector<PeerPlayer> peers(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    engine::GameObject& object = engine::GameObject::Create("Kid", scene);
    auto& rendering = object.AddComponent<SpriteAnimationRendering>();
    rendering.renderers.push_back(&object.AddComponent<engine::SpriteRenderer>());
    // Spreads the players over all directions and start frames, so that they don't all pick the
    // same sprite. Player 370 looks at 10 degrees and starts at frame 2, and its peer gets the
    // same values.
    object.AddComponent<SpriteAnimationDirection>().lookDirectionAngle = static_cast<float>(i % 360);
    auto& player = object.AddComponent<SpriteAnimationPlayer>();
    SpriteAnimationPlayerUtils::ClearAndPlay(player, walk, i % kFrames, {});
    peers[static_cast<std::size_t>(i)].frame = i % kFrames;
    peers[static_cast<std::size_t>(i)].look = static_cast<float>(i % 360);
  }
  TickSystems systems;
  double oursSeconds = 0, peerSeconds = 0;
  for (auto _ : state) {
    ++manager.tickCount;
    // The middle reading ends one side and starts the other, so the two spans neither overlap nor
    // leave a gap.
    const auto t0 = std::chrono::steady_clock::now();
    systems.Run();
    const auto t1 = std::chrono::steady_clock::now();
    PeerTick(peers, *walk);
    const auto t2 = std::chrono::steady_clock::now();
    oursSeconds += std::chrono::duration<double>(t1 - t0).count();
    peerSeconds += std::chrono::duration<double>(t2 - t1).count();
    // Makes the peers' state count as used, so the optimizer can't drop the loop that writes it.
    benchmark::DoNotOptimize(peers.data());
  }
  // Player updates in total: 1000 iterations of 5000 players make 5 million, so 0.5 s spent in the
  // systems would show as 100 ns per player.
  const double n = static_cast<double>(state.iterations()) * count;
  state.counters["ns_per_player"] = oursSeconds / n * 1e9;
  state.counters["peer_ns_per_player"] = peerSeconds / n * 1e9;
  // Above 1 the player systems are slower than the packed loop; 0 stands for a peer time too small
  // to measure.
  state.counters["ratio"] = peerSeconds > 0 ? oursSeconds / peerSeconds : 0;
  enable.Unregister();
  disable.Unregister();
  engine::SceneManager::UnloadScene(scene);
}
BENCHMARK(TickFiveThousandPlayers)
    ->Name("PlayerTickAndSprites5k")
    ->Arg(5000)
    ->Arg(500)
    ->Unit(benchmark::kMicrosecond);

// Loading a sheet of `count` cells and an animation of one frame per cell, against parsing the
// same two texts alone: the load must stay linear in the cells (each sprite a lookup in the
// sheet read once, not a read of the whole sheet per sprite).
void LoadSheetAndAnimation(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kestrune-bench-sheet";
  std::filesystem::create_directories(folder);
  std::string sheet = R"({"texture": "t.png", "pixelsPerUnit": 64, "sprites": [)";
  std::string animation = R"({"frames": [)";
  for (int i = 0; i < count; ++i) {
    // Cell names run on while x wraps at the texture's 64 pixels: cell 70 is named c70 and sits at
    // x 6. The comma goes before every entry but the first, and doubled braces are fmt's escape
    // for a literal one.
    sheet += fmt::format(R"({}{{"name": "c{}", "rect": [{}, 0, 1, 1]}})", i ? "," : "", i, i % 64);
    animation += fmt::format(R"({}{{"spriteData": [{{"sprites": ["s.sheet.json:c{}"]}}], "pixelOffset": [1, 0]}})",
                             i ? "," : "", i);
  }
  sheet += "]}";
  animation += "]}";
  // Each stream is a temporary that closes at the end of its statement, so both files are complete
  // before the first load.
  std::ofstream(folder / "s.sheet.json", std::ios::trunc) << sheet;
  std::ofstream(folder / "a.json", std::ios::trunc) << animation;
  engine::Resources::SetRoot(folder);
  const auto texture = engine::Texture::FromPixels(64, 1, std::vector<std::uint8_t>(64 * 4, 255));
  double oursSeconds = 0, peerSeconds = 0;
  for (auto _ : state) {
    // Without this, later iterations could be served from the cache. It comes before the clock
    // starts, as does putting the texture back under its name, since no t.png is written to the
    // folder.
    engine::Resources::ClearCache();
    engine::Resources::Cache(typeid(engine::Texture), "t.png", texture);
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(engine::Resources::Load<SpriteAnimation>("a.json").get());
    const auto t1 = std::chrono::steady_clock::now();
    // Parses the strings already in memory, so reading the files counts only towards the load.
    // Summing the sizes gives DoNotOptimize a result that depends on both parses.
    benchmark::DoNotOptimize(nlohmann::json::parse(sheet).size() + nlohmann::json::parse(animation).size());
    const auto t2 = std::chrono::steady_clock::now();
    oursSeconds += std::chrono::duration<double>(t1 - t0).count();
    peerSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["ms_per_load"] = oursSeconds / static_cast<double>(state.iterations()) * 1e3;
  state.counters["ratio"] = peerSeconds > 0 ? oursSeconds / peerSeconds : 0;
  engine::Resources::ClearCache();
  // The root is shared by the whole process, so it must not keep pointing at the folder removed
  // below.
  engine::Resources::SetRoot("assets");
  // With an error code given, a folder that can't be removed doesn't throw and end the benchmark
  // run.
  std::error_code error;
  std::filesystem::remove_all(folder, error);
}
BENCHMARK(LoadSheetAndAnimation)->Name("LoadSheetAndAnimation6000Cells")->Arg(6000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kestrune

// Expands to a main function that reads the benchmark flags and runs what the BENCHMARK lines
// registered.
BENCHMARK_MAIN();
