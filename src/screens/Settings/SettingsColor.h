// The settings pop-up's colours from a theme: every SettingsThemeData asset under the resource
// folder "settings/ThemeData" is loaded in name order, the first is the theme in use, and each
// painter colours its own image with the theme's main or secondary colour.
#pragma once
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Ombrel::Visual::UI {

struct SettingsThemeData {
  glm::vec4 m_MainColor{1.0f};
  glm::vec4 m_SecondaryColor{1.0f};

  template <class F>
  static void Describe(F& f) {
    f.Field("m_MainColor", &SettingsThemeData::m_MainColor);
    f.Field("m_SecondaryColor", &SettingsThemeData::m_SecondaryColor);
  }
};

class SettingsColor : public engine::Component {
 public:
  static constexpr const char* kThemeFolder = "settings/ThemeData";

  // Initialize, then SetColor.
  void OnCreated() override;
  virtual void Initialize();
  virtual void SetColor() = 0;

  std::vector<std::shared_ptr<SettingsThemeData>> m_ThemesData;
  std::shared_ptr<SettingsThemeData> m_ThemeData;
};

class MainSettingsColor : public SettingsColor {
 public:
  template <class F>
  static void Describe(F&) {}
  void SetColor() override;
};

class SecondarySettingsColor : public SettingsColor {
 public:
  template <class F>
  static void Describe(F&) {}
  void SetColor() override;
};

}  // namespace Ombrel::Visual::UI
