/*
 * Turns asset paths into files below a root folder, reads their text, and holds the state behind
 * Resources::Load: the cache, the prefetched entries and the chain of loads in progress. Load asks
 * the cache first, then opens a LoadingScope around the type's loader and caches the result, so a
 * load that throws leaves nothing cached. The root, both maps and the chain are statics without a
 * lock, so they belong to one thread; ResolveIn, ReadTextIn and ReadFileText use none of them.
 */
#include "engine/core/files/resources.h"

#include <fmt/format.h>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/platform/regular_file.h"

namespace kestrune::engine {

namespace {
std::filesystem::path& Root() {
  static std::filesystem::path root = "assets";
  return root;
}
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& CacheMap() {
  static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
  return cache;
}
struct Prefetched {
  std::shared_ptr<void> decoded;
  std::exception_ptr error;
};
std::map<std::pair<std::type_index, std::string>, Prefetched>& PrefetchedMap() {
  static std::map<std::pair<std::type_index, std::string>, Prefetched> prefetched;
  return prefetched;
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
  Root() = std::move(root);
  // Cache keys hold paths below the root, so an entry kept from the old folder would answer for a
  // different file in the new one.
  ClearCache();
}

const std::filesystem::path& Resources::root() { return Root(); }

std::filesystem::path Resources::Resolve(const std::string& path) { return ResolveIn(Root(), path); }

std::filesystem::path Resources::ResolveIn(const std::filesystem::path& root, const std::string& path) {
  // Asset paths come from files; keep them inside the asset folder. A NUL would cut the path
  // short where the system opens it.
  if (const std::size_t nul = path.find('\0'); nul != std::string::npos)
    throw std::invalid_argument(fmt::format("Asset path '{}\\0...' holds a NUL byte", path.substr(0, nul)));
  // Normalising folds inner dots first, so checking the first part is enough: "a/../b" becomes "b"
  // and passes, "a/../../b" becomes "../b" and is refused.
  std::filesystem::path relative = std::filesystem::path(path).lexically_normal();
  // The empty test must come before begin() is dereferenced, as an empty path has no first part.
  if (path.empty() || relative.is_absolute() || *relative.begin() == "..")
    throw std::invalid_argument(fmt::format("Asset path '{}' is not inside the asset folder", path));
  return root / relative;
}

std::string Resources::ReadText(const std::string& path) { return ReadTextIn(Root(), path); }

std::string Resources::ReadTextIn(const std::filesystem::path& root, const std::string& path) {
  const std::filesystem::path file = ResolveIn(root, path);
  std::error_code error;
  // With an error code passed, exists doesn't throw; a failed query is reported as not found.
  if (!std::filesystem::exists(file, error))
    throw std::runtime_error(fmt::format("Asset '{}' not found under {}", path, root.string()));
  try {
    return ReadFileText(file, kMaxFileBytes);
  } catch (const std::runtime_error& e) {
    // The inner message begins with "can't be read", so the two join into one sentence.
    throw std::runtime_error(fmt::format("Asset '{}' {}", path, e.what()));
  }
}

std::string Resources::ReadFileText(const std::filesystem::path& file, std::size_t maxBytes) {
  try {
    return RegularFile::OpenForReading(file).ReadAll(maxBytes);
  } catch (const RegularFileError& e) {
    throw std::runtime_error(fmt::format("can't be read: {}", e.what()));
  }
}

bool Resources::Exists(const std::string& path) {
  try {
    return std::filesystem::is_regular_file(Resolve(path));
  } catch (const std::invalid_argument&) {
    // A path that Resolve refuses counts as absent instead of raising an error.
    return false;
  }
}

namespace {
struct Loading {
  std::type_index type;
  std::filesystem::path path;
};
std::vector<Loading>& LoadingChain() {
  static std::vector<Loading> chain;
  return chain;
}
// Lists the chain from the given position: with a.json and b.json loading, asking for a.json again
// gives "a.json -> b.json -> a.json".
std::string Chain(const std::vector<Loading>& chain, std::size_t from, const std::string& last) {
  std::string out;
  for (std::size_t i = from; i < chain.size(); ++i) out += chain[i].path.string() + " -> ";
  return out + last;
}
}  // namespace

Resources::LoadingScope::LoadingScope(std::type_index type, const std::string& path) {
  auto& chain = LoadingChain();
  // Normalised so that two spellings of one path, such as "x/../a.json" and "a.json", are seen as
  // the same file in the cycle check.
  const std::filesystem::path key = std::filesystem::path(path).lexically_normal();
  for (std::size_t i = 0; i < chain.size(); ++i)
    if (chain[i].type == type && chain[i].path == key)
      throw std::runtime_error(
          fmt::format("'{}' refers back to itself: {}", path, Chain(chain, i, key.string())));
  // With 32 loads open, the next one throws.
  if (static_cast<int>(chain.size()) >= kMaxLoadDepth)
    throw std::runtime_error(fmt::format("files refer to files more than {} deep: {}", kMaxLoadDepth,
                                         Chain(chain, 0, key.string())));
  // Pushed only after both checks: when the constructor throws, the destructor doesn't run, so
  // nothing would pop the entry.
  chain.push_back({type, key});
}

// Removes the last entry, whichever it is, so scopes must end in the reverse order of their
// creation, as local variables do.
Resources::LoadingScope::~LoadingScope() { LoadingChain().pop_back(); }

void Resources::ClearCache() {
  // Assets still referenced elsewhere live on; only the cache's share is released.
  CacheMap().clear();
  DropPrefetched();
}

std::shared_ptr<void> Resources::FindCached(std::type_index type, const std::string& path) {
  // The path is compared as given, without normalising, so callers must spell it as it was cached.
  auto it = CacheMap().find({type, path});
  return it == CacheMap().end() ? nullptr : it->second;
}

void Resources::Cache(std::type_index type, const std::string& path, std::shared_ptr<void> asset) {
  CacheMap()[{type, path}] = std::move(asset);
}

std::vector<std::string> Resources::CachedPaths() {
  std::vector<std::string> paths;
  paths.reserve(CacheMap().size());
  // A path cached under two types is listed twice.
  for (const auto& [key, asset] : CacheMap()) paths.push_back(key.second);
  return paths;
}

void Resources::OfferPrefetched(std::type_index type, const std::string& path, std::shared_ptr<void> decoded,
                                std::exception_ptr error) {
  PrefetchedMap()[{type, path}] = {std::move(decoded), std::move(error)};
}

std::shared_ptr<void> Resources::TakePrefetched(std::type_index type, const std::string& path) {
  auto& prefetched = PrefetchedMap();
  if (prefetched.empty()) return nullptr;
  auto it = prefetched.find({type, path});
  if (it == prefetched.end()) return nullptr;
  Prefetched entry = std::move(it->second);
  // Erased before the error is rethrown, so a decoder's error is raised once and a later call for
  // the same path returns null.
  prefetched.erase(it);
  if (entry.error) std::rethrow_exception(entry.error);
  return entry.decoded;
}

void Resources::DropPrefetched() { PrefetchedMap().clear(); }

}  // namespace kestrune::engine
