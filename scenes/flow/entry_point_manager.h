#pragma once

#include <string>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/render/sprite.h"
#include "framework/system/all_instances.h"
#include "scenes/values/entry_point_address.h"

namespace kestrune {

class EntryPointMarker;
namespace engine {
class Scene;
}

// One listed level.
struct EntryPoint {
  EntryPointAddress address;
  std::string name;  // the marker object's name
  engine::SpriteRef sprite;

  // "address: localId: 3, sceneId: 5, name: Forest".
  std::string ToString() const;
};

// Scene-wide: the levels found at start-up, in level-number order.
class EntryPointManager : public AutoSystemData<EntryPointManager> {
  KESTRUNE_COMPONENT(EntryPointManager, AutoSystemData<EntryPointManager>)

 public:
  static void DescribeFields(engine::FieldSet<EntryPointManager>&) {}
  std::vector<EntryPoint> entryPoints;
  // Build indices of the level scenes the scan refused; the loader does not load them.
  std::vector<int> refusedSceneIds;
};

struct EntryPointManagerUtils {
  // Appends one entry point per marker of the loaded engine scenes, in sibling order (the
  // levels of a level scene under test). A marker without an address, whose level number is
  // taken already, or whose sceneId is not the build index of its own scene or is a base scene's
  // is logged as an error naming it and its file, and left out.
  static void FindEntryPointsInOpenScenes(EntryPointManager& manager);
  // The level scan's listing of one level scene: as above for that scene's markers, each of
  // which must also be numbered by its place in the list (the next level number), so that every
  // listed level's number is its index.
  static void FindEntryPointsInScene(EntryPointManager& manager, const engine::Scene& scene);
  // The object of the first marker (active or not) whose address equals address, or null.
  static engine::GameObject* FindEntryPointMarkerObject(const EntryPointAddress& address);
  // "Level List:\n", then each entry point's text and "\n".
  static std::string GetLevelList(const EntryPointManager& manager);

  // Reused by every scan and lookup.
  static inline std::vector<EntryPointMarker*> allEntryPoints;
};

}  // namespace kestrune
