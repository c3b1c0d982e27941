/*
 * Checks the text and tab-separated reports that set the frame order against a registry, and the
 * way system names are formed from class names. Each test fills a registry of its own, so it knows
 * exactly which entries must read as built.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <set>
#include <sstream>
#include <string_view>

#include <fmt/format.h>

#include "framework/system/frame_order.h"
#include "framework/system/frame_order_report.h"
#include "framework/system/system_registration.h"
#include "framework/system/system_registry.h"
#include "framework/system/update_system.h"

namespace kestrune {
namespace {

// The reports only look at what is registered, so the update can stay empty; no test here runs it.
struct Nothing : UpdateSystem {
  void OnUpdate() override {}
};

TEST(FrameOrderReport, ListsEveryGroupWithItsCountsAndStrayNames) {
  SystemRegistry registry;
  registry.Register<Nothing>("FrameTickPrepareSystem");
  // A separate type, because the registry also maps a type back to its name and Nothing already
  // has one.
  struct Stray : Nothing {};
  registry.Register<Stray>("NotInAnyGroup");
  std::ostringstream out;
  WriteFrameOrderReport(registry, out, false);
  const std::string report = out.str();
  for (const FrameOrderGroup& group : FrameOrder())
    EXPECT_NE(report.find(fmt::format("{}: ", group.name)), std::string::npos) << group.name;
  EXPECT_NE(report.find("FixedUpdateSystems: 1 of 2 built"), std::string::npos);  // PhysicsSystems is a group
  // The leading space and the line end tie the search to a whole listed line, so the name
  // appearing elsewhere in the report does not count.
  EXPECT_EQ(report.find(" FrameTickPrepareSystem\n"), std::string::npos);         // built: not listed missing
  EXPECT_NE(report.find("registered but in no group:\n    NotInAnyGroup"), std::string::npos);
}

// A key is the class name as spelled, with "::" turned into a dot and the spaces around it
// dropped. The enclosing namespace is not part of it.
TEST(FrameOrderReport, SystemKeysAreTheDottedClassNames) {
  EXPECT_EQ(KESTRUNE_SYSTEM(Nothing).name, "Nothing");
  EXPECT_EQ(SystemKeyFromSpelling("FpsManager::Sys"), "FpsManager.Sys");
  EXPECT_EQ(SystemKeyFromSpelling("SubdivideBezierCurve :: Systems"), "SubdivideBezierCurve.Systems");
  SystemRegistry registry;
  registry.Register(KESTRUNE_SYSTEM(Nothing));
  EXPECT_EQ(registry.NameOf(typeid(Nothing)), "Nothing");
}

// There is no header line: the line count equals the sum of all groups' entry counts. A line holds
// group, position, system name and state, separated by tabs.
TEST(FrameOrderReport, TsvHasOneLinePerEntry) {
  SystemRegistry registry;
  registry.Register<Nothing>("FrameTickPrepareSystem");
  std::ostringstream out;
  WriteFrameOrderReport(registry, out, true);
  std::istringstream lines(out.str());
  std::string line;
  int count = 0, expected = 0;
  bool sawBuilt = false;
  while (std::getline(lines, line)) {
    ++count;
    sawBuilt = sawBuilt || line == "UpdateSystems\t16\tFrameTickPrepareSystem\tbuilt";
  }
  for (const FrameOrderGroup& group : FrameOrder()) expected += group.entryCount;
  EXPECT_EQ(count, expected);
  EXPECT_TRUE(sawBuilt);
}

}  // namespace
}  // namespace kestrune
