/*
 * Runs a clapping row from one list of clappers kept on the scheme's object. An update adds the
 * clappers touched by pressed handles, drops entries whose objects are gone, lets a release start
 * the normal or the final wave, and then makes whoever is still listed raise their hands. Starting
 * a wave empties the list, so the last step finds nobody in that frame. CreateWave receives the
 * scheme's object, which carries the list, so the list must be cleared only after that call.
 */
#include "mechanics/schemes/input_new_clap_extend.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "geometry/components/motion/direction_2d.h"
#include "input/handles/input_handle_state.h"
#include "input/handles/input_manager.h"
#include "mechanics/interactions/clapping/new_clap.h"
#include "mechanics/interactions/waves/wave_component.h"
#include "scenes/values/action_state.h"
#include "scenes/values/bool_value.h"
#include "scenes/values/int_value.h"

namespace kestrune {

namespace {

using List = std::vector<engine::Handle<engine::GameObject>>;

glm::vec2 PositionOf(const engine::GameObject& object) {
  const glm::vec3& p = object.transform().position();
  return {p.x, p.y};
}

glm::vec2 PositionOf(const engine::Handle<engine::GameObject>& object) { return PositionOf(object.ref()); }

// Compares object identity, so a clapper held for many frames or under two fingers is listed once.
bool Listed(const List& list, const engine::GameObject* object) {
  return std::any_of(list.begin(), list.end(), [&](const auto& h) { return h.get() == object; });
}

WaveComponent& WaveOn(const engine::Handle<engine::GameObject>& object, const Input_NewClapExtend& scheme, const char* field) {
  engine::GameObject* o = object.get();
  auto* wave = o ? o->GetComponent<WaveComponent>() : nullptr;
  if (!wave)
    throw std::runtime_error(fmt::format("Input_NewClapExtend on '{}': {} carries no WaveComponent", scheme.name(), field));
  return *wave;
}

// Without a Direction2D the row runs along +x. The vector is used at its stored length, which is
// enough here: a positive length changes neither the order of projections nor the angle.
glm::vec2 DirectionOf(const Input_NewClapExtend& scheme) {
  const auto* direction = scheme.GetComponent<Direction2D>();
  return direction ? direction->direction : glm::vec2(1, 0);
}

// Degrees counter-clockwise from +x: (0, 1) gives 90 and (0, -1) gives -90.
float AngleOf(glm::vec2 d) { return glm::degrees(std::atan2(d.y, d.x)); }

}  // namespace

void Input_NewClapExtend::DescribeFields(engine::FieldSet<Input_NewClapExtend>& f) {
  using S = Input_NewClapExtend;
  f.Add("waveEndObject", &S::waveEndObject)
      .Add("waveObject", &S::waveObject)
      .Add("endWaveStartPos", &S::endWaveStartPos, {-1e5, 1e5})
      .Add("threshold", &S::threshold, {0, 1e3})
      .Add("targetCountObject", &S::targetCountObject)
      .Add("readyForEndCondition", &S::readyForEndCondition);
}

// The condition and the count are optional: if the object or its value component is absent, that
// check passes. The list is not, and an empty one is never ready.
bool Input_NewClapExtend::ReadyForEnd() const {
  if (const engine::GameObject* condition = readyForEndCondition.get())
    if (const auto* value = condition->GetComponent<BoolValue>(); value && !value->isTrue) return false;
  const auto* list = GetComponent<WaveObjectList>();
  if (!list || list->targetObjects.empty()) return false;
  const engine::GameObject* count = targetCountObject.get();
  if (!count) return true;
  const auto* target = count->GetComponent<IntValue>();
  // With a threshold of 0.9 and a target of 10, nine listed clappers are enough and eight are not.
  return !target || threshold * static_cast<float>(target->value) <= static_cast<float>(list->targetObjects.size());
}

void Input_NewClapExtend::OnUpdate() {
  InputScheme::OnUpdate();
  const InputManager* manager = FirstInstance<InputManager>::Object();
  auto* list = GetComponent<WaveObjectList>();
  // Without an input manager the update ends quietly, before the missing list below can raise its
  // error.
  if (!manager) return;
  if (!list) throw std::runtime_error(fmt::format("Input_NewClapExtend on '{}' has no WaveObjectList beside it", name()));
  List& listed = list->targetObjects;
  // 1. Clappers under pressed fingers join the list.
  for (const int id : manager->inputHandleIds) {
    // An id without an entry, or one whose handle object is gone, yields null and is skipped
    // below.
    const auto found = manager->inputHandles.find(id);
    const engine::GameObject* handle = found == manager->inputHandles.end() ? nullptr : found->second.get();
    const auto* pressed = handle ? handle->GetComponent<InputHandlePressedState>() : nullptr;
    const auto* touch = handle ? handle->GetComponent<InputHandleTouchState>() : nullptr;
    if (!pressed || !touch || !pressed->IsPointerPressed()) continue;
    for (const auto& touched : touch->touchedObjects) {
      engine::GameObject* object = touched.get();
      const NewClap* clap = object ? object->GetComponent<NewClap>() : nullptr;
      if (!clap || Listed(listed, object)) continue;
      // A clapper that is not standing joins only if its count is -1, which marks endless
      // clapping. Step 3 then sets that count to 0, unless a wave empties the list first.
      if (clap->currentState == NewClap::State::Standing || clap->clapCount == -1) listed.emplace_back(object);
    }
  }
  // This must come before step 2, which dereferences the front entry and reads the positions of
  // the listed objects without checking them.
  std::erase_if(listed, [](const auto& h) { return !h; });  // clappers gone since
  // 2. The first release of the frame starts a wave.
  const engine::GameObject* source = EventSourceObject();
  const auto* events = source ? source->GetComponent<InputEventCollection>() : nullptr;
  const InputEventData* up = nullptr;
  if (events)
    for (const InputEventData& e : events->events)
      if (e.type == InputEventType::Up) {
        up = &e;
        // One release is enough: the wave it starts uses up the list and leaves nothing for a
        // second one.
        break;
      }
  if (up && !listed.empty()) {
    const glm::vec2 u = DirectionOf(*this);
    if (ReadyForEnd()) {
      // The whole row: every clapper beside the first listed one not yet listed.
      if (const engine::Transform* parent = listed.front()->transform().parent())
        for (engine::GameObject* sibling : parent->gameObject().children())
          if (sibling->GetComponent<NewClap>() && !Listed(listed, sibling)) listed.emplace_back(sibling);
      WaveComponent& wave = WaveOn(waveEndObject, *this, "waveEndObject");
      // The delays on waveObject, not on waveEndObject, decide how the final wave runs. Without
      // linear delays it starts at endWaveStartPos with angle 0, and the list keeps its order.
      const bool linear = waveObject && waveObject->GetComponent<WaveDelayLinear>();
      glm::vec2 start = endWaveStartPos;
      float angle = 0;
      if (linear) {
        // Sorts by the projection on the row's direction. With u = (1, 0), clappers at x = 3, -2
        // and 5 end up as -2, 3, 5, and the wave starts at the one at -2. Clappers with equal
        // projections keep the order in which they were listed.
        std::stable_sort(listed.begin(), listed.end(), [&](const auto& a, const auto& b) {
          return glm::dot(PositionOf(a), u) < glm::dot(PositionOf(b), u);
        });
        start = PositionOf(listed.front());
        angle = AngleOf(u);
      }
      WaveUtils::CreateWave(wave, gameObject(), start, angle);
      listed.clear();
      if (auto* finished = GetComponent<FinishedState>()) finished->isFinished = true;
    } else {
      WaveComponent& wave = WaveOn(waveObject, *this, "waveObject");
      const engine::GameObject* handle = up->inputHandleObject.get();
      const auto* at = handle ? handle->GetComponent<InputHandlePositionState>() : nullptr;
      // The release point matters only for a wave without linear delays; a handle that has no
      // position counts as being at the origin.
      const glm::vec2 q = at ? glm::vec2(at->position) : glm::vec2(0.0f);
      const bool linear = wave.GetComponent<WaveDelayLinear>() != nullptr;
      // A linear wave ignores the finger and ranks clappers by how far along u they stand.
      // Otherwise the squared distance to the release point is used, which orders like the
      // distance itself: for a release at (1, 1), a clapper at (1, 3) has key 4 and beats one at
      // (4, 5) with key 25.
      const auto key = [&](const engine::Handle<engine::GameObject>& o) {
        const glm::vec2 p = PositionOf(o);
        return linear ? glm::dot(p, u) : glm::dot(p - q, p - q);
      };
      // The list is known to be non-empty here, so the result can be dereferenced. On equal keys
      // the clapper listed earlier wins.
      const auto first = std::min_element(listed.begin(), listed.end(),
                                          [&](const auto& a, const auto& b) { return key(a) < key(b); });
      WaveUtils::CreateWave(wave, gameObject(), PositionOf(*first), linear ? AngleOf(u) : 0.0f);
      listed.clear();
    }
  }
  // 3. Those still held raise their hands (an endless clapper stops after its clap).
  for (const auto& handle : listed)
    if (engine::GameObject* object = handle.get())
      if (auto* clap = object->GetComponent<NewClap>()) {
        // The list survives between updates, so this repeats for as long as a clapper stays on it.
        // One in mid-clap only has its count zeroed now and gets the request for raised hands in a
        // later update, once it stands.
        clap->clapCount = 0;
        if (clap->currentState == NewClap::State::Standing) {
          clap->requestedClapPosition = ClapPosition::Mid;
          clap->clapEndMode = ClapEndMode::Ready;
        }
      }
}

template void engine::ComponentRegistry::Register<Input_NewClapExtend>();

}  // namespace kestrune
