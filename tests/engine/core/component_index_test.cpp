#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/component_index.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/loop/engine_reset.h"

namespace kestrune::engine {
namespace {

class Marker : public Component {
  KESTRUNE_COMPONENT(Marker, Component)
};
// Never added to an object: the test writes its index directly.
class Unplaced : public Component {
  KESTRUNE_COMPONENT(Unplaced, Component)
};

// Pages of entries are cut one after another from larger blocks: across more pages than one
// block holds, each page starts empty and the first and last entries of neighbouring pages
// never land on each other.
TEST(ComponentIndexTest, PagesStayEmptyAndApartAcrossBlocks) {
  Scene& scene = SceneManager::CreateScene("test");
  scene.SetRunning(true);
  Component* first = &GameObject::Create("A", scene).AddComponent<Marker>();
  Component* last = &GameObject::Create("B", scene).AddComponent<Marker>();
  ComponentIndex& index = ComponentIndexOf<Unplaced>();
  constexpr std::uint32_t kPages = 600;  // 2.4 MB of entries: past a 2 MB block
  constexpr std::uint32_t kLast = (1u << ComponentIndex::kPageBits) - 1;
  auto start = [](std::uint32_t page) { return page << ComponentIndex::kPageBits; };
  for (std::uint32_t page = 0; page < kPages; page += 2) index.Set(start(page) + kLast, last);
  for (std::uint32_t page = 0; page < kPages; ++page) index.Set(start(page), first);
  for (std::uint32_t page = 1; page < kPages; page += 2) index.Set(start(page) + kLast, last);
  for (std::uint32_t page = 0; page < kPages; ++page) {
    ASSERT_EQ(index.Get(start(page)), first) << page;
    ASSERT_EQ(index.Get(start(page) + kLast), last) << page;
    ASSERT_EQ(index.Get(start(page) + 1), nullptr) << page;
    ASSERT_EQ(index.Get(start(page) + kLast - 1), nullptr) << page;
  }
  EXPECT_EQ(index.Get(start(kPages)), nullptr);
  for (std::uint32_t page = 0; page < kPages; ++page) {
    index.Set(start(page), nullptr);
    index.Set(start(page) + kLast, nullptr);
  }
  ResetEngine();
}

}  // namespace
}  // namespace kestrune::engine
