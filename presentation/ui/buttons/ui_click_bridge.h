#pragma once

#include "engine/core/objects/component.h"

namespace kestrune {

// What the bridges from the toolkit's callbacks share: they only set or clear the one-frame
// ButtonClickState.clicked beside them.
namespace UIClickBridge {
// Sets clicked on the ButtonClickState of the bridge's object; logs an error naming the object
// when it has none (a toolkit callback has no group to report a failure to).
void SetClicked(const engine::Component& bridge);
// Clears it, when there is one.
void ClearClicked(const engine::Component& bridge);
}  // namespace UIClickBridge

}  // namespace kestrune
