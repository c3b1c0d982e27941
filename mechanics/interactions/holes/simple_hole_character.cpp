/*
 * Tracks which hole a character belongs to and how far it has gone in, and picks the sprite
 * material to match. The selector stores a nearby hole in the character's SimpleHoleReference, and
 * ChangeHole keeps that handle in step with the hole's own character list. The diver's or the
 * ragdoll's system then compares the body with that hole's rectangle and moves
 * SimpleHoleObjectState by at most one transition per update. The mask system turns that state
 * into a material, so data flows from selector to state to mask.
 */
#include "mechanics/interactions/holes/simple_hole_character.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <stdexcept>

#include "animation_sound/animation/sprite_animation_rendering.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "framework/system/system_registration.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "geometry/math/ellipse_utils.h"
#include "geometry/math/vector_math.h"
#include "mechanics/interactions/dive/dive_character.h"
#include "mechanics/interactions/holes/simple_hole.h"

namespace kestrune {

namespace {
using State = SimpleHoleObjectState::State;

constexpr float kMaxHoleSize = 1e4f;  // world units: a hole's rectangle larger than this is a scene fault

const Rectangle& HoleRect(engine::GameObject& hole, const char* who) {
  const auto* rect = hole.GetComponent<WorldRectangle>();
  if (!rect) throw std::runtime_error(fmt::format("{}: the hole '{}' has no WorldRectangle", who, hole.name()));
  const Rectangle& r = rect->rect;
  // NaN fails both comparisons and infinity fails the upper one, so this test rejects them along
  // with negative and oversized values. Positions may be negative, so x and y get isfinite
  // instead.
  const auto fits = [](float v) { return v >= 0 && v <= kMaxHoleSize; };
  if (!fits(r.width) || !fits(r.height) || !std::isfinite(r.x) || !std::isfinite(r.y))
    throw std::runtime_error(fmt::format("{}: the hole '{}' has a WorldRectangle rect of {} x {}; a hole is 0 to {} "
                                         "units across",
                                         who, hole.name(), r.width, r.height, kMaxHoleSize));
  return r;
}

// The first SimpleHoleContents on the collider's object or a parent.
engine::GameObject* HoleOf(const engine::Collider2D& collider) {
  // Walking up from the collider lets a hole keep its colliders on child objects; with nested
  // holes the innermost one wins.
  for (engine::GameObject* o = &collider.gameObject(); o; o = o->parent())
    if (o->GetComponent<SimpleHoleContents>()) return o;
  return nullptr;
}

// Each query overwrites this from the start, so only the first n entries of the current query mean
// anything.
std::array<engine::Collider2D*, SimpleHoleSelector::kMaxColliders> selectorBuffer{};

// The colliders on the object and below it whose nearest SimpleHoleContents is this object's.
void CollidersBelow(engine::GameObject& object, std::vector<engine::Collider2D*>& out) {
  if (!object.activeInHierarchy()) return;
  if (auto* c = object.GetComponent<engine::Collider2D>(); c && c->isActiveAndEnabled()) out.push_back(c);
  // A child with its own SimpleHoleContents is left out with its whole branch, because
  // CollectHoleBoxes visits it as a separate hole. This agrees with HoleOf, which gives a collider
  // to the nearest contents above it.
  for (engine::GameObject* child : object.children())
    if (!child->GetComponent<SimpleHoleContents>()) CollidersBelow(*child, out);
}
}  // namespace

void SimpleHoleReference::ChangeHole(engine::GameObject* hole) {
  // The old list must be left before the assignment below, while the handle still names the old
  // hole. Passing null only leaves. Passing the current hole again removes and re-adds the
  // character, which moves it to the end of the list instead of listing it twice.
  if (engine::GameObject* old = holeObject.get())
    if (auto* contents = old->GetComponent<SimpleHoleContents>()) contents->Remove(gameObject());
  holeObject = hole;
  if (hole) SimpleHoleUtils::Contents(*hole, "SimpleHoleReference").diveCharactersInside.emplace_back(&gameObject());
}

void SimpleHoleReference::ResetForPooling() {
  if (engine::GameObject* old = holeObject.get())
    if (auto* contents = old->GetComponent<SimpleHoleContents>()) contents->Remove(gameObject());
  // An empty handle is how the selector tells a character without a hole from one whose hole
  // vanished, so a reused character starts in the first case.
  holeObject = nullptr;
}

void SimpleHoleSelector::DescribeFields(engine::FieldSet<SimpleHoleSelector>& f) {
  f.Add("layerMask", &SimpleHoleSelector::layerMask).Add("viewRadius", &SimpleHoleSelector::viewRadius, {0, 1e4});
}

// Rebuilds the boxes from nothing on each update, so holes that moved, appeared or went away are
// accounted for. A collider that reports no bounds adds no box.
void SimpleHoleSelector::Sys::CollectHoleBoxes() {
  boxes_.clear();
  auto& holes = AllInstances<SimpleHoleContents>::list().objects;
  for (int i = 0; i < holes.Count(); ++i) {
    colliders_.clear();
    CollidersBelow(holes[i]->gameObject(), colliders_);
    for (const engine::Collider2D* c : colliders_) {
      HoleBox box;
      if (c->WorldBounds(box.min, box.max)) {
        // The mask keeps the shift count within 0 to 31, the valid range for a 32-bit value; layer
        // 3 gives 8.
        box.layerBit = 1u << static_cast<unsigned>(c->gameObject().layer() & 31);
        boxes_.push_back(box);
      }
    }
  }
}

bool SimpleHoleSelector::Sys::AnyHoleNear(glm::vec2 at, float radius, std::uint32_t layerMask) const {
  for (const HoleBox& box : boxes_) {
    if (!(box.layerBit & layerMask)) continue;
    // Clamping gives the point of the box closest to the character, or the character's own
    // position when it is inside the box. For a box from (0, 0) to (2, 2) and a character at (5,
    // 2) that is (2, 2), at distance 3. A box can be nearer than the shape in it, so true only
    // means the physics query is worth making.
    const glm::vec2 nearest = glm::clamp(at, box.min, box.max);
    if (glm::distance(nearest, at) <= radius) return true;
  }
  return false;
}

void SimpleHoleSelector::Sys::OnUpdate() {
  if (AllInstances<SimpleHoleSelector>::list().objects.Count() == 0) return;
  CollectHoleBoxes();
  ForEach<SimpleHoleSelector, SimpleHoleReference>([this](SimpleHoleSelector& selector, SimpleHoleReference& reference) {
    const glm::vec2 at(selector.transform().position());
    // Null here means either no hole or a vanished one; the comparison with an empty handle below
    // tells the two apart.
    engine::GameObject* candidate = reference.holeObject.get();
    // A hole that disappeared leaves the character outside every hole.
    if (!candidate && !(reference.holeObject == engine::Handle<engine::GameObject>{}))
      if (auto* state = selector.GetComponent<SimpleHoleObjectState>()) state->state = State::Outside;
    // Only a character without a hole searches, so a hole already held is kept even when another
    // one is closer.
    if (!candidate && AnyHoleNear(at, selector.viewRadius, selector.layerMask)) {
      engine::ContactFilter2D filter;
      filter.layerMask = selector.layerMask;
      const int n = engine::Physics2D::OverlapCircle(at, selector.viewRadius, selectorBuffer, filter);
      // Takes the first hit that belongs to a hole, in the order the query returned them, which
      // need not be the closest.
      for (int i = 0; i < n && !candidate; ++i) candidate = HoleOf(*selectorBuffer[static_cast<std::size_t>(i)]);
    }
    // Measured to the hole object's position, not its collider, and applied to a newly found hole
    // too. With viewRadius 8, a wide hole whose collider edge is 7 away but whose position is 10
    // away is dropped here, before the character joins its list.
    if (candidate && glm::distance(glm::vec2(candidate->transform().position()), at) > selector.viewRadius)
      candidate = nullptr;
    if (candidate != reference.holeObject.get()) reference.ChangeHole(candidate);
    // Clears a handle to a vanished hole, which equals null in the comparison above and so never
    // reaches ChangeHole. Left in place, it would force the state to Outside again on every
    // update.
    if (!candidate) reference.holeObject = nullptr;
  });
}

void SimpleHoleObjectState::DescribeFields(engine::FieldSet<SimpleHoleObjectState>& f) {
  f.Add("state", &SimpleHoleObjectState::state);
}

// Makes one transition per call, so going from Outside to InsideCompletely takes at least three:
// ReadyForInside, Inside, InsideCompletely. The order of the tests matters: from ReadyForInside a
// crossing beats above, and from Inside below beats above.
State SimpleHoleObjectStatePrecise::Next(State state, bool singleOut, bool above, bool below) {
  switch (state) {
    case State::ReadyForInside: return singleOut ? State::Inside : above ? State::ReadyForInside : State::Outside;
    case State::Outside: return above ? State::ReadyForInside : State::Outside;
    case State::Inside: return below ? State::InsideCompletely : above ? State::Outside : State::Inside;
    case State::InsideCompletely: return below ? State::InsideCompletely : State::Inside;
  }
  throw std::out_of_range(fmt::format("SimpleHoleObjectState: state {} is outside 0 to 3", static_cast<int>(state)));
}

void SimpleHoleObjectStatePrecise::Sys::OnUpdate() {
  ForEach<SimpleHoleObjectStatePrecise, SimpleHoleObjectState, SimpleHoleReference, DiveCharacterRotationSpring>(
      [this](SimpleHoleObjectStatePrecise& precise, SimpleHoleObjectState& state, SimpleHoleReference& reference,
             DiveCharacterRotationSpring& rotation) {
        // Cleared first so that a character without a hole does not keep the flags of an earlier
        // update.
        precise.completelyBelowHole = precise.completelyAboveHole = precise.isSingleOutCrossing = false;
        if (engine::GameObject* hole = reference.holeObject.get()) {
          const Rectangle& r = HoleRect(*hole, "SimpleHoleObjectStatePrecise");
          const glm::vec2 c(r.x + r.width / 2, r.y + r.height / 2);
          // A 4 x 2 hole has half axes (2, 1), which makes the inner ellipse (1.4, 0.4) and the
          // outer one (2.6, 1.6). An end below the centre and between the two is neither above nor
          // below, so Inside holds while a diver straddles the rim.
          const glm::vec2 h(r.width / 2, r.height / 2);
          // A hole narrower than the margin has no inner ellipse (no inside), not a negative one.
          const glm::vec2 inner = glm::max(h - glm::vec2(kRimMargin), glm::vec2(0.0f));
          const glm::vec2 outer = h + glm::vec2(kRimMargin);
          const glm::vec2 d = mathutils::angleToVector(rotation.upperBodySpring.state.position);
          const glm::vec2 p(precise.transform().position());
          const glm::vec2 a = p - kHalfLength * d, b = p + kHalfLength * d;
          EllipseUtils::FindEllipseSegmentIntersections(c, inner, a, b, crossings_,
                                                        EllipseUtils::LineIntersectionMode::Segment);
          // Only the lower half of the rim counts as the way in. Writing the test negated also
          // drops a point whose y is NaN.
          std::erase_if(crossings_, [&](glm::vec2 q) { return !(q.y < c.y); });
          if (crossings_.size() == 1) {
            const auto* body = precise.GetComponent<engine::Rigidbody2D>();
            const glm::vec2 v = body ? body->velocity() : glm::vec2(0.0f);
            // The vector from the centre to the crossing points outwards, so a positive product
            // means motion out through the rim. A crossing 0.4 straight below the centre with
            // velocity (0, -3) gives 1.2, and with (0, 3) gives -1.2. Without a Rigidbody2D the
            // velocity is zero and the flag stays false.
            precise.isSingleOutCrossing = glm::dot(v, crossings_[0] - c) > 0;
          }
          // An end higher than the centre counts as above even when it is beside the hole; lower
          // down it must lie within the inner ellipse.
          const auto above = [&](glm::vec2 e) { return EllipseUtils::IsInside(e, c, inner) || e.y > c.y; };
          const auto below = [&](glm::vec2 e) { return !EllipseUtils::IsInside(e, c, outer) && e.y < c.y; };
          precise.completelyAboveHole = above(a) && above(b);
          precise.completelyBelowHole = below(a) && below(b);
        }
        state.state = Next(state.state, precise.isSingleOutCrossing, precise.completelyAboveHole,
                           precise.completelyBelowHole);
      });
}

void SimpleHoleObjectStateRagdoll::Sys::OnUpdate() {
  ForEach<SimpleHoleObjectStateRagdoll, SimpleHoleObjectState, SimpleHoleReference, WorldRectangle>(
      [](SimpleHoleObjectStateRagdoll&, SimpleHoleObjectState& state, SimpleHoleReference& reference,
         WorldRectangle& body) {
        // With no hole both stay false, so Inside is neither entered nor left.
        bool withinX = false, bottomAbove = false;
        if (engine::GameObject* hole = reference.holeObject.get()) {
          const Rectangle& r = HoleRect(*hole, "SimpleHoleObjectStateRagdoll");
          const Rectangle& b = body.rect;
          withinX = b.x >= r.x && b.x + b.width <= r.x + r.width;
          bottomAbove = b.y > r.y + r.height / 2;
        }
        switch (state.state) {
          // Needs no hole or position test; whether the ragdoll is in gets decided from the next
          // update on.
          case State::Outside: state.state = State::ReadyForInside; break;
          case State::ReadyForInside:
            if (withinX && !bottomAbove) state.state = State::Inside;
            break;
          case State::Inside:
          case State::InsideCompletely:
            // Leaving depends on height alone, so drifting sideways past the hole's edges does not
            // end Inside. For a hole at y 0 with height 2 the limit is 1: a ragdoll whose bottom
            // is at 0.8 stays in, and one at 1.2 goes back to ReadyForInside.
            if (bottomAbove) state.state = State::ReadyForInside;
            break;
          default:
            throw std::out_of_range(
                fmt::format("SimpleHoleObjectState: state {} is outside 0 to 3", static_cast<int>(state.state)));
        }
      });
}

void SimpleHoleMaskMaterials::DescribeFields(engine::FieldSet<SimpleHoleMaskMaterials>& f) {
  f.Add("maskedMaterial", &SimpleHoleMaskMaterials::maskedMaterial)
      .Add("notMaskedMaterial", &SimpleHoleMaskMaterials::notMaskedMaterial);
}

void SimpleHoleMaskMaterials::Sys::OnUpdate() {
  ForEach<SimpleHoleMaskMaterials, SimpleHoleObjectState>(
      [](SimpleHoleMaskMaterials& mask, SimpleHoleObjectState& state) { mask.isMasked = state.IsIn(); });
  // A separate pass, so an object without a SimpleHoleObjectState still gets a material, chosen by
  // whatever isMasked holds.
  ForEach<SimpleHoleMaskMaterials, SpriteAnimationRendering>(
      [](SimpleHoleMaskMaterials& mask, SpriteAnimationRendering& rendering) {
        const engine::MaterialRef& material = mask.isMasked ? mask.maskedMaterial : mask.notMaskedMaterial;
        for (const auto& renderer : rendering.renderers)
          if (engine::SpriteRenderer* r = renderer.get()) r->material = material;
      });
}

// Explicit instantiations generate Register for each component and system of this file here, where
// the member definitions are visible.
template void engine::ComponentRegistry::Register<SimpleHoleReference>();
template void engine::ComponentRegistry::Register<SimpleHoleSelector>();
template void engine::ComponentRegistry::Register<SimpleHoleObjectState>();
template void engine::ComponentRegistry::Register<SimpleHoleObjectStatePrecise>();
template void engine::ComponentRegistry::Register<SimpleHoleObjectStateRagdoll>();
template void engine::ComponentRegistry::Register<SimpleHoleMaskMaterials>();
template void SystemRegistry::Register<SimpleHoleSelector::Sys>(std::string_view);
template void SystemRegistry::Register<SimpleHoleObjectStatePrecise::Sys>(std::string_view);
template void SystemRegistry::Register<SimpleHoleObjectStateRagdoll::Sys>(std::string_view);
template void SystemRegistry::Register<SimpleHoleMaskMaterials::Sys>(std::string_view);

}  // namespace kestrune
