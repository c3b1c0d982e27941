/*
 * Checks that spaces, slashes, question marks, exclamation marks and null characters become
 * hyphens, while a comma stays.
 */
#include "framework/logging/file_utils.h"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(FileUtils, GetSafeFileNameReplacesUnsafeCharacters) {
  EXPECT_EQ(FileUtils::GetSafeFileName("Hello, world!"), "Hello,-world-");
  EXPECT_EQ(FileUtils::GetSafeFileName("a/b?c"), "a-b-c");
  // The length is passed because a plain literal would end at the null character.
  EXPECT_EQ(FileUtils::GetSafeFileName(std::string_view("x\0y", 3)), "x-y");
}

}  // namespace
}  // namespace kestrune
