#include "engine/platform/user_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/device.h"

namespace kestrune::engine {
namespace {

// Sets or unsets an environment variable for the test's lifetime.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(UserFolders, DesktopFromXdgThenHomeThenSetting) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/x/desk", "/home/k", "/x/desk"},
      {nullptr, "/home/k", "/home/k/Desktop"},
      {"", "/home/k", "/home/k/Desktop"},
      {nullptr, nullptr, "/configured"},
  };
  Device::settings().desktopFolder = "/configured";
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_DESKTOP_DIR", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(UserFolders::Desktop(), std::filesystem::path(c.expected));
  }
  Device::Reset();
  ScopedEnv xdg("XDG_DESKTOP_DIR", nullptr);
  ScopedEnv home("HOME", nullptr);
  EXPECT_TRUE(UserFolders::Desktop().empty());
}

}  // namespace
}  // namespace kestrune::engine
