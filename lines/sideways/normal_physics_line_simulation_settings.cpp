#include "lines/sideways/normal_physics_line_simulation_settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/files/authored_json.h"
#include "engine/core/files/fields.h"
#include "engine/core/scenes/load_context.h"

namespace kestrune {

void NormalPhysicsLineSimulationSettings::DescribeFields(engine::FieldSet<NormalPhysicsLineSimulationSettings>& f) {
  // A negative spring pushes a segment away from rest and a negative damping makes the velocity
  // grow: both would make the chain run away, so they are refused.
  f.Add("springToNext", &NormalPhysicsLineSimulationSettings::springToNext, {0, 1e6})
      .Add("springToZero", &NormalPhysicsLineSimulationSettings::springToZero, {0, 1e6})
      .Add("damping", &NormalPhysicsLineSimulationSettings::damping, {0, 1e4});
}

std::shared_ptr<NormalPhysicsLineSimulationSettingsAsset> NormalPhysicsLineSimulationSettingsAsset::LoadAsset(
    const std::string& path) {
  const nlohmann::json file = engine::AuthoredJson::Parse(path);
  engine::LoadContext context(path);
  engine::AuthoredJson::RequireObject(file, "{\"settings\": {...}}", context);
  engine::AuthoredJson::RefuseUnknownKeys(file, {"settings"}, context);
  if (!file.contains("settings")) context.Fail("expected {\"settings\": {...}}");
  auto asset = std::make_shared<NormalPhysicsLineSimulationSettingsAsset>();
  context.SetField("settings");
  engine::FieldCodec<NormalPhysicsLineSimulationSettings>::Read(file["settings"], asset->settings, context);
  return asset;
}

}  // namespace kestrune
