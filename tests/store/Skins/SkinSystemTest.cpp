// The skin system: restoring the saved skins, equipping, and when changers register.
#include <gtest/gtest.h>

#include "fakes/LogCapture.h"
#include "store/Skins/SkinFixture.h"

namespace {

using testing_support::Text;
using vantry::Commons::Skins::Data::SkinNotFoundError;
using Phase = vantry::Commons::Skins::SkinSystem::SkinChangerInitializationPhase;

// Follows a skin from the saved array to the changers that show it. Start restores the array,
// whose index is the product class, and writes the repaired version back. A level's creation
// starts a wait of two frames, after which the enabled changers register and receive the quality
// level and the current skin of their class. From then on SetSkinTo writes the new name, raises
// the update event and passes the skin to the changers of that class, until the level is destroyed
// and the lists are emptied. Tests that rely on registration therefore call Start and add their
// changers before they raise the level event.
class SkinSystemTest : public testing_support::SkinFixture {};

// Both arrays are indexed by product class: 0 is the rider, 1 the stick. The expected one is what
// persistence holds after the restore.
struct RestoreCase {
  const char* name;
  std::vector<Text> saved;
  std::vector<Text> expected;
  bool warns;
};

class SkinSystemRestoreTest : public SkinSystemTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(SkinSystemRestoreTest, ActiveSkinsAfterInitialize) {
  const RestoreCase& c = GetParam();
  // Has to be in place before Start, because Initialize reads it.
  persistence.active = c.saved;
  fakes::LogCapture log;
  Start();
  EXPECT_EQ(persistence.active, c.expected);
  // Checked in both directions: a repair that is expected to be silent must not warn either.
  EXPECT_EQ(!log.Warnings().empty(), c.warns);
}

// The result has two entries in every case, one per default skin, so the third entry "Hat" is
// dropped. Gaps and empty entries are filled silently; only a name the registry no longer knows
// gives a warning.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkinSystemRestoreTest,
    ::testing::Values(
        RestoreCase{"Missing", {}, {"Default_Rider", "Default_Stick"}, false},
        RestoreCase{"Saved", {"Rider_Scout", "Stick_Birch"}, {"Rider_Scout", "Stick_Birch"}, false},
        // A record of another length keeps its entries; the missing class takes its default.
        RestoreCase{"OneClassShort", {"Rider_Scout"}, {"Rider_Scout", "Default_Stick"}, false},
        RestoreCase{"OneClassLonger", {"Rider_Scout", "Stick_Birch", "Hat"}, {"Rider_Scout", "Stick_Birch"}, false},
        RestoreCase{"EmptyEntry", {"", "Stick_Birch"}, {"Default_Rider", "Stick_Birch"}, false},
        RestoreCase{"NullEntry", {std::nullopt, "Stick_Birch"}, {"Default_Rider", "Stick_Birch"}, false},
        // The registry's spelling is written back.
        RestoreCase{"OtherCase", {"rider_SCOUT", "default_stick"}, {"Rider_Scout", "Default_Stick"}, false},
        // A skin no longer in the registry must not stop the start: its class's default.
        RestoreCase{"Removed", {"Rider_Gone", "Stick_Birch"}, {"Default_Rider", "Stick_Birch"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinSystemTest, SetSkinToWritesBeforeTellingTheChangersOfItsClassInOrder) {
  Start();
  auto* first = AddRecordingChanger(0, "First");
  auto* second = AddRecordingChanger(0, "Second");
  auto* stick = AddRecordingChanger(1, "Stick");
  LevelCreatedAndRegistered();
  std::vector<std::string> order;
  std::vector<Text> seenAtRaise;
  // Copies the stored array at the moment of the event. If the write came later, the copy would
  // still hold "Default_Rider".
  auto token = system->OnCurrentSkinUpdated.Subscribe([&] { seenAtRaise = persistence.active; });

  system->SetSkinTo("RIDER_scout");

  EXPECT_EQ(seenAtRaise, (std::vector<Text>{"Rider_Scout", "Default_Stick"}));
  // The first entry comes from registration, the second from SetSkinTo.
  EXPECT_EQ(first->shown, (std::vector<std::string>{"Default_Rider", "Rider_Scout"}));
  EXPECT_EQ(second->shown, (std::vector<std::string>{"Default_Rider", "Rider_Scout"}));
  EXPECT_EQ(stick->shown, (std::vector<std::string>{"Default_Stick"}));
  // An unknown name throws here, unlike during the restore, where it is replaced by the default
  // with a warning.
  EXPECT_THROW(system->SetSkinTo("Nobody"), SkinNotFoundError);
  // The handler holds references to locals of this test, so it must be gone before they are.
  system->OnCurrentSkinUpdated.Unsubscribe(token);
}

TEST_F(SkinSystemTest, ChangersRegisterOnTheSecondFrameAfterEachLevelIsCreated) {
  Start();
  auto* changer = AddRecordingChanger(0);
  // Frames that pass before a level exists do not count towards the wait.
  Frames(3);
  EXPECT_TRUE(changer->shown.empty()) << "no level yet";

  vantry::Commons::Levels::LevelEvents::OnLevelCreated.Raise(1);
  // The event by itself only marks registration as pending; the changers are reached two frames
  // later.
  EXPECT_EQ(system->Phase(), Phase::Pending);
  Frames(1);
  EXPECT_TRUE(changer->shown.empty());
  Frames(1);
  EXPECT_EQ(changer->shown, std::vector<std::string>{"Default_Rider"});
  EXPECT_EQ(changer->qualities, std::vector<unsigned int>{3});
  EXPECT_EQ(system->Phase(), Phase::Initialized);
  Frames(3);
  EXPECT_EQ(changer->shown.size(), 1u) << "registers once per level";

  // The changer object lives on, but the system drops it from its lists.
  vantry::Commons::Levels::LevelEvents::OnLevelDestroying.Raise(1);
  EXPECT_TRUE(system->ChangersOf(0).empty());
  system->SetSkinTo("Rider_Scout");
  EXPECT_EQ(changer->shown.size(), 1u) << "forgotten with the level";

  // The skin set between the levels was still stored, so the second registration shows
  // "Rider_Scout" directly. Without that the last entry would be the default again.
  LevelCreatedAndRegistered(2);
  EXPECT_EQ(changer->shown, (std::vector<std::string>{"Default_Rider", "Rider_Scout"}));
}

TEST_F(SkinSystemTest, OnlyEnabledChangersRegister) {
  Start();
  auto* disabled = AddRecordingChanger(0, "Off");
  disabled->SetEnabled(false);
  auto* inactive = AddRecordingChanger(0, "Hidden");
  // Here the component stays enabled and its object is switched off, which has to keep it out just
  // the same.
  inactive->GetGameObject().SetActive(false);
  LevelCreatedAndRegistered();
  EXPECT_TRUE(disabled->shown.empty());
  EXPECT_TRUE(inactive->shown.empty());
  EXPECT_TRUE(system->ChangersOf(0).empty());
}

TEST_F(SkinSystemTest, AChangerOfAClassBeyondTheActiveArrayGetsOnlyItsQuality) {
  Start();
  // The active array has two entries, so index 5 is out of range. The changer is still listed
  // under its class, but there is no skin to give it.
  auto* changer = AddRecordingChanger(5);
  LevelCreatedAndRegistered();
  EXPECT_TRUE(changer->shown.empty());
  EXPECT_EQ(changer->qualities, std::vector<unsigned int>{3});
  EXPECT_EQ(system->ChangersOf(5).size(), 1u);
}

TEST_F(SkinSystemTest, ADestroyedChangerIsSkipped) {
  Start();
  auto* gone = AddRecordingChanger(0, "Gone");
  auto* kept = AddRecordingChanger(0, "Kept");
  LevelCreatedAndRegistered();
  // No level event follows, so the list is not emptied in between and SetSkinTo has to pass over
  // the destroyed changer by itself.
  engine::Destroy(&gone->GetGameObject());
  Step();
  system->SetSkinTo("Rider_Scout");
  EXPECT_EQ(kept->shown.back(), "Rider_Scout");
}

TEST_F(SkinSystemTest, ManualInitializationRegistersAtOnce) {
  Start();
  auto* changer = AddRecordingChanger(1);
  // No level event is raised and no frame runs, so the skin can only come from this call.
  vantry::Commons::Skins::SkinChangerBase::ManualSkinChangerInitialization(changer);
  EXPECT_EQ(changer->shown, std::vector<std::string>{"Default_Stick"});
}

TEST_F(SkinSystemTest, SettingsCheckNamesTheBrokenField) {
  struct Case {
    std::vector<std::string> defaults;
    const char* field;
  };
  // The first list names a skin the registry lacks. The second names existing skins in the wrong
  // order: a default's index must equal its skin's class, and the error names the first entry that
  // breaks this.
  const Case cases[] = {{{"Default_Rider", "Nobody"}, "defaultActiveSkins[1]"},
                        {{"Default_Stick", "Default_Rider"}, "defaultActiveSkins[0]"}};
  for (const Case& c : cases) {
    settings->defaultActiveSkins = c.defaults;
    try {
      settings->Check("assets/settings/Skins/SkinSystemParameters.json");
      ADD_FAILURE() << c.field;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
  // The fixture has added four skins, so this one is record[4]. It counts as a duplicate although
  // the case differs, because look-ups ignore case.
  AddRider("default_RIDER");
  try {
    holder->Check("assets/settings/Skins/SkinDataHolder.json");
    ADD_FAILURE() << "a name twice";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("record[4].name"), std::string::npos) << e.what();
  }
}

}  // namespace
