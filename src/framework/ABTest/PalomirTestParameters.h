// The game's A/B parameter set. The initialisers are the values a new set starts with; the values
// in force are those of the set's asset under assets/settings/ABTest/.
#pragma once
#include <glm/vec3.hpp>
#include <string>

#include "framework/ABTest/ABTestParameters.h"

namespace vantry::Game::ABTest {

// Holds plain data: ABTestConfig copies the fields into a map by name when it is initialised, and
// readers then ask for them by string. A field changed on the set afterwards does not reach the
// session until Initialize runs again. Renaming a parameter therefore compiles without complaint
// but makes readers of the old name throw at run time.
class PalomirTestParameters : public ABTestParameters {
 public:
  // The declared type is part of the contract with readers, since GetParameter does not convert.
  // This one must be read as int: GetParameter<float>("tutorialLevelCount") throws the
  // invalid-cast error although 3 would fit a float.
  int tutorialLevelCount = 3;
  // Read it with GetParameter<std::string>; texts are held as std::string values, not as character
  // pointers or views.
  std::string levelType = "@default";
  bool zoningEnabled = true;
  bool slicersEnabled = true;
  bool levelEndDistanceTrackerEnabled = true;
  bool levelEndBoostVfxEnabled = true;
  // The f suffix and the float type matter to readers in the same way: a whole number such as 75
  // is still held as a float, so reading it as int throws.
  float playerMaxSpeed = 75.0f;
  float playerDiveAngleChangeSpeed = 140.0f;
  float playerMaxDiveSpeedBeforeInputHasNoEffect = 150.0f;
  float playerDiveSpeedChangePerSecondWithInput = 10.0f;
  bool powerUpRvEnabled = false;
  bool grayRailsEnabled = false;
  // Both camera offsets are single glm::vec3 parameters in x, y, z order, here 0, 0.5 and -0.75,
  // and are read as a whole.
  glm::vec3 camOffsetPerStickLength{0.0f, 0.5f, -0.75f};
  glm::vec3 defaultCamOffset{4.0f, 12.0f, -12.5f};
  float camMinFov = 60.0f;
  bool perfectJumpTrailFxEnabled = true;
  bool fsAfterNoThanks = false;
  bool meaningfulLevelEndRvEnabled = false;
  bool coinCloudsEnabled = false;
  bool bonusLevelsEnabled = false;
  int firstBonusLevelIndex = 7;
  int bonusLevelInterval = 10;
  bool railEndPerfectJumpEnabled = false;
  bool skinPartialUnlockEnabled = false;
  bool bonusLevelRvEnabled = false;
  bool resetInterstitialTimerAfterRvEnabled = false;
  int interstitialAdMinDisplayLevel = 0;
  bool chestroomEnabled = false;
  bool dailyLoginBonusEnabled = false;
  bool railHeightBasedShaderEnabled = false;

  // Lists every field for code that visits the set through f. A new parameter needs its
  // declaration above and a line here, with the string equal to the field's name; a field without
  // a line stays unknown to such visitors.
  template <class F>
  static void Describe(F& f) {
    f.Field("tutorialLevelCount", &PalomirTestParameters::tutorialLevelCount);
    f.Field("levelType", &PalomirTestParameters::levelType);
    f.Field("zoningEnabled", &PalomirTestParameters::zoningEnabled);
    f.Field("slicersEnabled", &PalomirTestParameters::slicersEnabled);
    f.Field("levelEndDistanceTrackerEnabled", &PalomirTestParameters::levelEndDistanceTrackerEnabled);
    f.Field("levelEndBoostVfxEnabled", &PalomirTestParameters::levelEndBoostVfxEnabled);
    f.Field("playerMaxSpeed", &PalomirTestParameters::playerMaxSpeed);
    f.Field("playerDiveAngleChangeSpeed", &PalomirTestParameters::playerDiveAngleChangeSpeed);
    f.Field("playerMaxDiveSpeedBeforeInputHasNoEffect", &PalomirTestParameters::playerMaxDiveSpeedBeforeInputHasNoEffect);
    f.Field("playerDiveSpeedChangePerSecondWithInput", &PalomirTestParameters::playerDiveSpeedChangePerSecondWithInput);
    f.Field("powerUpRvEnabled", &PalomirTestParameters::powerUpRvEnabled);
    f.Field("grayRailsEnabled", &PalomirTestParameters::grayRailsEnabled);
    f.Field("camOffsetPerStickLength", &PalomirTestParameters::camOffsetPerStickLength);
    f.Field("defaultCamOffset", &PalomirTestParameters::defaultCamOffset);
    f.Field("camMinFov", &PalomirTestParameters::camMinFov);
    f.Field("perfectJumpTrailFxEnabled", &PalomirTestParameters::perfectJumpTrailFxEnabled);
    f.Field("fsAfterNoThanks", &PalomirTestParameters::fsAfterNoThanks);
    f.Field("meaningfulLevelEndRvEnabled", &PalomirTestParameters::meaningfulLevelEndRvEnabled);
    f.Field("coinCloudsEnabled", &PalomirTestParameters::coinCloudsEnabled);
    f.Field("bonusLevelsEnabled", &PalomirTestParameters::bonusLevelsEnabled);
    f.Field("firstBonusLevelIndex", &PalomirTestParameters::firstBonusLevelIndex);
    f.Field("bonusLevelInterval", &PalomirTestParameters::bonusLevelInterval);
    f.Field("railEndPerfectJumpEnabled", &PalomirTestParameters::railEndPerfectJumpEnabled);
    f.Field("skinPartialUnlockEnabled", &PalomirTestParameters::skinPartialUnlockEnabled);
    f.Field("bonusLevelRvEnabled", &PalomirTestParameters::bonusLevelRvEnabled);
    f.Field("resetInterstitialTimerAfterRvEnabled", &PalomirTestParameters::resetInterstitialTimerAfterRvEnabled);
    f.Field("interstitialAdMinDisplayLevel", &PalomirTestParameters::interstitialAdMinDisplayLevel);
    f.Field("chestroomEnabled", &PalomirTestParameters::chestroomEnabled);
    f.Field("dailyLoginBonusEnabled", &PalomirTestParameters::dailyLoginBonusEnabled);
    f.Field("railHeightBasedShaderEnabled", &PalomirTestParameters::railHeightBasedShaderEnabled);
  }
};

}  // namespace vantry::Game::ABTest
