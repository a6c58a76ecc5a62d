// The developer menu's inputs (levels and coins, bad numbers refused), the level skip, the
// unlocks by class; and the settings pop-up's switches and theme.
#include <gtest/gtest.h>

#include <climits>

#include "engine/platform/KeyValueStore.h"
#include "framework/Data/CommonData.h"
#include "framework/Data/Persistence.h"
#include "framework/Gameplay/Fx/SelectiveHapticTrigger.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "screens/Cheats/DeveloperMenu.h"
#include "screens/Popups/PopupsFixture.h"
#include "screens/Settings/SettingsColor.h"
#include "screens/Settings/SettingsToggles.h"

namespace {

using vantry::Game::Cheats::DeveloperMenu;

// Each refused text covers one way to fail: zero and negatives are out of range, "5a" has trailing
// characters, " 5" has a leading space, and "99999999999" does not fit an int. The last must give
// no value instead of a wrapped one, while INT_MAX itself is still accepted.
TEST(DeveloperMenuNumbers, OnlyWholeNumbersAboveZeroAreTaken) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  for (const Case& c : {Case{"5", 5}, Case{"2147483647", INT_MAX}, Case{"0", std::nullopt}, Case{"-3", std::nullopt},
                        Case{"abc", std::nullopt}, Case{"", std::nullopt}, Case{"5a", std::nullopt}, Case{" 5", std::nullopt},
                        Case{"99999999999", std::nullopt}}) {
    // The quotes in the failure message keep the empty text and the leading space visible.
    EXPECT_EQ(DeveloperMenu::ParsePositive(c.text), c.value) << "'" << c.text << "'";
  }
}

// Builds the menu by hand in the fixture's scene, with its two input fields and two error texts
// wired to it. The tests then set a field's text and call the menu's methods directly, without any
// button.
class DeveloperMenuTest : public testing_support::PopupsFixture {
 protected:
  void SetUp() override {
    PopupsFixture::SetUp();
    engine::GameObject* object = engine::GameObject::Create("DeveloperMenu", scene);
    levelInput = engine::GameObject::Create("LevelInput", scene)->AddComponent<engine::InputField>();
    coinInput = engine::GameObject::Create("CoinInput", scene)->AddComponent<engine::InputField>();
    wrongLevel = engine::GameObject::Create("WrongLevel", scene);
    wrongCoins = engine::GameObject::Create("WrongCoins", scene);
    wrongLevel->SetActive(false);
    wrongCoins->SetActive(false);
    // The object is inactive while the component is added, so the menu's creation work waits for
    // the SetActive(true) below, by which time its four references are set.
    object->SetActive(false);
    menu = object->AddComponent<DeveloperMenu>();
    menu->levelLoadInputField.Reset(levelInput);
    menu->currencyAddInputField.Reset(coinInput);
    menu->wrongLevelNumberText.Reset(wrongLevel);
    menu->wrongCurrencyAmountText.Reset(wrongCoins);
    object->SetActive(true);  // created: hides itself (and saves)
    // Subscribed only after the activation, so that the hide done at creation is not recorded in
    // states.
    static_cast<void>(vantry::ProjectInitializer::UI::DeveloperMenuEvents::OnDeveloperMenuActiveStateChanged.Subscribe(
        [this](bool open) { states.push_back(open); }));
  }
  // The fallback of -1 tells "nothing stored" apart from the first level, whose index is 0.
  static int StoredIndex() {
    return vantry::Commons::Data::Persistence::Instance().GetData<int32_t>(vantry::Commons::Data::CommonData::LevelIndex, -1);
  }
  static void StoreIndex(int index) {
    vantry::Commons::Data::Persistence::Instance().SetData<int32_t>(vantry::Commons::Data::CommonData::LevelIndex, index);
  }

  DeveloperMenu* menu = nullptr;
  engine::InputField* levelInput = nullptr;
  engine::InputField* coinInput = nullptr;
  engine::GameObject* wrongLevel = nullptr;
  engine::GameObject* wrongCoins = nullptr;
  // Every open or close reported since the end of SetUp, oldest first; true means opened.
  std::vector<bool> states;
};

TEST_F(DeveloperMenuTest, HiddenFromItsCreationAndOpenedOnlyOnRequest) {
  EXPECT_FALSE(menu->GetGameObject().ActiveSelf());
  // An assertion, not an expectation: the next line calls this handler, so the test must stop here
  // if none is installed.
  ASSERT_TRUE(vantry::Game::Cheats::DeveloperMenuButton::OnDeveloperMenuOpenRequest);
  vantry::Game::Cheats::DeveloperMenuButton::OnDeveloperMenuOpenRequest();
  EXPECT_TRUE(menu->GetGameObject().ActiveSelf());
  menu->Hide();
  // Exactly one opening and one closing: each change is reported once.
  EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST_F(DeveloperMenuTest, LevelInputStoresTheIndexAndRestartsIntoIt) {
  CreateLevel(1);
  // Drops what the set-up level recorded, so that the searches below find only what the menu
  // caused.
  events.clear();
  levelInput->SetText("5");
  menu->TryLoadInputtedLevel();
  // The typed number counts from one and the stored index from zero, so 5 is stored as 4. No frame
  // has run since the call, so the index is written before the restart gets under way.
  EXPECT_EQ(StoredIndex(), 4);
  EXPECT_FALSE(wrongLevel->ActiveSelf());
  StepUntil([this] { return std::find(events.begin(), events.end(), "started 4") != events.end(); });
  EXPECT_NE(std::find(events.begin(), events.end(), "created 4"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "started 4"), events.end()) << "not started automatically";
}

TEST_F(DeveloperMenuTest, BadLevelInputShowsTheErrorAndChangesNothing) {
  // A valid index, different from what any of the refused texts could give, so a stray write would
  // show.
  StoreIndex(2);
  for (const char* text : {"0", "-3", "abc", "99999999999"}) {
    // Hidden again for each text; otherwise the error left by the previous one would satisfy the
    // check.
    wrongLevel->SetActive(false);
    levelInput->SetText(text);
    menu->TryLoadInputtedLevel();
    EXPECT_TRUE(wrongLevel->ActiveSelf()) << text;
    EXPECT_EQ(StoredIndex(), 2) << text;
  }
}

TEST_F(DeveloperMenuTest, SkipStoresTheLevelAfterTheCurrentOne) {
  StoreIndex(6);
  menu->SkipLevel();
  EXPECT_EQ(StoredIndex(), 7);
}

TEST_F(DeveloperMenuTest, CoinInputAddsAndSaturatesAtTheLimit) {
  std::vector<int> shown;
  static_cast<void>(vantry::Game::UI::UIEvents::OnCurrencyAmountUpdated.Subscribe([&shown](int owned) { shown.push_back(owned); }));
  // Read from the system instead of assumed, so the test does not depend on the starting balance.
  const int before = Systems::CurrencySystem->SoftCurrencyAmount();
  coinInput->SetText("250");
  menu->AddInputtedCurrency();
  EXPECT_EQ(Systems::CurrencySystem->SoftCurrencyAmount(), before + 250);
  // The event carries the new total, not the amount added, and comes once per addition. This is
  // checked before the second addition raises another.
  EXPECT_EQ(shown, std::vector<int>{before + 250});
  // Adding INT_MAX to a balance that already holds the 250 would overflow an int; the sum must
  // stop at INT_MAX instead of turning negative.
  coinInput->SetText("2147483647");
  menu->AddInputtedCurrency();
  EXPECT_EQ(Systems::CurrencySystem->SoftCurrencyAmount(), INT_MAX);
  for (const char* text : {"0", "-5", "lots"}) {
    coinInput->SetText(text);
    menu->AddInputtedCurrency();
    EXPECT_TRUE(wrongCoins->ActiveSelf()) << text;
  }
  // The refused texts took nothing away, "-5" included.
  EXPECT_EQ(Systems::CurrencySystem->SoftCurrencyAmount(), INT_MAX);
}

TEST_F(DeveloperMenuTest, UnlockByClassTakesOnlyThatClassAndRestoresTheStoresTab) {
  auto& store = StartStore();
  // A tab other than the one being unlocked is selected first, so the class and subclass checks
  // below prove that the unlock leaves the player's selection as it found it.
  store.SetCurrentStoreClass(1);
  store.SetCurrentStoreSubclass(0);
  menu->UnlockAllPlayerBasicSkins();
  EXPECT_FALSE(store.IsLocked("Rider_A"));
  EXPECT_FALSE(store.IsLocked("Rider_B"));
  EXPECT_TRUE(store.IsLocked("Rider_Gold"));  // legendary: another subclass
  EXPECT_EQ(store.CurrentActiveStoreClass(), 1);
  EXPECT_EQ(store.CurrentActiveStoreSubclass(), 0);
  menu->UnlockAllPlayerLegendarySkins();
  EXPECT_FALSE(store.IsLocked("Rider_Gold"));
}

TEST_F(DeveloperMenuTest, HapticSwitchChangesOnlyWhenClickedToTheOtherState) {
  SelectiveHapticTrigger::Instance().Setup({});
  engine::GameObject* object = engine::GameObject::Create("Haptic", scene);
  object->SetActive(false);
  auto* toggle = object->AddComponent<engine::Toggle>();
  auto* haptic = object->AddComponent<Ombrel::Visual::UI::HapticToggle>();
  object->SetActive(true);
  haptic->Initialize();
  haptic->Refresh();
  EXPECT_TRUE(toggle->IsOn());
  // A handler that simply flipped the setting would turn haptics off here; the incoming state has
  // to be compared with the current one.
  haptic->OnButtonClicked(true);  // the state it shows
  EXPECT_FALSE(SelectiveHapticTrigger::Instance().HapticDisabled());
  // Unlike the direct call above, this goes through the toggle's own change notification, so it
  // also proves that the switch listens to it.
  toggle->SetIsOn(false);
  EXPECT_TRUE(SelectiveHapticTrigger::Instance().HapticDisabled());
  // The stored flag is the inverse of the switch: off is kept as 1, and a missing key reads as 0,
  // haptics on.
  EXPECT_EQ(engine::KeyValueStore::GetInt("HapticDisabled", 0), 1);
}

TEST_F(DeveloperMenuTest, AudioSwitchWaitsForTheSoundHandlerThenShowsItsState) {
  engine::GameObject* object = engine::GameObject::Create("Audio", scene);
  object->SetActive(false);
  auto* toggle = object->AddComponent<engine::Toggle>();
  auto* audio = object->AddComponent<vantry::Game::UI::AudioToggle>();
  auto handler = std::make_shared<vantry::Game::Gameplay::Fx::Audio::Sounds::SoundControlHandler>();
  // The handler is assigned but not initialized yet, which is the state the switch has to wait
  // out.
  audio->soundControlHandler.asset = handler;
  engine::GameObject* onText = engine::GameObject::Create("OnText", scene);
  audio->audioOnTxt.Reset(onText->AddComponent<engine::Text>());
  // Switch and text start as off, the opposite of what the handler will report, so a refresh is
  // visible. Setting it without notification keeps this from counting as a click.
  toggle->SetIsOnWithoutNotify(false);
  onText->SetActive(false);
  object->SetActive(true);
  Step(5);
  EXPECT_FALSE(toggle->IsOn());  // not ready: nothing shown yet
  EXPECT_FALSE(onText->ActiveSelf());
  // Makes the handler ready while the switch is already active; the switch must notice this by
  // itself within the next two frames.
  handler->Initialize(*engine::FindFirstObjectOfType<vantry::Commons::Audio::AudioSystem>());
  Step(2);
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(onText->ActiveSelf());
  toggle->SetIsOn(false);
  // Switch off means muted, so the two values are opposites.
  EXPECT_TRUE(handler->GetSfxMuteState());
  EXPECT_FALSE(onText->ActiveSelf());
}

TEST_F(DeveloperMenuTest, ThemeColoursOnlyWhenThereIsATheme) {
  engine::GameObject* object = engine::GameObject::Create("Card", scene);
  object->SetActive(false);
  auto* image = object->AddComponent<engine::Image>();
  // A grey that neither theme below contains; with no theme written yet, it must survive the
  // activation.
  image->color = {0.5f, 0.5f, 0.5f, 1.0f};
  object->AddComponent<Ombrel::Visual::UI::MainSettingsColor>();
  object->SetActive(true);
  EXPECT_EQ(image->color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));

  // B is written before A, so taking the first file created would pick the wrong theme. B also has
  // no secondary colour, so the green expected below can come only from A.
  WriteAsset("settings/ThemeData/B.json", R"({"m_MainColor": [0, 0, 1, 1]})");
  WriteAsset("settings/ThemeData/A.json", R"({"m_MainColor": [1, 0, 0, 1], "m_SecondaryColor": [0, 1, 0, 1]})");
  engine::GameObject* themed = engine::GameObject::Create("Row", scene);
  themed->SetActive(false);
  auto* row = themed->AddComponent<engine::Image>();
  themed->AddComponent<Ombrel::Visual::UI::SecondarySettingsColor>();
  themed->SetActive(true);
  EXPECT_EQ(row->color, glm::vec4(0, 1, 0, 1));  // the first theme by name
}

}  // namespace
