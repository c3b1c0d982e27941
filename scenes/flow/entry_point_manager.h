#pragma once

#include <string>
#include <vector>

#include "engine/core/field_set.h"
#include "engine/render/sprite.h"
#include "framework/system/all_instances.h"
#include "scenes/values/entry_point_address.h"

namespace kestrune {

class EntryPointMarker;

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
};

struct EntryPointManagerUtils {
  // Appends one entry point per marker of the loaded engine scenes, in sibling order. A level's
  // number must be its place in the list: a marker whose number is taken already or is not the
  // next place, whose sceneId is no build index, or that has no address is logged as an error
  // naming it and its file, and left out, so that every listed level's number is its index.
  static void FindEntryPointsInOpenScenes(EntryPointManager& manager);
  // The object of the first marker (active or not) whose address equals address, or null.
  static engine::GameObject* FindEntryPointMarkerObject(const EntryPointAddress& address);
  // "Level List:\n", then each entry point's text and "\n".
  static std::string GetLevelList(const EntryPointManager& manager);

  // Reused by every scan and lookup.
  static inline std::vector<EntryPointMarker*> allEntryPoints;
};

}  // namespace kestrune
