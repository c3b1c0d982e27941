// Contacts become notifications: recorded during the step, sent once it is over.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace kestrune::engine {

namespace {
glm::vec2 V(b2Vec2 v) { return {v.x, v.y}; }

// Whether components of this exact type take notifications; the answer depends on the type
// only, so it is worked out once per type.
bool IsReceiver(Component& c) {
  enum : std::int8_t { kUnknown, kNo, kYes };
  static std::vector<std::int8_t> known;  // by type id, which are small numbers
  const TypeId id = c.type().id;
  if (id >= known.size()) known.resize(id + 1, kUnknown);
  if (known[id] == kUnknown) known[id] = dynamic_cast<PhysicsMessages2D*>(&c) ? kYes : kNo;
  return known[id] == kYes;
}

bool HasReceiver(GameObject& object) {
  for (int i = 0; i < object.componentCount(); ++i)
    if (IsReceiver(object.componentAt(i))) return true;
  return false;
}

bool AnyReceiver(Collider2D& c) {
  if (HasReceiver(c.gameObject())) return true;
  Rigidbody2D* rb = c.attachedRigidbody();
  return rb && &rb->gameObject() != &c.gameObject() && HasReceiver(rb->gameObject());
}

// Calls f on every receiving, enabled component of the object. Re-reads the count, since a
// receiver may remove components.
template <class F>
void Send(GameObject& object, F&& f) {
  for (int i = 0; i < object.componentCount(); ++i) {
    Component& c = object.componentAt(i);
    if (c.isActiveAndEnabled() && IsReceiver(c)) f(*dynamic_cast<PhysicsMessages2D*>(&c));
  }
}

template <class F>
void SendToCollider(Collider2D& c, F&& f) {
  Handle<Rigidbody2D> rb = c.attachedRigidbody();
  Send(c.gameObject(), f);
  if (Rigidbody2D* body = rb.get(); body && &body->gameObject() != &c.gameObject()) Send(body->gameObject(), f);
}

Collision2D Flipped(const Collision2D& r) {
  Collision2D out = r;
  std::swap(out.collider, out.otherCollider);
  std::swap(out.rigidbody, out.otherRigidbody);
  out.relativeVelocity = -r.relativeVelocity;
  for (int i = 0; i < r.contactCount; ++i) out.contacts[i].normal = -r.contacts[i].normal;
  return out;
}
}  // namespace

void PhysicsWorld::FillRecord(b2Contact& contact, Collision2D& r, bool fillPoints) {
  Collider2D* a = ColliderOf(contact.GetFixtureA());
  Collider2D* b = ColliderOf(contact.GetFixtureB());
  r = Collision2D{};
  r.collider = a;
  r.otherCollider = b;
  r.rigidbody = a ? a->attachedRigidbody() : nullptr;
  r.otherRigidbody = b ? b->attachedRigidbody() : nullptr;
  b2Body* bodyA = contact.GetFixtureA()->GetBody();
  b2Body* bodyB = contact.GetFixtureB()->GetBody();
  b2Vec2 at = 0.5f * (bodyA->GetWorldCenter() + bodyB->GetWorldCenter());
  if (fillPoints && contact.IsTouching()) {
    b2WorldManifold wm;
    contact.GetWorldManifold(&wm);
    r.contactCount = contact.GetManifold()->pointCount;
    for (int i = 0; i < r.contactCount; ++i)
      r.contacts[i] = {V(wm.points[i]), V(wm.normal), wm.separations[i]};
    if (r.contactCount > 0) at = wm.points[0];
  }
  r.relativeVelocity = V(bodyB->GetLinearVelocityFromWorldPoint(at) - bodyA->GetLinearVelocityFromWorldPoint(at));
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  enteredThisStep_.push_back(contact);
  if (!AnyReceiver(*a) && !AnyReceiver(*b)) return;  // no one to tell
  ContactEvent& e = events_.emplace_back();
  e.kind = ContactEvent::Kind::Enter;
  e.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  e.a = a;
  e.b = b;
  FillRecord(*contact, e.record, !e.trigger);
}

void PhysicsWorld::EndContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b || (!AnyReceiver(*a) && !AnyReceiver(*b))) return;
  ContactEvent& e = events_.emplace_back();
  e.kind = ContactEvent::Kind::Exit;
  e.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  e.a = a;
  e.b = b;
  FillRecord(*contact, e.record, false);
}

void PhysicsWorld::CollectStays() {
  std::sort(enteredThisStep_.begin(), enteredThisStep_.end());
  for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    if (std::binary_search(enteredThisStep_.begin(), enteredThisStep_.end(), c)) continue;
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    // Most resting contacts have no one listening; they cost no record.
    if (!a || !b || (!AnyReceiver(*a) && !AnyReceiver(*b))) continue;
    ContactEvent& e = events_.emplace_back();
    e.kind = ContactEvent::Kind::Stay;
    e.trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    e.a = a;
    e.b = b;
    FillRecord(*c, e.record, !e.trigger);
  }
}

void PhysicsWorld::Dispatch() {
  using Kind = ContactEvent::Kind;
  dispatching_ = true;
  // Receivers may disable colliders, which adds exit events: those are sent in this pass too.
  for (std::size_t i = 0; i < events_.size(); ++i) {
    const ContactEvent e = events_[i];
    Collider2D* a = e.a.get();
    Collider2D* b = e.b.get();
    if (!a || !b) continue;
    if (e.trigger) {
      auto send = [&](Collider2D& self, Collider2D& other) {
        Handle<Collider2D> otherHandle = &other;
        SendToCollider(self, [&](PhysicsMessages2D& m) {
          if (Collider2D* o = otherHandle.get()) {
            if (e.kind == Kind::Enter) m.OnTriggerEnter2D(*o);
            if (e.kind == Kind::Stay) m.OnTriggerStay2D(*o);
            if (e.kind == Kind::Exit) m.OnTriggerExit2D(*o);
          }
        });
      };
      send(*a, *b);
      if (Collider2D* b2 = e.b.get(); b2 && e.a.get()) send(*b2, *e.a.get());
      continue;
    }
    Collision2D record = e.record;
    record.collider = a;
    record.otherCollider = b;
    record.rigidbody = a->attachedRigidbody();
    record.otherRigidbody = b->attachedRigidbody();
    auto send = [&](Collider2D& self, const Collision2D& r) {
      SendToCollider(self, [&](PhysicsMessages2D& m) {
        if (e.kind == Kind::Enter) m.OnCollisionEnter2D(r);
        if (e.kind == Kind::Stay) m.OnCollisionStay2D(r);
        if (e.kind == Kind::Exit) m.OnCollisionExit2D(r);
      });
    };
    send(*a, record);
    Collider2D* a2 = e.a.get();
    Collider2D* b2 = e.b.get();
    if (!a2 || !b2) continue;  // a receiver destroyed one of them
    Collision2D flipped = Flipped(record);
    flipped.collider = b2;
    flipped.otherCollider = a2;
    flipped.rigidbody = b2->attachedRigidbody();
    flipped.otherRigidbody = a2->attachedRigidbody();
    send(*b2, flipped);
  }
  events_.clear();
  dispatching_ = false;
}

}  // namespace kestrune::engine
