/*
 * Polls one key each frame and saves the screen as a PNG when it goes down. Update gets a
 * time-stamped path from ScreenshotPath, creates its folder and only then asks for the capture; a
 * failure in either of the first two steps is logged and ends the attempt.
 */
#include "framework/logging/simple_screenshot.h"

#include <filesystem>
#include <fmt/format.h>
#include <system_error>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/device.h"
#include "engine/platform/local_time.h"
#include "engine/platform/log.h"
#include "engine/platform/screen_capture.h"
#include "engine/platform/user_folders.h"

namespace kestrune {

void SimpleScreenshot::DescribeFields(engine::FieldSet<SimpleScreenshot>& f) { f.Add("key", &SimpleScreenshot::key); }

std::string SimpleScreenshot::ScreenshotPath() {
  const std::filesystem::path desktop = engine::UserFolders::Desktop();
  if (desktop.empty()) return {};
  const engine::LocalDateTime t = engine::LocalTime::Now();
  // Zero padding makes the names sort by time. The stamp stops at seconds, so two presses within
  // one second give the same path.
  const std::string stamp =
      fmt::format("{:04}-{:02}-{:02}_{:02}-{:02}-{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return fmt::format("{0}/screenshots/screen_{1}.png", desktop.string(), stamp);
}

void SimpleScreenshot::Update() {
  if (!engine::Keyboard::GetKeyDown(key)) return;
  const std::string file = ScreenshotPath();
  if (file.empty()) {
    engine::Log::Error("Can't save a screenshot: no desktop folder (set XDG_DESKTOP_DIR or HOME)");
    return;
  }
  std::error_code ec;
  // The error code overload reports failure without throwing, and a folder that already exists is
  // no error.
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  if (ec) {
    engine::Log::Error(fmt::format("Can't create the folder of {}: {}", file, ec.message()));
    return;
  }
  const engine::DeviceInfo& device = engine::Device::info();
  engine::Log::Info(fmt::format("Capture screenshot, size: {} {}", device.screenWidth, device.screenHeight));
  engine::ScreenCapture::CaptureScreenshot(file);
}

template void engine::ComponentRegistry::Register<SimpleScreenshot>();

}  // namespace kestrune
