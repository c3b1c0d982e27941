/*
 * Checks how language tables and the list of default languages are read from JSON, and how texts
 * are then looked up and formatted. The LocalizationFiles tests write small files into a temporary
 * folder that serves as the resource root, load them through engine::Resources and compare lookups
 * and captured log messages. A flawed entry or table is logged and left out, while a data file of
 * the wrong shape is refused as a whole. The other tests use no files and run rows of input
 * through single functions.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/files/resources.h"
#include "engine/platform/log.h"
#include "presentation/localization/composite_format.h"
#include "presentation/localization/default_languages.h"
#include "presentation/localization/localization_data.h"
#include "presentation/localization/localization_data_utils.h"
#include "tests/support/refusals.h"
#include "tests/support/temp_folder.h"

namespace kestrune {
namespace {

using json = nlohmann::json;
using engine::LogLevel;

// Tables must be written before Data is called, because loading the data file also reads the
// tables it names: their errors are already in the log when Data returns.
class LocalizationFiles : public ::testing::Test {
 protected:
  void SetUp() override { engine::Resources::SetRoot(folder.path().string()); }
  // The tests reuse names such as data.json with other contents, so nothing cached may pass from
  // one test to the next.
  void TearDown() override { engine::Resources::ClearCache(); }

  // Binary mode keeps the bytes exactly as given, and the unnamed stream closes at the end of its
  // statement, so the file is complete before anything loads it.
  void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((folder.path() / path).parent_path());
    std::ofstream(folder.path() / path, std::ios::binary) << text;
  }
  void WriteTable(const std::string& path, const json& keys, const json& values) {
    Write(path, json{{"items", {{"keys", keys}, {"values", values}}}}.dump());
  }
  // A data file naming one table per code, at "<code>.json".
  std::shared_ptr<LocalizationData> Data(const std::vector<std::string>& codes) {
    json values = json::array();
    for (const std::string& code : codes) values.push_back({{"asset", code + ".json"}});
    Write("data.json", json{{"languages", {{"keys", codes}, {"values", values}}}}.dump());
    return engine::Resources::Load<LocalizationData>("data.json").shared();
  }

  testing::TempFolder folder;
};

TEST_F(LocalizationFiles, StoredListsPairUpToTheShorterAndKeepTheFirstOfADuplicate) {
  WriteTable("en.json", {"a", "b", "c"}, {"A", "B"});
  WriteTable("de.json", {"a", "b", "a"}, {"erstes", "B", "zweites"});
  engine::LogCapture log;
  auto data = Data({"en", "de"});
  EXPECT_EQ(data->languages().at("en")->items().size(), 2u);
  EXPECT_FALSE(LocalizationDataUtils::ItemExists(data.get(), "c", "en"));
  EXPECT_EQ(LocalizationDataUtils::Get(data.get(), "a", "de"), "erstes");
  // The duplicate in de.json is the only error; the surplus key in en.json goes unreported.
  // Indexes count from 0, so keys[2] is the second 'a'.
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "de.json: field 'items.keys[2]': key 'a' is there twice"));
}

TEST_F(LocalizationFiles, BadPairsAndLanguagesAreLeftOutNamingFileAndField) {
  // The flaws sit between two sound pairs, to show that reading goes on after them. The explicit
  // length 3 keeps the NUL inside the string, and 1 << 20 gives the 1048576 bytes named in the
  // message.
  WriteTable("en.json", {"ok", "nul", "big", "", "after"},
             {"fine", std::string("a\0b", 3), std::string(1 << 20, 'x'), "no key", "still here"});
  Write("de.json", "{ not json");
  engine::LogCapture log;
  auto data = Data({"en", "de", "e n", "en"});
  const std::vector<std::string> expected = {
      "en.json: field 'items.values[1]': holds a NUL character",
      "en.json: field 'items.values[2]': is 1048576 bytes long",
      "en.json: field 'items.keys[3]': is empty",
      "de.json",
      "data.json: field 'languages.keys[2]': 'e n' is not a language code",
      "data.json: field 'languages.keys[3]': key 'en' is there twice",
  };
  for (const std::string& message : expected) EXPECT_TRUE(log.Contains(LogLevel::Error, message)) << message;
  // The exact count also shows what is not reported: 'e n' is dropped for its code with no second
  // error for its absent table file, and the flaws in en.json appear once although the data file
  // names it twice.
  EXPECT_EQ(log.Count(LogLevel::Error), static_cast<int>(expected.size()));
  // What was sound is used; the rest shows as keys.
  EXPECT_EQ(LocalizationDataUtils::Get(data.get(), "after", "en"), "still here");
  EXPECT_EQ(LocalizationDataUtils::Get(data.get(), "nul", "en"), "nul");
  EXPECT_FALSE(LocalizationDataUtils::LanguageExists(data.get(), "de"));
}

TEST_F(LocalizationFiles, MalformedFilesAreRefusedNamingTheField) {
  // Each row pairs a file's text with a part of the expected message. A missing list or a number
  // used as a key stops the load, unlike the flawed entries above.
  testing::ExpectRefusals(
      std::vector<testing::Refusal<>>{
          {R"({"languages": {"keys": ["en"]}})", "data.json: field 'languages.values': expected a list"},
          {R"({"languages": {"keys": [1], "values": []}})", "languages.keys[0]"},
          {R"({"language": {}})", "language"},
      },
      [&](const std::string& text) {
        // Every row writes the same file name, so without this the load could return an earlier
        // result instead of reading the new text.
        engine::Resources::ClearCache();
        Write("data.json", text);
        engine::Resources::Load<LocalizationData>("data.json");
      });
  testing::ExpectRefusals(
      std::vector<testing::Refusal<>>{
          {R"({"defaultLanguage": ""})", "defaults.json: field 'defaultLanguage': '' is not a language code"},
          {R"({"defaultLanguages": [{"systemLanguage": "Klingon", "localizationLanguage": "tlh"}]})",
           "systemLanguage"},
          {R"({"defaultLanguages": [{"systemLanguage": "German", "localizationLanguage": "d e"}]})",
           "defaultLanguages[0].localizationLanguage"},
      },
      [&](const std::string& text) {
        engine::Resources::ClearCache();
        Write("defaults.json", text);
        engine::Resources::Load<DefaultLanguages>("defaults.json");
      });
}

TEST_F(LocalizationFiles, GetWarnsForAMissingLanguageOrKeyAndReturnsTheKey) {
  WriteTable("en.json", {"hello"}, {"Hello"});
  auto data = Data({"en"});
  struct Case {
    const LocalizationData* data;
    std::string key, language, text, warning;
  };
  // The empty key returns an empty text without a warning even though language 'xx' is missing
  // too. Null data counts as a missing language, and each failing lookup hands back the key.
  const std::vector<Case> cases = {
      {data.get(), "hello", "en", "Hello", ""},
      {data.get(), "", "xx", "", ""},
      {data.get(), "hello", "xx", "hello", "Language xx not found"},
      {data.get(), "hello", "", "hello", "Language  not found"},
      {nullptr, "hello", "en", "hello", "Language en not found"},
      {data.get(), "bye", "en", "bye", "Item bye not found"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    EXPECT_EQ(LocalizationDataUtils::Get(c.data, c.key, c.language), c.text) << c.key << "/" << c.language;
    const std::vector<std::string> expected = c.warning.empty() ? std::vector<std::string>{}
                                                                : std::vector<std::string>{c.warning};
    EXPECT_EQ(log.Texts(LogLevel::Warning), expected) << c.key << "/" << c.language;
  }
}

TEST_F(LocalizationFiles, ArgumentsAreLookedUpInPlaceAndFormatted) {
  WriteTable("en.json", {"pair", "cat", "dog", "time", "two", "broken"},
             {"{0} and {1}", "Cat", "Dog", "{0:00}:{1:00}", "{0} {1} {2}", "{0} {"});
  auto data = Data({"en"});
  std::vector<LocalizationArg> args = {std::string("cat"), std::string("dog")};
  // The last argument asks for text arguments to be looked up as keys themselves. The results
  // replace them in the caller's vector: after the call args[0] holds 'Cat', no longer 'cat'.
  EXPECT_EQ(LocalizationDataUtils::Get(data.get(), "pair", "en", &args, true), "Cat and Dog");
  EXPECT_EQ(std::get<std::string>(args[0]), "Cat");
  EXPECT_EQ(std::get<std::string>(args[1]), "Dog");
  {
    engine::LogCapture log;
    // An argument without an entry stays as it is and costs one warning; the next one is still
    // looked up.
    std::vector<LocalizationArg> unknown = {std::string("cow"), std::string("dog")};
    EXPECT_EQ(LocalizationDataUtils::Get(data.get(), "pair", "en", &unknown, true), "cow and Dog");
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"Item cow not found"});
  }
  std::vector<LocalizationArg> numbers = {7LL, 5LL};
  EXPECT_EQ(LocalizationDataUtils::Get(data.get(), "time", "en", &numbers), "07:05");
  // Too few arguments, a number format for a text, a placeholder that can't be read: the plain
  // text and a warning, never a throw.
  struct Misfit {
    std::string key;
    std::vector<LocalizationArg> args;
  };
  const std::vector<Misfit> misfits = {
      {"two", {1LL, 2LL}},
      {"time", {std::string("a"), std::string("b")}},
      {"broken", {1LL}},
  };
  // Copied by value because Get takes a pointer to arguments it may change, and the rows are
  // const.
  for (Misfit m : misfits) {
    engine::LogCapture log;
    const std::string plain = data->languages().at("en")->items().at(m.key);
    EXPECT_EQ(LocalizationDataUtils::Get(data.get(), m.key, "en", &m.args), plain);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << m.key;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Item " + m.key)) << m.key;
  }
}

TEST(CompositeFormat, PlaceholdersTurnIntoTheFormattersOwn) {
  struct Case {
    std::string composite;
    std::optional<std::string> fmt;
  };
  // In the result the width counts the point as well: '0.00' needs one digit, the point and two
  // decimals, hence 04.2f, and '00.0' comes to 4 too. A positive alignment goes to the right, a
  // negative one to the left. Alignment and number format are each accepted alone but refused
  // together, as in {0,5:00}.
  const std::vector<Case> cases = {
      {"plain", "plain"},
      {"{0} of {1}", "{0} of {1}"},
      {"{0:00}", "{0:02}"},
      {"{1:000}", "{1:03}"},
      {"{0:0}", "{0}"},
      {"{0:0.00}", "{0:04.2f}"},
      {"{0:00.0}", "{0:04.1f}"},
      {"{0:D3}", "{0:03}"},
      {"{0:F1}", "{0:.1f}"},
      {"{0,5}", "{0:>5}"},
      {"{0, -4}", "{0:<4}"},
      {"{{0}} {0}", "{{0}} {0}"},
      {"a }} b", "a }} b"},
      {"{0", std::nullopt},
      {"}", std::nullopt},
      {"{x}", std::nullopt},
      {"{}", std::nullopt},
      {"{-1}", std::nullopt},
      {"{0:#.##}", std::nullopt},
      {"{0,5:00}", std::nullopt},
      {"{0:0.}", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(CompositeToFmt(c.composite), c.fmt) << c.composite;
}

TEST(DefaultLanguages, FirstMatchingEntryElseTheDefault) {
  DefaultLanguages table;
  table.defaultLanguage = "fr";
  // German is there twice with different codes, so the result tells whether the first entry wins.
  table.defaultLanguages = {{engine::SystemLanguage::German, "de"}, {engine::SystemLanguage::German, "de-AT"},
                            {engine::SystemLanguage::Greek, "el"}};
  using engine::SystemLanguage;
  EXPECT_EQ(DefaultLanguagesUtils::GetDefaultLanguage(&table, SystemLanguage::German), "de");
  EXPECT_EQ(DefaultLanguagesUtils::GetDefaultLanguage(&table, SystemLanguage::Greek), "el");
  EXPECT_EQ(DefaultLanguagesUtils::GetDefaultLanguage(&table, SystemLanguage::Japanese), "fr");
  EXPECT_EQ(DefaultLanguagesUtils::GetDefaultLanguage(nullptr, SystemLanguage::Japanese), "en");
  EXPECT_EQ(DefaultLanguages{}.defaultLanguage, "en");
}

TEST(SystemLanguage, LocaleCodesNameTheirLanguage) {
  using engine::SystemLanguage;
  // Case doesn't matter, and Norwegian is reached through 'nb'. The C locale, an empty code and a
  // language's full name all give Unknown.
  const std::vector<std::pair<std::string, SystemLanguage>> cases = {
      {"de", SystemLanguage::German}, {"EL", SystemLanguage::Greek},   {"nb", SystemLanguage::Norwegian},
      {"ko", SystemLanguage::Korean}, {"C", SystemLanguage::Unknown},  {"", SystemLanguage::Unknown},
      {"english", SystemLanguage::Unknown}};
  for (const auto& [code, language] : cases) EXPECT_EQ(engine::SystemLanguageFromCode(code), language) << code;
}

}  // namespace
}  // namespace kestrune
