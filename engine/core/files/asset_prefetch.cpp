/*
 * Decodes ahead of time the files that a scene's strings name. The work object, shared with the
 * job, holds a growing list: Search appends files, DecodeNext walks them and searches decoded JSON
 * in turn, until the walk reaches the end. A worker job does this when workers exist; otherwise
 * Step does it in time slices. Step then runs the finishing work, and Offer passes the results to
 * Resources once everything is done.
 */
#include "engine/core/files/asset_prefetch.h"

#include <limits>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/files/authored_json.h"
#include "engine/core/files/resources.h"

namespace kestrune::engine {

namespace {
using json = nlohmann::json;

struct Kind {
  std::string extension;
  std::type_index type;
  AssetDecoders::Decode decode;
  AssetDecoders::Finish finish;
};

std::vector<Kind>& Kinds() {
  static std::vector<Kind> kinds = {
      {".json", typeid(json),
       [](const std::filesystem::path& root, const std::string& path) {
         return std::make_shared<json>(AuthoredJson::ParseIn(root, path));
       },
       {}}};
  return kinds;
}

// A longer string is no asset path; the search skips it without asking the disk.
constexpr std::size_t kMaxPathLength = 1024;
}  // namespace

void AssetDecoders::Register(const std::string& extension, std::type_index type, Decode decode, Finish finish) {
  Kind kind{extension, type, std::move(decode), std::move(finish)};
  for (Kind& known : Kinds())
    if (known.extension == extension) return void(known = std::move(kind));
  Kinds().push_back(std::move(kind));
}

// What the job works on. Until the job is complete the main thread reads only the counters.
struct AssetPrefetchWork {
  struct File {
    std::string path;
    // Points into the work's own kinds, so that vector must not change once files have been found.
    const Kind* kind;
    std::shared_ptr<void> decoded;
    std::exception_ptr error;
  };
  std::filesystem::path root;
  std::vector<Kind> kinds;  // a copy: the table belongs to the main thread
  std::shared_ptr<const json> scene;
  std::unordered_set<std::string> seen;  // cached, found, or the scene itself
  std::vector<File> files;               // in the order found; decoded below `next`
  std::size_t next = 0;
  bool searched = false;
  std::atomic<int> found{0}, decoded{0};

  const Kind* KindOf(std::string_view path) const {
    // The first extension that fits wins, and new kinds are added at the end. ".json" therefore
    // also takes paths that a later, longer extension ending in ".json" would fit.
    for (const Kind& kind : kinds)
      if (path.ends_with(kind.extension)) return &kind;
    return nullptr;
  }

  void Consider(const std::string& text) {
    if (text.size() > kMaxPathLength || files.size() >= static_cast<std::size_t>(AssetPrefetch::kMaxFiles)) return;
    std::string path = text.substr(0, text.find(':'));  // "sheet.json:sprite" names the sheet
    const Kind* kind = KindOf(path);
    // Marked as seen before the disk is asked, so a repeated name costs one lookup even when there
    // is no such file.
    if (!kind || !seen.insert(path).second) return;
    std::error_code error;
    try {
      if (!std::filesystem::is_regular_file(Resources::ResolveIn(root, path), error)) return;
    } catch (const std::exception&) {
      return;  // not a path inside the asset folder: the loader says so if it is asked for
    }
    files.push_back({std::move(path), kind, nullptr, nullptr});
    found.store(static_cast<int>(files.size()), std::memory_order_release);
  }

  void Search(const json& value) {
    if (value.is_string()) return Consider(value.get_ref<const std::string&>());
    if (value.is_structured())
      for (const json& element : value) Search(element);
  }

  void Start() {
    if (searched) return;
    searched = true;
    Search(*scene);
  }

  // Decodes the next file found; a JSON file's references join the files. False when none is left.
  bool DecodeNext() {
    if (next == files.size()) return false;
    // Works by index because the Search below can append to files and move its elements. Advancing
    // first means a file that fails is not tried again.
    const std::size_t i = next++;
    try {
      files[i].decoded = files[i].kind->decode(root, files[i].path);
    } catch (...) {
      // Kept rather than thrown, so one bad file does not stop the others; Offer passes it on.
      files[i].error = std::current_exception();
    }
    if (files[i].decoded && files[i].kind->type == std::type_index(typeid(json))) {
      const auto tree = std::static_pointer_cast<const json>(files[i].decoded);  // `files` may grow
      // A tree with a top-level "scene" key counts as a scene file: it stays decoded, but its
      // references are not followed.
      if (!tree->is_object() || !tree->contains("scene")) Search(*tree);
    }
    decoded.store(static_cast<int>(next), std::memory_order_release);
    return true;
  }
};

AssetPrefetch::AssetPrefetch(std::shared_ptr<const nlohmann::json> scene, const std::string& scenePath)
    : work_(std::make_shared<AssetPrefetchWork>()) {
  // The root, the kinds and the cached paths are copied here, before the job is scheduled, so the
  // worker uses its own copies of them. The job also shares ownership of the work.
  work_->root = Resources::root();
  work_->kinds = Kinds();
  work_->scene = std::move(scene);
  for (std::string& path : Resources::CachedPaths()) work_->seen.insert(std::move(path));
  work_->seen.insert(scenePath);
  if (WorkersAvailable())
    job_ = ScheduleJob([work = work_] {
      work->Start();
      while (work->DecodeNext()) {
      }
    });
}

AssetPrefetch::~AssetPrefetch() {
  // An exception leaving a destructor would end the program, so one from Complete is dropped.
  try {
    job_.Complete();
  } catch (...) {
  }
}

namespace {
bool repeatableSteps = false;
}  // namespace

double AssetPrefetch::StepBudgetMilliseconds() {
  return repeatableSteps ? std::numeric_limits<double>::infinity() : kStepMilliseconds;
}
void AssetPrefetch::SetRepeatable(bool repeatable) { repeatableSteps = repeatable; }

bool AssetPrefetch::Step() {
  if (done_) return true;
  if (!job_.empty()) {
    // Without workers now, the job runs here.
    if (!job_.IsCompleted() && WorkersAvailable()) return false;
    JobHandle job = job_;
    // Cleared before Complete, so if that throws, the next Step does not complete the same handle
    // again but continues with whatever is left undecoded.
    job_ = {};
    job.Complete();
  } else if (!work_->searched || work_->next < work_->files.size()) {
    const auto start = std::chrono::steady_clock::now();
    work_->Start();
    // The clock is read after each decode, so every call makes progress even when one file takes
    // longer than the budget.
    while (work_->DecodeNext())
      if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >=
          StepBudgetMilliseconds())
        return false;
  }
  // From here on the decoding is over, so the list no longer grows and can be read without the
  // worker changing it.
  auto& files = work_->files;
  std::size_t bytes = 0;
  while (finished_ < files.size()) {
    // Counted before its finish runs, so a finish that throws is not repeated.
    AssetPrefetchWork::File& file = files[finished_++];
    if (file.decoded && file.kind->finish) {
      try {
        bytes += file.kind->finish(file.decoded.get());
      } catch (const std::exception&) {
        // The asset does that work itself on first use.
      }
    }
    // The limit is tested after each file, so it can be overshot. With three files of 5 MiB
    // against 8 MiB, this Step finishes two (10 MiB) and the next one the third.
    if (bytes >= kFinishBytesPerStep && finished_ < files.size()) return false;
  }
  done_ = true;
  return true;
}

float AssetPrefetch::progress() const {
  if (done_) return 1;
  const int found = work_->found.load(std::memory_order_acquire);
  if (found == 0) return 0;
  const int decoded = work_->decoded.load(std::memory_order_acquire);
  // Decoding weighs 0.8 and finishing 0.2. With 4 files found and 2 decoded the result is 0.4; if
  // a decoded JSON file then raises the found count to 8, it drops to 0.2.
  return (0.8f * static_cast<float>(decoded) + 0.2f * static_cast<float>(finished_)) / static_cast<float>(found);
}

void AssetPrefetch::Offer() {
  if (!done_) return;
  // A file whose decoder returned null without throwing is not offered. The list is emptied
  // afterwards, so a second call offers nothing.
  for (AssetPrefetchWork::File& file : work_->files)
    if (file.decoded || file.error)
      Resources::OfferPrefetched(file.kind->type, file.path, std::move(file.decoded), std::move(file.error));
  work_->files.clear();
}

}  // namespace kestrune::engine
