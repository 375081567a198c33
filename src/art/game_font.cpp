// Baking and installing the game font.
#include "art/game_font.h"

#include <algorithm>
#include <string_view>

#include "platform/base/engine_context.h"
#include "platform/base/log.h"
#include "platform/base/utf8.h"
#include "platform/core/backend.h"
#include "platform/text/texts.h"

namespace pim {
namespace {

// One object for the whole process, so labels holding the default keep pointing at a live font; what it holds
// is the run's (a fresh context bakes it again).
AtlasFont& Font() {
  static AtlasFont font;
  return font;
}

struct GameFontState {
  GameFontCover baked;
  bool triedOnce = false;
  bool languageNames = false;
};

GameFontState& State() { return EngineContext::Current().Get<GameFontState>(); }

void AddCharacters(std::vector<char32_t>& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size();) out.push_back(utf8::Next(text, i));
}

}  // namespace

std::vector<int> GameFontSizes(int screenWidth, int screenHeight) {
  // The canvas is laid out for 1080 × 1920 and scaled to match the screen's width or its height.
  const float byWidth = static_cast<float>(screenWidth) / 1080.0f, byHeight = static_cast<float>(screenHeight) / 1920.0f;
  return UIFont::SizesInReach(kGameFontPixelSizes, kSmallestText, kLargestText, std::min(byWidth, byHeight),
                              std::max(byWidth, byHeight));
}

GameFontCover GameFontCoverFor(int screenWidth, int screenHeight, bool withLanguageNames) {
  GameFontCover cover;
  cover.sizes = GameFontSizes(screenWidth, screenHeight);
  cover.characters = Texts::Codepoints();
  cover.faces.emplace_back(kGameFontFile);
  if (const char* face = ScriptFaceFile(Texts::Current())) cover.faces.emplace_back(face);
  if (withLanguageNames) {
    for (const Language& l : Language::All())
      if (!l.pseudo) AddCharacters(cover.characters, l.ownName);
    cover.faces.emplace_back(kLanguageNamesFaceFile);
  }
  // Only what the typeface's basic set lacks (ASCII and a few marks) counts, so an English bake is the same
  // as it always was.
  std::erase_if(cover.characters, [](char32_t c) { return c < 0x7F || c == 0xD7 || c == 0x2022 || c == 0x2026 || c == 0xB0; });
  std::sort(cover.characters.begin(), cover.characters.end());
  cover.characters.erase(std::unique(cover.characters.begin(), cover.characters.end()), cover.characters.end());
  return cover;
}

std::optional<std::vector<std::vector<unsigned char>>> ReadGameFontFaces(const GameFontCover& cover) {
  std::vector<std::vector<unsigned char>> faces;
  for (const std::string& file : cover.faces) {
    std::optional<std::vector<unsigned char>> data = FontAtlas::LoadFontFile(file);  // a missing file is logged
    if (!data && faces.empty()) return std::nullopt;
    if (data) faces.push_back(std::move(*data));
  }
  return faces;
}

GameFontBake BakeGameFont(GameFontCover cover, std::optional<std::vector<std::vector<unsigned char>>> faces) {
  GameFontBake bake;
  bake.cover = std::move(cover);
  if (faces) bake.font.Bake(kGameFontFile, std::move(*faces), bake.cover.characters, bake.cover.sizes);
  return bake;
}

UIFont* UseGameFont(int screenWidth, int screenHeight, GameFontBake* baked) {
  GameFontState& s = State();
  AtlasFont& font = Font();
  GameFontCover wanted = GameFontCoverFor(screenWidth, screenHeight, s.languageNames);
  // A font that failed to load (a missing file) is tried again next time, not remembered as done.
  if (!s.triedOnce || wanted != s.baked || font.SizeCount() == 0) {
    s.triedOnce = true;
    if (baked && baked->cover == wanted && baked->font.SizeCount() > 0) {
      font.Adopt(std::move(baked->font));
    } else if (auto faces = ReadGameFontFaces(wanted)) {
      font.Bake(kGameFontFile, std::move(*faces), wanted.characters, wanted.sizes);
    }
    s.baked = std::move(wanted);
  }
  font.EnsureUploaded();
  UIFont* ready = font.SizeCount() > 0 ? &font : nullptr;
  UIFont::SetDefault(ready);
  return ready;
}

UIFont* UseGameFont() { return UseGameFont(Screen::width(), Screen::height()); }

UIFont* UseGameFontWithLanguageNames() {
  State().languageNames = true;
  return UseGameFont();
}

}  // namespace pim
