#include "app/game_registration.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string_view>

#include "framework/system/frame_order.h"
#include "framework/system/frame_order_report.h"
#include "framework/system/system_registry.h"

namespace kestrune {
namespace {

// Every system the game registers stands at some place of the frame order; a name that stands
// nowhere would be built and never run.
TEST(GameRegistration, EverySystemTheGameRegistersStandsInAGroup) {
  SystemRegistry registry;
  RegisterGameTypes(registry);
  std::set<std::string_view> listed;
  for (const FrameOrderGroup& group : FrameOrder()) {
    listed.insert(group.name);
    listed.insert(group.entries.begin(), group.entries.end());
  }
  for (const std::string& name : registry.Names()) EXPECT_TRUE(listed.contains(name)) << name << " is in no group";
  std::ostringstream out;
  WriteFrameOrderReport(registry, out, false);
  EXPECT_EQ(out.str().find("registered but in no group"), std::string::npos);
}

}  // namespace
}  // namespace kestrune
