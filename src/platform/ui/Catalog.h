#pragma once
// The texts players read, in every language the game speaks. A text is written in English in the
// scene and the code, and that English text is its key: a Text shows the current language's entry
// for it (an unknown text, such as a number, as it is). Texts with numbers in them are format
// entries ("LEVEL {0}") that the code fills in with Format.
//
// One JSON file per language in the catalog folder, each an object from English text to
// translation; en.json lists every key (each as itself), and every other file holds them all (the
// tests check). An entry missing all the same shows the English, logged once.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sb {

class World;

struct Language {
  const char* code;  // BCP 47: "pt-BR"
  const char* name;  // in itself: "Português (Brasil)"
  int number;        // stored in the "Language" preference: never renumbered
};

// Every language, English first, in the settings' order.
const std::vector<Language>& Languages();
// Null for an unknown code or number. Codes compare without regard to case.
const Language* FindLanguage(std::string_view code);
const Language* LanguageNumbered(int number);
// The first of the preferred locales (most preferred first; "pt_BR", "zh-CN", "de") that one of
// the languages serves, else English.
const Language& MatchLocales(const std::vector<std::string>& preferred);

class Catalog {
 public:
  // The world's catalog, made (English only, with no entries) on first use.
  static Catalog& Of(World& world);

  // Reads every language's file from `folder`; false with `error` naming the file and what is
  // wrong when one cannot be read (the catalog is left as it was).
  bool Load(const std::filesystem::path& folder, std::string& error);
  // Switches to a language of Languages().
  void SetLanguage(const Language& language);
  const Language& language() const { return *language_; }

  // The current language's text for an English text; the English text itself when it is no key.
  const std::string& Lookup(const std::string& english);
  // The current language's format entry with "{0}", "{1}"... replaced by `args`.
  std::string Format(std::string_view key, std::initializer_list<std::string_view> args);

  // For tests and the font set-up: the keys (English texts), and a language's entries.
  const std::map<std::string, std::string>& english() const { return english_; }
  const std::map<std::string, std::string>* EntriesOf(std::string_view code) const;
  // Every code point in a language's texts and its name, but for line breaks.
  std::vector<uint32_t> CodepointsOf(const Language& language) const;

 private:
  const Language* language_ = &Languages().front();
  std::map<std::string, std::string> english_;
  std::map<std::string, std::map<std::string, std::string>, std::less<>> entries_;  // by language code
  std::unordered_map<std::string, std::string> current_;  // the current language's, for lookups by frame
  std::set<std::string> warned_;
};

// Shows the world's texts in `language` from now on: the catalog's entries and the glyphs the fonts bake.
void UseLanguage(World& world, const Language& language);
// The world's catalog's format entry, filled (a shorthand for the screens).
std::string Tr(World& world, std::string_view key, std::initializer_list<std::string_view> args = {});

// Fills a format entry: "{N}" becomes args[N]; a "{N}" with no argument stays as written.
std::string FillFormat(std::string_view pattern, const std::vector<std::string_view>& args);

}  // namespace sb
