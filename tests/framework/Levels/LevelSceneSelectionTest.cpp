/*
 * Checks how a level index turns into a scene name. Scene names are first split into a level name
 * and optional criteria, then filed by a selection object, and later looked up by index. The plain
 * selections depend on the index and the tutorial settings alone, while the other two also read
 * the cohort's A/B values, one through the game registry and one through a config it holds
 * directly. In these tests Initialize builds the selection before a name is looked up. Bad data is
 * expected to surface as a FrameworkError with an exact message, so changing a message text breaks
 * tests here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ABTest/ABTestConfig.h"
#include "framework/ABTest/ABTestSystem.h"
#include "framework/ABTest/PalomirTestParameters.h"
#include "framework/Init/GameSystems.h"
#include "framework/Levels/LevelSceneName.h"
#include "framework/Levels/PerSceneLevelWorldParametersWithScatteredTutorials.h"
#include "framework/Levels/PerSceneLevelWorldParametersWithTutorialStart.h"
#include "framework/Levels/VariableSceneCountPerVariantPerSceneLevelWorldParametersWithTutorialStart.h"
#include "framework/Levels/VariantAwarePerSceneLevelWorldParametersWithTutorialStart.h"

namespace {

using vantry::Commons::Levels::LevelScenes;
using vantry::Commons::Levels::PerSceneLevelWorldParametersWithScatteredTutorials;
using vantry::Commons::Levels::PerSceneLevelWorldParametersWithTutorialStart;
using vantry::Commons::Utility::FrameworkError;
using vantry::Game::ABTest::ABTestConfig;
using vantry::Game::ABTest::ABTestParameters;
using vantry::Game::ABTest::PalomirTestParameters;
using vantry::Game::Levels::LevelSceneName;
using vantry::Game::Levels::VariableSceneCountPerVariantPerSceneLevelWorldParametersWithTutorialStart;
using vantry::Game::Levels::VariantAwarePerSceneLevelWorldParametersWithTutorialStart;
using vantry::ProjectInitializer::Init::GameSystems;

// Builds the scene list in memory, so a test needs no asset file. Each call makes a new
// LevelScenes, so assigning a second list to a selection leaves the first one untouched.
engine::AssetRef<LevelScenes> Scenes(std::vector<std::string> names) {
  engine::AssetRef<LevelScenes> ref;
  ref.asset = std::make_shared<LevelScenes>();
  ref.asset->names = std::move(names);
  return ref;
}

// Both ends are included: Numbered(1, 3) gives Level_1, Level_2 and Level_3. A last below first
// gives an empty list.
std::vector<std::string> Numbered(int first, int last, const std::string& suffix = "") {
  std::vector<std::string> names;
  for (int i = first; i <= last; ++i) names.push_back("Level_" + std::to_string(i) + suffix);
  return names;
}

// Runs fn and returns the message of the FrameworkError it throws ("" when it throws none).
template <class F>
std::string ErrorOf(F&& fn) {
  // Only FrameworkError is turned into text. Another exception type passes through and fails the
  // test, so a wrong error type cannot look like a wrong message.
  try {
    fn();
  } catch (const FrameworkError& e) {
    return e.what();
  }
  return "";
}

// A splitter with nothing before or after it gives the same message as two splitters. Once the
// name has split, each parameter must be exactly one key and one value, so a missing "=", a
// trailing "&" and a second "=" are all refused.
TEST(LevelSceneNameTest, MalformedNamesFailWithTheExactMessage) {
  const struct {
    const char* sceneName;
    const char* message;
  } cases[] = {
      {"Level_3_var_a=1_var_b=2", "Scene name contains more than 1 splitter instances : Level_3_var_a=1_var_b=2"},
      {"Level_3_var_", "Scene name contains more than 1 splitter instances : Level_3_var_"},
      {"_var_a=1", "Scene name contains more than 1 splitter instances : _var_a=1"},
      {"Level_3_var_a", "Parameter text a contains errors for Level_3"},
      {"Level_3_var_a=1&", "Parameter text a=1& contains errors for Level_3"},
      {"Level_3_var_a=1=2", "Parameter text a=1=2 contains errors for Level_3"},
  };
  for (const auto& c : cases) {
    // Both steps run inside one lambda because either may refuse the name. The optional text is
    // read only if Split returns, and each name in the table contains the splitter, so there is
    // text to read.
    EXPECT_EQ(ErrorOf([&] {
                const auto parts = LevelSceneName::Split(c.sceneName, "_var_");
                LevelSceneName::ParseParameters(*parts.parameterText, parts.levelName);
              }),
              c.message)
        << c.sceneName;
  }
}

TEST(LevelSceneNameTest, WellFormedNamesGiveTheLevelNameAndCriteria) {
  const auto plain = LevelSceneName::Split("Level_12", "_var_");
  EXPECT_EQ(plain.levelName, "Level_12");
  // A name without the splitter has no parameter text at all, which is different from an empty
  // text.
  EXPECT_FALSE(plain.parameterText);
  const auto variant = LevelSceneName::Split("Level_12_var_levelType=new&skin=gold&skin=red", "_var_");
  EXPECT_EQ(variant.levelName, "Level_12");
  // skin appears twice in the name, and the later value, red, replaces gold.
  EXPECT_EQ(LevelSceneName::ParseParameters(*variant.parameterText, variant.levelName),
            (LevelSceneName::Criteria{{"levelType", "new"}, {"skin", "red"}}));
}

// With 10 names and 3 tutorials, indexes 0 to 9 play the list in order. After that the 7 names
// behind the tutorials repeat: index 10 gives (10 - 10) % 7 + 3 = 3, index 16 gives 6 + 3 = 9, and
// index 17 starts again at 3.
TEST(LevelWorldParametersTest, TutorialStartPlaysTheTutorialsOnceThenCyclesTheRest) {
  PerSceneLevelWorldParametersWithTutorialStart parameters;
  parameters.scenes = Scenes(Numbered(0, 9));
  parameters.tutorialScenesCount = 3;
  parameters.Initialize();
  const struct {
    int index, name;
  } cases[] = {{0, 0}, {2, 2}, {9, 9}, {10, 3}, {16, 9}, {17, 3}};
  for (const auto& c : cases) EXPECT_EQ(parameters.GetSceneName(c.index), "Level_" + std::to_string(c.name)) << c.index;

  // Three names and three tutorials leave a cycle of length 0. The lookup works on the new list
  // without another Initialize; the old list would have given Level_5 for index 5.
  parameters.scenes = Scenes(Numbered(0, 2));
  EXPECT_NE(ErrorOf([&] { parameters.GetSceneName(5); }), "");  // no scenes left to cycle: an error, not a crash
}

// The lookup repeats the check made by Initialize, so a caller that goes on after the failed build
// gets the same message. Unchecked, index 3 would come to (3 - 3) % (3 + 1) - 1 = -1. Index 0 is
// tried too, because it lies inside the list and would otherwise hide the bad setting.
TEST(LevelWorldParametersTest, ANegativeTutorialCountIsAConfigurationErrorNamingTheField) {
  PerSceneLevelWorldParametersWithTutorialStart parameters;
  parameters.scenes = Scenes(Numbered(0, 2));
  parameters.tutorialScenesCount = -1;
  const std::string message = "tutorialScenesCount is -1; a tutorial scene count cannot be below 0";
  EXPECT_EQ(ErrorOf([&] { parameters.Initialize(); }), message);
  // Index 3 would wrap to the position before the first name.
  for (const int index : {0, 3}) EXPECT_EQ(ErrorOf([&] { parameters.GetSceneName(index); }), message) << index;
}

// Here tutorials are given by name and may stand anywhere in the list. The first pass plays all 5
// names; then Level_1, Level_3 and Level_4 repeat, so index 5 gives Level_1, index 7 gives Level_4
// and index 8 is back at Level_1.
TEST(LevelWorldParametersTest, ScatteredTutorialsPlayEveryNameOnceThenCycleTheOthers) {
  PerSceneLevelWorldParametersWithScatteredTutorials parameters;
  parameters.scenes = Scenes(Numbered(0, 4));
  parameters.tutorialSceneNames = {"Level_0", "Level_2"};
  parameters.Initialize();
  const struct {
    int index, name;
  } cases[] = {{4, 4}, {5, 1}, {7, 4}, {8, 1}};
  for (const auto& c : cases) EXPECT_EQ(parameters.GetSceneName(c.index), "Level_" + std::to_string(c.name)) << c.index;
}

// The game's selection reads its A/B values through the registry.
class VariableSceneSelectionTest : public ::testing::Test {
 protected:
  // The system is handed a plain pointer to the fixture's config, so config has to outlive it. The
  // parameter id ties the selection's tutorial count to the tutorialLevelCount field that
  // Configure fills.
  void SetUp() override {
    GameSystems::ResetForTests();
    auto system = std::make_unique<vantry::Game::ABTest::ABTestSystem>();
    system->abTestConfig = &config;
    GameSystems::ABTestSystem = std::move(system);
    selection.tutorialScenesCountParamId = "tutorialLevelCount";
  }
  // TearDown runs before the fixture's members are destroyed, so the registry is reset while
  // config still exists.
  void TearDown() override { GameSystems::ResetForTests(); }

  // Switches the cohort. Each call supplies a fresh parameter set and initializes the config
  // again, so a test can change the A/B values between lookups without rebuilding the selection.
  void Configure(int tutorials, bool bonus, const std::string& levelType) {
    auto set = std::make_shared<PalomirTestParameters>();
    set->tutorialLevelCount = tutorials;
    set->bonusLevelsEnabled = bonus;
    set->levelType = levelType;
    config.defaultParameters.asset = set;
    config.Initialize(nullptr);
  }

  ABTestConfig config;
  VariableSceneCountPerVariantPerSceneLevelWorldParametersWithTutorialStart selection;
};

// The selection is built once, before a cohort is configured, so the cohort must be read at lookup
// time. Each row then sets its own cohort, with 3 tutorials throughout.
TEST_F(VariableSceneSelectionTest, IndexAndCohortParametersGiveTheSceneName) {
  std::vector<std::string> names = Numbered(1, 10);
  for (const std::string& n : Numbered(11, 14, "_var_levelType=new")) names.push_back(n);
  selection.scenes = Scenes(names);
  selection.bonusLevelScenes = {"Bonus_A", "Bonus_B"};
  selection.Initialize();
  // Bonus scenes take indexes 7, 17 and 27 and alternate between the two names. They replace the
  // regular level instead of shifting the rest: index 7 hides Level_8, and index 8 is still
  // Level_9. The default list has 10 scenes, so index 10 wraps to (10 - 10) % 7 + 3 = 3, the
  // fourth name. The "new" list has 14, so it wraps only at index 14. An empty or unknown
  // levelType such as gold uses the default list.
  const struct {
    int index;
    bool bonus;
    const char* levelType;
    const char* scene;
  } cases[] = {
      {0, true, "@default", "Level_1"},
      {7, true, "@default", "Bonus_A"},
      {17, true, "@default", "Bonus_B"},
      {27, true, "@default", "Bonus_A"},
      {8, true, "@default", "Level_9"},
      {10, true, "@default", "Level_4"},
      {7, false, "@default", "Level_8"},
      {0, false, "", "Level_1"},
      {13, false, "new", "Level_14_var_levelType=new"},
      {14, false, "new", "Level_4"},
      {7, true, "new", "Bonus_A"},
      {9, false, "gold", "Level_10"},
      {10, false, "gold", "Level_4"},
  };
  for (const auto& c : cases) {
    Configure(3, c.bonus, c.levelType);
    EXPECT_EQ(selection.GetSceneName(c.index), c.scene)
        << "index " << c.index << ", bonus " << c.bonus << ", levelType '" << c.levelType << "'";
  }
  // A variant's list holds the 10 default scenes followed by its own 4, so a cohort in the variant
  // still starts at Level_1.
  EXPECT_EQ(selection.VariantMap().at("new").size(), 14u);
  EXPECT_EQ(selection.VariantMap().at("new").front().SceneName, "Level_1");
}

// The selection files scenes by level number and levelType. A name therefore needs the expected
// prefix, a number that parses and, if it has criteria, a levelType among them; skin alone is not
// enough. No cohort is configured here, because building does not need one.
TEST_F(VariableSceneSelectionTest, BuildingRefusesNamesItCannotFile) {
  const struct {
    std::vector<std::string> names;
    const char* message;
  } cases[] = {
      {{"Stage_1"}, "Invalid level name"},
      {{"Level_x"}, "Input string was not in a correct format: Level_x"},
      {{"Level_3_var_skin=gold"}, "The given key 'levelType' was not present in the dictionary."},
      {{"Level_3_var_levelType"}, "Parameter text levelType contains errors for Level_3"},
  };
  for (const auto& c : cases) {
    selection.scenes = Scenes(c.names);
    EXPECT_EQ(ErrorOf([&] { selection.Initialize(); }), c.message) << c.names.front();
  }
}

// Building succeeds because the interval comes from the cohort and is first needed at lookup.
// Index 9 lies past 7, where the first bonus scene appears under the default settings. The set is
// made by hand since Configure does not set the interval.
TEST_F(VariableSceneSelectionTest, ZeroBonusIntervalIsAConfigurationError) {
  selection.scenes = Scenes(Numbered(1, 5));
  selection.bonusLevelScenes = {"Bonus_A"};
  selection.Initialize();
  auto set = std::make_shared<PalomirTestParameters>();
  set->bonusLevelsEnabled = true;
  set->bonusLevelInterval = 0;
  config.defaultParameters.asset = set;
  config.Initialize(nullptr);
  EXPECT_EQ(ErrorOf([&] { selection.GetSceneName(9); }), "bonusLevelInterval must be at least 1");
}

// The count arrives with the cohort, so Initialize cannot catch it and the lookup must. Index 5 is
// the first past the list and would come to (5 - 5) % (5 + 1) - 1 = -1. The message names the A/B
// parameter, since that is where the value was set.
TEST_F(VariableSceneSelectionTest, ANegativeTutorialCountFromTheCohortIsAConfigurationError) {
  selection.scenes = Scenes(Numbered(1, 5));
  selection.Initialize();
  Configure(-1, false, "@default");
  EXPECT_EQ(ErrorOf([&] { selection.GetSceneName(5); }),
            "A/B parameter tutorialLevelCount is -1; a tutorial scene count cannot be below 0");
}

// Initialize accepts both lists, so these faults in the data show up only when CheckSanity is
// called. The first list has a variant scene but nothing for the default cohort.
TEST_F(VariableSceneSelectionTest, SanityCheckNeedsDefaultsAndFindsRepeatsAfterANumberDrop) {
  selection.scenes = Scenes({"Level_1_var_levelType=new"});
  selection.Initialize();
  EXPECT_EQ(ErrorOf([&] { selection.CheckSanity(); }), "Build Scenes record does not contain default levels!");

  // The numbers run 1, 2, 1, 1: the third entry drops back and the fourth repeats it. Level_1 must
  // be reported although its first two entries are not neighbours.
  selection.scenes = Scenes({"Level_1", "Level_2", "Level_1", "Level_1"});
  selection.Initialize();
  EXPECT_EQ(ErrorOf([&] { selection.CheckSanity(); }),
            "[LevelSceneSanityCheck]Duplicate Scene 'Level_1' detected for variant @default");
}

// This selection gets its config directly instead of through the registry. ABTestConfig also keeps
// static state, which is reset first so that values from an earlier test cannot leak in. The
// upper-case "OLD" is deliberate input for the test that ignores case.
class VariantAwareSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ABTestConfig::ResetStaticsForTests();
    auto set = std::make_shared<PalomirTestParameters>();
    set->levelType = "OLD";
    set->zoningEnabled = true;
    config = std::make_shared<ABTestConfig>();
    config->defaultParameters.asset = set;
    config->Initialize(nullptr);
    selection.abTestConfig.asset = config;
  }
  std::shared_ptr<ABTestConfig> config;
  VariantAwarePerSceneLevelWorldParametersWithTutorialStart selection;
};

// The cohort is OLD, so the "new" variant does not match and the plain Level_5 is used. The
// variant stands first in the list, so simply taking the first entry would fail here.
TEST_F(VariantAwareSelectionTest, FallbackGivesTheEntryWithoutCriteriaWhenNothingMatches) {
  selection.scenes = Scenes({"Level_5_var_levelType=new", "Level_5"});
  selection.fallbackToDefaultName = true;
  selection.Initialize();
  EXPECT_EQ(selection.GetSceneName(0), "Level_5");
}

// Without the fallback, a level is either a single plain scene or a set of variants. The entry
// that comes second is the one refused, so the order of the names decides which message appears.
TEST_F(VariantAwareSelectionTest, WithoutFallbackAVariantAndAPlainSceneOfOneLevelCannotBeMixed) {
  const struct {
    std::vector<std::string> names;
    const char* message;
  } cases[] = {
      {{"Level_5_var_levelType=new", "Level_5"}, "You cannot add a NON-VARIANT level for: Level_5"},
      {{"Level_5", "Level_5_var_levelType=new"}, "You cannot add a VARIANT level for: Level_5"},
  };
  for (const auto& c : cases) {
    selection.scenes = Scenes(c.names);
    EXPECT_EQ(ErrorOf([&] { selection.Initialize(); }), c.message);
  }
}

TEST_F(VariantAwareSelectionTest, ANegativeTutorialCountStopsTheBuild) {
  selection.scenes = Scenes(Numbered(1, 3));
  selection.tutorialScenesCount = -1;
  EXPECT_EQ(ErrorOf([&] { selection.Initialize(); }),
            "tutorialScenesCount is -1; a tutorial scene count cannot be below 0");
}

// Five names describe three levels, and the index counts levels, not names. For Level_2 both
// criteria must hold: "old" matches the cohort's "OLD", and "TRUE" matches the boolean
// zoningEnabled.
TEST_F(VariantAwareSelectionTest, CriteriaMatchTheTextFormsIgnoringCase) {
  selection.scenes = Scenes({"Level_1", "Level_2_var_levelType=new", "Level_2_var_levelType=old&zoningEnabled=TRUE",
                             "Level_3_var_levelType=new", "Level_3_var_levelType=gold"});
  selection.Initialize();
  EXPECT_EQ(selection.UniqueLevelScenesCount(), 3);
  EXPECT_EQ(selection.GetSceneName(0), "Level_1");
  EXPECT_EQ(selection.GetSceneName(1), "Level_2_var_levelType=old&zoningEnabled=TRUE");
  // Level_3 exists only for new and gold. The build accepts that, and the error comes when a
  // cohort outside both asks for the level.
  EXPECT_EQ(ErrorOf([&] { selection.GetSceneName(2); }), "Cannot find matching variant for Level_3");
  // The flag is read at lookup, so no second Initialize is needed. Level_3 has no plain entry to
  // fall back on, and the message changes to say so.
  selection.fallbackToDefaultName = true;
  EXPECT_EQ(ErrorOf([&] { selection.GetSceneName(2); }), "Cannot find default variant for Level_3");
}

}  // namespace
