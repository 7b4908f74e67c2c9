// The catalogs in assets/lang: complete, loadable, matched to the system's locales, and drawn with
// glyphs the game's fonts have.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "platform/core/Log.h"
#include "platform/ui/Catalog.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiAssets.h"

namespace sb::test {
namespace {

using ::testing::HasSubstr;

const std::filesystem::path kCatalogs = SB_TEST_ASSET_DIR "/lang";

Catalog LoadedCatalog() {
  Catalog catalog;
  std::string error;
  EXPECT_TRUE(catalog.Load(kCatalogs, error)) << error;
  return catalog;
}

std::multiset<std::string> Placeholders(const std::string& text) {
  static const std::regex kPlaceholder(R"(\{\d+\})");
  std::multiset<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlaceholder); it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

TEST(Catalog, EveryLanguageHasEveryEnglishTextAndNoOther) {
  Catalog catalog = LoadedCatalog();
  const auto& english = catalog.english();
  ASSERT_FALSE(english.empty());
  for (const auto& [key, value] : english) EXPECT_EQ(key, value) << "the English catalog words each text as its key";
  for (const Language& l : Languages()) {
    const auto* entries = catalog.EntriesOf(l.code);
    ASSERT_NE(entries, nullptr) << l.code;
    for (const auto& [key, value] : english) {
      auto it = entries->find(key);
      if (it == entries->end()) {
        ADD_FAILURE() << l.code << ".json has no entry for \"" << key << "\"";
        continue;
      }
      EXPECT_FALSE(it->second.empty()) << l.code << ": \"" << key << "\"";
      EXPECT_EQ(Placeholders(it->second), Placeholders(key)) << l.code << ": \"" << key << "\" -> " << it->second;
    }
    for (const auto& [key, value] : *entries)
      EXPECT_TRUE(english.count(key)) << l.code << ".json has \"" << key << "\", which en.json does not know";
  }
}

// Lower-case letters of the scripts the upper-case texts are written in (Latin, Greek, Cyrillic).
bool IsLowerCase(uint32_t c) {
  if (c >= 'a' && c <= 'z') return true;
  if (c >= 0xDF && c <= 0xFF) return c != 0xF7;                                     // from ß
  if (c >= 0x100 && c <= 0x137) return c % 2 == 1;                                  // Ą ą ... İ ı
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c % 2 == 0;  // Ł ł, Ź ź, Ż ż
  if (c >= 0x14A && c <= 0x177) return c % 2 == 1;                                  // Ś ś, Ş ş
  return (c >= 0x3AC && c <= 0x3CE) || (c >= 0x430 && c <= 0x45F);
}

// A text the game writes in capitals is in capitals in every language, upper-cased as that
// language does: German writes ß as SS, Turkish keeps i's dot (İ) and ı without one (I).
TEST(Catalog, UpperCaseTextsAreUpperCaseInEveryLanguage) {
  Catalog catalog = LoadedCatalog();
  std::vector<uint32_t> letters;
  for (const Language& l : Languages())
    for (const auto& [key, value] : *catalog.EntriesOf(l.code)) {
      DecodeUtf8(key, letters);
      bool capitals = std::any_of(letters.begin(), letters.end(), [](uint32_t c) { return c >= 'A' && c <= 'Z'; }) &&
                      std::none_of(letters.begin(), letters.end(), IsLowerCase);
      if (!capitals) continue;
      DecodeUtf8(value, letters);
      EXPECT_TRUE(std::none_of(letters.begin(), letters.end(), IsLowerCase))
          << l.code << ": \"" << key << "\" -> \"" << value << "\" has lower-case letters";
    }
}

// A text set from code is already translated and then looked up again: a translation that is also
// an English text must stand for itself ("MENU" in French), never for another text.
TEST(Catalog, NoTranslationReadsAsAnotherText) {
  Catalog catalog = LoadedCatalog();
  for (const Language& l : Languages()) {
    catalog.SetLanguage(l);
    for (const auto& [key, value] : *catalog.EntriesOf(l.code)) {
      if (catalog.english().count(value)) {
        EXPECT_EQ(catalog.Lookup(value), value) << l.code << ": " << value;
      }
    }
  }
}

TEST(Catalog, AMissingEntryShowsTheEnglishWithALogLine) {
  std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "catalog_missing";
  std::filesystem::create_directories(folder);
  for (const Language& l : Languages())
    std::ofstream(folder / (std::string(l.code) + ".json"))
        << (std::string(l.code) == "de" ? R"({"PAUSED": "PAUSE", "MENU": ""})"
                                        : R"({"PAUSED": "PAUSED", "MENU": "MENU"})");
  Catalog catalog;
  std::string error;
  ASSERT_TRUE(catalog.Load(folder, error)) << error;
  catalog.SetLanguage(*FindLanguage("de"));
  log::Capture capture;
  EXPECT_EQ(catalog.Lookup("PAUSED"), "PAUSE");
  EXPECT_EQ(catalog.Lookup("MENU"), "MENU") << "an empty entry is a missing one";
  EXPECT_EQ(catalog.Lookup("42"), "42") << "not a catalog text: shown as it is";
  catalog.Lookup("MENU");
  EXPECT_EQ(std::count_if(capture.lines().begin(), capture.lines().end(),
                          [](const std::string& l) { return l.find("\"MENU\"") != std::string::npos; }),
            1);
  EXPECT_TRUE(capture.Contains("lang: the de catalog has no text for \"MENU\"; showing the English"));
}

TEST(Catalog, ABrokenFileIsNamedAndNothingChanges) {
  std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "catalog_broken";
  std::filesystem::create_directories(folder);
  for (const Language& l : Languages()) std::ofstream(folder / (std::string(l.code) + ".json")) << R"({"OK": "OK"})";
  std::ofstream(folder / "fr.json") << R"({"OK": 7})";
  Catalog catalog = LoadedCatalog();
  std::string error;
  EXPECT_FALSE(catalog.Load(folder, error));
  EXPECT_THAT(error, HasSubstr((folder / "fr.json").string()));
  EXPECT_THAT(error, HasSubstr("entry \"OK\" is 7, expected a text"));
  EXPECT_GT(catalog.english().size(), 1u) << "the catalog loaded before is kept";
  std::ofstream(folder / "fr.json") << R"({"OK": "OK"})";
  std::filesystem::remove(folder / "ko.json");
  EXPECT_FALSE(catalog.Load(folder, error));
  EXPECT_THAT(error, HasSubstr("ko.json"));
}

TEST(Catalog, FormatEntriesFillTheirPlaceholders) {
  EXPECT_EQ(FillFormat("{0}% OF LEVEL {1}", {"72", "3"}), "72% OF LEVEL 3");
  EXPECT_EQ(FillFormat("SEVİYE {1}: %{0}", {"72", "3"}), "SEVİYE 3: %72") << "in any order";
  EXPECT_EQ(FillFormat("LEVEL {1}", {"3"}), "LEVEL {1}") << "no argument: left as written";
  EXPECT_EQ(FillFormat("{x} {", {"3"}), "{x} {");
  Catalog catalog = LoadedCatalog();
  catalog.SetLanguage(*FindLanguage("ru"));
  EXPECT_EQ(catalog.Format("LEVEL {0} COMPLETED", {"12"}), "УРОВЕНЬ 12 ПРОЙДЕН");
}

// The stored "Language" preference holds these numbers: a player's choice must survive updates.
TEST(Catalog, LanguageNumbersNeverChange) {
  const std::vector<std::pair<std::string, int>> kNumbers{{"en", 1},  {"es", 2},  {"pt-BR", 3},   {"fr", 4}, {"de", 5},
                                                          {"it", 6},  {"ru", 7},  {"tr", 8},      {"pl", 9}, {"id", 10},
                                                          {"ja", 11}, {"ko", 12}, {"zh-Hans", 13}};
  ASSERT_EQ(Languages().size(), kNumbers.size());
  for (const auto& [code, number] : kNumbers) {
    ASSERT_NE(FindLanguage(code), nullptr) << code;
    EXPECT_EQ(FindLanguage(code)->number, number) << code;
    EXPECT_EQ(LanguageNumbered(number), FindLanguage(code));
  }
  EXPECT_EQ(LanguageNumbered(0), nullptr) << "0 is no choice: the system decides";
}

TEST(Catalog, TheSystemsLocalesPickALanguage) {
  struct Case {
    std::vector<std::string> locales;
    const char* language;
  };
  const Case kCases[] = {
      {{}, "en"},
      {{"de-AT"}, "de"},
      {{"pt_PT"}, "pt-BR"},
      {{"PT-br"}, "pt-BR"},
      {{"zh-CN"}, "zh-Hans"},
      {{"zh-Hans-SG"}, "zh-Hans"},
      {{"zh-TW", "ja-JP"}, "ja"},  // traditional Chinese is not served: the next one is
      {{"nb-NO", "sv", "it"}, "it"},
      {{"in-ID"}, "id"},
      {{"xx", "C"}, "en"},
  };
  for (const Case& c : kCases)
    EXPECT_STREQ(MatchLocales(c.locales).code, c.language) << ::testing::PrintToString(c.locales);
}

// Every character of every catalog, and each language's own name, has a glyph in the display font
// or one of the faces behind it: nothing shows as a question mark.
TEST(Catalog, TheFontsHaveEveryGlyph) {
  Catalog catalog = LoadedCatalog();
  UiAssets assets;
  for (const Language& l : Languages()) {
    assets.SetTextCodepoints(catalog.CodepointsOf(l));
    FontChain chain = assets.ChainFor(nullptr);
    ASSERT_EQ(chain.count, 2u) << "the display font and the CJK face";
    for (uint32_t cp : catalog.CodepointsOf(l)) {
      bool covered = false;
      for (std::size_t i = 0; i < chain.count; ++i) covered = covered || chain.fonts[i]->Covers(cp);
      EXPECT_TRUE(covered) << l.code << ": U+" << std::hex << cp;
    }
  }
}

TEST(Catalog, TheLatinFacesBakeNoCjkGlyphsAndTheCjkFaceOnlyItsLanguages) {
  Catalog catalog = LoadedCatalog();
  UiAssets assets;
  assets.SetTextCodepoints(catalog.CodepointsOf(*FindLanguage("de")));
  FontChain chain = assets.ChainFor(nullptr);
  ASSERT_EQ(chain.count, 2u);
  EXPECT_TRUE(chain.fonts[0]->Covers(U'ß'));
  EXPECT_FALSE(chain.fonts[1]->Covers('A')) << "behind the display font: only what it lacks";
  EXPECT_FALSE(chain.fonts[1]->Covers(U'語'));
  assets.SetTextCodepoints(catalog.CodepointsOf(*FindLanguage("ja")));
  EXPECT_TRUE(chain.fonts[1]->Covers(U'語'));
  EXPECT_FALSE(chain.fonts[1]->Covers(U'한')) << "Korean is not in the Japanese texts";
  EXPECT_FALSE(chain.fonts[0]->Covers(U'語'));
}

}  // namespace
}  // namespace sb::test
