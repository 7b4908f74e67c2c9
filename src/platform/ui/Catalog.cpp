#include "platform/ui/Catalog.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "platform/core/FileText.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiAssets.h"

namespace sb {

namespace {

constexpr std::size_t kMaxCatalogBytes = std::size_t(1) << 20;

// Lower case, '_' read as '-': "pt_BR" and "PT-br" are "pt-br".
std::string Folded(std::string_view code) {
  std::string s(code);
  for (char& c : s) c = c == '_' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The language a locale asks for, if the game speaks it: Portuguese is Brazil's, Chinese the
// simplified script (Taiwan's and Hong Kong's traditional one is not served).
const Language* ServedBy(std::string_view locale) {
  std::string l = Folded(locale);
  if (l.empty()) return nullptr;
  if (const Language* exact = FindLanguage(l)) return exact;
  std::string primary = l.substr(0, l.find('-'));
  if (primary == "pt") return FindLanguage("pt-BR");
  if (primary == "zh") {
    bool traditional =
        l.find("hant") != std::string::npos || l.ends_with("-tw") || l.ends_with("-hk") || l.ends_with("-mo");
    return traditional ? nullptr : FindLanguage("zh-Hans");
  }
  if (primary == "in") return FindLanguage("id");  // Java's old code for Indonesian, still sent by Android
  return FindLanguage(primary);
}

std::map<std::string, std::string> ReadEntries(const std::filesystem::path& file) {
  std::string why;
  std::optional<std::string> text = ReadFileText(file.string(), kMaxCatalogBytes, why);
  if (!text) throw std::runtime_error(why);
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded()) throw std::runtime_error("is not valid JSON");
  if (!j.is_object()) throw std::runtime_error("holds " + std::string(j.type_name()) + ", expected an object");
  std::map<std::string, std::string> entries;
  for (auto& [key, value] : j.items()) {
    if (!value.is_string()) throw std::runtime_error("entry \"" + key + "\" is " + value.dump() + ", expected a text");
    entries[key] = value.get<std::string>();
  }
  return entries;
}

}  // namespace

const std::vector<Language>& Languages() {
  // 0 is no stored choice (the system's locales decide): numbers start at 1.
  static const std::vector<Language> kLanguages{
      {"en", "English", 1},           {"es", "Español", 2}, {"pt-BR", "Português (Brasil)", 3},
      {"fr", "Français", 4},          {"de", "Deutsch", 5}, {"it", "Italiano", 6},
      {"ru", "Русский", 7},           {"tr", "Türkçe", 8},  {"pl", "Polski", 9},
      {"id", "Bahasa Indonesia", 10}, {"ja", "日本語", 11}, {"ko", "한국어", 12},
      {"zh-Hans", "简体中文", 13}};
  return kLanguages;
}

const Language* FindLanguage(std::string_view code) {
  std::string folded = Folded(code);
  for (const Language& l : Languages())
    if (Folded(l.code) == folded) return &l;
  return nullptr;
}

const Language* LanguageNumbered(int number) {
  for (const Language& l : Languages())
    if (l.number == number) return &l;
  return nullptr;
}

const Language& MatchLocales(const std::vector<std::string>& preferred) {
  for (const std::string& locale : preferred)
    if (const Language* l = ServedBy(locale)) return *l;
  return Languages().front();
}

Catalog& Catalog::Of(World& world) {
  if (auto* catalog = world.Get<Catalog>()) return *catalog;
  return world.Provide(std::make_unique<Catalog>());
}

bool Catalog::Load(const std::filesystem::path& folder, std::string& error) {
  std::map<std::string, std::map<std::string, std::string>, std::less<>> loaded;
  for (const Language& l : Languages()) {
    std::filesystem::path file = folder / (std::string(l.code) + ".json");
    try {
      loaded[l.code] = ReadEntries(file);
    } catch (const std::exception& e) {
      error = "the catalog " + file.string() + " " + e.what();
      return false;
    }
  }
  entries_ = std::move(loaded);
  english_ = entries_["en"];
  warned_.clear();
  SetLanguage(*language_);
  return true;
}

void Catalog::SetLanguage(const Language& language) {
  language_ = &language;
  current_.clear();
  warned_.clear();  // each language's gaps are worth a line
  auto it = entries_.find(std::string_view(language.code));
  if (it == entries_.end()) return;
  for (const auto& [key, value] : it->second)
    if (!value.empty()) current_.emplace(key, value);
}

const std::string& Catalog::Lookup(const std::string& english) {
  if (auto it = current_.find(english); it != current_.end()) return it->second;
  if (!english_.empty() && english_.count(english) && warned_.insert(english).second)
    log::Warn("lang: the {} catalog has no text for \"{}\"; showing the English", language_->code, english);
  return english;
}

std::string Catalog::Format(std::string_view key, std::initializer_list<std::string_view> args) {
  std::string k(key);
  return FillFormat(Lookup(k), args);
}

const std::map<std::string, std::string>* Catalog::EntriesOf(std::string_view code) const {
  auto it = entries_.find(code);
  return it == entries_.end() ? nullptr : &it->second;
}

std::vector<uint32_t> Catalog::CodepointsOf(const Language& language) const {
  std::vector<uint32_t> all, one;
  auto add = [&](std::string_view text) {
    DecodeUtf8(text, one);
    // A line break is layout, not a glyph.
    std::copy_if(one.begin(), one.end(), std::back_inserter(all), [](uint32_t c) { return c >= 0x20; });
  };
  add(language.name);
  if (const auto* entries = EntriesOf(language.code))
    for (const auto& [key, value] : *entries) add(value);
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  return all;
}

void UseLanguage(World& world, const Language& language) {
  Catalog& catalog = Catalog::Of(world);
  catalog.SetLanguage(language);
  UiAssets::Of(world).SetTextCodepoints(catalog.CodepointsOf(language));
}

std::string Tr(World& world, std::string_view key, std::initializer_list<std::string_view> args) {
  return Catalog::Of(world).Format(key, args);
}

std::string FillFormat(std::string_view pattern, const std::vector<std::string_view>& args) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    std::size_t close = pattern.find('}', i);
    if (pattern[i] == '{' && close != std::string_view::npos && close > i + 1 && close - i <= 3) {
      std::string_view digits = pattern.substr(i + 1, close - i - 1);
      if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        std::size_t n = std::stoul(std::string(digits));
        if (n < args.size()) {
          out += args[n];
          i = close;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace sb
