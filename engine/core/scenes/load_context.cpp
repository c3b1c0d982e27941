/*
 * Keeps track of the place in a file being read and turns it into error messages. Readers update
 * the object, component and field as they go, and Fail throws with that place in the text. Work
 * that needs the finished tree is queued by Defer together with its place, and RunFixups puts the
 * place back before running each entry.
 */
#include "engine/core/scenes/load_context.h"

#include <fmt/format.h>

namespace kestrune::engine {

namespace {
// Names and values in a message come from the file; control bytes (a NUL would end the text
// for whoever prints it as a C string) are shown escaped.
std::string Printable(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // The cast matters where char is signed: UTF-8 bytes above 0x7f would be negative and count as
    // control bytes. A newline comes out as \x0a.
    if (static_cast<unsigned char>(c) < 0x20)
      out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
    else
      out += c;
  }
  return out;
}
}  // namespace

void LoadContext::Fail(const std::string& what) const { throw AssetFileError(Describe(what)); }

// Empty parts are left out. A full message reads like: cave.json: object 'Door' (id 7): component
// 'Lock': field 'key': no such field.
std::string LoadContext::Describe(const std::string& what) const {
  std::string where = file_;
  if (!object_.empty()) where += fmt::format(": object {}", object_);
  if (!component_.empty()) where += fmt::format(": component '{}'", component_);
  if (!field_.empty()) where += fmt::format(": field '{}'", field_);
  return Printable(fmt::format("{}: {}", where, what));
}

void LoadContext::RegisterId(int id, GameObject& object) {
  if (!ids_.emplace(id, &object).second) Fail(fmt::format("id {} is used twice", id));
}

GameObject* LoadContext::FindId(int id) const {
  auto it = ids_.find(id);
  return it == ids_.end() ? nullptr : it->second;
}

// Stores copies of the place, because the reader has moved on by the time the fix-up runs.
void LoadContext::Defer(std::function<void()> fixup) {
  fixups_.push_back({object_, component_, field_, objectPtr_, std::move(fixup)});
}

const LoadContext::KnownAsset* LoadContext::FindAsset(std::type_index type, const std::string& path) const {
  // Saves building a key, which copies the path, while nothing is remembered yet.
  if (assets_.empty()) return nullptr;
  auto it = assets_.find({type, path});
  return it == assets_.end() ? nullptr : &it->second;
}

void LoadContext::RememberAsset(std::type_index type, const std::string& path, KnownAsset asset) {
  assets_.emplace(AssetKey{type, path}, std::move(asset));
}

// A fix-up must not call Defer: growing the list would invalidate this loop.
void LoadContext::RunFixups() {
  for (auto& f : fixups_) {
    object_ = f.object;
    component_ = f.component;
    field_ = f.field;
    objectPtr_ = f.objectPtr;
    f.run();
  }
  fixups_.clear();
  object_.clear();
  component_.clear();
  field_.clear();
  objectPtr_ = nullptr;
}

}  // namespace kestrune::engine
