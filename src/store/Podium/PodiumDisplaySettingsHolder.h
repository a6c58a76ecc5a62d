// Settings of the store's podium (registry id 2003, held as this holder): the podium's template,
// where it stands in "Main", the main light's direction while the store is open and the number
// of product classes it shows.
#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "framework/Data/ISystemParameters.h"

namespace vantry::Game::Gameplay::Systems::PodiumSystem {

class PodiumDisplaySettingsHolder : public Commons::Data::ISystemParameters {
 public:
  struct Settings {
    std::string podiumTemplate;  // a template name under templates/
    glm::vec3 creationPosition{0.0f};
    glm::vec3 lightDirectionEulers{0.0f};
    int mainClassCount = 2;

    template <class F>
    static void Describe(F& f) {
      f.Field("podiumTemplate", &Settings::podiumTemplate);
      f.Field("creationPosition", &Settings::creationPosition);
      f.Field("lightDirectionEulers", &Settings::lightDirectionEulers);
      f.Field("mainClassCount", &Settings::mainClassCount);
    }
  };

  Settings settings;
  const Settings& GetSettings() const { return settings; }

  template <class F>
  static void Describe(F& f) {
    f.Field("settings", &PodiumDisplaySettingsHolder::settings);
  }
};

}  // namespace vantry::Game::Gameplay::Systems::PodiumSystem
