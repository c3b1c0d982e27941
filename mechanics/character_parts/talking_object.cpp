/*
 * Keeps a character's talking state and tells listeners when it changes, next to the requests,
 * voice and bubble that the talking systems work with. SetState announces a change: it raises the
 * exit event, stores the new state and raises the enter event, one change at a time. The two pool
 * handlers write the state directly instead, so listeners hear nothing of them. An authored talk
 * sound gets its definition through a loader that must be set before the field is read.
 */
#include "mechanics/character_parts/talking_object.h"

#include <fmt/format.h>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/scenes/load_context.h"
#include "engine/platform/log.h"
#include "framework/instantiation/instantiator_utils.h"

namespace kestrune {

// Null is a constant initializer, so a loader assigned while other globals are still being
// constructed is not overwritten.
TalkSoundRef::Loader TalkSoundRef::load = nullptr;

}  // namespace kestrune

// {"asset": "voices/talk_sound.json"} or null, loaded by the loader the talking library handed in.
// A program without the talking library (a test of the characters alone) keeps the path only:
// nothing talks there.
template <>
struct kestrune::engine::FieldCodec<kestrune::TalkSoundRef> {
  // Stands above DescribeFields because a specialization must be declared before any use that
  // would instantiate it.
  static void Read(const json& v, kestrune::TalkSoundRef& out, LoadContext& ctx) {
    if (v.is_null()) return void(out.definition = nullptr);
    if (!v.is_object() || !v.contains("asset") || !v["asset"].is_string())
      ctx.Fail("expected {\"asset\": path} or null");
    out.path = v["asset"].get<std::string>();
    if (!kestrune::TalkSoundRef::load) return;
    try {
      out.definition = kestrune::TalkSoundRef::load(out.path);
    } catch (const std::exception& e) {
      ctx.Fail(e.what());
    }
  }
};

namespace kestrune {

namespace {
const char* StateName(TalkingObject::State state) {
  // Must follow the order of State; a value outside 0 to 2 gives "?" instead of reading past the
  // array.
  constexpr const char* kNames[] = {"Idle", "Talking", "Input"};
  const int i = static_cast<int>(state);
  return i >= 0 && i < 3 ? kNames[i] : "?";
}
}  // namespace

void TalkingObject::DescribeFields(engine::FieldSet<TalkingObject>& f) {
  f.Add("voicesAsset", &TalkingObject::voicesAsset)
      .Add("talkSound", &TalkingObject::talkSound)
      .Add("voiceId", &TalkingObject::voiceId, {-1, 10000})
      .Add("bubbleScreenRectOffset", &TalkingObject::bubbleScreenRectOffset, {-1e4, 1e4})
      .Add("bubbleScreenRect", &TalkingObject::bubbleScreenRect);
}

std::string TalkingObject::TalkRequest::ToString() const {
  constexpr const char* kNames[] = {"None", "DontTalk", "Talk", "Input"};
  const int i = static_cast<int>(type);
  return fmt::format("{} ({})", text, i >= 0 && i < 4 ? kNames[i] : "?");
}

void TalkingObject::InitFromPoolBeforeEnable() {
  currentState_ = State::Idle;
  targetState.reset();
  voiceId = -1;
  newRequest.reset();
  activeRequest.reset();
  bubbleScreenRectOffset = {0, 0};
  bubbleScreenRect = Rectangle{0, 0, 1, 1};
}

// Stops the speech before its handle is dropped. Removing the bubble may throw; that is logged, so
// the resets below still run and the object enters the pool idle.
void TalkingObject::ResetForPooling() {
  activeSpeech.Stop();
  activeSpeech = {};
  if (UITalkBubble* shown = bubble.get()) {
    // The bubble goes back to its own pool; a bubble whose maker is gone can only be left.
    engine::LogOnThrow([&] { return fmt::format("TalkingObject ({}) bubble", name()); },
                       [&] { InstantiatorUtils::Destroy(shown->gameObject()); });
  }
  bubble = nullptr;
  currentState_ = State::Idle;
  targetState.reset();
  voiceId = -1;
  newRequest.reset();
  activeRequest.reset();
}

// A waiting Talk request counts before the state has changed; Input does not count, as a state or
// as a request.
bool TalkingObject::isTalking() const {
  return currentState_ == State::Talking || (newRequest && newRequest->type == TalkRequestType::Talk);
}

// A nested call from a listener just stores its state and returns; the outer loop picks it up
// after the enter event. The slot holds one state, so the last request of a round wins. Example:
// Idle to Talking, and an enter listener asks for Idle: the loop then raises exit(Talking) and
// enter(Idle).
void TalkingObject::SetState(State state) {
  queuedState_ = state;
  if (changing_) return;  // the change being raised applies it when it is done
  changing_ = true;
  struct Done {
    TalkingObject& self;
    ~Done() {
      self.changing_ = false;
      self.queuedState_.reset();
    }
  } done{*this};
  for (int changes = 0; queuedState_;) {
    const State to = *queuedState_;
    queuedState_.reset();
    if (to == currentState_) continue;
    // The first change counts too: sixteen are carried out, and a seventeenth is dropped with the
    // queue.
    if (++changes > kMaxChainedChanges) {
      engine::Log::Error(fmt::format("TalkingObject ({}): more than {} chained state changes; stopped in state {}",
                                     name(), kMaxChainedChanges, StateName(currentState_)));
      return;
    }
    onExitState.Raise(currentState_, *this, "onExitState");
    currentState_ = to;
    onEnterState.Raise(to, *this, "onEnterState");
  }
}

int TalkingObject::StateEvent::Add(engine::Object* owner, Listener listener) {
  // Once the owner is destroyed its handle reads as null, just like a listener added without one;
  // the owned flag tells the two apart.
  entries_.push_back({++lastId_, owner != nullptr, owner, std::make_shared<const Listener>(std::move(listener))});
  return lastId_;
}

void TalkingObject::StateEvent::Remove(int id) {
  // Empties the entry instead of erasing it, since a raise may be walking the list by index; the
  // end of that raise compacts it.
  for (Entry& e : entries_)
    if (e.id == id) e.listener.reset();
  if (raising_ == 0) Compact();
}

int TalkingObject::StateEvent::listenerCount() const {
  int count = 0;
  for (const Entry& e : entries_)
    if (e.listener && (!e.owned || e.owner)) ++count;
  return count;
}

void TalkingObject::StateEvent::Raise(State state, const TalkingObject& source, const char* name) {
  ++raising_;
  struct Done {
    StateEvent& event;
    ~Done() {
      if (--event.raising_ == 0) event.Compact();
    }
  } done{*this};
  const std::size_t count = entries_.size();  // listeners added meanwhile wait for the next raise
  for (std::size_t i = 0; i < count; ++i) {
    // Checked right before the call, so an earlier listener in this raise can still remove a later
    // one or destroy its owner.
    if (!entries_[i].listener || (entries_[i].owned && !entries_[i].owner)) continue;
    std::shared_ptr<const Listener> listener = entries_[i].listener;  // the entry may go while it runs
    engine::LogOnThrow([&] { return fmt::format("TalkingObject ({}) {}", source.name(), name); },
                       [&] { (*listener)(state); });
  }
}

void TalkingObject::StateEvent::Compact() {
  std::erase_if(entries_, [](const Entry& e) { return !e.listener || (e.owned && !e.owner); });
}

void UITalkBubble::DescribeFields(engine::FieldSet<UITalkBubble>& f) {
  f.Add("textObject", &UITalkBubble::textObject).Add("buttonObject", &UITalkBubble::buttonObject);
}

template void engine::ComponentRegistry::Register<TalkingObject>();
template void engine::ComponentRegistry::Register<UITalkBubble>();

}  // namespace kestrune
