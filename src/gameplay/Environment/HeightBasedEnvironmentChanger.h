// In bonus levels the world changes with the rider's altitude: above each authored height a new
// look (sky, fog, colours) and a new default gravity take over. The rider builds one when the A/B
// switch "bonusLevelsEnabled" is on and calls PrepareForLevel / PrepareForLevelDestruction; it
// acts only in levels whose "isBonusLevel" property is true, checking the height on a repeating
// game-time timer. Main thread only.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/Levels/BonusLevelData.h"
#include "framework/Utility/Timer/RepeatingTimer.h"
#include "gameplay/Environment/EnvironmentVisualSettings.h"

namespace engine {
class Rigidbody;
}

namespace vantry::Game::Gameplay::Systems {
class GravityChangerSystem;
}
namespace vantry::Game::Gameplay::Systems::EnvironmentVisualChanger {
class EnvironmentVisualChangerSystem;
}

namespace vantry::Game::Gameplay::Environment {

// Where the changer sends looks and gravity and reads the level's "isBonusLevel" (by default the
// registry's systems and level system).
struct HeightBasedEnvironmentChangerTargets {
  Systems::EnvironmentVisualChanger::EnvironmentVisualChangerSystem* environment = nullptr;
  Systems::GravityChangerSystem* gravity = nullptr;
  std::function<bool()> isBonusLevel;
};

class HeightBasedEnvironmentChanger {
 public:
  struct Settings {
    bool canGoBackToLowerEnv = false;
    float heightCheckInterval = 0.2f;
    float environmentTransitionDuration = 1.0f;
    engine::AssetRef<Levels::BonusLevel::BonusLevelData> bonusLevelData;

    template <class F>
    static void Describe(F& f) {
      f.Field("canGoBackToLowerEnv", &Settings::canGoBackToLowerEnv);
      f.Field("heightCheckInterval", &Settings::heightCheckInterval);
      f.Field("environmentTransitionDuration", &Settings::environmentTransitionDuration);
      f.Field("bonusLevelData", &Settings::bonusLevelData);
    }
  };
  // One height band with its look loaded.
  struct Band {
    float maxHeight;
    glm::vec3 defaultGravity;
    std::shared_ptr<const Systems::EnvironmentVisualChanger::EnvironmentVisualSettings> look;
  };
  using Targets = HeightBasedEnvironmentChangerTargets;

  // Sorts the bands by height (ties in authored order) and loads their looks; no band (or no
  // bonus-level data) throws FrameworkError (argument) "Please enter at least 1 environment data
  // for BonusLevelData!", and a look that cannot be read a LoadError naming its file. Resets every
  // band's fever colours to their defaults.
  HeightBasedEnvironmentChanger(const Settings& settings, engine::Rigidbody* playerRigidbody, Targets targets = {});
  HeightBasedEnvironmentChanger(const Settings& settings, std::function<float()> playerHeight, Targets targets = {});

  // Bonus levels only: the band of the spawn height at once (gravity without the HUD animation),
  // then height checks every heightCheckInterval (smooth, animated).
  void PrepareForLevel(const glm::vec3& playerSpawnPos);
  void PrepareForLevelDestruction();
  void CheckAndChangeEnvironmentBasedOnPlayerHeight(float playerHeight, bool willTransitionSmoothly,
                                                    bool showUiAnimationOnGravityChange);
  void ChangeEnvironment(int environmentIndex, bool willTransitionSmoothly, bool showUiAnimationOnGravityChange);

  // The band a height falls in: the first with height < maxHeight, else the last.
  int BandIndexOf(float playerHeight) const;
  int CurrentEnvironmentDataIdxInArray() const { return currentEnvironmentDataIdxInArray; }
  bool IsActive() const { return isActive; }
  const std::vector<Band>& Bands() const { return bonusLevelEnvironmentDataOrderedByHeight; }

 private:
  Systems::EnvironmentVisualChanger::EnvironmentVisualChangerSystem* Environment() const;
  Systems::GravityChangerSystem* Gravity() const;

  Settings settings;
  std::function<float()> playerHeight;
  Targets targets;
  std::vector<Band> bonusLevelEnvironmentDataOrderedByHeight;
  std::unique_ptr<Utility::RepeatingTimer> heightCheckTimer;
  int currentEnvironmentDataIdxInArray = -1;
  bool isActive = false;
};

}  // namespace vantry::Game::Gameplay::Environment
