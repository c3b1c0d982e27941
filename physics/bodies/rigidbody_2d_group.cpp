/*
 * Fills the Rigidbody2DGroup on an object from a source beside it: either the one body of a
 * referenced object, or the bodies of the object and its active descendants. Each run replaces the
 * whole list, so entries added by other code do not last, and with both sources on one object the
 * later one to run decides the content.
 */
#include "physics/bodies/rigidbody_2d_group.h"

#include <fmt/format.h>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/instantiation/object_reference.h"
#include "framework/system/system_registration.h"

namespace kestrune {

// Throws rather than returning null, so the systems below use the group unchecked.
Rigidbody2DGroup& RequireRigidbody2DGroup(const engine::Component& source, const char* sourceName) {
  if (auto* group = source.GetComponent<Rigidbody2DGroup>()) return *group;
  throw std::runtime_error(fmt::format("{} on '{}' needs a Rigidbody2DGroup", sourceName, source.gameObject().name()));
}

void Rigidbody2DGroupFromCharacterReference::DescribeFields(
    engine::FieldSet<Rigidbody2DGroupFromCharacterReference>& f) {
  f.Add("targetObject", &Rigidbody2DGroupFromCharacterReference::targetObject);
}

void Rigidbody2DGroupFromCharacterReference::Sys::OnUpdateInstance(Rigidbody2DGroupFromCharacterReference& source) {
  Rigidbody2DGroup& group = RequireRigidbody2DGroup(source, "Rigidbody2DGroupFromCharacterReference");
  // Cleared before the target is looked up, so the early return and the throw below both leave an
  // empty group instead of the previous body.
  group.bodies.clear();
  engine::GameObject* target = ObjectReferenceUtils::GetObjectOrReference(source.targetObject.get());
  if (!target) return;
  auto* body = target->GetComponent<engine::Rigidbody2D>();
  if (!body)
    throw std::runtime_error(fmt::format("Rigidbody2DGroupFromCharacterReference on '{}': its target '{}' has no Rigidbody2D",
                                         source.gameObject().name(), target->name()));
  group.bodies.emplace_back(body);
}

namespace {
// An inactive object ends the walk for its whole subtree. Parents come before their children, and
// the recursion needs GetComponents to append to out.
void CollectActiveBodies(const engine::GameObject& object, std::vector<engine::Rigidbody2D*>& out) {
  if (!object.activeInHierarchy()) return;
  object.GetComponents<engine::Rigidbody2D>(out);
  for (const engine::GameObject* child : object.children()) CollectActiveBodies(*child, out);
}
}  // namespace

void Rigidbody2DGroupFromChildren::Sys::OnUpdateInstance(Rigidbody2DGroupFromChildren& source) {
  Rigidbody2DGroup& group = RequireRigidbody2DGroup(source, "Rigidbody2DGroupFromChildren");
  // The scratch list belongs to the system and serves one source after another, so it must start
  // empty for each.
  found.clear();
  CollectActiveBodies(source.gameObject(), found);
  group.bodies.assign(found.begin(), found.end());
  // Drops the raw pointers, since bodies may be destroyed before the next run; the group keeps
  // handles instead. The vector's storage remains for reuse.
  found.clear();
}

template void engine::ComponentRegistry::Register<Rigidbody2DGroup>();
template void engine::ComponentRegistry::Register<Rigidbody2DGroupFromCharacterReference>();
template void engine::ComponentRegistry::Register<Rigidbody2DGroupFromChildren>();
template void SystemRegistry::Register<Rigidbody2DGroupFromCharacterReference::Sys>(std::string_view);
template void SystemRegistry::Register<Rigidbody2DGroupFromChildren::Sys>(std::string_view);

}  // namespace kestrune
