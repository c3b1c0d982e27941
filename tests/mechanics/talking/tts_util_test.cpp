/*
 * Checks how a text, a voice and a language become the path of a speech file, and how the length
 * of the speech is estimated. The language becomes a folder, and voice and text are joined by a
 * dash to form the file name. Characters that could open another folder, such as a slash, turn
 * into dashes, and a long text is cut by bytes without splitting a UTF-8 character.
 */
#include "mechanics/talking/tts_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrune {
namespace {

TEST(TTSUtil, FileNamesStayInsideTheSpeechFolder) {
  struct Case {
    std::string text, voice, language, path;
  };
  // The length is given because a plain C string would end at the zero byte and lose the b.
  const std::string nul("a\0b", 3);
  const std::vector<Case> cases{
      {"Hello you!", "kid_a", "en", "Assets/Resources/speech/en/kid_a-Hello-you-"},
      {"Why? Why!", "kid_a", "en", "Assets/Resources/speech/en/kid_a-Why--Why-"},
      {"../../etc/passwd", "kid_a", "en", "Assets/Resources/speech/en/kid_a-..-..-etc-passwd"},
      {nul, "kid_a", "en", "Assets/Resources/speech/en/kid_a-a-b"},
      {"x", "..", "..", "Assets/Resources/speech/-/--x"},
      {"x", "a/b", "en/../..", "Assets/Resources/speech/en-..-../a-b-x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TTSUtil::GetFilePath(c.text, c.voice, c.language), c.path) << c.path;
    const std::string resource = TTSUtil::GetResourcePath(c.text, c.voice, c.language);
    // Dropping the 17 characters of "Assets/Resources/" leaves the path that starts at speech/.
    EXPECT_EQ(resource, c.path.substr(17));
    EXPECT_EQ(resource.find('\0'), std::string::npos);
    // Exactly two folders below speech: the language and the file.
    EXPECT_EQ(std::count(resource.begin(), resource.end(), '/'), 2) << resource;
  }
}

TEST(TTSUtil, ALongTextIsCutOnACharacterBoundary) {
  const std::string ascii(300, 'a');
  EXPECT_EQ(TTSUtil::GetFilename(ascii, "v"), "v-" + std::string(TTSUtil::kMaxTextBytes, 'a'));
  std::string greek;
  for (int i = 0; i < 150; ++i) greek += "\xCE\xB1";  // 150 alphas, 300 bytes
  const std::string name = TTSUtil::GetFilename(greek, "v");
  EXPECT_EQ(name.size(), 2 + TTSUtil::kMaxTextBytes);  // 160 is even: 80 whole alphas
  // The extra byte shifts the alphas by one: 1 + 79 x 2 = 159 bytes fit, and a cut at 160 would
  // halve the next alpha.
  std::string odd = "a" + greek;
  const std::string cut = TTSUtil::GetFilename(odd, "v");
  EXPECT_EQ(cut.size(), 2 + TTSUtil::kMaxTextBytes - 1);  // the alpha that would be split is left out
  EXPECT_NE(static_cast<unsigned char>(cut.back()), 0xCE);
}

TEST(TTSUtil, EstimateLengthCountsCharacters) {
  EXPECT_FLOAT_EQ(TTSUtil::EstimateLength(""), 0.2f);
  EXPECT_FLOAT_EQ(TTSUtil::EstimateLength("Hello!"), 6 / 5.0f + 0.2f);
  // Nine bytes but five characters, so the estimate is 5 / 5 + 0.2 = 1.2.
  EXPECT_FLOAT_EQ(TTSUtil::EstimateLength("\xCE\x93\xCE\xB5\xCE\xB9\xCE\xB1!"), 5 / 5.0f + 0.2f);  // "Γεια!"
}

}  // namespace
}  // namespace kestrune
