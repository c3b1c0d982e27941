#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/web_link.h"

namespace kestrune::engine {
namespace {

// Records the addresses it is asked to open instead of starting a browser.
class RecordingOpener : public UrlOpener {
 public:
  explicit RecordingOpener(std::vector<std::string>& opened, bool works = true) : opened_(opened), works_(works) {}
  bool Open(const std::string& url, std::string& failure) override {
    opened_.push_back(url);
    if (!works_) failure = "no browser";
    return works_;
  }

 private:
  std::vector<std::string>& opened_;
  bool works_;
};

class WebLinkTest : public ::testing::Test {
 protected:
  void SetUp() override { WebLink::SetOpener(std::make_unique<RecordingOpener>(opened)); }
  void TearDown() override { WebLink::Reset(); }
  std::vector<std::string> opened;
};

TEST_F(WebLinkTest, OnlyHttpAndHttpsAddressesAreOpened) {
  struct Case {
    std::string url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://example.org", true},
      {"http://example.org/", true},
      {"HTTPS://Example.org/path/page.html?a=1&b=%20#top", true},
      {"https://example.org:8080/x", true},
      {"http://[2001:db8::1]:80/", true},
      {"http://localhost", true},
      {"ftp://example.org/file", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.org", false},
      {"data:text/html,hi", false},
      {"example.org", false},
      {"//example.org", false},
      {"https:example.org", false},
      {"https:/example.org", false},
      {"https://", false},
      {"https:///path", false},
      {"https://user:pass@example.org/", false},
      {"https://example.org:0/", false},
      {"https://example.org:65536/", false},
      {"https://example.org:80a/", false},
      {"https://exa mple.org/", false},
      {"https://example.org/a b", false},
      {"https://example.org/\"quoted\"", false},
      {"https://example.org/\n", false},
      {std::string("https://example.org/\0x", 21), false},
      {"https://ex\xc3\xa4mple.org/", false},
      {"https://example..org/", false},
      {"https://-example.org/", false},
      {"https://example.org\\@evil.org/", false},
      {"https://[::1/", false},
      {"", false},
      {"https://example.org/" + std::string(WebLink::kMaxLength, 'a'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    opened.clear();
    LogCapture log;
    EXPECT_EQ(WebLink::Check(c.url).empty(), c.allowed) << WebLink::Check(c.url);
    EXPECT_EQ(WebLink::Open(c.url), c.allowed);
    if (c.allowed) {
      EXPECT_EQ(opened, std::vector<std::string>{c.url});
      EXPECT_EQ(log.Count(LogLevel::Error), 0);
    } else {
      EXPECT_TRUE(opened.empty());
      ASSERT_EQ(log.Count(LogLevel::Error), 1);
      EXPECT_TRUE(log.Contains(LogLevel::Error, "Not opening the web address"));
    }
  }
}

TEST_F(WebLinkTest, RefusalNamesTheAddressAndTheSystemsFailureIsLogged) {
  LogCapture log;
  WebLink::Open("file:///home/x\x01");
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  const std::string line = log.Texts(LogLevel::Error)[0];
  EXPECT_NE(line.find("'file:///home/x\\x01'"), std::string::npos) << line;
  EXPECT_NE(line.find("scheme 'file'"), std::string::npos) << line;

  WebLink::SetOpener(std::make_unique<RecordingOpener>(opened, /*works=*/false));
  log.Clear();
  EXPECT_FALSE(WebLink::Open("https://example.org"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org"});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no browser"));
}

}  // namespace
}  // namespace kestrune::engine
