#include "platform/ui/UiAssets.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace sb {

namespace {

// Relative paths start from the scene's folder, then from each extra root (generated assets).
std::string Resolve(const std::string& path, const LoadContext& ctx) {
  if (path.empty() || std::filesystem::path(path).is_absolute()) return path;
  std::string local = ctx.baseDir() + "/" + path;
  if (std::filesystem::exists(local)) return local;
  for (const auto& root : UiAssets::Of(ctx.world()).searchRoots()) {
    std::filesystem::path candidate = root / path;
    if (std::filesystem::exists(candidate)) return candidate.string();
  }
  // Nothing was found, so the scene folder's path is returned and the later load error names that
  // place.
  return local;
}

std::string ReadPath(const nlohmann::json& j, LoadContext& ctx, const char* what) {
  if (!j.is_string() || j.get<std::string>().empty()) ctx.Fail(std::string("a path to ") + what + ", got " + j.dump());
  // Relies on Fail not returning, because get needs a string here.
  return Resolve(j.get<std::string>(), ctx);
}

}  // namespace

UiAssets& UiAssets::Of(World& world) {
  if (auto* assets = world.Get<UiAssets>()) return *assets;
  return world.Provide(std::make_unique<UiAssets>());
}

const char* UiAssets::DefaultFontPath() { return SB_DEFAULT_FONT; }
const char* UiAssets::FallbackFontPath() { return SB_FALLBACK_FONT; }
const char* UiAssets::CjkFontPath() { return SB_CJK_FONT; }

const std::vector<std::shared_ptr<Font>>& UiAssets::Fallbacks() {
  if (fallbacksTried_) return fallbacks_;
  fallbacksTried_ = true;
  for (const std::string& path : fallbackPaths_) {
    std::string error;
    if (auto font = LoadFont(path, error)) {
      fallbacks_.push_back(font);
      ApplyCodepoints(*font);
    } else
      log::Warn("ui: the fallback font {} {}; texts that need its glyphs show question marks", path, error);
  }
  return fallbacks_;
}

FontChain UiAssets::ChainFor(Font* first) {
  FontChain chain;
  Font* byDefault = DefaultFont();  // loaded first: the faces behind it bake what it lacks
  chain.Add(first ? first : byDefault);
  for (const auto& font : Fallbacks())
    if (font.get() != chain.fonts[0]) chain.Add(font.get());
  return chain;
}

// A face behind the default bakes only the text's characters the default lacks (none at all for most
// languages); any other face its base set and the text's characters.
void UiAssets::ApplyCodepoints(Font& font) const {
  bool behind = &font != defaultFont_.get() &&
                std::any_of(fallbacks_.begin(), fallbacks_.end(), [&](const auto& f) { return f.get() == &font; });
  std::vector<uint32_t> codes = behind ? std::vector<uint32_t>() : Font::BaseCodepoints();
  for (uint32_t cp : textCodepoints_)
    if (!behind || !defaultFont_ || !defaultFont_->Covers(cp)) codes.push_back(cp);
  font.SetCodepoints(std::move(codes));
}

void UiAssets::SetTextCodepoints(std::vector<uint32_t> codepoints) {
  textCodepoints_ = std::move(codepoints);
  if (defaultFont_) ApplyCodepoints(*defaultFont_);  // first: the faces behind it bake what it lacks
  for (auto& [path, font] : fonts_)
    if (font && font != defaultFont_) ApplyCodepoints(*font);
}

std::shared_ptr<Font> UiAssets::LoadFont(const std::string& path, std::string& error) {
  if (auto it = fonts_.find(path); it != fonts_.end()) return it->second;
  auto font = Font::Load(path, error);
  if (font) {
    ApplyCodepoints(*font);
    fonts_[path] = font;
  }
  return font;
}

std::shared_ptr<Texture> UiAssets::LoadSprite(const std::string& path, std::string& error) {
  if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
  int w = 0, h = 0, channels = 0;
  // The final 4 asks stb_image for RGBA whatever the file holds, which is why the buffer below
  // uses four bytes per pixel and channels goes unused.
  stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  // The comma operator sets error first and then returns null.
  if (!pixels) return error = std::string("cannot be read as an image: ") + stbi_failure_reason(), nullptr;
  // Files keep the top row first; textures the bottom row.
  std::vector<uint8_t> rgba(std::size_t(w) * h * 4);
  std::size_t row = std::size_t(w) * 4;
  // In an image 3 rows high, file row 0 goes to texture row 2 and file row 2 to texture row 0.
  for (int y = 0; y < h; ++y) std::memcpy(&rgba[std::size_t(h - 1 - y) * row], pixels + std::size_t(y) * row, row);
  stbi_image_free(pixels);
  auto texture = Texture::Create({w, h, TextureFilter::Bilinear, TextureWrap::Clamp}, rgba);
  sprites_[path] = texture;
  return texture;
}

void UiAssets::ForgetAtlases() {
  for (auto& [path, font] : fonts_)
    if (font) font->ForgetAtlases();
  if (defaultFont_) defaultFont_->ForgetAtlases();
}

Font* UiAssets::DefaultFont() {
  if (defaultTried_) return defaultFont_.get();
  defaultTried_ = true;
  for (std::size_t i = 0; i < defaultFontPaths_.size(); ++i) {
    const std::string& path = defaultFontPaths_[i];
    std::string error;
    defaultFont_ = LoadFont(path, error);
    if (defaultFont_) break;
    if (i + 1 < defaultFontPaths_.size())
      log::Warn("ui: the UI font {} {}; falling back to {}", path, error, defaultFontPaths_[i + 1]);
    else
      log::Error("ui: the fallback UI font {} {}; texts are not drawn", path, error);
  }
  return defaultFont_.get();
}

void FieldCodec<FontAsset>::Read(FontAsset& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) {
    // Null in the scene file clears any earlier value, path included, which selects the default UI
    // font.
    v = {};
    return;
  }
  std::string path = ReadPath(j, ctx, "a TrueType font file");
  std::string error;
  auto font = UiAssets::Of(ctx.world()).LoadFont(path, error);
  if (!font) ctx.Fail("a usable TrueType font, but \"" + path + "\" " + error);
  v = {path, font};
}

void FieldCodec<SpriteAsset>::Read(SpriteAsset& v, const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v = {};
    return;
  }
  std::string path = ReadPath(j, ctx, "a PNG sprite file");
  std::string error;
  auto texture = UiAssets::Of(ctx.world()).LoadSprite(path, error);
  if (!texture) ctx.Fail("a usable PNG sprite, but \"" + path + "\" " + error);
  v = {path, texture};
}

}  // namespace sb
