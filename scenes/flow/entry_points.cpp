/*
 * Builds the list of levels from the entry point markers in the loaded scenes and hands each
 * marker's address or object to its neighbours. Both listing calls run through ListMarkers, which
 * sorts the markers, checks each one against the entries accepted so far, and then appends it or
 * logs why not. Order therefore matters: of two markers with the same level number, the earlier
 * one is kept. The listing and the marker lookup fill and clear the same static vector, so neither
 * may run inside the other. Two systems work on siblings, one copying addresses forward from a
 * marker and one searching backward for it.
 */
#include <fmt/format.h>

#include <algorithm>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/scenes/scene.h"
#include "engine/platform/log.h"
#include "framework/logging/debug_output.h"
#include "framework/system/sibling_index.h"
#include "framework/system/system_registration.h"
#include "scenes/flow/entry_point_manager.h"
#include "scenes/flow/entry_point_marker.h"
#include "scenes/flow/entry_point_marker_reference.h"
#include "scenes/flow/scene_list.h"
#include "scenes/flow/scene_utils.h"

namespace kestrune {

namespace {

// Why the marker can't be listed as a level, or empty. The level scan also needs the level
// number to be the marker's place in the list; a level under test keeps the numbers it has.
std::string ListingProblem(const EntryPointManager& manager, const engine::GameObject& object,
                           const EntryPointAddressComponent* address, bool numberedByPlace) {
  // Has to come first, since every later check reads the address.
  if (!address) return "it has no EntryPointAddressComponent";
  const EntryPointAddress& a = address->address;
  const int buildCount = engine::SceneManager::sceneCountInBuildSettings();
  if (a.sceneId < 0 || a.sceneId >= buildCount)
    return fmt::format("sceneId {} is no build index (the build list has {} scenes)", a.sceneId, buildCount);
  // Without a SceneList this check is skipped. With a baseSceneCount of 3, sceneIds 0 to 2 are
  // refused and 3 is the first to pass.
  const SceneList* sceneList = FirstInstance<SceneList>::Object();
  if (sceneList && a.sceneId < sceneList->baseSceneCount)
    return fmt::format("sceneId {} is a base scene, and levels lie after the {} base scenes", a.sceneId,
                       sceneList->baseSceneCount);
  // Loading the level loads sceneId and looks for the marker there.
  if (const int own = object.scene().buildIndex(); own >= 0 && a.sceneId != own)
    return fmt::format("sceneId {} is not the build index {} of its own scene", a.sceneId, own);
  // Looks only at levels already accepted, so a refused marker does not occupy its number.
  const auto taken = std::find_if(manager.entryPoints.begin(), manager.entryPoints.end(),
                                  [&](const EntryPoint& e) { return e.address.localId == a.localId; });
  if (taken != manager.entryPoints.end())
    return fmt::format("level number {} is already the one of '{}'", a.localId, taken->name);
  // With two levels listed the next marker must carry number 2. A refused marker does not advance
  // the count: if number 1 of 0, 1, 2 is refused, the size stays 1 and number 2 is refused too.
  if (numberedByPlace && a.localId != static_cast<int>(manager.entryPoints.size()))
    return fmt::format("level number {} is not its place {} in the level list", a.localId, manager.entryPoints.size());
  return {};
}

// Lists the markers of one loaded scene, or of every loaded one without a scene.
void ListMarkers(EntryPointManager& manager, const engine::Scene* scene, bool numberedByPlace) {
  // The extra log lines are switched on by a DebugOutput component beside the manager.
  const bool debugOutput = manager.GetComponent<DebugOutput>() != nullptr;
  if (debugOutput) engine::Log::Info("generate entry points...");
  auto& markers = EntryPointManagerUtils::allEntryPoints;
  SceneUtils::FindAllObjects(markers);
  // Compares scenes by address, so the caller must pass the loaded scene object itself and not a
  // copy.
  if (scene) std::erase_if(markers, [&](const EntryPointMarker* m) { return &m->gameObject().scene() != scene; });
  // Must precede the loop, because the order decides both a marker's place and which of two
  // duplicates wins.
  SiblingIndexUtils::SortBySiblingId(markers);
  for (EntryPointMarker* marker : markers) {
    const engine::GameObject& object = marker->gameObject();
    const auto* address = object.GetComponent<EntryPointAddressComponent>();
    if (const std::string problem = ListingProblem(manager, object, address, numberedByPlace); !problem.empty()) {
      engine::Log::Error(fmt::format("Entry point '{}' ({}): {}; the level is left out of the level list",
                                     object.name(), object.scene().path(), problem));
      continue;
    }
    if (debugOutput) engine::Log::Info("found entry point: " + object.name());
    // The entry keeps its own copy of the address and name and no pointer to the marker. The push
    // also raises the size that the next marker's place is checked against.
    manager.entryPoints.push_back({address->address, object.name(), marker->sprite});
  }
  // Drops the pointers, so that none is left in the shared vector when the markers' scene goes
  // away.
  markers.clear();
}

}  // namespace

void EntryPointMarker::DescribeFields(engine::FieldSet<EntryPointMarker>& f) {
  f.Add("sprite", &EntryPointMarker::sprite);
  // A level whose list picture is missing or broken stays playable: the error is logged, naming
  // file and field, and the level is listed without a picture.
  auto read = std::move(f.out().back().read);
  // back() is the field added just above, so another Add in between would make this wrap the wrong
  // reader. The earlier reader is moved into the closure because its slot is overwritten here.
  f.out().back().read = [read = std::move(read)](void* target, const nlohmann::json& value,
                                                 engine::LoadContext& context) {
    try {
      read(target, value, context);
    } catch (const std::exception& e) {
      engine::Log::Error(fmt::format("{}; the level is listed without a picture", e.what()));
      // Clears whatever a reader that threw halfway may have left in the field.
      static_cast<EntryPointMarker*>(target)->sprite = {};
    }
  };
}

void EntryPointMarkerReference::DescribeFields(engine::FieldSet<EntryPointMarkerReference>& f) {
  f.Add("entryPointMarkerObject", &EntryPointMarkerReference::entryPointMarkerObject);
}

std::string EntryPoint::ToString() const {
  return fmt::format("{0}: {1}, {2}: {3}", "address", address.ToString(), "name", name);
}

void EntryPointManagerUtils::FindEntryPointsInOpenScenes(EntryPointManager& manager) {
  ListMarkers(manager, nullptr, /*numberedByPlace=*/false);
}

void EntryPointManagerUtils::FindEntryPointsInScene(EntryPointManager& manager, const engine::Scene& scene) {
  ListMarkers(manager, &scene, /*numberedByPlace=*/true);
}

engine::GameObject* EntryPointManagerUtils::FindEntryPointMarkerObject(const EntryPointAddress& address) {
  SceneUtils::FindAllObjects(allEntryPoints);
  engine::GameObject* found = nullptr;
  for (EntryPointMarker* marker : allEntryPoints) {
    const auto* own = marker->GetComponent<EntryPointAddressComponent>();
    // A marker without an address component can't match and is passed over.
    if (own && own->address == address) {
      found = &marker->gameObject();
      break;
    }
  }
  // Reached after a hit as well as a miss; found points to the object and not into the vector, so
  // it outlives the clear.
  allEntryPoints.clear();
  return found;
}

std::string EntryPointManagerUtils::GetLevelList(const EntryPointManager& manager) {
  std::string text = "Level List:\n";
  for (const EntryPoint& entry : manager.entryPoints) text += entry.ToString() + "\n";
  return text;
}

void EntryPointMarkerSetAddressToFollowingSiblingsSystem::OnUpdateInstance(EntryPointMarker& marker) {
  if (marker.siblingAddressesSet) return;
  const engine::GameObject& object = marker.gameObject();
  const auto* own = object.GetComponent<EntryPointAddressComponent>();
  // With this marker at index 2 and the next one at 5, siblings 3 and 4 get the address. The loop
  // has no upper bound of its own and ends at the first missing sibling or the next marker.
  for (int index = SiblingIndexUtils::GetSiblingIndex(object) + 1;; ++index) {
    engine::GameObject* sibling = SiblingIndexUtils::GetSiblingWithId(object, index);
    if (!sibling || sibling->GetComponent<EntryPointMarker>()) break;
    if (auto* address = sibling->GetComponent<EntryPointAddressComponent>(); address && own)
      address->address = own->address;
  }
  // Set even when the marker has no address or no siblings, so later changes to either are not
  // passed on.
  marker.siblingAddressesSet = true;
}

void EntryPointMarkerReferenceFindInPreviousSiblings::Sys::OnUpdate() {
  ForEach<EntryPointMarkerReferenceFindInPreviousSiblings, EntryPointMarkerReference>(
      [](EntryPointMarkerReferenceFindInPreviousSiblings& finder, EntryPointMarkerReference& reference) {
        // A value read from the scene file also ends the search, as the field is a described one.
        if (reference.entryPointMarkerObject) return;
        const engine::GameObject& object = finder.gameObject();
        // Counting down makes the nearest marker win: from index 4 with markers at 1 and 3, the
        // one at 3 is taken. At index 0 the loop does not run.
        for (int index = SiblingIndexUtils::GetSiblingIndex(object) - 1; index >= 0; --index) {
          engine::GameObject* sibling = SiblingIndexUtils::GetSiblingWithId(object, index);
          if (sibling && sibling->GetComponent<EntryPointMarker>()) {
            reference.entryPointMarkerObject = sibling;
            return;
          }
        }
      });
}

template void engine::ComponentRegistry::Register<EntryPointManager>();
template void engine::ComponentRegistry::Register<EntryPointMarker>();
template void engine::ComponentRegistry::Register<EntryPointMarkerReference>();
template void engine::ComponentRegistry::Register<EntryPointMarkerReferenceFindInPreviousSiblings>();
template void SystemRegistry::Register<EntryPointMarkerSetAddressToFollowingSiblingsSystem>(std::string_view);
template void SystemRegistry::Register<EntryPointMarkerReferenceFindInPreviousSiblings::Sys>(std::string_view);

}  // namespace kestrune
