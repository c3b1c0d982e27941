#include "engine/core/objects/ordered_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace kestrune::engine {
namespace {

struct Item {
  int id = 0;
  std::uint32_t place = 0;
};
std::uint32_t& ListPosition(Item& item) { return item.place; }

std::vector<int> Ids(OrderedList<Item>& list) {
  std::vector<int> ids;
  for (Item* item : list.Members()) ids.push_back(item->id);
  return ids;
}

// Random adds, removals (front, back, middle), moves and reads against a plain vector: the list
// must always hold the same members in the same order, also when the changes happen mid-walk.
TEST(OrderedList, MatchesAPlainVectorThroughRandomChanges) {
  std::mt19937 rng(7);
  std::vector<Item> storage(400);
  for (int i = 0; i < 400; ++i) storage[i].id = i;
  for (int round = 0; round < 50; ++round) {
    OrderedList<Item> list;
    std::vector<Item*> model;
    std::vector<Item*> outside;
    for (Item& item : storage) outside.push_back(&item);
    std::shuffle(outside.begin(), outside.end(), rng);
    std::vector<Item*> removedInWalk;  // not reused within the walk: a member put back is met again
    auto removeAt = [&](std::size_t k, bool inWalk = false) {
      list.Remove(model[k]);
      (inWalk ? removedInWalk : outside).push_back(model[k]);
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(k));
    };
    for (int step = 0; step < 300; ++step) {
      const int op = std::uniform_int_distribution<int>(0, 9)(rng);
      if ((op < 4 || model.empty()) && !outside.empty()) {
        Item* item = outside.back();
        outside.pop_back();
        if (op == 0 && !model.empty()) {
          const int at = std::uniform_int_distribution<int>(0, static_cast<int>(model.size()))(rng);
          list.Insert(at, item);
          model.insert(model.begin() + at, item);
        } else {
          list.PushBack(item);
          model.push_back(item);
        }
      } else if (op < 8 && !model.empty()) {
        const int pick = std::uniform_int_distribution<int>(0, 2)(rng);
        removeAt(pick == 0   ? 0
                 : pick == 1 ? model.size() - 1
                             : std::uniform_int_distribution<std::size_t>(0, model.size() - 1)(rng));
      } else if (!model.empty()) {
        // A walk that removes every third member it meets, puts new ones at random places every
        // fifth and reads indexes meanwhile: no member is met twice.
        const std::vector<Item*> before = model;
        std::vector<Item*> seen;
        int met = 0;
        for (Item* item : list.Members()) {
          ASSERT_EQ(std::count(seen.begin(), seen.end(), item), 0);
          seen.push_back(item);
          ++met;
          if (met % 3 == 0) {
            removeAt(static_cast<std::size_t>(std::find(model.begin(), model.end(), item) - model.begin()),
                     true);
          } else if (met % 5 == 0 && !outside.empty()) {
            Item* added = outside.back();
            outside.pop_back();
            const int at = std::uniform_int_distribution<int>(0, static_cast<int>(model.size()))(rng);
            list.Insert(at, added);
            model.insert(model.begin() + at, added);
          }
          if (!model.empty()) {
            ASSERT_EQ(list.IndexOf(*model.back()), static_cast<int>(model.size()) - 1);
          }
        }
        ASSERT_EQ(static_cast<int>(seen.size()), met);
        for (Item* item : before)  // still there at the end: it was met
          if (std::count(model.begin(), model.end(), item)) {
            ASSERT_EQ(std::count(seen.begin(), seen.end(), item), 1);
          }
        outside.insert(outside.end(), removedInWalk.begin(), removedInWalk.end());
        removedInWalk.clear();
      }
      ASSERT_EQ(list.size(), static_cast<int>(model.size()));
      for (std::size_t k = 0; k < model.size(); k += 7) {
        ASSERT_EQ(list.At(static_cast<int>(k)), model[k]);
        ASSERT_EQ(list.IndexOf(*model[k]), static_cast<int>(k));
      }
      std::vector<int> expected;
      for (Item* item : model) expected.push_back(item->id);
      ASSERT_EQ(Ids(list), expected) << "round " << round << " step " << step;
    }
  }
}

}  // namespace
}  // namespace kestrune::engine
