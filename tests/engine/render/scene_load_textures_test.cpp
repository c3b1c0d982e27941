/*
 * Follows textures through asynchronous scene loads: decoded ahead, shared through the resource
 * cache, uploaded and drawn. Most tests write small scenes, sprite files and PNGs into a temporary
 * folder, start a load and run frames until the operation is done. A decoder put in place of the
 * usual one records path, thread and result of each decode, which shows how often and where the
 * work happened. Decodes may run on worker threads, so the recording is done under a mutex. The
 * last test uses the usual decoder and a window, and checks the pixels instead.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include <atomic>
#include <chrono>
#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/files/asset_prefetch.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/player_loop.h"
#include "engine/loop/scene_operations.h"
#include "engine/platform/jobs.h"
#include "engine/platform/log.h"
#include "engine/render/render_components.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/temp_folder.h"

namespace kestrune::engine {
namespace {

// Scene loads whose sprites name PNG files, with the PNG decoder counting what it decodes.
class SceneLoadTextures : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngine();
    RegisterRenderComponents();
    Resources::SetRoot(folder.path());
    mainThread = std::this_thread::get_id();
    // The lambda captures the fixture, so it must not be used after the test; TearDown registers
    // the texture's own decoder again for that reason.
    AssetDecoders::Register(
        ".png", typeid(Texture),
        [this](const std::filesystem::path& root, const std::string& path) -> std::shared_ptr<void> {
          {
            // Recorded before the decoding starts, so a decode that fails is counted too. The lock
            // is released before the sleep and the load, so that several workers can decode at the
            // same time.
            std::lock_guard lock(mutex);
            decoded.push_back({path, nullptr, std::this_thread::get_id()});
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(decodeMilliseconds));
          auto texture = Texture::LoadFile(Resources::ResolveIn(root, path), path);
          std::lock_guard lock(mutex);
          for (auto& d : decoded)
            if (d.path == path) d.texture = texture;
          return texture;
        });
    WritePng("t.png");
    WritePng("u.png");
  }
  void TearDown() override {
    AssetPrefetch::SetRepeatable(false);
    ResetEngine();
    SceneManager::SetBuildList({});
    Resources::SetRoot(KESTRUNE_ASSET_DIR);
    Texture::RegisterDecoder();
  }

  void Write(const std::string& name, const std::string& text) { std::ofstream(folder.path() / name) << text; }
  void WritePng(const std::string& name) {
    // Opaque green: in ABGR order the value reads alpha ff, blue 00, green ff, red 00. The pitch
    // of 16 below is 4 pixels of 4 bytes.
    std::vector<std::uint32_t> pixels(4 * 4, 0xff00ff00);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 4, 4, 32, 16, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_EQ(IMG_SavePNG(s, (folder.path() / name).c_str()), 0);
    SDL_FreeSurface(s);
  }
  // A scene file of one sprite renderer per sprite file.
  void WriteScene(const std::string& name, const std::vector<std::string>& sprites) {
    // Ids count from 1 and names from 0, so the first object is id 1, "S0". The sprites' order
    // becomes the order of the roots, which TextureOf relies on. Doubled braces are fmt's escape
    // for a single one.
    std::string objects;
    for (std::size_t i = 0; i < sprites.size(); ++i)
      objects += fmt::format(R"({}{{ "id": {}, "name": "S{}", "components": [
          {{ "type": "SpriteRenderer", "sprite": {{ "asset": "{}" }} }} ] }})",
                             i ? ",\n" : "", i + 1, i, sprites[i]);
    Write(name, fmt::format(R"({{ "scene": "{}", "objects": [ {} ] }})", name, objects));
  }
  // Runs frames until the load ends, noting the progress after each. The short sleep gives workers
  // time between frames, and the limit of 5000 frames keeps a stuck load from hanging the test;
  // the operation may then come back unfinished, so callers check its scene.
  static SceneOperation LoadAndWait(int buildIndex, std::vector<float>* progress = nullptr) {
    SceneOperation op = SceneManager::LoadSceneAsync(buildIndex);
    for (int frames = 0; !op.isDone() && frames < 5000; ++frames) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      PlayerLoop::RunFrame(1.0 / 60);
      if (progress) progress->push_back(op.progress());
    }
    return op;
  }
  // Null when the root has no sprite renderer or its sprite is not set. The raw pointer serves to
  // compare identity only.
  static Texture* TextureOf(Scene& scene, int root) {
    auto* renderer = scene.GetRoot(root).GetComponent<SpriteRenderer>();
    return renderer && renderer->sprite ? renderer->sprite->texture().get() : nullptr;
  }
  int DecodesOf(const std::string& path) {
    std::lock_guard lock(mutex);
    int count = 0;
    for (const auto& d : decoded) count += d.path == path;
    return count;
  }

  struct Decoded {
    std::string path;
    // Holding the texture keeps its address from being reused, so comparing pointers is
    // meaningful. It stays null when the decode fails.
    std::shared_ptr<Texture> texture;
    std::thread::id thread;
  };
  kestrune::testing::TempFolder folder;
  std::mutex mutex;
  std::vector<Decoded> decoded;
  std::thread::id mainThread;
  int decodeMilliseconds = 0;  // how long each decode takes: a slow machine
};

TEST_F(SceneLoadTextures, TextureNamedTwiceIsDecodedOnceAheadAndShared) {
  Write("a.sprite.json", R"({ "texture": "t.png" })");
  Write("b.sprite.json", R"({ "texture": "t.png", "rect": [0, 0, 2, 2] })");
  Write("sheet.sheet.json", R"({ "texture": "u.png", "sprites": [ { "name": "x", "rect": [0, 0, 1, 1] },
                                                                  { "name": "y", "rect": [1, 1, 2, 2] } ] })");
  // Four sprites, but only two pictures behind them: roots 0 and 1 use t.png, roots 2 and 3 use
  // u.png.
  WriteScene("two.json", {"a.sprite.json", "b.sprite.json", "sheet.sheet.json:x", "sheet.sheet.json:y"});
  SceneManager::SetBuildList({"two.json"});
  for (const bool workers : {true, false}) {
    SCOPED_TRACE(workers ? "on workers" : "without workers");
    // Lasts until the end of this round. A parallelism of 1 leaves TBB only the calling thread, so
    // the second round has to decode on the main thread.
    std::optional<tbb::global_control> oneThread;
    if (!workers) oneThread.emplace(tbb::global_control::max_allowed_parallelism, 1);
    // Without this the second round would find the textures of the first in the cache and decode
    // nothing.
    Resources::ClearCache();
    decoded.clear();
    std::vector<float> progress;
    SceneOperation op = LoadAndWait(0, &progress);
    ASSERT_NE(op.scene(), nullptr) << op.error();

    // Each picture once, on a worker when there are workers, and what the sprites use is the
    // texture decoded there.
    ASSERT_EQ(DecodesOf("t.png"), 1);
    ASSERT_EQ(DecodesOf("u.png"), 1);
    EXPECT_EQ(decoded.size(), 2u);
    for (const auto& d : decoded) EXPECT_EQ(d.thread != mainThread, workers) << d.path;
    Scene& scene = *op.scene();
    // With two workers either picture may be recorded first, so the entry is chosen by its path
    // and not by its position.
    EXPECT_EQ(TextureOf(scene, 0), decoded[0].path == "t.png" ? decoded[0].texture.get() : decoded[1].texture.get());
    EXPECT_EQ(TextureOf(scene, 0), TextureOf(scene, 1));
    EXPECT_EQ(TextureOf(scene, 2), TextureOf(scene, 3));
    EXPECT_NE(TextureOf(scene, 0), TextureOf(scene, 2));
    EXPECT_EQ(Resources::FindCached(typeid(Texture), "t.png").get(), TextureOf(scene, 0));

    // The progress never falls and ends at 1.
    ASSERT_FALSE(progress.empty());
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]) << i;
    EXPECT_EQ(progress.back(), 1.0f);
    SceneManager::UnloadScene(scene);
  }
}

TEST_F(SceneLoadTextures, CachedTextureIsNotDecodedAgain) {
  Write("a.sprite.json", R"({ "texture": "t.png" })");
  Write("b.sprite.json", R"({ "texture": "t.png", "rect": [0, 0, 2, 2] })");
  WriteScene("first.json", {"a.sprite.json"});
  WriteScene("second.json", {"b.sprite.json"});
  SceneManager::SetBuildList({"first.json", "second.json"});
  SceneOperation first = LoadAndWait(0);
  ASSERT_NE(first.scene(), nullptr) << first.error();
  ASSERT_EQ(DecodesOf("t.png"), 1);
  // The file is not read again: spoiling it changes nothing.
  Write("t.png", "no longer a picture");
  // A second decode would show twice: the spoiled file would fail the load, and the count would be
  // 2.
  SceneOperation second = LoadAndWait(1);
  ASSERT_NE(second.scene(), nullptr) << second.error();
  EXPECT_EQ(DecodesOf("t.png"), 1);
  EXPECT_EQ(TextureOf(*second.scene(), 0), TextureOf(*first.scene(), 0));
}

// The headless mode's repeatable loads: with jobs on the main thread and each step doing its whole
// stage, a cold load takes the same frames however slow each frame is.
TEST_F(SceneLoadTextures, RepeatableLoadsTakeTheSameFramesWhateverTheMachinesSpeed) {
  Write("a.sprite.json", R"({ "texture": "t.png" })");
  Write("b.sprite.json", R"({ "texture": "u.png" })");
  WriteScene("scene.json", {"a.sprite.json", "b.sprite.json"});
  SceneManager::SetBuildList({"scene.json"});
  const WorkerLimit oneThread(1);
  AssetPrefetch::SetRepeatable(true);
  std::vector<int> frames;
  for (int slowness : {0, 20}) {
    decodeMilliseconds = slowness;  // 20: each picture alone takes more than a frame's share
    Resources::ClearCache();
    SceneOperation op = SceneManager::LoadSceneAsync(0);
    int count = 0;
    // Counts the frames the load takes. The limit only ends a load that never finishes, which the
    // check of the scene below then reports.
    for (; !op.isDone() && count < 100; ++count) {
      PlayerLoop::RunFrame(1.0 / 60);
    }
    ASSERT_NE(op.scene(), nullptr) << op.error();
    frames.push_back(count);
    // Together with clearing the cache, this makes the second round start as cold as the first.
    SceneManager::UnloadAll();
  }
  EXPECT_EQ(frames[0], frames[1]);
  EXPECT_LE(frames[0], 6) << "parse and decode, uploads, build and start: a few frames";
}

TEST_F(SceneLoadTextures, BadTextureFailsTheLoadNamingTheFileAndAddsNothing) {
  // A PNG header declaring a picture larger than the caps, then nothing.
  std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x40\0\0\0\x40\0", 24);
  std::string truncated;
  {
    std::ifstream in(folder.path() / "t.png", std::ios::binary);
    truncated.assign(std::istreambuf_iterator<char>(in), {});
    // Half the file keeps the beginning of a real PNG, so this case gets past the checks that stop
    // the other two and fails in reading the image itself.
    truncated.resize(truncated.size() / 2);
  }
  struct Case {
    std::string content, reason;
  };
  const Case cases[] = {
      {"not a picture at all", "is not a PNG file"},
      {huge, "declares 16384 x 16384 pixels"},
      {truncated, "Can't read the image"},
  };
  // A good picture beside the bad one shows what becomes of work that succeeded in a load that
  // fails.
  Write("ok.sprite.json", R"({ "texture": "u.png" })");
  Write("bad.sprite.json", R"({ "texture": "bad.png" })");
  WriteScene("bad_scene.json", {"bad.sprite.json", "ok.sprite.json"});
  SceneManager::SetBuildList({"bad_scene.json"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    Resources::ClearCache();
    Write("bad.png", c.content);
    // Made anew for each case, so an error logged by an earlier one can't satisfy the check below.
    LogCapture log;
    SceneOperation op = LoadAndWait(0);
    ASSERT_TRUE(op.isDone());
    EXPECT_NE(op.error().find("bad.png"), std::string::npos) << op.error();
    EXPECT_NE(op.error().find(c.reason), std::string::npos) << op.error();
    EXPECT_EQ(op.scene(), nullptr);
    // A failed load still counts as finished: done, with full progress and an error, but without a
    // scene.
    EXPECT_EQ(op.progress(), 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad.png"));
    EXPECT_EQ(SceneManager::sceneCount(), 0);
    EXPECT_EQ(Resources::FindCached(typeid(Texture), "bad.png"), nullptr);
    EXPECT_EQ(DecodesOf("bad.png"), 1);  // the error came from the decoding ahead
    // What the failed load decoded and no loader took is gone with it.
    EXPECT_EQ(Resources::TakePrefetched<Texture>("u.png"), nullptr);
    // Each case expects exactly one decode of bad.png; entries left from the case before would
    // make it two.
    decoded.clear();
  }
}

// A load with a window open: the picture goes to the GPU during the load and draws as decoded.
class SceneLoadTexturesDrawn : public kestrune::testing::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    RegisterRenderComponents();
    Texture::RegisterDecoder();
    // The root moves to the temporary folder, and drawing still needs the engine's shaders, so
    // they are linked in under the same relative path.
    std::filesystem::create_directory_symlink(std::filesystem::path(KESTRUNE_ASSET_DIR) / "shaders",
                                              folder.path() / "shaders");
    Resources::SetRoot(folder.path());
  }
  void TearDown() override {
    RenderFixture::TearDown();
    SceneManager::SetBuildList({});
    Resources::SetRoot(KESTRUNE_ASSET_DIR);
  }
  kestrune::testing::TempFolder folder;
};

TEST_F(SceneLoadTexturesDrawn, TextureUploadedDuringTheLoadDrawsTopRowsUp) {
  // 4 x 4: the top two rows red, the bottom two blue; 4 units at 1 pixel per unit.
  std::vector<std::uint32_t> pixels(16, 0xffff0000);
  // The first 8 of 16 pixels are the two top rows. In ABGR order 0xff0000ff is opaque red and
  // 0xffff0000 opaque blue.
  std::fill(pixels.begin(), pixels.begin() + 8, 0xff0000ff);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 4, 4, 32, 16, SDL_PIXELFORMAT_ABGR8888);
  ASSERT_EQ(IMG_SavePNG(s, (folder.path() / "q.png").c_str()), 0);
  SDL_FreeSurface(s);
  std::ofstream(folder.path() / "q.sprite.json") << R"({ "texture": "q.png", "pixelsPerUnit": 1, "filter": "Point" })";
  std::ofstream(folder.path() / "pic.json")
      << R"({ "scene": "pic", "objects": [ { "id": 1, "name": "Q", "components": [
             { "type": "SpriteRenderer", "sprite": { "asset": "q.sprite.json" } } ] } ] })";
  SceneManager::SetBuildList({"pic.json"});
  SceneOperation op = SceneManager::LoadSceneAsync(0);
  for (int frames = 0; !op.isDone() && frames < 5000; ++frames) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    RunFrames(1);
  }
  ASSERT_NE(op.scene(), nullptr) << op.error();
  const kestrune::testing::Picture p = Draw();
  // World (x, y) to pixel: ((x + 4) * 8, (3 - y) * 8); the sprite covers -2..2 both ways.
  const std::uint8_t* top = p.at(32, 12);
  // Pixel row 12 is world y = 1.5, in the red half, and row 36 is y = -1.5, in the blue half. An
  // upload that turned the rows over would swap the two colours.
  const std::uint8_t* bottom = p.at(32, 36);
  EXPECT_EQ(top[0], 255);
  EXPECT_EQ(top[2], 0);
  EXPECT_EQ(bottom[0], 0);
  EXPECT_EQ(bottom[2], 255);
}

}  // namespace
}  // namespace kestrune::engine
