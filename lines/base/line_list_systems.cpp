#include <glm/geometric.hpp>

#include "engine/loop/clock.h"
#include "engine/platform/jobs.h"
#include "framework/system/system_registration.h"
#include "lines/base/line_component_lookup.h"
#include "lines/base/line_lists.h"

namespace kestrune {

namespace {
template <class T>
void ResizeTo(std::vector<T>& list, std::size_t size) {
  if (list.size() != size) list.resize(size, T{});
}

// normalize(v), or zero for a zero vector.
glm::vec3 DirectionOf(glm::vec3 v) {
  const float lengthSqr = glm::dot(v, v);
  return lengthSqr > 0 ? v / std::sqrt(lengthSqr) : glm::vec3(0);
}

constexpr int kTangentBatch = 32;

// Runs fn(line, points) on every enabled T whose object has a LinePositions. A line without
// one is the scene's fault: the other lines are still kept in shape, then the first such line
// is reported by a throw for the running group to log.
template <class T, class F>
void ForEachWithPoints(const char* neededBy, F&& fn) {
  const engine::GameObject* missing = nullptr;
  UpdateSystem::ForEach<T>([&](T& line) {
    if (const auto* points = line.gameObject().template GetComponent<LinePositions>())
      fn(line, *points);
    else if (!missing)
      missing = &line.gameObject();
  });
  if (missing) RequireLineComponent<LinePositions>(*missing, neededBy);
}
}  // namespace

void LineLength::InitCountFromLineSys::OnUpdate() {
  ForEachWithPoints<LineLength>("LineLength", [](LineLength& line, const LinePositions& points) {
    ResizeTo(line.lengthsAlongLine, points.positions.size());
  });
}

void LineLength::UpdateLineLengthSystem::OnUpdate() {
  // A line without points was reported by the sizing just before; skipped here.
  ForEach<LineLength, LinePositions>([](LineLength& line, const LinePositions& points) {
    if (!line.requiresLengthUpdate) return;
    const auto& positions = points.positions;
    ResizeTo(line.lengthsAlongLine, positions.size());
    float sum = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
      if (i > 0) sum += glm::distance(positions[i], positions[i - 1]);
      line.lengthsAlongLine[i] = sum;
    }
    line.length = sum;
    line.requiresLengthUpdate = false;
  });
}

void LineWidth::InitCountFromLineSys::OnUpdate() {
  ForEachWithPoints<LineWidth>("LineWidth", [](LineWidth& line, const LinePositions& points) {
    ResizeTo(line.widths, points.positions.size());
  });
}

void LineNormalOffsets::InitCountFromLineSys::OnUpdate() {
  ForEach<LineNormalOffsets, LinePositions>([](LineNormalOffsets& offsets, LinePositions& points) {
    ResizeTo(offsets.normalOffsets, points.positions.size());
  });
}

void LineNormalOffsets::ApplyToPosSys::OnUpdate() {
  jobs_.clear();
  ForEach<LineNormalOffsets, LinePositions, LineTangents>(
      [this](LineNormalOffsets& offsets, LinePositions& positions, LineTangents& tangents) {
        jobs_.push_back({&offsets, &positions, &tangents});
      });
  const auto applyOne = [this](int line) {
    const Job& job = jobs_[static_cast<std::size_t>(line)];
    const auto& offsets = job.offsets->normalOffsets;
    auto& positions = job.positions->positions;
    const auto& tangents = job.tangents->tangents;
    const std::size_t count = std::min({offsets.size(), positions.size(), tangents.size()});
    bool moved = false;
    for (std::size_t i = 0; i < count; ++i) {
      positions[i] += offsets[i] * glm::vec3(tangents[i].y, -tangents[i].x, 0);
      moved |= offsets[i] != 0;
    }
    if (moved) job.positions->movedOnFrame = engine::Clock::framesSinceLaunch();
  };
  engine::RunParallelFor(static_cast<int>(jobs_.size()), 1, applyOne);
  jobs_.clear();  // the pointers are this call's only
}

void LineTangents::GenerateFromPositionsSys::OnUpdate() {
  ForEach<LineTangents, LinePositions>([](LineTangents& line, LinePositions& points) {
    auto& tangents = line.tangents;
    const auto& positions = points.positions;
    const int count = static_cast<int>(std::min(tangents.size(), positions.size()));
    // The interior of the tangents list: indexes 1 .. size - 2 that have a point on each side.
    const int last = std::min(static_cast<int>(tangents.size()) - 1, count - 1);
    if (last <= 1) return;
    const auto generate = [&](int k) {
      const auto i = static_cast<std::size_t>(k + 1);
      tangents[i] = DirectionOf(positions[i + 1] - positions[i - 1]);
    };
    engine::RunParallelFor(last - 1, kTangentBatch, generate);
  });
}

template void SystemRegistry::Register<LineLength::InitCountFromLineSys>(std::string_view);
template void SystemRegistry::Register<LineLength::UpdateLineLengthSystem>(std::string_view);
template void SystemRegistry::Register<LineWidth::InitCountFromLineSys>(std::string_view);
template void SystemRegistry::Register<LineNormalOffsets::InitCountFromLineSys>(std::string_view);
template void SystemRegistry::Register<LineNormalOffsets::ApplyToPosSys>(std::string_view);
template void SystemRegistry::Register<LineTangents::GenerateFromPositionsSys>(std::string_view);

}  // namespace kestrune
