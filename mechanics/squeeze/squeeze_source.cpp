#include "mechanics/squeeze/squeeze_source.h"

#include "engine/core/objects/game_object.h"
#include "engine/core/objects/link_epoch.h"
#include "engine/physics/joints_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "input/grabbing/grabbable.h"
#include "mechanics/squeeze/squeeze_character.h"

namespace kestrune::squeeze {

const SqueezeSourceParts& SourcePartsOf(const SqueezeInput& input) {
  SqueezeSourceParts& parts = input.sourceParts;
  if (parts.foundAt == engine::LinkEpoch() && parts.source == input.physicsSourceObject) return parts;
  const engine::Handle<engine::GameObject>& source = input.physicsSourceObject;
  parts = {};
  parts.source = source;
  parts.object = source.get();
  if (parts.object) {
    parts.body = source.GetComponent<engine::Rigidbody2D>();
    parts.spring = source.GetComponent<engine::SpringJoint2D>();
    parts.slider = source.GetComponent<engine::SliderJoint2D>();
    parts.grabbable = source.GetComponent<Grabbable>();
  }
  parts.foundAt = engine::LinkEpoch();
  return parts;
}

engine::Rigidbody2D* SpringWallOf(const SqueezeInput& input) {
  const SqueezeSourceParts& parts = SourcePartsOf(input);
  if (!parts.spring) return nullptr;
  if (!(parts.spring->connectedBody == parts.wallHandle) || !parts.wall) {
    // Found again whenever the spring names another body, or none was found (a handle that
    // reads as none is not kept: it costs nothing to look up again).
    input.sourceParts.wallHandle = parts.spring->connectedBody;
    input.sourceParts.wall = parts.spring->connectedBody.get();
  }
  return parts.wall;
}

}  // namespace kestrune::squeeze
