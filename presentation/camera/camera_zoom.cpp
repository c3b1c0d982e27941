/*
 * Turns the screen's size and the zoom values into a camera's orthographic size, in two stages
 * linked by CameraZoom. On request, UpdateSys picks a setup by the screen's smaller physical side
 * and stores its base zoom. CameraOrthoSizeFromZoom::Sys combines that with the gameplay zoom, the
 * orientation zoom and the width fit, and writes the size to the manager's camera at each update.
 * A new base zoom therefore shows once the second system has run after the first.
 */
#include "presentation/camera/camera_zoom.h"

#include <fmt/format.h>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/files/authored_json.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/render/camera.h"
#include "framework/platform/screen_manager.h"
#include "framework/system/system_registration.h"
#include "presentation/camera/game_camera_manager.h"

namespace kestrune {

namespace {
ScreenManager& Screen() {
  ScreenManager* screen = FirstInstance<ScreenManager>::Object();
  if (!screen) throw std::runtime_error("The camera zoom needs a ScreenManager in the scene");
  return *screen;
}
}  // namespace

void CameraZoom::DescribeFields(engine::FieldSet<CameraZoom>& f) {
  f.Add("baseZoom", &CameraZoom::baseZoom, {0, 1000}).Add("zoom", &CameraZoom::zoom, {0, 1000});
}

void CameraZoomSetup::DescribeFields(engine::FieldSet<CameraZoomSetup>& f) {
  f.Add("name", &CameraZoomSetup::name)
      .Add("physicalSmallerSizeInInches", &CameraZoomSetup::physicalSmallerSizeInInches, {-1e4, 1e4})
      .Add("baseZoom", &CameraZoomSetup::baseZoom, {0, 1000});
}

std::shared_ptr<CameraZoomConfig> CameraZoomConfig::LoadAsset(const std::string& path) {
  const nlohmann::json file = engine::AuthoredJson::Parse(path);
  // Tested before the read below, because operator[] on a const json object requires the key to
  // exist.
  if (!file.is_object() || !file.contains("zoomSetups"))
    throw std::runtime_error(path + ": expected {\"zoomSetups\": [...]}");
  auto config = std::make_shared<CameraZoomConfig>();
  engine::LoadContext context(path);
  engine::AuthoredJson::RefuseUnknownKeys(file, {"zoomSetups"}, context);
  context.SetField("zoomSetups");
  engine::FieldCodec<std::vector<CameraZoomSetup>>::Read(file["zoomSetups"], config->zoomSetups, context);
  return config;
}

const CameraZoomSetup* CameraZoomConfig::Find(float inches) const {
  // The first match wins, so a negative threshold hides all setups after it, and a larger
  // threshold placed early hides smaller ones. The 0.01 lets a screen measured at its threshold,
  // or slightly over, still match: for 2.7, a side of 2.705 inches matches and 2.72 does not.
  for (const CameraZoomSetup& setup : zoomSetups)
    if (setup.physicalSmallerSizeInInches < 0 || inches < setup.physicalSmallerSizeInInches + 0.01f)
      return &setup;
  return nullptr;
}

void CameraZoomWorldSettings::DescribeFields(engine::FieldSet<CameraZoomWorldSettings>& f) {
  f.Add("targetScreenHeight", &CameraZoomWorldSettings::targetScreenHeight, {1, 1e6})
      .Add("pixelsPerUnit", &CameraZoomWorldSettings::pixelsPerUnit, {1e-3, 1e6})
      .Add("worldScale", &CameraZoomWorldSettings::worldScale, {1e-3, 1e6})
      .Add("minVisibleAspect", &CameraZoomWorldSettings::minVisibleAspect, {0, 100});
}

float CameraZoomWorldSettings::WidthFitZoom(float aspect) const {
  // The tests are negated so that a NaN also gives the neutral factor 1.
  if (!(minVisibleAspect > 0) || !(aspect >= 1)) return 1;
  // On a 4:3 screen with a 16:9 design this is 1.333 / 1.778 = 0.75. Dividing the size by 0.75
  // shows 4/3 of the design height, and 4/3 of that as width, which is the design's 16/9 again.
  return std::min(1.0f, aspect / minVisibleAspect);
}

float CameraOrthoSizeFromZoom::OrthographicSize(const CameraZoomWorldSettings& s, const CameraZoom& zoom,
                                                float orientationZoom) {
  // Clamped below, so a zero or negative zoom neither divides by zero nor turns the view over.
  const float factor = std::max(0.01f, zoom.baseZoom * orientationZoom * zoom.zoom);
  // With the default settings and all zooms at 1 this is 10 x 2880 / 1024 x 0.5 = 14.0625; a zoom
  // of 2 halves it to 7.03125. The lower limit on factor caps it at 1406.25 for these settings.
  return s.worldScale * s.targetScreenHeight / s.pixelsPerUnit * 0.5f / factor;
}

void CameraOrthoSizeFromZoom::Sys::OnUpdate() {
  // Checked before Screen(), which throws when there is no ScreenManager, so a scene without such
  // cameras doesn't need one.
  if (AllInstances<CameraOrthoSizeFromZoom>::list().objects.Count() == 0) return;
  const ScreenManager& screen = Screen();
  ForEach<CameraOrthoSizeFromZoom, GameCameraManager, CameraZoomWorldSettings, CameraZoom>(
      [&](CameraOrthoSizeFromZoom&, GameCameraManager& manager, CameraZoomWorldSettings& settings,
          CameraZoom& zoom) {
        // The orientation zoom is shared by the whole screen, while the width fit is worked out
        // per camera from its own minVisibleAspect.
        const float orientationZoom = screen.orientationBasedZoom * settings.WidthFitZoom(screen.aspect);
        if (engine::Camera* camera = manager.cam.get())
          camera->orthographicSize = OrthographicSize(settings, zoom, orientationZoom);
      });
}

void CameraBaseZoomFromScreenSize::DescribeFields(engine::FieldSet<CameraBaseZoomFromScreenSize>& f) {
  // requiresUpdate is not described, so authored data can't set it; RequestUpdateSys raises it at
  // run time.
  f.Add("zoomConfig", &CameraBaseZoomFromScreenSize::zoomConfig);
}

AdvancedLog& CameraBaseZoomFromScreenSize::log() {
  // Built once, on the first call, and shared by all instances.
  static AdvancedLog log = [] {
    AdvancedLog l;
    l.prefix = "Zoom";
    l.mode = AdvancedLog::Mode::BuildOnly;
    return l;
  }();
  return log;
}

void CameraBaseZoomFromScreenSize::UpdateSys::OnUpdate() {
  ForEach<CameraBaseZoomFromScreenSize, CameraZoom>([](CameraBaseZoomFromScreenSize& c, CameraZoom& zoom) {
    if (!c.requiresUpdate) return;
    // Fetched after the flag test, so a ScreenManager is needed only while an update is due.
    const ScreenManager& screen = Screen();
    const float inches = std::min(screen.physicalWidth, screen.physicalHeight);
    const CameraZoomSetup* setup = c.zoomConfig ? c.zoomConfig->Find(inches) : nullptr;
    if (!setup) {
      log().LogWarning("No valid zoom setup found.");
      // The flag stays raised and baseZoom keeps its value, so the search, with its warning, is
      // repeated at each update until a setup matches.
      return;
    }
    log().Log("Set zoom " + setup->name);
    zoom.baseZoom = setup->baseZoom;
    c.requiresUpdate = false;
  });
}

template void engine::ComponentRegistry::Register<CameraZoom>();
template void engine::ComponentRegistry::Register<CameraZoomWorldSettings>();
template void engine::ComponentRegistry::Register<CameraOrthoSizeFromZoom>();
template void engine::ComponentRegistry::Register<CameraBaseZoomFromScreenSize>();
template void SystemRegistry::Register<CameraOrthoSizeFromZoom::Sys>(std::string_view);
template void SystemRegistry::Register<CameraBaseZoomFromScreenSize::UpdateSys>(std::string_view);
template void SystemRegistry::Register<CameraBaseZoomFromScreenSize::RequestUpdateSys>(std::string_view);

}  // namespace kestrune
