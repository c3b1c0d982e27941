/*
 * Checks how asynchronous scene loads fetch the sound clips that their objects name. The fixture
 * registers a .wav decoder that counts its calls, and writes small scenes whose components each
 * refer to one clip. A test puts such a scene in the build list, runs frames until the load is
 * done, and then looks at the decode count, at whether clips are shared, and at what a failed load
 * leaves behind.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/core/files/asset_prefetch.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/component_registry.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/player_loop.h"
#include "engine/loop/scene_operations.h"
#include "engine/platform/log.h"
#include "tests/support/temp_folder.h"

namespace kestrune::engine {
namespace {

// A component naming a sound clip, as sound components do.
class ClipHolder : public Component {
  KESTRUNE_COMPONENT(ClipHolder, Component)
 public:
  AssetRef<AudioClip> clip;
  static void DescribeFields(FieldSet<ClipHolder>& f) { f.Add("clip", &ClipHolder::clip); }
};

// Scene loads naming sound clips, with the clip decoder counting what it decodes.
class SceneLoadClips : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngine();
    ComponentRegistry::Register<ClipHolder>();
    Resources::SetRoot(folder.path());
    AssetDecoders::Register(".wav", typeid(AudioClip),
                            [this](const std::filesystem::path& root, const std::string& path) -> std::shared_ptr<void> {
                              ++decodes;
                              return AudioClip::LoadFile(Resources::ResolveIn(root, path).string(), "clip");
                            });
    std::filesystem::copy_file(std::filesystem::path(KESTRUNE_ASSET_DIR) / "sounds/step_low.wav", folder.path() / "beep.wav");
    // The file exists and has the right extension, so the load gets as far as the decoder and
    // fails there.
    std::ofstream(folder.path() / "bad.wav") << "RIFF, but no sound";
  }
  void TearDown() override {
    ResetEngine();
    SceneManager::SetBuildList({});
    Resources::SetRoot(KESTRUNE_ASSET_DIR);
    // The test's decoder captures this fixture, so it has to be replaced before the fixture is
    // destroyed.
    AudioClip::RegisterDecoder();
  }
  // A scene of one holder per clip path.
  void WriteScene(const std::string& name, std::initializer_list<const char*> clips) {
    std::string objects;
    int id = 0;
    for (const char* clip : clips) {
      // The old value of id is tested, so the first object gets no comma before it and ids start
      // at 1.
      if (id++) objects += ",";
      objects += "{ \"id\": " + std::to_string(id) +
                 ", \"components\": [ { \"type\": \"ClipHolder\", \"clip\": { \"asset\": \"" + clip + "\" } } ] }";
    }
    std::ofstream(folder.path() / name) << "{ \"scene\": \"" << name << "\", \"objects\": [ " << objects << " ] }";
  }
  // Drives frames by hand, because the load is finished by the running loop. The sleep gives
  // background work real time, and the cap of 5000 frames turns a stuck load into a failed check
  // in the caller instead of a hang.
  static SceneOperation LoadAndWait(int buildIndex) {
    SceneOperation op = SceneManager::LoadSceneAsync(buildIndex);
    for (int frames = 0; !op.isDone() && frames < 5000; ++frames) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      PlayerLoop::RunFrame(1.0 / 60);
    }
    return op;
  }

  kestrune::testing::TempFolder folder;
  // Atomic, so that the decoder can count from whichever thread calls it.
  std::atomic<int> decodes{0};
};

TEST_F(SceneLoadClips, ClipNamedTwiceIsDecodedOnceAheadAndShared) {
  WriteScene("two.json", {"beep.wav", "beep.wav"});
  SceneManager::SetBuildList({"two.json"});
  SceneOperation op = LoadAndWait(0);
  ASSERT_NE(op.scene(), nullptr) << op.error();
  EXPECT_EQ(decodes, 1);
  AudioClip* first = op.scene()->GetRoot(0).GetComponent<ClipHolder>()->clip.get();
  ASSERT_NE(first, nullptr);
  EXPECT_GT(first->samples(), 0);
  // Both holders must point at the very same clip, not at equal copies.
  EXPECT_EQ(op.scene()->GetRoot(1).GetComponent<ClipHolder>()->clip.get(), first);
  // A later load of the cached clip does not decode it again.
  SceneOperation again = LoadAndWait(0);
  ASSERT_NE(again.scene(), nullptr) << again.error();
  EXPECT_EQ(decodes, 1);
  EXPECT_EQ(again.scene()->GetRoot(0).GetComponent<ClipHolder>()->clip.get(), first);
}

TEST_F(SceneLoadClips, BadClipFailsTheLoadNamingTheFileAndAddsNothing) {
  WriteScene("bad.json", {"beep.wav", "bad.wav"});
  SceneManager::SetBuildList({"bad.json"});
  LogCapture log;
  SceneOperation op = LoadAndWait(0);
  ASSERT_TRUE(op.isDone());
  EXPECT_NE(op.error().find("bad.wav"), std::string::npos) << op.error();
  EXPECT_NE(op.error().find("can't read sound"), std::string::npos) << op.error();
  EXPECT_EQ(op.scene(), nullptr);
  EXPECT_EQ(SceneManager::sceneCount(), 0);
  // One decode for the good clip and one for the bad: the failed attempt counts too, but must
  // leave no entry in the cache.
  EXPECT_EQ(decodes, 2);
  EXPECT_EQ(Resources::FindCached(typeid(AudioClip), "bad.wav"), nullptr);
}

}  // namespace
}  // namespace kestrune::engine
