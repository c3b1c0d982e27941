/*
 * Runs the animation player's systems by hand on animations built in memory, so a test decides
 * which frames are ticks and can look at a player between two systems. AnimationBuilder makes the
 * animations and MakePlayer a player with the chosen siblings. Tick, Frame or the pair BeginTick
 * and EndTick then call the systems in one fixed order, and each of these paths ends in LateFrame.
 * They share the FrameTickManager made in SetUp, whose isTick flag is what separates a tick from a
 * plain frame.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "animation_sound/animation/animation_problems.h"
#include "animation_sound/animation/frame_sound_player.h"
#include "animation_sound/animation/play_animation_once_after_enable.h"
#include "animation_sound/animation/sprite_animation_audio.h"
#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_movement.h"
#include "animation_sound/animation/sprite_animation_player_events.h"
#include "animation_sound/animation/sprite_animation_player_systems.h"
#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "animation_sound/animation/sprite_animation_rendering.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::testing {

// Builds animations in memory: each frame holds one sprite set per given angle.
struct AnimationBuilder {
  struct FrameShape {
    // Not explicit and fully defaulted, so a frame list can be written in braces, where {} is a
    // frame without offset, events or sounds.
    FrameShape(glm::vec2 offset = {0, 0}, std::vector<std::string> e = {}, std::vector<std::string> s = {})
        : pixelOffset(offset), events(std::move(e)), sounds(std::move(s)) {}
    glm::vec2 pixelOffset;
    std::vector<std::string> events;
    std::vector<std::string> sounds;
  };

  static engine::SpriteRef Sprite(float pixelsPerUnit = 100) {
    // 16 bytes are 2 x 2 pixels of four channels. Each call makes a new sprite, so tests can tell
    // sprites apart by pointer.
    auto texture = engine::Texture::FromPixels(2, 2, std::vector<std::uint8_t>(16, 255));
    return {engine::Sprite::Create(texture, {0, 0, 0, 0}, {0.5f, 0.5f}, pixelsPerUnit), ""};
  }

  // A sprite set at angle with `sprites` distinct sprites.
  static std::shared_ptr<SpriteData> Set(float angle, bool flipX = false, int sprites = 1,
                                         float pixelsPerUnit = 100) {
    auto set = std::make_shared<SpriteData>();
    set->lookDirectionAngle = angle;
    set->flipX = flipX;
    for (int i = 0; i < sprites; ++i) set->sprites.push_back(Sprite(pixelsPerUnit));
    set->Load();
    return set;
  }

  static SpriteAnimationRef Make(const std::string& name, int frames, int skipFrames = 0,
                                 std::vector<float> angles = {0}, float pixelsPerUnit = 100) {
    // `frames` may be 0, which gives an animation without frames, but not negative: the cast would
    // turn that into an enormous size.
    std::vector<FrameShape> shapes(static_cast<std::size_t>(frames));
    return Make(name, shapes, skipFrames, angles, pixelsPerUnit);
  }

  static SpriteAnimationRef Make(const std::string& name, const std::vector<FrameShape>& shapes,
                                 int skipFrames = 0, std::vector<float> angles = {0},
                                 float pixelsPerUnit = 100) {
    auto anim = std::make_shared<SpriteAnimation>();
    for (const FrameShape& shape : shapes) {
      SpriteAnimationFrame frame;
      for (float angle : angles) frame.spriteData.push_back(Set(angle, false, 1, pixelsPerUnit));
      frame.pixelOffset = shape.pixelOffset;
      frame.events = shape.events;
      frame.sounds = shape.sounds;
      anim->frames.push_back(std::move(frame));
    }
    // A frame lasts skipFrames + 1 ticks: two frames with skipFrames 1 finish on the 4th tick
    // after the start.
    anim->skipFrames = skipFrames;
    anim->Load(name);
    return {anim, name};
  }
};

// The sibling components a test player gets.
struct Parts {
  bool rendering = false, movement = false, direction = false, audio = false, events = false;
  // Read only when `rendering` is set.
  int renderers = 1;
};

// A fake tick driver: the player's systems in frame order, run on tick frames or plain frames
// without the rest of the game's frame.
class AnimationPlayerFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The reports, the sound player, the recorder and deltaTime are global and outlive a test, so
    // they are reset here; otherwise a report or sound from an earlier test would still count in
    // the next.
    ResetAnimationProblemReports();
    FrameSounds::SetPlayer(nullptr);
    FrameSounds::recorder().played.clear();
    SpriteAnimationTickTime::deltaTime = 1.0f / 30.0f;
    // Registered before a test makes its first player, so that the player's first enable already
    // reaches them.
    enable_.Register();
    disable_.Register();
    onceEnable_.Register();
    enable_.SetName("SpriteAnimationPlayer_EnableReactiveSystem");
    step_.SetName("SpriteAnimationPlayer_PrepareAndStepSystem");
    finish_.SetName("SpriteAnimationPlayer_SendEventsAndFinishAnimationsSystem");
    play_.SetName("SpriteAnimationPlayer_PlayAnimationsSystem");
    manager = &Make("FrameTick").AddComponent<FrameTickManager>();
    manager->tickDeltaTime = 1.0f / 24.0f;
  }
  void TearDown() override {
    // The base goes first, while the reactive systems are still registered, so a disable raised
    // during its teardown can still reach them.
    EngineFixture::TearDown();
    enable_.Unregister();
    disable_.Unregister();
    onceEnable_.Unregister();
  }

  // One frame that is a tick; `between` runs after position 75 (where the characters react).
  template <class F = void (*)()>
  void Tick(F&& between = [] {}) {
    manager->isTick = true;
    ++manager->tickCount;
    settings_.OnUpdate();
    step_.OnUpdate();
    finish_.OnUpdate();
    // Comes after the finish callbacks but before the end mode and play systems, so both see what
    // it changes on a player within the same tick.
    between();
    endMode_.OnUpdate();
    play_.OnUpdate();
    LateFrame();
    // Lowered again so that code running between two ticks does not find a tick in progress.
    manager->isTick = false;
  }
  void Ticks(int count) {
    for (int i = 0; i < count; ++i) Tick();
  }
  // A frame that is not a tick.
  void Frame() {
    // The systems run in the same order as in Tick; they can tell the difference only by the flag
    // and by tickCount, which stays as it was.
    manager->isTick = false;
    settings_.OnUpdate();
    step_.OnUpdate();
    finish_.OnUpdate();
    endMode_.OnUpdate();
    play_.OnUpdate();
    LateFrame();
  }
  void LateFrame() {
    // Goes first so that an animation it starts can be heard, drawn and moved by the systems below
    // in the same frame.
    once_.OnUpdate();
    audio_.OnUpdate();
    sprites_.OnUpdate();
    late_.OnUpdate();
    // The last chance to read the frame's events: clear_ runs next, so a check placed after Tick()
    // returns comes too late.
    if (beforeClear) beforeClear();
    clear_.OnUpdate();
  }
  // Runs only the step and the finish systems of a tick; EndTick runs the rest.
  void BeginTick() {
    // The flag stays up until EndTick, so the two must be called as a pair. Between them the
    // finish callbacks have run but requests are still waiting: a player whose callback asked for
    // b still shows a.
    manager->isTick = true;
    ++manager->tickCount;
    step_.OnUpdate();
    finish_.OnUpdate();
  }
  void EndTick() {
    endMode_.OnUpdate();
    play_.OnUpdate();
    LateFrame();
    manager->isTick = false;
  }

  // The siblings are added first: the player looks them up on its first enable.
  SpriteAnimationPlayer& MakePlayer(const std::string& name, Parts parts = Parts()) {
    engine::GameObject& object = Make(name);
    if (parts.rendering) {
      auto& rendering = object.AddComponent<SpriteAnimationRendering>();
      // Each renderer sits on its own child, and the children all have the same name, so reach
      // them through `renderers` by index.
      for (int i = 0; i < parts.renderers; ++i)
        rendering.renderers.push_back(
            &engine::GameObject::Create(name + "Sprite", object).AddComponent<engine::SpriteRenderer>());
    }
    if (parts.movement) object.AddComponent<SpriteAnimationMovement>();
    if (parts.direction) object.AddComponent<SpriteAnimationDirection>();
    if (parts.audio) object.AddComponent<SpriteAnimationAudio>();
    if (parts.events) object.AddComponent<SpriteAnimationPlayerEvents>();
    return object.AddComponent<SpriteAnimationPlayer>();
  }
  // Filled by position, so it must follow the field order of Parts. Swapping two of the bools
  // there would go unnoticed here, since all are true, but moving `renderers` would not.
  static Parts All() { return {true, true, true, true, true, 1}; }

  engine::Camera& MakeCamera() {
    engine::GameObject& root = Make("CameraRoot");
    return engine::GameObject::Create("Camera", root).AddComponent<engine::Camera>();
  }

  // Gives the base name only, so "walk#big.045" shows as "walk"; animations that differ just in
  // variant or angle can't be told apart by it. "-" means no current animation.
  static std::string Shown(const SpriteAnimationPlayer& p) {
    return p.currentAnim ? p.currentAnim->baseName() : "-";
  }

  // Not owned: the component belongs to the FrameTick object that SetUp makes anew for each test.
  FrameTickManager* manager = nullptr;
  // Once set, it runs in every later frame of the test, so whatever it captures by reference must
  // live that long.
  std::function<void()> beforeClear;  // runs where listeners read the frame's events

 private:
  SpriteAnimationPlayer_EnableReactiveSystem enable_;
  SpriteAnimationPlayer_DisableReactiveSystem disable_;
  PlayAnimationOnceAfterEnable::ReactiveEnableSystem onceEnable_;
  // From here down the systems are not registered; they run only through the OnUpdate calls above
  // and are listed in that call order.
  FrameTickSystemAnimationSystemSettings_PreUpdate settings_;
  SpriteAnimationPlayer_PrepareAndStepSystem step_;
  SpriteAnimationPlayer_SendEventsAndFinishAnimationsSystem finish_;
  SpriteAnimationPlayer_ApplyEndModeSystem endMode_;
  SpriteAnimationPlayer_PlayAnimationsSystem play_;
  PlayAnimationOnceAfterEnable::UpdateSys once_;
  SpriteAnimationPlayer_PlayAudioSystem audio_;
  SpriteAnimationPlayer_UpdateSpritesSystem sprites_;
  SpriteAnimationPlayer_MoveLateUpdateSystem late_;
  SpriteAnimationPlayerEvents::ClearSys clear_;
};

}  // namespace kestrune::testing
