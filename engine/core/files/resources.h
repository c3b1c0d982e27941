#pragma once

#include <cstddef>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace kestrune::engine {

// A shared asset loaded by path; empty for none. The path is shared too, so copying a
// reference (as the frame does when an animation starts) never allocates.
template <class A>
class AssetRef {
 public:
  AssetRef() = default;
  AssetRef(std::shared_ptr<A> asset, std::string path)
      : asset_(std::move(asset)), path_(std::make_shared<const std::string>(std::move(path))) {}
  // Shares the path of another reference.
  AssetRef(std::shared_ptr<A> asset, std::shared_ptr<const std::string> path)
      : asset_(std::move(asset)), path_(std::move(path)) {}
  A* get() const { return asset_.get(); }
  const std::shared_ptr<A>& shared() const { return asset_; }
  A* operator->() const { return asset_.get(); }
  A& operator*() const { return *asset_; }
  explicit operator bool() const { return static_cast<bool>(asset_); }
  const std::string& path() const { return path_ ? *path_ : kNoPath; }
  const std::shared_ptr<const std::string>& sharedPath() const { return path_; }
  bool operator==(const AssetRef& other) const { return asset_ == other.asset_; }
  // Exchanges the two references: no reference is counted.
  void swap(AssetRef& other) noexcept {
    asset_.swap(other.asset_);
    path_.swap(other.path_);
  }

 private:
  // The path of a reference without one: constant-initialised, so reading it needs no guard.
  static inline const std::string kNoPath;

  std::shared_ptr<A> asset_;
  std::shared_ptr<const std::string> path_;
};

// Assets by path below the asset folder, loaded once and then served from a cache. A type is
// loadable when it has `static std::shared_ptr<A> LoadAsset(const std::string& path)`.
namespace Resources {
void SetRoot(std::filesystem::path root);
const std::filesystem::path& root();
// The file of an asset path; throws when the path leaves the asset folder.
std::filesystem::path Resolve(const std::string& path);
// The same below a folder named as is: touches no shared state, so a worker may call it.
std::filesystem::path ResolveIn(const std::filesystem::path& root, const std::string& path);
// Authored files are read whole; one larger than this is refused before it is read.
inline constexpr std::size_t kMaxFileBytes = 16u << 20;
// The text of an asset; throws for a missing file, one that is not a regular file (a FIFO
// would block for ever) or one larger than kMaxFileBytes.
std::string ReadText(const std::string& path);
// The same below a folder named as is (for workers, which must not read the asset folder's setting).
std::string ReadTextIn(const std::filesystem::path& root, const std::string& path);
// The same for a file named as is (outside the asset folder); the message does not repeat the
// file's name ("can't be read: ..."), the caller names it.
std::string ReadFileText(const std::filesystem::path& file, std::size_t maxBytes);
bool Exists(const std::string& path);
void ClearCache();

std::shared_ptr<void> FindCached(std::type_index type, const std::string& path);
void Cache(std::type_index type, const std::string& path, std::shared_ptr<void> asset);
// The paths of every cached asset, of any type.
std::vector<std::string> CachedPaths();

// Assets decoded ahead of their loader on a worker (AssetPrefetch), waiting on the main thread
// for the loader of their type to take them; the loader still makes, checks and caches the
// asset. An entry holds the decoded value or the error its decoder threw. What no loader took
// is dropped when the scene load that decoded it ends, and by ClearCache.
void OfferPrefetched(std::type_index type, const std::string& path, std::shared_ptr<void> decoded,
                     std::exception_ptr error);
// Removes and returns the entry of the path; null when none waits; rethrows a decoder's error.
std::shared_ptr<void> TakePrefetched(std::type_index type, const std::string& path);
template <class A>
std::shared_ptr<A> TakePrefetched(const std::string& path) {
  return std::static_pointer_cast<A>(TakePrefetched(typeid(A), path));
}
void DropPrefetched();

// Marks an asset as being loaded for as long as it lives. Files refer to other files (a template
// instantiates a template); loading one that is already being loaded, or nesting more than
// kMaxLoadDepth loads, throws an error naming the chain of files.
class LoadingScope {
 public:
  static constexpr int kMaxLoadDepth = 32;
  LoadingScope(std::type_index type, const std::string& path);
  ~LoadingScope();
  LoadingScope(const LoadingScope&) = delete;
  LoadingScope& operator=(const LoadingScope&) = delete;
};

template <class A>
AssetRef<A> Load(const std::string& path) {
  if (auto cached = FindCached(typeid(A), path)) return {std::static_pointer_cast<A>(cached), path};
  LoadingScope loading(typeid(A), path);
  std::shared_ptr<A> asset = A::LoadAsset(path);
  Cache(typeid(A), path, asset);
  return {asset, path};
}
}  // namespace Resources

}  // namespace kestrune::engine
