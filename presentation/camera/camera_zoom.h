#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/files/resources.h"
#include "framework/logging/advanced_log.h"
#include "framework/system/update_system.h"

namespace kestrune {

// On a game camera object: the device's base zoom and the gameplay zoom on top of it.
class CameraZoom : public AutoSystemData<CameraZoom> {
  KESTRUNE_COMPONENT(CameraZoom, AutoSystemData<CameraZoom>)

 public:
  static void DescribeFields(engine::FieldSet<CameraZoom>& f);
  float baseZoom = 1;
  float zoom = 1;  // set back to 1 before each scene restore
};

struct CameraZoomSetup {
  std::string name = "name";
  float physicalSmallerSizeInInches = 2.6932669f;  // negative: every device
  float baseZoom = 1;
  static void DescribeFields(engine::FieldSet<CameraZoomSetup>& f);
};

// The base zoom by screen size, smallest screens first, a negative threshold last as catch-all.
// {"zoomSetups": [{"name": "phone", "physicalSmallerSizeInInches": 2.7, "baseZoom": 1.2}, ...]}
struct CameraZoomConfig {
  std::vector<CameraZoomSetup> zoomSetups;
  static std::shared_ptr<CameraZoomConfig> LoadAsset(const std::string& path);
  // The first setup that matches a screen whose smaller side is `inches`; null for none.
  const CameraZoomSetup* Find(float inches) const;
};

// Design values that turn the zoom into an orthographic size.
class CameraZoomWorldSettings : public AutoSystemData<CameraZoomWorldSettings> {
  KESTRUNE_COMPONENT(CameraZoomWorldSettings, AutoSystemData<CameraZoomWorldSettings>)

 public:
  static void DescribeFields(engine::FieldSet<CameraZoomWorldSettings>& f);
  float targetScreenHeight = 2880;  // design screen height, pixels
  float pixelsPerUnit = 1024;
  float worldScale = 10;
  // The narrowest landscape shape (width / height) whose whole width the camera shows: on a
  // narrower landscape screen (4:3 for a 16:9 design) it sees farther, so the design's width
  // stays in view. 0: the height alone sets the view.
  float minVisibleAspect = 16.0f / 9.0f;

  // The zoom factor that keeps that width in view on a screen of `aspect`: 1 on wider screens
  // and in portrait (the orientation zoom serves there).
  float WidthFitZoom(float aspect) const;
};

// Marker: the camera's orthographic size follows its zoom.
class CameraOrthoSizeFromZoom : public AutoSystemData<CameraOrthoSizeFromZoom> {
  KESTRUNE_COMPONENT(CameraOrthoSizeFromZoom, AutoSystemData<CameraOrthoSizeFromZoom>)

 public:
  // worldScale x targetScreenHeight / pixelsPerUnit x 0.5 / max(0.01, baseZoom x orientation zoom x zoom).
  static float OrthographicSize(const CameraZoomWorldSettings& settings, const CameraZoom& zoom,
                                float orientationZoom);
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Picks the camera's base zoom from the screen's physical size when asked to.
class CameraBaseZoomFromScreenSize : public AutoSystemData<CameraBaseZoomFromScreenSize> {
  KESTRUNE_COMPONENT(CameraBaseZoomFromScreenSize, AutoSystemData<CameraBaseZoomFromScreenSize>)

 public:
  static void DescribeFields(engine::FieldSet<CameraBaseZoomFromScreenSize>& f);
  engine::AssetRef<CameraZoomConfig> zoomConfig;
  bool requiresUpdate = false;

  static AdvancedLog& log();
  struct UpdateSys : UpdateSystem {
    void OnUpdate() override;
  };
  struct RequestUpdateSys : SimpleSystem<CameraBaseZoomFromScreenSize> {
    void OnUpdateInstance(CameraBaseZoomFromScreenSize& c) override { c.requiresUpdate = true; }
  };
};

}  // namespace kestrune
