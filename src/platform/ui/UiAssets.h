#pragma once
// The fonts and sprites of one world, each read once by path. In scene files a font or a sprite is
// a file path, relative to the scene file's folder unless absolute; a file that cannot be used
// stops the load with a SceneError naming it.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"

namespace sb {

class World;

struct FontAsset {
  std::string path;
  std::shared_ptr<Font> font;  // null: the default UI font
};

struct SpriteAsset {
  std::string path;
  std::shared_ptr<Texture> texture;  // null: a plain rectangle
};

class UiAssets {
 public:
  // The world's assets, made on first use.
  static UiAssets& Of(World& world);

  // Null with `error` saying why when the file cannot be used.
  std::shared_ptr<Font> LoadFont(const std::string& path, std::string& error);
  // A PNG (or other stb_image format) as a bilinear, clamped texture.
  std::shared_ptr<Texture> LoadSprite(const std::string& path, std::string& error);
  // The display font copied into the build's assets (SUGARBLADE_DISPLAY_FONT), else DejaVu Sans
  // (SUGARBLADE_FONT, copied likewise): the first of the default fonts that loads, each one that
  // does not (missing or damaged) logged; null, logged once, when none can be read.
  Font* DefaultFont();
  // Every font's atlases made again when next drawn (a new graphics context cannot reuse them).
  void ForgetAtlases();
  static const char* DefaultFontPath();
  static const char* FallbackFontPath();
  static const char* CjkFontPath();
  // `first` (the default font when null), then the faces behind it for the glyphs it lacks: the
  // Chinese, Japanese and Korean face (the display font has every other letter the catalogs use, and
  // a face held in memory for no glyph would only cost). A face that cannot be read is left out.
  FontChain ChainFor(Font* first);
  // The characters the texts of the current language use beyond the fonts' base set (Turkish and
  // Polish letters; the CJK face's glyphs): every font bakes them from now on.
  void SetTextCodepoints(std::vector<uint32_t> codepoints);
  // The faces behind the default font (tests).
  void SetFallbackFonts(std::vector<std::string> paths) {
    fallbackPaths_ = std::move(paths);
    fallbacks_.clear(), fallbacksTried_ = false;
  }
  // Other fonts to try, in order, before the first DefaultFont call (tests).
  void SetDefaultFonts(std::vector<std::string> paths) { defaultFontPaths_ = std::move(paths); }
  // Folders tried, after the scene's own, for relative font and sprite paths.
  void SetSearchRoots(std::vector<std::filesystem::path> roots) { roots_ = std::move(roots); }
  const std::vector<std::filesystem::path>& searchRoots() const { return roots_; }

 private:
  std::vector<std::filesystem::path> roots_;
  std::map<std::string, std::shared_ptr<Font>> fonts_;
  std::map<std::string, std::shared_ptr<Texture>> sprites_;
  std::vector<std::string> defaultFontPaths_{DefaultFontPath(), FallbackFontPath()};
  std::shared_ptr<Font> defaultFont_;
  bool defaultTried_ = false;
  std::vector<std::string> fallbackPaths_{CjkFontPath()};
  std::vector<std::shared_ptr<Font>> fallbacks_;
  bool fallbacksTried_ = false;
  std::vector<uint32_t> textCodepoints_;
  void ApplyCodepoints(Font& font) const;
  const std::vector<std::shared_ptr<Font>>& Fallbacks();
};

template <>
struct FieldCodec<FontAsset> {
  static void Read(FontAsset& v, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<SpriteAsset> {
  static void Read(SpriteAsset& v, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace sb
