#pragma once

#include "framework/system/update_system.h"

namespace kestrune {

class GraphNode;
class LineSceneFaults;
namespace engine {
class GameObject;
}

// UpdateSystems 176: each LineStartOffset's offset becomes the summed length of the lines it
// continues. The walk goes upstream through the first open input at every junction while that
// line carries an enabled BezierCurve3DConnectEndpoints, and stops on returning to the line
// itself (a ring). After 1001 lines it stops there and logs the warning "graph loop", once per
// line until a walk of that line ends without it (a ring stays for many frames).
struct LineStartOffsetFromGraphNodesSys : UpdateSystem {
  static constexpr int kMaxLines = 1001;

  void OnUpdate() override;
  // The length upstream of `self`, whose graph node is `node` (none: 0). A marked line without
  // GraphNode or LineLength is noted in faults and ends the walk before it. `hitCap` is set
  // when the walk stopped at kMaxLines.
  static float UpstreamLength(const engine::GameObject& self, const GraphNode* node, LineSceneFaults& faults,
                              bool& hitCap);
};

}  // namespace kestrune
