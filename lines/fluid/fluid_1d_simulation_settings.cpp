#include "lines/fluid/fluid_1d_simulation_settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/files/authored_json.h"
#include "engine/core/files/fields.h"
#include "engine/core/scenes/load_context.h"

namespace kestrune {

void Fluid1DSimulationSettings::DescribeFields(engine::FieldSet<Fluid1DSimulationSettings>& f) {
  // At least one sub-step, since the step length is the tick divided by their count; the cap
  // bounds the work per tick. A negative drag would make the damping grow the velocities.
  f.Add("iterationCount", &Fluid1DSimulationSettings::iterationCount, {1, 64})
      .Add("drag", &Fluid1DSimulationSettings::drag, {0, 1000})
      .Add("pressureForce", &Fluid1DSimulationSettings::pressureForce, {0, 1000})
      .Add("diffusion", &Fluid1DSimulationSettings::diffusion, {0, 1});
}

std::shared_ptr<Fluid1DSimulationSettingsAsset> Fluid1DSimulationSettingsAsset::LoadAsset(const std::string& path) {
  const nlohmann::json file = engine::AuthoredJson::Parse(path);
  engine::LoadContext context(path);
  engine::AuthoredJson::RequireObject(file, "{\"settings\": {...}}", context);
  engine::AuthoredJson::RefuseUnknownKeys(file, {"settings"}, context);
  if (!file.contains("settings")) context.Fail("expected {\"settings\": {...}}");
  auto asset = std::make_shared<Fluid1DSimulationSettingsAsset>();
  context.SetField("settings");
  engine::FieldCodec<Fluid1DSimulationSettings>::Read(file["settings"], asset->settings, context);
  return asset;
}

}  // namespace kestrune
