/*
 * Plays a short scene between two characters: both offer a bubble, a tap picks who is greeted, and
 * the other walks up, punches and replies. OnUpdate sets up the two bubbles once, a tap calls
 * Answer, and the end of the spoken line starts GoAndHit, which runs over many frames. Answer
 * hands the roles and the reply to that sequence through the script's fields. Callbacks and the
 * sequence hold handles instead of pointers, because the script or a character may be gone by the
 * time they go on.
 */
#include "scenes/scripts/hi_hello_script.h"

#include <glm/glm.hpp>
#include <memory>

#include "animation_sound/animation/sprite_animation_movement.h"
#include "animation_sound/sound/sound_instance_utils.h"
#include "characters/entity/character.h"
#include "characters/entity/character_actions.h"
#include "characters/entity/character_manager.h"
#include "characters/groups/character_group.h"
#include "characters/movement/move_actions.h"
#include "characters/states/character_state_fall_to_ground.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/platform/log.h"
#include "framework/system/component_fsm.h"
#include "geometry/components/require.h"
#include "input/intents/intent_receiver.h"
#include "mechanics/character_parts/talking_object.h"
#include "mechanics/talking/talking_object_utils.h"
#include "scenes/values/action_state.h"
#include "scenes/values/game_scene_reference.h"
#include "scenes/values/scene_state_angle.h"

namespace kestrune {

namespace {

using Script = UpdatableSceneScript_HiHello;

// Member i of the group, or null when the group has fewer members or it is gone.
Character* Member(const CharacterGroup& group, int i) {
  // Only the upper bound is checked, so i must not be negative; the callers pass 0 or 1.
  return i < static_cast<int>(group.groupObjects.size()) ? group.groupObjects[i].get() : nullptr;
}

Character* CharacterOn(const engine::Handle<engine::GameObject>& object) {
  engine::GameObject* o = object.get();
  return o ? o->GetComponent<Character>() : nullptr;
}

// False for a null character, so a wait on someone who has disappeared ends instead of running
// forever.
bool HasIntent(const Character* c) { return c && c->intents().currentIntent() != nullptr; }

template <class Action>
void Queue(Character& c, Action action) {
  // Each call makes a new intent that owns its action, so the caller's action object may go out of
  // scope.
  auto intent = std::make_shared<CharacterIntent<Action>>();
  intent->action = std::move(action);
  c.intents().Do(intent);
}

void PlayAt(const engine::AssetRef<SoundDefinition>& sound, Character& at) {
  if (sound) SoundInstanceUtils::Play(sound.shared(), &at.gameObject(), 1, 1);
}

}  // namespace

void Script::DescribeFields(engine::FieldSet<Script>& f) {
  f.Add("state", &Script::state)
      .Add("groupObject", &Script::groupObject)
      .Add("targetCharacterObject", &Script::targetCharacterObject)
      .Add("sourceCharacterObject", &Script::sourceCharacterObject)
      .Add("sourceTalkText", &Script::sourceTalkText);
}

void Script::OnUpdate() {
  if (state != State::NotStarted) return;
  const auto& group = RequireComponent<CharacterGroup>(RequireObject(groupObject, gameObject(), "groupObject"),
                                                       "UpdatableSceneScript_HiHello");
  Character* first = Member(group, 0);
  Character* second = Member(group, 1);
  if (!first || !second) return;  // the greeting waits until both have been spawned
  TalkingObject& talking0 = first->talkingObject.ref();
  TalkingObject& talking1 = second->talkingObject.ref();
  // The tap may come long after this call, so the callbacks look the script up again and do
  // nothing once it is gone.
  const engine::Handle<Script> self(this);
  // Each keeps its bubble on its own half of the screen, beside it.
  talking0.bubbleScreenRect = {0, 0, 0.5f, 1};
  talking0.bubbleScreenRectOffset = {0.7f, 0};
  talking0.newRequest = TalkingObject::TalkRequest{TalkingObject::TalkRequestType::Input, talkText0,
                                                   [self](TalkingObject&) {
                                                     if (Script* s = self.get()) s->Answer(0);
                                                   }};
  talking1.bubbleScreenRect = {0.5f, 0, 0.5f, 1};
  talking1.bubbleScreenRectOffset = {0.7f, 0};
  talking1.newRequest = TalkingObject::TalkRequest{TalkingObject::TalkRequestType::Input, talkText1,
                                                   [self](TalkingObject&) {
                                                     if (Script* s = self.get()) s->Answer(1);
                                                   }};
  // Without this the requests would be made anew on every update.
  state = State::Talking;
}

void Script::Answer(int answering) {
  const CharacterGroup* group = groupObject ? groupObject->GetComponent<CharacterGroup>() : nullptr;
  Character* greeted = group ? Member(*group, answering) : nullptr;
  // 1 - answering swaps the two indices: a tap on member 1 makes member 0 the other one, and the
  // reverse.
  Character* other = group ? Member(*group, 1 - answering) : nullptr;
  if (!greeted || !other) {
    engine::Log::Warning("UpdatableSceneScript_HiHello on " + gameObject().name() +
                         ": a greeter is gone; the greeting ends here");
    return;
  }
  // Stops the untapped character before the tapped one speaks; it talks again only at the end of
  // GoAndHit.
  TalkingObjectUtils::StopSay(other->talkingObject.ref());
  const engine::Handle<Script> self(this);
  const engine::Handle<Character> target(greeted), source(other);
  // The reply is the line that was not tapped: for answering 1 the greeted one says talk_hello and
  // the reply is talk_hi.
  const std::string answer = answering == 0 ? talkText1 : talkText0;
  TalkingObjectUtils::Say(greeted->talkingObject.ref(), answering == 0 ? talkText0 : talkText1,
                          [self, target, source, answer](TalkingObject&) {
                            Script* s = self.get();
                            if (!s || !target || !source) return;
                            // The three fields are filled before the sequence starts, since
                            // GoAndHit reads its characters and closing line from them. The tapped
                            // character is the target, the other the source.
                            s->targetCharacterObject = &target->gameObject();
                            s->sourceCharacterObject = &source->gameObject();
                            s->sourceTalkText = answer;
                            s->goAndHit_ = engine::SequenceRunner::Start(s->GoAndHit(), s, "HiHello go and hit");
                          });
}

engine::Sequence Script::GoAndHit() {
  // The script may be destroyed while the sequence is suspended, so everything after the first
  // wait goes through this handle and not through the implicit this.
  const engine::Handle<Script> self(this);
  // Every wait may outlive a character: a character that is gone ends the sequence.
  auto source = [self] { return self ? CharacterOn(self->sourceCharacterObject) : nullptr; };
  // Looked up anew on each call and null when the script, the object or its Character is gone; a
  // result must not be kept across a wait.
  auto target = [self] { return self ? CharacterOn(self->targetCharacterObject) : nullptr; };
  // The values are the seconds to pause after each walk.
  for (float pause : {1.0f, 0.5f}) {  // the second walk closes the gap the target may have opened
    if (!source() || !target()) co_return;
    MoveTargetAction walk;
    walk.targetObject = &target()->gameObject();
    // The wait below also ends when the walker disappears; the check at the top of the next round,
    // or the one after the loop, then stops the sequence.
    Queue(*source(), walk);
    while (HasIntent(source())) co_await engine::NextFrame{};
    co_await engine::WaitSeconds{pause};
  }
  if (!source() || !target()) co_return;
  PunchAction punch;
  punch.punchTargetObject = &target()->gameObject();
  // The punch lands later, so it holds its own handle to the target. OnHit is static, so the
  // impact does not need the script.
  const engine::Handle<Character> hitTarget(target());
  punch.onPunch = [hitTarget](Character& puncher, const PunchAction&) {
    if (Character* t = hitTarget.get()) OnHit(*t, puncher);
  };
  // The wait that follows covers both characters, so an order the target is still carrying out
  // also delays the reply.
  Queue(*source(), punch);
  while (HasIntent(source()) || HasIntent(target())) co_await engine::NextFrame{};
  co_await engine::WaitSeconds{1.2f};
  // Both lookups return null without the script, so passing this check also means self can be used
  // below.
  if (!source() || !target()) co_return;
  TalkingObject& talking = source()->talkingObject.ref();
  // Undoes the half-screen limit and the offset set in OnUpdate, giving the reply the whole
  // screen.
  talking.bubbleScreenRectOffset = {0, 0};
  talking.bubbleScreenRect = {0, 0, 1, 1};
  TalkingObjectUtils::Say(talking, self->sourceTalkText);
  while (source() && source()->talkingObject && source()->talkingObject->isTalking()) co_await engine::NextFrame{};
  if (!self || !source() || !target()) co_return;
  // The angle is optional: without a reference, or with one that names no scene, the script still
  // finishes. With the puncher at (1, 0) and the target at (3, 2) the saved direction comes from
  // (2, 2).
  if (const auto* reference = self->gameObject().GetComponent<GameSceneReference>(); reference && reference->sceneObject)
    SceneState_AngleUtils::SaveAngle(reference->sceneObject.ref(), target()->visiblePosition() - source()->visiblePosition());
  // Reached only when both characters lasted to the end; the early exits above leave the flag as
  // it was.
  RequireComponent<FinishedState>(self->gameObject(), "UpdatableSceneScript_HiHello").isFinished = true;
}

void Script::OnHit(Character& target, Character& source) {
  const CharacterManager* manager = FirstInstance<CharacterManager>::Object();
  // A strict limit: at exactly 5 units the punch misses.
  if (glm::distance(target.visiblePosition(), source.visiblePosition()) < kHitDistance) {
    ComponentFSM& fsm = target.animationFsm.ref();
    if (auto* fall = fsm.GetState<CharacterStateFallToGround>()) {
      // Set before the state change, so the fall state already knows where the force comes from
      // when it is entered.
      fall->forceSourceObject = &source.gameObject();
      fsm.SetStateByType<CharacterStateFallToGround>();
      ComponentFSM::ChangeStateNow(fsm);
    }
    // Applied on any hit, even if the target has no fall state.
    if (SpriteAnimationMovement* movement = target.animationPlayerMovement.get()) movement->offsetMultiplier = 1.5f;
    // Hit and miss both sound at the puncher, and without a character manager the punch is silent.
    if (manager) PlayAt(manager->resources.punchHitSound, source);
  } else if (manager) {
    PlayAt(manager->resources.punchMissSound, source);
  }
}

template void engine::ComponentRegistry::Register<UpdatableSceneScript_HiHello>();

}  // namespace kestrune
