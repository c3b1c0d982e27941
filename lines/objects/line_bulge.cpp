/*
 * Turns an authored curve into a table of samples and uses it to reshape line widths around the
 * objects touching a line. Loading parses the curve and then samples it, because lookups use only
 * the table and its time range. On each update the system centres the profile on every touching
 * object that has a LineBulgeObject and merges the result into the line's widths. Each merge works
 * on what the earlier ones left, so with mixed modes the order of the objects changes the outcome.
 */
#include "lines/objects/line_bulge.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/files/animation_curve_field.h"
#include "engine/core/files/authored_json.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/scenes/load_context.h"
#include "engine/platform/jobs.h"
#include "framework/system/system_registration.h"
#include "geometry/components/positions/position_1d.h"
#include "lines/base/line_lists.h"
#include "lines/base/object_on_line.h"
#include "logic/values/sampled_animation_curve_utils.h"

namespace kestrune {

LineBulgeCurve::LineBulgeCurve()
    : pressureCurve(std::vector<engine::Keyframe>{{0, 0, 0, 0}, {1, 1, 0, 0}}) {
  Sample();
}

// Has to run again after any change to pressureCurve, or Read keeps answering from the old table.
// The check for no keys comes first because front() and back() are undefined on an empty list.
void LineBulgeCurve::Sample() {
  const auto& keys = pressureCurve.keys();
  if (keys.empty()) throw std::invalid_argument("LineBulgeCurve: pressureCurve has no keys");
  SampledAnimationCurveUtils::Sample(pressureCurve, pressureCurveSampled);
  pressureCurveRange = {keys.front().time, keys.back().time};
}

float LineBulgeCurve::Read(float offset) const {
  return SampledAnimationCurveUtils::Interpolate(pressureCurveSampled, pressureCurveRange, offset);
}

std::shared_ptr<LineBulgeCurve> LineBulgeCurve::LoadAsset(const std::string& path) {
  const nlohmann::json file = engine::AuthoredJson::Parse(path);
  engine::LoadContext context(path);
  engine::AuthoredJson::RequireObject(file, "{\"pressureCurve\": {\"keys\": [...]}}", context);
  engine::AuthoredJson::RefuseUnknownKeys(file, {"pressureCurve"}, context);
  if (!file.contains("pressureCurve")) context.Fail("expected {\"pressureCurve\": {\"keys\": [...]}}");
  auto asset = std::make_shared<LineBulgeCurve>();
  context.SetField("pressureCurve");
  engine::FieldCodec<engine::AnimationCurve>::Read(file["pressureCurve"], asset->pressureCurve, context);
  // The constructor has already sampled the default ease; this replaces that table and range with
  // those of the file's curve.
  asset->Sample();
  return asset;
}

void LineBulgeObject::DescribeFields(engine::FieldSet<LineBulgeObject>& f) {
  f.Add("pressureCurveAsset", &LineBulgeObject::pressureCurveAsset)
      .Add("pressureWidth", &LineBulgeObject::pressureWidth, {-1e4, 1e4})
      .Add("mode", &LineBulgeObject::mode);
}

namespace {

// One object's bump merged into the widths of one line.
struct Merge {
  const LineBulgeCurve* curve;
  const float* lengths;
  float* widths;
  float centre;
  float width;
  LineBulgeObject::Mode mode;

  // The offset is signed: with the centre at 5, the point at length 7 reads the curve at 2 and the
  // point at length 4 reads it at -1. A curve value of 0.5 with width 3 makes a bump of 1.5; on a
  // width of 2, Max keeps 2, Min gives 1.5 and Add gives 3.5. A call writes only widths[i], so
  // different points can be merged in parallel.
  void operator()(int i) const {
    const float bump = curve->Read(lengths[i] - centre) * width;
    float& w = widths[i];
    switch (mode) {
      case LineBulgeObject::Mode::Max: w = std::max(w, bump); break;
      case LineBulgeObject::Mode::Min: w = std::min(w, bump); break;
      case LineBulgeObject::Mode::Add: w += bump; break;
    }
  }
};

}  // namespace

void ObjectOnLineBulgeSystem_Update::OnUpdate() {
  ForEach<ObjectOnLineSimulationGroup, LinePositions, LineLength, LineWidth>(
      [](ObjectOnLineSimulationGroup& group, LinePositions& positions, LineLength& length, LineWidth& width) {
        // The shortest of the three lists bounds the loop, so no index runs past the end of
        // lengths or widths.
        const int n = static_cast<int>(
            std::min({positions.positions.size(), length.lengthsAlongLine.size(), width.widths.size()}));
        for (const auto& item : group.touchingObjects) {
          const engine::GameObject* object = item.itemObject;
          const auto* bulge = object->GetComponent<LineBulgeObject>();
          if (!bulge) continue;
          const LineBulgeCurve* curve = bulge->pressureCurveAsset.get();
          if (!curve)
            throw engine::MissingReferenceError(fmt::format("LineBulgeObject on '{}' has no pressureCurveAsset",
                                                            object->name()));
          const auto* pos = object->GetComponent<Position1D>();
          if (!pos)
            throw engine::MissingReferenceError(fmt::format("ObjectOnLineBulgeSystem_Update: '{}' on line '{}' has no "
                                                            "Position1D", object->name(), group.gameObject().name()));
          const float centre = item.offset + pos->position;
          // A NaN or infinite centre would spoil the lookup for every point, so such an object
          // leaves the widths as they are.
          if (!std::isfinite(centre)) continue;
          const Merge merge{curve, length.lengthsAlongLine.data(), width.widths.data(), centre, bulge->pressureWidth,
                            bulge->mode};
          engine::RunParallelFor(n, 64, merge);
        }
      });
}

template void engine::ComponentRegistry::Register<LineBulgeObject>();
template void SystemRegistry::Register<ObjectOnLineBulgeSystem_Update>(std::string_view);

}  // namespace kestrune
