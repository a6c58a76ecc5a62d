/*
 * Loads the themes and tints the image on the painter's own object. Each painter fills its own
 * theme list in Initialize, and SetColor then reads the chosen theme.
 */
#include "screens/Settings/SettingsColor.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

ENGINE_REGISTER_COMPONENT(Ombrel::Visual::UI::MainSettingsColor, "Ombrel.Visual.UI.MainSettingsColor");
ENGINE_REGISTER_COMPONENT(Ombrel::Visual::UI::SecondarySettingsColor, "Ombrel.Visual.UI.SecondarySettingsColor");

namespace Ombrel::Visual::UI {

void SettingsColor::OnCreated() {
  // SetColor has nothing to apply until Initialize has chosen a theme, so the order matters.
  Initialize();
  SetColor();
}

void SettingsColor::Initialize() {
  // Clearing first lets Initialize run again without doubling the list or keeping an old theme.
  m_ThemesData.clear();
  m_ThemeData.reset();
  std::vector<std::string> names;
  std::error_code error;
  const std::filesystem::path folder = engine::Assets::Resolve(kThemeFolder);
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception. Subfolders are not entered.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  }
  // Directory order is unspecified, and the first name decides the theme. The comparison is
  // case-sensitive: "Zed" sorts before "alpha".
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    // A file that fails to load is logged and left out, so the next one in order can become the
    // theme.
    try {
      m_ThemesData.push_back(engine::Assets::LoadSettings<SettingsThemeData>(std::string(kThemeFolder) + "/" + name));
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("[SettingsColor] ") + e.what());
    }
  }
  if (!m_ThemesData.empty()) m_ThemeData = m_ThemesData.front();
}

void MainSettingsColor::SetColor() {
  engine::Image* image = GetGameObject().GetComponent<engine::Image>();
  // Without a theme the image keeps the colour it had.
  if (image != nullptr && m_ThemeData) image->color = m_ThemeData->m_MainColor;
}

void SecondarySettingsColor::SetColor() {
  engine::Image* image = GetGameObject().GetComponent<engine::Image>();
  if (image != nullptr && m_ThemeData) image->color = m_ThemeData->m_SecondaryColor;
}

}  // namespace Ombrel::Visual::UI
