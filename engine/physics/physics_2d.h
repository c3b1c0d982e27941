#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <span>
#include <vector>

#include "engine/core/files/color.h"
#include "engine/physics/collision_2d.h"

namespace kestrune::engine {

class Collider2D;

// The game's entry to 2D physics. The world moves only when Simulate is called: the engine
// never steps it on its own. Queries write into caller buffers and return how many entries they
// filled; they see only colliders of simulated bodies. A query about a non-finite place, or one
// beyond the physics range (engine/physics/physics_limits.h), finds nothing.
namespace Physics2D {
glm::vec2 gravity();
void SetGravity(glm::vec2 g);
// Advances the world by dt seconds (nothing for dt <= 0); notifications follow the step, and
// world changes they ask for take effect before Simulate returns.
void Simulate(float dt);
// How many steps the world has taken (Simulate calls with dt > 0): lets a force that must act
// once per step tell a fresh step from a second engine fixed step before the same one.
std::uint64_t stepCount();

// Hits along the segment from origin, nearest first; a full buffer keeps the nearest ones.
int Raycast(glm::vec2 origin, glm::vec2 direction, float distance, std::span<RaycastHit2D> results,
            const ContactFilter2D& filter = {});
int OverlapPoint(glm::vec2 point, std::span<Collider2D*> results, const ContactFilter2D& filter = {});
int OverlapCircle(glm::vec2 center, float radius, std::span<Collider2D*> results, const ContactFilter2D& filter = {});
// A box of full size `size` turned by `angle` degrees about its centre.
int OverlapBox(glm::vec2 center, glm::vec2 size, float angle, std::span<Collider2D*> results,
               const ContactFilter2D& filter = {});
// Every other collider whose shape overlaps `collider`'s own, in the order the broad phase
// finds them; 0 while that collider has no shape in the world (disabled, or its body not
// simulated).
int OverlapCollider(const Collider2D& collider, std::span<Collider2D*> results, const ContactFilter2D& filter = {});

// The colliders touching `collider` after the last step (its contact list), on the filter's
// layers, triggers only when the filter takes them; 0 while it has no shape in the world. The
// buffer's size caps the count.
int GetContacts(const Collider2D& collider, std::span<Collider2D*> results, const ContactFilter2D& filter = {});
// One outline segment of the debug view.
struct DebugLine {
  glm::vec2 a, b;
  Color color;
};
// Appends the outlines of every collider and joint (cleared first).
void GetDebugLines(std::vector<DebugLine>& out);

// Gravity back to (0, -9.81) and every layer pair colliding again; tests call it between cases.
void Reset();
}  // namespace Physics2D

}  // namespace kestrune::engine
