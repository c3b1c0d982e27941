/*
 * Reads gaits from JSON and refuses data that the walk could not use. The LoadAsset functions
 * build an asset from a file of its own, while the codecs at the end read a value inside another
 * file, given by asset path or, for pairs and collections, inline. Inline pairs and pair files
 * meet in ReadPair, so both pass the same checks. Errors are reported at the field last set in the
 * LoadContext, so the place is set before Fail is called. Code after a Fail relies on it not
 * returning.
 */
#include "characters/movement/gait_files.h"

#include <fmt/format.h>
#include <exception>
#include <string>

#include "engine/core/scenes/scene_file.h"

namespace kestrune {

namespace {
using engine::json;
using engine::LoadContext;

// Outer "stepData[0]" and name "keepSpeedStep" give "stepData[0].keepSpeedStep"; an empty outer,
// the file's root, gets no leading dot.
std::string Below(const std::string& outer, const std::string& name) {
  return outer.empty() ? name : outer + "." + name;
}

// The path of {"asset": path}; nullptr for any other value.
const std::string* AssetPath(const json& v) {
  // The object must hold that one key: with a second key beside "asset" it is no reference, and a
  // step pair is then read as inline. The pointer returned points into v and is valid only as long
  // as v is.
  if (!v.is_object() || v.size() != 1) return nullptr;
  auto it = v.find("asset");
  return it != v.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

// The shared asset of a path; an error inside it is told below the current place.
template <class A>
std::shared_ptr<A> LoadShared(const std::string& path, LoadContext& ctx) {
  try {
    return engine::Resources::Load<A>(path).shared();
  } catch (const std::exception& e) {
    ctx.Fail(e.what());
  }
}

// Pixel offsets become world units through frame 0's first sprite; without one an animation
// would walk 0 and make the gait's speeds meaningless.
bool HasRootMotionScale(const SpriteAnimation& animation) {
  if (animation.frames.empty()) return false;
  for (const auto& set : animation.frames[0].spriteData) {
    if (!set) continue;
    // The first set that is not null decides. If its first sprite is missing or has no positive
    // pixelsPerUnit, later sets are not tried.
    return !set->sprites.empty() && set->sprites[0] && set->sprites[0]->pixelsPerUnit() > 0;
  }
  return false;
}

void CheckStepAnimation(const SpriteAnimationRef& animation, const char* name, LoadContext& ctx) {
  // The outer place is kept and put back at the end. Otherwise an error in the right animation
  // would be reported below the left one, as "leftStepAnimations.rightStepAnimations".
  const std::string outer = ctx.field();
  ctx.SetField(Below(outer, name));
  // The order of the checks matters: the next ones dereference the animation, so an unset one must
  // have ended the load here.
  if (!animation) ctx.Fail("a step pair needs both a left and a right animation");
  if (animation->frames.empty()) ctx.Fail(fmt::format("'{}' has no frames", animation.path()));
  if (!HasRootMotionScale(*animation))
    ctx.Fail(fmt::format("'{}' has no sprite in frame 0 to scale its root motion", animation.path()));
  ctx.SetField(outer);
}

void ReadPair(const json& v, StepPair& pair, LoadContext& ctx) {
  engine::FieldCodec<StepPair>::Read(v, pair, ctx);
  // Both sides are checked after the whole pair is read, so a key left out of the JSON fails just
  // as an unset animation does.
  CheckStepAnimation(pair.leftStepAnimations, "leftStepAnimations", ctx);
  CheckStepAnimation(pair.rightStepAnimations, "rightStepAnimations", ctx);
}

// A list's length is checked before its elements are read; a value that is no list is left to
// the list's own codec, which names the kind.
void CheckListSize(const json& object, const char* key, std::size_t min, std::size_t max, const char* what,
                   LoadContext& ctx) {
  auto it = object.find(key);
  if (it != object.end() && !it->is_array()) return;
  // A missing key counts as an empty list: it fails for stepData, whose minimum is 1, and passes
  // for stepSequences, whose minimum is 0.
  const std::size_t size = it == object.end() ? 0 : it->size();
  if (size >= min && size <= max) return;
  ctx.SetField(Below(ctx.field(), key));
  ctx.Fail(fmt::format("needs {} to {} {}, not {}", min, max, what, size));
}

json ParseFile(const std::string& path, LoadContext& ctx, const char* shape) {
  json file = engine::SceneFile::Parse(path);
  if (!file.is_object()) ctx.Fail(fmt::format("the file must be an object {}", shape));
  return file;
}
}  // namespace

void StepPair::DescribeFields(engine::FieldSet<StepPair>& f) {
  f.Add("switchSideModeAfterStep", &StepPair::switchSideModeAfterStep)
      .Add("leftStepAnimations", &StepPair::leftStepAnimations)
      .Add("rightStepAnimations", &StepPair::rightStepAnimations);
}

std::shared_ptr<StepPair> StepPair::LoadAsset(const std::string& path) {
  LoadContext ctx(path);
  const json file = ParseFile(path, ctx, "{\"leftStepAnimations\": ..., \"rightStepAnimations\": ...}");
  auto pair = std::make_shared<StepPair>();
  ReadPair(file, *pair, ctx);
  return pair;
}

void StepSequenceElementData::DescribeFields(engine::FieldSet<StepSequenceElementData>& f) {
  using E = StepSequenceElementData;
  f.Add("speedupStep", &E::speedupStep)
      .Add("slowdownStep", &E::slowdownStep)
      .Add("keepSpeedStep", &E::keepSpeedStep)
      .Add("keepAcceleration", &E::keepAcceleration);
}

void StepSequence::DescribeFields(engine::FieldSet<StepSequence>& f) {
  f.Add("stepData", &StepSequence::stepData).Add("firstStepMode", &StepSequence::firstStepMode);
}

std::shared_ptr<StepSequence> StepSequence::LoadAsset(const std::string& path) {
  LoadContext ctx(path);
  const json file = ParseFile(path, ctx, "{\"firstStepMode\": ..., \"stepData\": [...]}");
  CheckListSize(file, "stepData", 1, kMaxStates, "step states", ctx);
  auto seq = std::make_shared<StepSequence>();
  engine::FieldCodec<StepSequence>::Read(file, *seq, ctx);
  // The size check above and the list's codec leave at least one state, so last is 0 or more and
  // stepData[last] exists.
  const int last = static_cast<int>(seq->stepData.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    const StepSequenceElementData& e = seq->stepData[i];
    ctx.SetField(fmt::format("stepData[{}]", i));
    // One of the three steps is enough; the others may be null.
    if (!e.speedupStep && !e.slowdownStep && !e.keepSpeedStep) ctx.Fail("a step state needs at least one step");
  }
  ctx.SetField("");
  // States run from slow to fast, so with three of them keepAcceleration may be set on 0 and 1 but
  // not on 2.
  if (seq->stepData[last].keepAcceleration) {
    ctx.SetField(fmt::format("stepData[{}].keepAcceleration", last));
    ctx.Fail("the last state can't keep accelerating: there is no faster state");
  }
  seq->cached = false;
  return seq;
}

void StepSequenceCollection::DescribeFields(engine::FieldSet<StepSequenceCollection>& f) {
  f.Add("stepSequences", &StepSequenceCollection::stepSequences);
}

}  // namespace kestrune

namespace kestrune::engine {

void FieldCodec<std::shared_ptr<StepPair>>::Read(const json& v, std::shared_ptr<StepPair>& out,
                                                 LoadContext& ctx) {
  // Null is handled before the kind check, which would refuse it because it is not an object.
  if (v.is_null()) return void(out = nullptr);
  if (!v.is_object()) detail::WrongKind(ctx, "a step pair, {\"asset\": path} or null", v);
  if (const std::string* path = AssetPath(v)) return void(out = LoadShared<StepPair>(*path, ctx));
  auto pair = std::make_shared<StepPair>();
  ReadPair(v, *pair, ctx);
  // The new pair is handed over only once it has been read and checked, so a failed read leaves
  // out as it was.
  out = std::move(pair);
}

void FieldCodec<std::shared_ptr<StepSequence>>::Read(const json& v, std::shared_ptr<StepSequence>& out,
                                                     LoadContext& ctx) {
  const std::string* path = AssetPath(v);
  // Null and inline objects end here too, since AssetPath accepts neither; a gait can only be
  // named by its file.
  if (!path) ctx.Fail(fmt::format("expected a gait file {{\"asset\": path}}, found {}", detail::JsonKind(v)));
  out = LoadShared<StepSequence>(*path, ctx);
}

void FieldCodec<std::shared_ptr<StepSequenceCollection>>::Read(const json& v,
                                                               std::shared_ptr<StepSequenceCollection>& out,
                                                               LoadContext& ctx) {
  if (v.is_null()) return void(out = nullptr);
  if (!v.is_object()) detail::WrongKind(ctx, "{\"stepSequences\": [...]} or null", v);
  // An empty collection is allowed. UpdateSettings ignores a steps override that holds one, so the
  // settings keep the gaits they had.
  CheckListSize(v, "stepSequences", 0, StepSequenceCollection::kMaxSequences, "gaits", ctx);
  auto collection = std::make_shared<StepSequenceCollection>();
  FieldCodec<StepSequenceCollection>::Read(v, *collection, ctx);
  out = std::move(collection);
}

}  // namespace kestrune::engine
