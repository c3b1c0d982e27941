#include "engine/platform/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "tests/support/temp_folder.h"

namespace kestrune::engine {
namespace {

namespace fs = std::filesystem;

std::string ErrorOf(auto&& open) {
  try {
    open();
  } catch (const RegularFileError& e) {
    return e.code() == 0 ? e.what() : "errno " + std::to_string(e.code());
  }
  return "";
}

// Neither reading nor appending opens what is no regular file, nor waits on it: a FIFO with a
// reader would let a non-blocking open for writing through, and one without would block a
// blocking open for reading for ever.
TEST(RegularFile, RefusesWhatIsNoRegularFileWithoutBlocking) {
  const struct {
    const char* kind;
    void (*make)(const fs::path&);
    const char* error;
  } cases[] = {
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       "it is not a regular file but a FIFO"},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, "it is not a regular file but a folder"},
      {"link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "it is not a regular file but a device"},
  };
  for (const auto& c : cases) {
    testing::TempFolder folder;
    const fs::path file = folder.path() / "f";
    c.make(file);
    // A reader on the FIFO, as another program could hold.
    const int reader = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
    alarm(20);  // a blocked open ends the test program instead of hanging it
    EXPECT_EQ(ErrorOf([&] { RegularFile::OpenForReading(file); }), c.error) << c.kind;
    EXPECT_EQ(ErrorOf([&] { RegularFile::OpenForAppending(file, 0600); }), c.error) << c.kind;
    alarm(0);
    if (reader >= 0) ::close(reader);
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(file))) << c.kind;
  }
}

TEST(RegularFile, ReadsWholeFilesWithinTheLimitAndAppendsToNewOnes) {
  testing::TempFolder folder;
  const fs::path file = folder.path() / "f";
  EXPECT_EQ(ErrorOf([&] { RegularFile::OpenForReading(file); }), "errno " + std::to_string(ENOENT));
  {
    RegularFile made = RegularFile::OpenForAppending(file, 0600);
    EXPECT_EQ(made.size(), 0u);
    ASSERT_EQ(::write(made.fd(), "abc", 3), 3);
  }
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  {
    RegularFile more = RegularFile::OpenForAppending(file, 0600);
    EXPECT_EQ(more.size(), 3u);
    ASSERT_EQ(::write(more.fd(), "de", 2), 2);
  }
  EXPECT_EQ(RegularFile::OpenForReading(file).ReadAll(5), "abcde");
  EXPECT_EQ(ErrorOf([&] { RegularFile::OpenForReading(file).ReadAll(4); }), "errno " + std::to_string(EFBIG));
  const fs::path inFile = file / "below";  // a file where a folder should be
  try {
    RegularFile::OpenForReading(inFile);
    ADD_FAILURE() << "opened " << inFile;
  } catch (const RegularFileError& e) {
    EXPECT_TRUE(e.missing()) << e.what();
  }
}

}  // namespace
}  // namespace kestrune::engine
