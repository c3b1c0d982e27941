// Contacts become notifications: recorded during the step, sent once it is over.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/objects/component_type.h"
#include "engine/core/objects/game_object.h"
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

// Calls f on every receiving, enabled component of the object, each call caught and logged on
// its own. Re-reads the count, since a receiver may remove components.
template <class F>
void Send(GameObject& object, const char* hook, F&& f) {
  for (int i = 0; i < object.componentCount(); ++i) {
    Component& c = object.componentAt(i);
    if (c.isActiveAndEnabled() && IsReceiver(c)) Notify(c, hook, [&] { f(*dynamic_cast<PhysicsMessages2D*>(&c)); });
  }
}

template <class F>
void SendToCollider(Collider2D& c, const char* hook, F&& f) {
  Handle<Rigidbody2D> rb = c.attachedRigidbody();
  Send(c.gameObject(), hook, f);
  if (Rigidbody2D* body = rb.get(); body && &body->gameObject() != &c.gameObject()) Send(body->gameObject(), hook, f);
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

// One record per contact event, from a's side; only when someone listens to either collider.
void PhysicsWorld::Record(ContactEvent::Kind kind, b2Contact& contact, Collider2D& a, Collider2D& b) {
  if (!AnyReceiver(a) && !AnyReceiver(b)) return;
  ContactEvent& e = events_.emplace_back();
  e.kind = kind;
  e.trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
  e.a = &a;
  e.b = &b;
  // An exit has no touching points left; a trigger has none at all.
  FillRecord(contact, e.record, !e.trigger && kind != ContactEvent::Kind::Exit);
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
  if (PhysicsMessages2D::liveCount() == 0) return;  // no one to tell, and no stays to tell later
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  enteredThisStep_.push_back(contact);
  Record(ContactEvent::Kind::Enter, *contact, *a, *b);
}

void PhysicsWorld::EndContact(b2Contact* contact) {
  if (PhysicsMessages2D::liveCount() == 0) return;
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (a && b) Record(ContactEvent::Kind::Exit, *contact, *a, *b);
}

void PhysicsWorld::CollectStays() {
  // With no receiver alive, the touching contacts need no walk at all.
  if (PhysicsMessages2D::liveCount() == 0) return;
  std::sort(enteredThisStep_.begin(), enteredThisStep_.end());
  for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    if (std::binary_search(enteredThisStep_.begin(), enteredThisStep_.end(), c)) continue;
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    if (a && b) Record(ContactEvent::Kind::Stay, *c, *a, *b);
  }
}

void PhysicsWorld::Dispatch() {
  dispatching_ = true;
  // Closes in every case, so nothing that escapes a receiver leaves the world refusing to step
  // or old events waiting for the next one.
  struct Close {
    PhysicsWorld& world;
    ~Close() {
      world.events_.clear();
      world.dispatching_ = false;
    }
  } close{*this};
  // Receivers may disable colliders, which adds exit events: those are sent in this pass too.
  // Each event is copied out, since adding events may move the list.
  for (std::size_t i = 0; i < events_.size(); ++i) Deliver(ContactEvent(events_[i]));
}

void PhysicsWorld::Deliver(const ContactEvent& e) {
  using Kind = ContactEvent::Kind;
  Collider2D* a = e.a.get();
  Collider2D* b = e.b.get();
  if (!a || !b) return;
  if (e.trigger) {
    const char* hook = e.kind == Kind::Enter ? "OnTriggerEnter2D" : e.kind == Kind::Stay ? "OnTriggerStay2D" : "OnTriggerExit2D";
    auto send = [&](Collider2D& self, Collider2D& other) {
      Handle<Collider2D> otherHandle = &other;
      SendToCollider(self, hook, [&](PhysicsMessages2D& m) {
        if (Collider2D* o = otherHandle.get()) {
          if (e.kind == Kind::Enter) m.OnTriggerEnter2D(*o);
          if (e.kind == Kind::Stay) m.OnTriggerStay2D(*o);
          if (e.kind == Kind::Exit) m.OnTriggerExit2D(*o);
        }
      });
    };
    send(*a, *b);
    if (Collider2D* b2 = e.b.get(); b2 && e.a.get()) send(*b2, *e.a.get());
    return;
  }
  const char* hook =
      e.kind == Kind::Enter ? "OnCollisionEnter2D" : e.kind == Kind::Stay ? "OnCollisionStay2D" : "OnCollisionExit2D";
  auto send = [&](Collider2D& self, const Collision2D& r) {
    SendToCollider(self, hook, [&](PhysicsMessages2D& m) {
      if (e.kind == Kind::Enter) m.OnCollisionEnter2D(r);
      if (e.kind == Kind::Stay) m.OnCollisionStay2D(r);
      if (e.kind == Kind::Exit) m.OnCollisionExit2D(r);
    });
  };
  Collision2D record = e.record;
  record.collider = a;
  record.otherCollider = b;
  record.rigidbody = a->attachedRigidbody();
  record.otherRigidbody = b->attachedRigidbody();
  send(*a, record);
  Collider2D* a2 = e.a.get();
  Collider2D* b2 = e.b.get();
  if (!a2 || !b2) return;  // a receiver destroyed one of them
  Collision2D flipped = Flipped(record);
  flipped.collider = b2;
  flipped.otherCollider = a2;
  flipped.rigidbody = b2->attachedRigidbody();
  flipped.otherRigidbody = a2->attachedRigidbody();
  send(*b2, flipped);
}

}  // namespace kestrune::engine
