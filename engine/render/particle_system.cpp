/*
 * Simulates particle emitters and turns their live particles into squares for drawing. Enabling a
 * system restarts its emission and puts it in a shared list, which SimulateAll walks. A step drops
 * expired particles, moves the rest, then emits new ones as far as the capacity allows. Bounds and
 * geometry read the same particle array, already in world space. Each system stores its own place
 * in the list, so index and list must change together.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/ext/scalar_constants.hpp>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/transform.h"
#include "engine/loop/player_loop.h"
#include "engine/platform/log.h"

namespace kestrune::engine {

namespace {
std::vector<ParticleSystem*>& List() {
  static std::vector<ParticleSystem*> list;
  return list;
}
constexpr float kGravity = -9.81f;
}  // namespace

void ParticleShape::DescribeFields(FieldSet<ParticleShape>& f) {
  f.Add("position", &ParticleShape::position, {-1e6, 1e6}).Add("scale", &ParticleShape::scale, {0, 1e6});
}

void ParticleSystem::DescribeFields(FieldSet<ParticleSystem>& f) {
  // maxParticles takes any count so a too large one is capped with an error, not refused.
  f.Add("maxParticles", &ParticleSystem::maxParticles, {0, 2e9})
      .Add("duration", &ParticleSystem::duration, {0.001, 1e6})
      .Add("looping", &ParticleSystem::looping)
      .Add("rateOverTime", &ParticleSystem::rateOverTime, {0, 1e6})
      .Add("startLifetime", &ParticleSystem::startLifetime, {0.001, 1e6})
      .Add("startSpeed", &ParticleSystem::startSpeed, {-1e4, 1e4})
      .Add("startSize", &ParticleSystem::startSize, {0, 1e4})
      .Add("gravityModifier", &ParticleSystem::gravityModifier, {-1e3, 1e3})
      .Add("startColor", &ParticleSystem::startColor)
      .Add("shape", &ParticleSystem::shape)
      .Add("sprite", &ParticleSystem::sprite);
}

ParticleSystem::ParticleSystem() : rng_(Random::Shared().NextUInt()) {}

// The base destructor can't reach this class's override any more, so the system must leave its own
// list here or SimulateAll would follow a dangling pointer.
ParticleSystem::~ParticleSystem() { Leave(); }

const std::vector<ParticleSystem*>& ParticleSystem::All() { return List(); }

void ParticleSystem::OnEngineEnabledChanged(bool enabled) {
  Renderer::OnEngineEnabledChanged(enabled);
  if (!enabled) {
    Leave();
    return;
  }
  // A repeated enable must neither restart the emission nor add a second entry.
  if (systemIndex_ >= 0) return;
  // Each enabling starts a fresh emission, so a pooled effect shown again reports emitting from
  // its first frame instead of the end of its previous play.
  Play();
  systemIndex_ = static_cast<int>(List().size());
  List().push_back(this);
  PlayerLoop::SetParticleHook(&ParticleSystem::SimulateAll);
}

// Removes in constant time by moving the last system into the freed place: A, B, C without A
// becomes C, B. Resetting the index comes last, because this system may itself be the last one.
void ParticleSystem::Leave() {
  if (systemIndex_ < 0) return;
  auto& list = List();
  ParticleSystem* last = list.back();
  list[static_cast<std::size_t>(systemIndex_)] = last;
  last->systemIndex_ = systemIndex_;
  list.pop_back();
  systemIndex_ = -1;
}

void ParticleSystem::Play() {
  emitting_ = true;
  time_ = 0;
  toEmit_ = 0;
}

void ParticleSystem::Stop() { emitting_ = false; }

// The flag keeps the error to one per system, as every emitting step asks for the capacity. A
// negative count gives 0.
int ParticleSystem::capacity() const {
  if (maxParticles > kMaxParticles) {
    if (!cappedReported_) {
      const_cast<ParticleSystem*>(this)->cappedReported_ = true;
      Log::Error(fmt::format("{}: ParticleSystem.maxParticles {} is more than {}; capped", gameObject().name(),
                             maxParticles, kMaxParticles));
    }
    return kMaxParticles;
  }
  return std::max(maxParticles, 0);
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
  const std::size_t n = std::min(out.size(), particles_.size());
  std::copy_n(particles_.begin(), n, out.begin());
  return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> in) {
  const std::size_t n = std::min(in.size(), particles_.size());
  std::copy_n(in.begin(), n, particles_.begin());
}

void ParticleSystem::Simulate(float dt) {
  // The negated comparison also turns NaN away.
  if (!(dt > 0) || !std::isfinite(dt)) return;
  // Gone first, in order, so the particles the game reads by index keep their order.
  std::erase_if(particles_, [dt](Particle& p) {
    p.remainingLifetime -= dt;
    return !(p.remainingLifetime > 0);
  });
  const glm::vec3 gravity(0, kGravity * gravityModifier, 0);
  for (Particle& p : particles_) {
    // Velocity changes first, so the new speed already counts: from rest with modifier 1 and dt
    // 0.1, it becomes -0.981 and y moves by -0.0981.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  if (!emitting_) return;
  float emitTime = dt;
  if (!looping) {
    // Only the time left in the duration emits: at 4.99 of 5 seconds with dt 0.02, that is 0.01.
    // The flag drops now, but this last share is still emitted below.
    emitTime = std::min(dt, std::max(duration - time_, 0.0f));
    if (time_ + dt >= duration) emitting_ = false;
  }
  time_ += dt;
  toEmit_ += std::max(rateOverTime, 0.0f) * emitTime;
  // A hair of slack, so steps that add up to a whole particle in decimal emit it in float too.
  const float whole = std::floor(toEmit_ + 1e-4f);
  // The fraction carries over: at 10 per second and dt 0.016 the seventh step reaches 1.12, emits
  // one and keeps 0.12. Slack can round above the sum, hence the clamp. Whole particles without
  // room are dropped, not owed.
  toEmit_ = std::max(toEmit_ - whole, 0.0f);
  // Room is negative after maxParticles was lowered below the live count. The minimum is taken
  // before the cast, so a huge count can't overflow int.
  const int room = capacity() - particleCount();
  Emit(static_cast<int>(std::min(whole, static_cast<float>(std::max(room, 0)))));
}

// Positions go to world space once, at birth, so moving the emitter later leaves live particles
// alone. A scale of (2, 1, 0) spreads x over -1 to 1 and y over -0.5 to 0.5. The transform does
// not turn the velocity.
void ParticleSystem::Emit(int count) {
  const Transform& t = transform();
  for (int i = 0; i < count; ++i) {
    const glm::vec3 inBox(rng_.Range(-0.5f, 0.5f), rng_.Range(-0.5f, 0.5f), rng_.Range(-0.5f, 0.5f));
    const float angle = rng_.Range(0.0f, 2 * glm::pi<float>());
    Particle p;
    p.position = t.TransformPoint(shape.position + inBox * shape.scale);
    p.velocity = glm::vec3(std::cos(angle), std::sin(angle), 0) * startSpeed;
    p.remainingLifetime = p.startLifetime = startLifetime;
    p.size = startSize;
    particles_.push_back(p);
  }
}

void ParticleSystem::SimulateAll(float dt) {
  // A copy of the list is not needed: simulating adds or removes no system.
  for (ParticleSystem* system : List()) system->Simulate(dt);
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) {
    const glm::vec3 p = transform().position();
    return {p, p};
  }
  // Starting from a real particle keeps the world origin out of the box.
  Bounds b{particles_[0].position, particles_[0].position};
  for (const Particle& p : particles_) {
    const glm::vec3 half(p.size * 0.5f, p.size * 0.5f, 0);
    b.min = glm::min(b.min, p.position - half);
    b.max = glm::max(b.max, p.position + half);
  }
  return b;
}

void ParticleSystem::AppendGeometry(std::vector<DrawVertex>& vertices, std::vector<std::uint32_t>& indices) const {
  const glm::vec4 uv = sprite ? sprite->uvRect() : glm::vec4(0, 0, 1, 1);
  std::uint8_t tint[4];
  PremultipliedBytes(startColor.r, startColor.g, startColor.b, startColor.a, tint);
  const float us[4] = {uv.x, uv.z, uv.z, uv.x};
  // Image rows run top-down, so the lower corners take the larger v.
  const float vs[4] = {uv.w, uv.w, uv.y, uv.y};
  const float xs[4] = {-0.5f, 0.5f, 0.5f, -0.5f};
  const float ys[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
  for (const Particle& p : particles_) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i)
      vertices.push_back({p.position.x + xs[i] * p.size, p.position.y + ys[i] * p.size, p.position.z, us[i], vs[i],
                          tint[0], tint[1], tint[2], tint[3]});
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
  }
}

template void ComponentRegistry::Register<ParticleSystem>();

}  // namespace kestrune::engine
