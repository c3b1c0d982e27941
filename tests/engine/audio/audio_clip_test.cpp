#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace kestrune::engine {
namespace {

namespace fs = std::filesystem;

std::string ErrorOf(const fs::path& file) {
  try {
    AudioClip::LoadFile(file.string(), "clip");
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// The decoder used to open a FIFO itself, on the main thread, and wait there for a writer.
TEST(AudioClip, WhatIsNoRegularFileIsRefusedWithoutBlocking) {
  testing::TempFolder folder;
  const fs::path fifo = folder.path() / "fifo.wav";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const fs::path device = folder.path() / "zero.wav";
  fs::create_symlink("/dev/zero", device);
  alarm(20);  // a blocked open ends the test program instead of hanging it
  EXPECT_NE(ErrorOf(fifo).find("fifo.wav: can't read sound: it is not a regular file but a FIFO"),
            std::string::npos)
      << ErrorOf(fifo);
  EXPECT_NE(ErrorOf(device).find("not a regular file but a device"), std::string::npos) << ErrorOf(device);
  EXPECT_NE(ErrorOf(folder.path() / "none.wav").find("none.wav: can't read sound: No such file"),
            std::string::npos);
  alarm(0);
  const auto clip = AudioClip::LoadFile(KESTRUNE_ASSET_DIR "/sounds/step_low.wav", "step");
  EXPECT_GT(clip->samples(), 0);
}

}  // namespace
}  // namespace kestrune::engine
