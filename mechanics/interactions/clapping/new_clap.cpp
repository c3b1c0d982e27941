/*
 * Runs clappers as a state machine driven by their animation players. Once a player has nothing
 * left to play, the update decides the next state from the claps left, the requested height and
 * the end mode, then queues the animations that lead there. Deciding sets newState and
 * requestStateChange; queueing consumes both and makes the new state current, so the two must run
 * in that order. The animation lists are checked on loading, which lets the transitions index them
 * without checks. A separate system turns the clap events of the animations into sounds.
 */
#include "mechanics/interactions/clapping/new_clap.h"

#include <fmt/format.h>

#include "animation_sound/animation/animation_event_manager.h"
#include "animation_sound/animation/sprite_animation_player_events.h"
#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "animation_sound/animation/sprite_animation_rendering.h"
#include "animation_sound/sound/sound_instance_utils.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/platform/random.h"
#include "framework/system/system_registration.h"

namespace kestrune {

namespace {

using Utils = SpriteAnimationPlayerUtils;
using State = NewClap::State;

// No bounds check: it relies on LoadAsset having refused height lists that do not hold exactly
// three entries.
const SpriteAnimationRef& At(const NewClapResources::List& list, ClapPosition p) {
  return list[static_cast<std::size_t>(p)];
}

// The target height picks the list; the caller then indexes it with the height the hands come
// from.
const NewClapResources::List& ReadyToClap(const NewClapResources& r, ClapPosition target) {
  switch (target) {
    case ClapPosition::Low: return r.readyToClapLowAnims;
    case ClapPosition::High: return r.readyToClapHighAnims;
    default: return r.readyToClapMidAnims;
  }
}

// Leaves 0 alone and also -1, which is how an endless clapper keeps clapping.
void CountDown(NewClap& clap) {
  if (clap.clapCount > 0) --clap.clapCount;
}

State EndState(const NewClap& clap) { return clap.clapEndMode == ClapEndMode::Ready ? State::Ready : State::Standing; }

}  // namespace

void NewClapResources::DescribeFields(engine::FieldSet<NewClapResources>& f) {
  using R = NewClapResources;
  f.Add("standAnims", &R::standAnims)
      .Add("clapToReadyAnims", &R::clapToReadyAnims)
      .Add("readyAnims", &R::readyAnims)
      .Add("standToClapAnims", &R::standToClapAnims)
      .Add("clapAnims", &R::clapAnims)
      .Add("clapToClapAnims", &R::clapToClapAnims)
      .Add("standToReadyAnims", &R::standToReadyAnims)
      .Add("readyToStandAnims", &R::readyToStandAnims)
      .Add("clapToStandAnims", &R::clapToStandAnims)
      .Add("readyToClapLowAnims", &R::readyToClapLowAnims)
      .Add("readyToClapMidAnims", &R::readyToClapMidAnims)
      .Add("readyToClapHighAnims", &R::readyToClapHighAnims);
}

// Reads all lists first and checks them afterwards. The field name is set before each check, so a
// failure names the list at fault.
std::shared_ptr<NewClapResources> NewClapResources::LoadAsset(const std::string& path) {
  engine::LoadContext ctx(path);
  const engine::json file = engine::SceneFile::Parse(path);
  if (!file.is_object()) ctx.Fail("the file must be an object of the twelve clap animation lists");
  auto r = std::make_shared<NewClapResources>();
  engine::FieldCodec<NewClapResources>::Read(file, *r, ctx);
  const std::pair<const char*, const List*> byHeight[] = {
      {"clapToReadyAnims", &r->clapToReadyAnims},       {"readyAnims", &r->readyAnims},
      {"standToClapAnims", &r->standToClapAnims},       {"clapAnims", &r->clapAnims},
      {"clapToClapAnims", &r->clapToClapAnims},         {"standToReadyAnims", &r->standToReadyAnims},
      {"readyToStandAnims", &r->readyToStandAnims},     {"clapToStandAnims", &r->clapToStandAnims},
      {"readyToClapLowAnims", &r->readyToClapLowAnims}, {"readyToClapMidAnims", &r->readyToClapMidAnims},
      {"readyToClapHighAnims", &r->readyToClapHighAnims}};
  for (const auto& [name, list] : byHeight) {
    ctx.SetField(name);
    if (list->size() != 3) ctx.Fail(fmt::format("needs 3 animations (low, mid, high), not {}", list->size()));
    for (const auto& anim : *list)
      if (!anim) ctx.Fail("every entry needs an animation");
  }
  ctx.SetField("standAnims");
  // At least one variant is needed because QueueTransition looks up the standing animation for
  // every transition, even one that does not end in standing.
  if (r->standAnims.empty() || r->standAnims.size() > 100) ctx.Fail("needs 1 to 100 standing animations");
  for (const auto& anim : r->standAnims)
    if (!anim) ctx.Fail("every entry needs an animation");
  return r;
}

void NewClap::DescribeFields(engine::FieldSet<NewClap>& f) {
  f.Add("clapResources", &NewClap::clapResources)
      .Add("clapEndMode", &NewClap::clapEndMode)
      .Add("requestedClapPosition", &NewClap::requestedClapPosition)
      .Add("clapCount", &NewClap::clapCount, {-1, 1e6})
      .Add("currentClapPosition", &NewClap::currentClapPosition);
}

// With no claps to do and the Stand end mode, a clapper from the pool stays standing until it is
// told otherwise. Setting standAnimId to -1 makes the next update choose a standing variant again.
void NewClap::InitFromPoolBeforeEnable() {
  requestStateChange = false;
  currentState = newState = State::Standing;
  standAnimId = -1;
  clapEndMode = ClapEndMode::Stand;
  requestedClapPosition = currentClapPosition = ClapPosition::Mid;
  clapCount = 0;
  if (auto* rendering = GetComponent<SpriteAnimationRendering>()) {
    rendering->isRenderingEnabled = true;
    // Mirrors about half of the clappers.
    rendering->preferMirrored = engine::Random::Range(0.0f, 1.0f) > 0.5f;
    rendering->isDirty = true;
  }
}

void NewClap::ResetForPooling() {
  if (auto* rendering = GetComponent<SpriteAnimationRendering>()) {
    rendering->isRenderingEnabled = false;
    rendering->preferMirrored = false;
  }
  // The update waits while the player has a current animation, so leftovers are cleared here
  // before the clapper is used again.
  if (auto* player = GetComponent<SpriteAnimationPlayer>()) Utils::Clear(*player);
}

// Takes one clap off the count per move into Clapping, matching the one clap animation queued for
// it. Example from Standing with clapCount 2 and an unchanged height: Clapping (1 left), Clapping
// (0 left), then the end state.
void NewClapUtils::DecideNextState(NewClap& clap) {
  const ClapPosition r = clap.requestedClapPosition;
  State from = clap.currentState;
  if (from == State::Standing) {
    // Standing has no height of its own, so the requested one is taken at once, and the rest is
    // decided as from Ready.
    clap.currentClapPosition = r;
    from = State::Ready;
  }
  if (from == State::Ready) {
    if (clap.clapCount != 0) {
      clap.newState = State::Clapping;
      CountDown(clap);
    } else {
      clap.newState = EndState(clap);
    }
  } else if (clap.clapCount == 0) {
    clap.newState = EndState(clap);
  } else if (clap.currentClapPosition != r) {
    // No clap is counted here. Example: clapping Low with High requested and 2 claps left goes to
    // Ready at Low with 2 still left; the next decision claps at High and leaves 1.
    clap.newState = State::Ready;  // a height change passes through ready at the old height
  } else {
    clap.newState = State::Clapping;
    CountDown(clap);
  }
  clap.requestStateChange = true;
}

// Needs clapResources set and standAnimId chosen, which the update sees to first. Most transitions
// queue a linking animation and then the pose of the new state; staying in Standing or Ready
// queues the pose alone.
void NewClapUtils::QueueTransition(NewClap& clap, SpriteAnimationPlayer& player) {
  const NewClapResources& res = *clap.clapResources;
  const ClapPosition p = clap.currentClapPosition;
  const SpriteAnimationRef& stand = res.standAnims[static_cast<std::size_t>(clap.standAnimId)];
  auto queue = [&](const SpriteAnimationRef& anim) { Utils::AddToQueue(player, anim, 0, {}); };
  switch (clap.currentState) {
    case State::Standing:
      if (clap.newState == State::Standing) queue(stand);
      if (clap.newState == State::Ready) queue(At(res.standToReadyAnims, p)), queue(At(res.readyAnims, p));
      if (clap.newState == State::Clapping) queue(At(res.standToClapAnims, p)), queue(At(res.clapAnims, p));
      break;
    case State::Ready:
      if (clap.newState == State::Standing) queue(At(res.readyToStandAnims, p)), queue(stand);
      if (clap.newState == State::Ready) queue(At(res.readyAnims, p));
      if (clap.newState == State::Clapping) {
        // The pose moves to the requested height: the way up or down from the old one. Written
        // here, so a later decision compares with the height the clapper now claps at.
        const ClapPosition p0 = p;
        clap.currentClapPosition = clap.requestedClapPosition;
        // For Low to High this takes entry Low of readyToClapHighAnims, and the line below then
        // takes entry High of clapAnims.
        queue(At(ReadyToClap(res, clap.currentClapPosition), p0));
        queue(At(res.clapAnims, clap.currentClapPosition));
      }
      break;
    case State::Clapping:
      if (clap.newState == State::Standing) queue(At(res.clapToStandAnims, p)), queue(stand);
      if (clap.newState == State::Ready) queue(At(res.clapToReadyAnims, p)), queue(At(res.readyAnims, p));
      if (clap.newState == State::Clapping) queue(At(res.clapToClapAnims, p)), queue(At(res.clapAnims, p));
      break;
  }
  // Done last, since the switch above still needs the old state; clearing the request lets the
  // next decision be made.
  clap.currentState = clap.newState;
  clap.requestStateChange = false;
}

void NewClap::Sys::OnUpdateInstance(NewClap& clap) {
  auto* player = clap.GetComponent<SpriteAnimationPlayer>();
  if (!player) throw std::runtime_error(fmt::format("NewClap on '{}' has no SpriteAnimationPlayer beside it", clap.name()));
  if (!clap.clapResources)
    throw std::runtime_error(fmt::format("NewClap on '{}': clapResources is not set", clap.name()));
  // Chosen here because the number of variants is known only once the resources are set.
  if (clap.standAnimId < 0)
    clap.standAnimId = engine::Random::Range(0, static_cast<int>(clap.clapResources->standAnims.size()));
  // A change already requested skips the decision and is queued below, even if the player is still
  // busy.
  if (!player->currentAnim && !clap.requestStateChange) NewClapUtils::DecideNextState(clap);
  if (clap.requestStateChange) NewClapUtils::QueueTransition(clap, *player);
}

void NewClapAudio::DescribeFields(engine::FieldSet<NewClapAudio>& f) {
  f.Add("clapSound", &NewClapAudio::clapSound).Add("prepareSound", &NewClapAudio::prepareSound);
}

// The event ids are looked up on the first update and kept in the system, so all clappers share
// them. An object without an event list is passed over silently.
void NewClapAudio::Sys::OnUpdateInstance(NewClapAudio& audio) {
  if (clapId < 0) {
    clapId = AnimationEventManager::NameToGlobalEventId("clap");
    prepareId = AnimationEventManager::NameToGlobalEventId("prepareclap");
  }
  const auto* events = audio.GetComponent<SpriteAnimationPlayerEvents>();
  if (!events) return;
  for (const int id : events->currentEvents()) {
    // An event that is neither of the two gives an empty reference and so plays nothing, as does a
    // sound left unset.
    const auto& sound = id == clapId ? audio.clapSound : id == prepareId ? audio.prepareSound : engine::AssetRef<SoundDefinition>{};
    if (sound) SoundInstanceUtils::Play(sound.shared(), &audio.gameObject(), audio.transform().position(), 1, 1);
  }
}

// Uses the same count range as NewClap, so -1 can be authored here too for endless clapping.
void CharacterSpawnSetting_StartClapping::DescribeFields(engine::FieldSet<CharacterSpawnSetting_StartClapping>& f) {
  f.Add("clapPosition", &CharacterSpawnSetting_StartClapping::clapPosition)
      .Add("clapCount", &CharacterSpawnSetting_StartClapping::clapCount, {-1, 1e6})
      .Add("endMode", &CharacterSpawnSetting_StartClapping::endMode);
}

template void engine::ComponentRegistry::Register<NewClap>();
template void engine::ComponentRegistry::Register<NewClapAudio>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_StartClapping>();
template void SystemRegistry::Register<NewClap::Sys>(std::string_view);
template void SystemRegistry::Register<NewClapAudio::Sys>(std::string_view);

}  // namespace kestrune
