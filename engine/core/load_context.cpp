/*
 * Tracks ids and postponed steps while a file is loaded, and raises errors that name the place
 * being read.
 */
#include "engine/core/load_context.h"

#include <fmt/format.h>

namespace kestrune::engine {

// Empty parts are left out: with only an object set, the text reads "file: object 7: what".
void LoadContext::Fail(const std::string& what) const {
  std::string where = file_;
  if (!object_.empty()) where += fmt::format(": object {}", object_);
  if (!component_.empty()) where += fmt::format(": component '{}'", component_);
  if (!field_.empty()) where += fmt::format(": field '{}'", field_);
  throw AssetFileError(fmt::format("{}: {}", where, what));
}

void LoadContext::RegisterId(int id, GameObject& object) {
  if (!ids_.emplace(id, &object).second) Fail(fmt::format("id {} is used twice", id));
}

GameObject* LoadContext::FindId(int id) const {
  auto it = ids_.find(id);
  return it == ids_.end() ? nullptr : it->second;
}

void LoadContext::Defer(std::function<void()> fixup) {
  fixups_.push_back({object_, component_, field_, std::move(fixup)});
}

void LoadContext::RunFixups() {
  for (auto& f : fixups_) {
    // Restores the place saved by Defer, so a Fail inside the fixup names where it was deferred.
    object_ = f.object;
    component_ = f.component;
    field_ = f.field;
    f.run();
  }
  fixups_.clear();
  object_.clear();
  component_.clear();
  field_.clear();
}

}  // namespace kestrune::engine
