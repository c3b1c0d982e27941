#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>

#include "engine/platform/jobs.h"

namespace kestrune::engine {

// How each kind of asset file is decoded ahead of its loader (see AssetPrefetch). ".json" files
// are built in (parsed to a tree); render and audio add their kinds in their registration.
namespace AssetDecoders {
// Runs on a worker: reads the file of `path` below `root` and decodes it into what the loader of
// `type` takes from Resources::TakePrefetched, throwing what that loader would throw. It touches
// nothing but the file and what it returns.
using Decode = std::function<std::shared_ptr<void>(const std::filesystem::path& root, const std::string& path)>;
// Runs on the main thread once a file is decoded: the work that belongs there (a GL upload, an
// OpenAL buffer); returns the bytes it handed over, so a frame does a bounded amount of it.
using Finish = std::function<std::size_t(void* decoded)>;
// Files whose path ends with `extension` (".png") decode to `type`; the same extension again
// replaces its decoder.
void Register(const std::string& extension, std::type_index type, Decode decode, Finish finish = {});
}  // namespace AssetDecoders

struct AssetPrefetchWork;

// Decodes the asset files a parsed scene refers to before the scene is built, so the build's
// loaders find them decoded instead of reading PNG, sound and JSON files on the main thread.
// A reference is any string of the scene naming a file of a registered kind below the asset
// folder ("sprites/kid.sheet.json:walk.045.002" names the sheet); the JSON files found are
// searched in turn (scene files, which are loaded by build index only, are not). Files already
// cached are skipped, each path is decoded once, and at most kMaxFiles are decoded: the loaders
// read any other file themselves, as they always could. A file that fails to decode is an error
// only when a loader asks for it (the decoder's error names the file, as the loader's would).
// The decoding runs as one job on a worker; without workers Step decodes on the main thread,
// about kStepMilliseconds a frame.
class AssetPrefetch {
 public:
  static constexpr int kMaxFiles = 4096;
  static constexpr double kStepMilliseconds = 8;
  // The time share of one Step: kStepMilliseconds, or unlimited in a repeatable run, where each
  // step does its whole stage so that the frames a load takes do not depend on the machine's
  // speed (the headless mode sets it, with the workers limited to the main thread).
  static double StepBudgetMilliseconds();
  static void SetRepeatable(bool repeatable);
  // Main-thread work of decoded files (uploads) per Step, at least one file's.
  static constexpr std::size_t kFinishBytesPerStep = std::size_t{8} << 20;

  // Starts decoding what `scene` (the parsed file of `scenePath`) refers to. The tree is read
  // until done(); it must not change before.
  AssetPrefetch(std::shared_ptr<const nlohmann::json> scene, const std::string& scenePath);
  // Waits for the job.
  ~AssetPrefetch();
  AssetPrefetch(const AssetPrefetch&) = delete;
  AssetPrefetch& operator=(const AssetPrefetch&) = delete;

  // One frame's share (main thread); returns done().
  bool Step();
  // Every file decoded and finished.
  bool done() const { return done_; }
  // Files decoded and finished over those found so far, 0..1.
  float progress() const;
  // Hands every decoded file (or its error) to Resources::OfferPrefetched; once, when done.
  void Offer();

 private:
  std::shared_ptr<AssetPrefetchWork> work_;
  JobHandle job_;
  std::size_t finished_ = 0;
  bool done_ = false;
};

}  // namespace kestrune::engine
