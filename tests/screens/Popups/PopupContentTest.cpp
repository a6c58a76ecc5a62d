// The shipped content of the pop-ups, cards and feedback widgets: every character their templates
// and their code-made texts show is in the font that draws it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PalomirBuildInfo.h"
#include "engine/render/Font.h"

namespace {

const std::filesystem::path kAssets = PALOMIR_ASSETS_DIR;

// Walks a template's texts (and the flip counter's words), with the font each is drawn in.
void CollectTexts(const nlohmann::json& value, std::map<std::string, std::vector<std::string>>& byFont) {
  if (value.is_object()) {
    if (value.contains("type") && value["type"] == "engine.ui.Text" && value.contains("fields")) {
      const auto& fields = value["fields"];
      const std::string font = fields.value("font", std::string("fonts/DejaVuSans"));
      if (fields.contains("text")) byFont[font].push_back(fields["text"].get<std::string>());
    }
    if (value.contains("wordFeedback")) byFont["fonts/DejaVuSans-Bold"].push_back(value["wordFeedback"].get<std::string>());
    for (const auto& [key, child] : value.items()) CollectTexts(child, byFont);
  } else if (value.is_array()) {
    for (const auto& child : value) CollectTexts(child, byFont);
  }
}

TEST(PopupContent, EveryCharacterTheTextsShowIsInTheirFont) {
  std::map<std::string, std::vector<std::string>> byFont;
  for (const char* name : {"LevelPanel", "PowerUpContainer", "ChestIcon", "LevelSuccessPanel"}) {
    std::ifstream file(kAssets / "templates" / (std::string(name) + ".json"));
    ASSERT_TRUE(file) << name;
    CollectTexts(nlohmann::json::parse(file), byFont);
  }
  // What the code writes into the bold texts: value signs, counts, prices and messages.
  for (const char* made : {"+-\xC3\xB7x0123456789.,%", "MAX", "SKIN UNLOCKED", "% UNLOCKED", "GRAVITY LOWERED", "GRAVITY INCREASED"}) {
    byFont["fonts/DejaVuSans-Bold"].push_back(made);
  }
  for (const auto& [fontName, texts] : byFont) {
    const auto font = engine::Font::Load(kAssets / (fontName + ".ttf"));
    for (const std::string& text : texts) {
      for (std::size_t i = 0; i < text.size();) {
        const uint32_t codepoint = engine::Font::NextCodepoint(text, i);
        if (codepoint == '\n' || codepoint == ' ') continue;
        EXPECT_TRUE(font->GetGlyph(codepoint).present) << fontName << " has no U+" << std::hex << codepoint << " for \"" << text << "\"";
      }
    }
  }
}

}  // namespace
