#pragma once

#include <algorithm>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "engine/core/files/color.h"
#include "engine/platform/random.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace kestrune::engine {

// One live particle, in world space.
struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float remainingLifetime = 0;  // seconds; a particle at 0 or below is gone at the next step
  float startLifetime = 0;
  float size = 0;  // side of its square in world units
};

// Where new particles appear: a box of full size `scale` around `position`, both in the
// emitter's local space (z of the scale 0 makes it a flat rectangle).
struct ParticleShape {
  static void DescribeFields(FieldSet<ParticleShape>& f);
  glm::vec3 position{0.0f};
  glm::vec3 scale{1.0f, 1.0f, 0.0f};
};

// Emits particles at a rate into the box of its shape and moves them in world space each frame
// until their lifetime ends; draws each as a square of its sprite (white without one), in the
// same batches as the sprites. It emits from creation and from every enabling on: a looping
// system until stopped, any other for `duration` seconds. The game may read the live particles and write them back.
class ParticleSystem : public Renderer {
  KESTRUNE_COMPONENT(ParticleSystem, Renderer)

 public:
  // Live particles per system at most; a larger maxParticles is capped with an error.
  static constexpr int kMaxParticles = 10000;

  ParticleSystem();
  ~ParticleSystem() override;
  static void DescribeFields(FieldSet<ParticleSystem>& f);

  int maxParticles = 1000;
  float duration = 5;  // seconds of emission of a system that doesn't loop
  bool looping = true;
  float rateOverTime = 10;  // particles per second
  float startLifetime = 5;
  float startSpeed = 0;  // in a random direction of the x-y plane
  float startSize = 0.25f;
  float gravityModifier = 0;  // times (0, -9.81)
  Color startColor;
  ParticleShape shape;
  SpriteRef sprite;  // none: a plain square

  bool isEmitting() const { return emitting_; }
  // Starts emitting again from the beginning of its duration; live particles stay.
  void Play();
  // Stops emitting; live particles play out.
  void Stop();
  void Clear() { particles_.clear(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // maxParticles within 0..kMaxParticles.
  int capacity() const;

  // Copies the first live particles into out; returns how many (at most out.size()).
  int GetParticles(std::span<Particle> out) const;
  // Overwrites the first live particles with these, in order; entries beyond the live count are
  // ignored, and live particles beyond the span stay as they are.
  void SetParticles(std::span<const Particle> in);
  // The first live particles (at most `max`), to change in place; valid until the next
  // Simulate, Clear or emission.
  std::span<Particle> LiveParticles(std::size_t max) {
    return std::span<Particle>(particles_).first(std::min(max, particles_.size()));
  }

  // Ages, moves and emits over dt seconds (nothing for dt <= 0 or not finite).
  void Simulate(float dt);
  // Every enabled system, with the frame's delta time; the player loop calls it after the late
  // updates.
  static void SimulateAll(float dt);
  static const std::vector<ParticleSystem*>& All();

  Texture* mainTexture() const override { return sprite ? sprite->texture().get() : nullptr; }
  bool HasGeometry() const override { return !particles_.empty(); }
  Bounds bounds() const override;
  void AppendGeometry(std::vector<DrawVertex>& vertices, std::vector<std::uint32_t>& indices) const override;

 protected:
  void OnEngineEnabledChanged(bool enabled) override;

 private:
  void Emit(int count);
  void Leave();

  std::vector<Particle> particles_;
  Rng rng_;
  float time_ = 0;       // of the current emission
  float toEmit_ = 0;     // fraction of a particle carried to the next step
  bool emitting_ = true;
  bool cappedReported_ = false;
  int systemIndex_ = -1;
};

}  // namespace kestrune::engine
