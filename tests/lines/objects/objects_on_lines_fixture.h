/*
 * Lays out lines and riders as objects with their components already filled in, so that a test can
 * run one system on them and read the result. Lines come first, then links between those that have
 * a graph node, then riders that point at a line. A rider's place is held twice, in its body and
 * in its 1D position, and the helpers that place it write both.
 */
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/objects/game_object.h"
#include "geometry/components/positions/position_1d.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/positions/world_1d_extents.h"
#include "lines/base/line_input_state.h"
#include "lines/base/line_lists.h"
#include "lines/base/object_on_line.h"
#include "lines/graph/graph_node.h"
#include "lines/objects/line_graph_group_transfer.h"
#include "physics/bodies/physics_body_1d.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::testing {

// Straight lines built by hand (points, tangents, lengths, extents, graph and channel state, a
// simulation group) and objects riding on them (body, 1D position, transfer and selection).
class ObjectsOnLinesFixture : public EngineFixture {
 protected:
  // A straight line from `from` in direction `dir` (normalised) of `length`, with `points` points.
  engine::GameObject& Line(const std::string& name, float length, glm::vec2 from = {0, 0}, glm::vec2 dir = {1, 0},
                           int points = 11, bool graph = true) {
    engine::GameObject& line = Make(name);
    const glm::vec2 d = glm::normalize(dir);
    auto& positions = line.AddComponent<LinePositions>();
    auto& tangents = line.AddComponent<LineTangents>();
    auto& lengths = line.AddComponent<LineLength>();
    for (int i = 0; i < points; ++i) {
      // The last point lands exactly on length: 11 points over length 10 sit at 0, 1, up to 10.
      // This divides by points - 1, so points must be at least 2.
      const float along = length * static_cast<float>(i) / static_cast<float>(points - 1);
      positions.positions.emplace_back(from + d * along, 0);
      tangents.tangents.emplace_back(d, 0);
      lengths.lengthsAlongLine.push_back(along);
    }
    lengths.length = length;
    line.AddComponent<World1DExtents>().range = {0, length};
    // A line made with graph false can't be the from of Link, which uses this component without a
    // null check.
    if (graph) line.AddComponent<GraphNode>();
    line.AddComponent<ChannelOpenState>();
    line.AddComponent<ObjectOnLineSimulationGroup>();
    line.AddComponent<LineInputState>();
    return line;
  }
  static void Link(engine::GameObject& from, engine::GameObject& to) {
    from.GetComponent<GraphNode>()->outputObjects.emplace_back(&to);
  }
  static glm::vec2 End(const engine::GameObject& line) {
    return glm::vec2(line.GetComponent<LinePositions>()->positions.back());
  }

  engine::GameObject& Rider(const std::string& name, engine::GameObject& line, float position) {
    engine::GameObject& object = Make(name);
    object.AddComponent<ObjectOnLine>().lineObject = &line;
    // Body and 1D position start equal, so neither sees a move before the first update.
    object.AddComponent<PhysicsBody1D>().position = position;
    object.AddComponent<Position1D>().position = position;
    object.AddComponent<LineGraphGroupTransfer>();
    object.AddComponent<LineGraphSelectionInput>();
    return object;
  }
  static void MoveTo(engine::GameObject& rider, float position) {
    // Both copies change together; PositionOf reads back only the Position1D one.
    rider.GetComponent<PhysicsBody1D>()->position = position;
    rider.GetComponent<Position1D>()->position = position;
  }
  static float PositionOf(const engine::GameObject& rider) { return rider.GetComponent<Position1D>()->position; }
  static engine::GameObject* LineOf(const engine::GameObject& rider) {
    return rider.GetComponent<ObjectOnLine>()->lineObject.get();
  }
  static LineGraphGroupTransfer& TransferOf(engine::GameObject& rider) {
    return *rider.GetComponent<LineGraphGroupTransfer>();
  }

  template <class System>
  static void Run() {
    // A new system for each call, so nothing held in the system itself carries over between runs.
    System system;
    system.OnUpdate();
  }
};

}  // namespace kestrune::testing
