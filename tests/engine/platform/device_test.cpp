/*
 * Checks that a profile name selects the platform and screen values reported by Device, that an
 * unknown name is refused, and that an audio reset is counted. Device state is static, so the
 * fixture resets it after each test; the audio test's expected version of 1 depends on no earlier
 * reset being counted.
 */
#include "engine/platform/device.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kestrune::engine {
namespace {

class DeviceTest : public ::testing::Test {
 protected:
  void TearDown() override { Device::Reset(); }
};

TEST_F(DeviceTest, ProfilesStandForEachPlatformKind) {
  const std::pair<const char*, RuntimePlatform> cases[] = {
      {"desktop", RuntimePlatform::LinuxPlayer}, {"editor", RuntimePlatform::LinuxEditor},
      {"windows", RuntimePlatform::WindowsPlayer}, {"android", RuntimePlatform::Android},
      {"iphone", RuntimePlatform::IPhonePlayer}, {"web", RuntimePlatform::WebGLPlayer},
  };
  for (const auto& [name, platform] : cases) {
    Device::UseProfile(name);
    EXPECT_EQ(Device::info().platform, platform) << name;
    EXPECT_EQ(Device::info().isEditor, platform == RuntimePlatform::LinuxEditor) << name;
    EXPECT_GT(Device::info().screenWidth, 0);
    EXPECT_GT(Device::info().dpi, 0);
  }
  // With the loop above accepting each name, equal sizes make a newly added profile fail here
  // until it gets a row.
  EXPECT_EQ(Device::ProfileNames().size(), std::size(cases));
}

TEST_F(DeviceTest, UnknownProfileFailsAndNamesTheKnownOnes) {
  // Chosen first so that the last check can show a refused name leaves the current profile in
  // place.
  Device::UseProfile("android");
  try {
    Device::UseProfile("toaster");
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("toaster"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("iphone"), std::string::npos);
  }
  EXPECT_EQ(Device::info().platform, RuntimePlatform::Android);
}

TEST_F(DeviceTest, AudioConfigurationResetMovesTheVersion) {
  AudioConfiguration config = Device::GetAudioConfiguration();
  config.dspBufferSize = 256;
  Device::ResetAudioConfiguration(config);
  EXPECT_EQ(Device::GetAudioConfiguration().dspBufferSize, 256);
  EXPECT_EQ(Device::settings().audioConfigurationVersion, 1);
}

}  // namespace
}  // namespace kestrune::engine
