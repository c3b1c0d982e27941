/*
 * Gives each LineStartOffset the total length of the lines upstream, so noise that uses it as its
 * phase runs on across joints. OnUpdate calls UpstreamLength per line; faults gathered on the way
 * are thrown once the offsets are written.
 */
#include "lines/shape/line_start_offset_from_graph_nodes.h"

#include "engine/platform/log.h"
#include "framework/system/system_registration.h"
#include "lines/base/line_lists.h"
#include "lines/curves/bezier_curve_3d.h"
#include "lines/graph/graph_node.h"
#include "lines/shape/line_scene_faults.h"

namespace kestrune {

float LineStartOffsetFromGraphNodesSys::UpstreamLength(const engine::GameObject& self, const GraphNode* node,
                                                       LineSceneFaults& faults, bool& hitCap) {
  hitCap = false;
  float sum = 0;
  int counted = 0;
  while (node && !node->openInputObjects.empty()) {
    const engine::GameObject* up = node->openInputObjects.front().get();
    // A loop further upstream that does not pass through self never meets this test and runs until
    // kMaxLines.
    if (!up || up == &self) break;
    const auto* connect = up->GetComponent<BezierCurve3DConnectEndpoints>();
    if (!connect || !connect->enabled()) break;
    const GraphNode* upNode = up->GetComponent<GraphNode>();
    const LineLength* upLength = up->GetComponent<LineLength>();
    if (!upNode || !upLength) {
      faults.Note(self, "continues '" + up->name() + "', which has no " + (upNode ? "LineLength" : "GraphNode"));
      // The sum so far is kept, so a faulty line shortens the offset rather than voiding it.
      break;
    }
    node = upNode;
    // Behind two lines of length 2 and 3, the offset becomes 5.
    sum += upLength->length;
    if (++counted == kMaxLines) {
      hitCap = true;
      break;
    }
  }
  return sum;
}

void LineStartOffsetFromGraphNodesSys::OnUpdate() {
  LineSceneFaults faults;
  ForEach<LineStartOffset>([&](LineStartOffset& start) {
    bool hitCap = false;
    start.offset = UpstreamLength(start.gameObject(), start.GetComponent<GraphNode>(), faults, hitCap);
    if (hitCap && !start.loopReported) engine::Log::Warning("graph loop");
    start.loopReported = hitCap;
  });
  faults.ThrowIfAny("LineStartOffsetFromGraphNodesSys");
}

template void SystemRegistry::Register<LineStartOffsetFromGraphNodesSys>(std::string_view);

}  // namespace kestrune
