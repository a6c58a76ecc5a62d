// The multiplier bar of the level success screen: mirrored cells worth coin multipliers (or a
// free skin on special-offer screens) and a cursor sweeping across them. The video button stops
// the cursor, for free on the first levels and after a rewarded video from then on, and OnRvWatched
// reports the cell under it to the success screen.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Events/Event.h"
#include "screens/GamifiedRVMultiplier/BarItemInfo.h"
#include "screens/GamifiedRVMultiplier/MultiplierBarItem.h"

namespace vantry::Game::UI {

class GamifiedRvMultiplier : public engine::Component {
 public:
  static constexpr const char* kPlacement = "RV_CoinMultiplier";
  static constexpr const char* kSpecialOfferPlacement = "RV_CoinMultiplierSpecialOffer";

  template <class F>
  static void Describe(F& f) {
    f.Field("m_Cursor", &GamifiedRvMultiplier::m_Cursor);
    f.Field("m_ContinueText", &GamifiedRvMultiplier::m_ContinueText);
    f.Field("noThanksButtonEnableDelay", &GamifiedRvMultiplier::noThanksButtonEnableDelay);
    f.Field("watchRvIcon", &GamifiedRvMultiplier::watchRvIcon);
    f.Field("rvLoadingIcon", &GamifiedRvMultiplier::rvLoadingIcon);
    f.Field("coinImageMask", &GamifiedRvMultiplier::coinImageMask);
    f.Field("defaultCursorSprite", &GamifiedRvMultiplier::defaultCursorSprite);
    f.Field("m_BarItemTemplate", &GamifiedRvMultiplier::m_BarItemTemplate);
    f.Field("m_BarItemContainer", &GamifiedRvMultiplier::m_BarItemContainer);
    f.Field("m_BarItemInfo", &GamifiedRvMultiplier::m_BarItemInfo);
    f.Field("m_BarItemInfoMeaningfulAB", &GamifiedRvMultiplier::m_BarItemInfoMeaningfulAB);
    f.Field("m_WidthBar", &GamifiedRvMultiplier::m_WidthBar);
    f.Field("m_BarSubSections", &GamifiedRvMultiplier::m_BarSubSections);
    f.Field("m_RvButton", &GamifiedRvMultiplier::m_RvButton);
    f.Field("m_NoThanksButton", &GamifiedRvMultiplier::m_NoThanksButton);
    f.Field("m_RvText", &GamifiedRvMultiplier::m_RvText);
    f.Field("lastFreeRewardLevelNumber", &GamifiedRvMultiplier::lastFreeRewardLevelNumber);
    f.Field("specialOfferBorder", &GamifiedRvMultiplier::specialOfferBorder);
    f.Field("specialOfferCursorImg", &GamifiedRvMultiplier::specialOfferCursorImg);
    f.Field("specialOfferCursorSprite", &GamifiedRvMultiplier::specialOfferCursorSprite);
  }

  // (completed, multiplier, reward type) of the cell under the cursor, once per stop.
  Commons::Events::Event<bool, int, GamifiedRvRewardType> OnRvWatched;

  // Builds the bar for this screen: the cells stay from the last build while the special-offer
  // flag is the same; they are repainted when the skin's availability changed since.
  void Setup(bool isSpecialOffer, bool isUnlockableSkinAvailable);
  // Starts the sweep from the left end and sets the buttons.
  void Show();
  // Subscribes to the video-loaded notification (once; kept for the run).
  void Initialize();
  void OnRvButtonPressed();
  // The cell under the cursor, the last one at the exact right end.
  int CurrentBarItemIndex() const;
  void UpdateRvButton();
  void DisplayRvButton(bool isEnabled, float delay);
  void ToggleNoThanksButtonDelayed(bool isEnabled, float delay);
  void OnRewardedVideoLoaded(bool loaded);
  // After the screen's own collect: the cursor stops and the video button goes, so no video can
  // pay on top of the collect.
  void Stop();

  void OnDisabled() override;
  void OnDestroyed() override;

  // The cells of infos in the bar's order: sorted, then mirrored around the last (2n - 1 cells);
  // none for fewer than 2 infos.
  static std::vector<BarItemInfo> CellOrder(std::vector<BarItemInfo> infos);
  // The cell under a cursor at anchored x on a bar of this width and number of cells; may equal
  // subSections at the exact right end.
  static int CellIndexAt(float cursorX, float widthBar, int subSections);

  bool IsFreeBar() const;
  const std::vector<engine::Ref<MultiplierBarItem>>& BarItems() const { return m_BarItems; }
  const engine::Sequence& CursorTween() const { return m_CursorTween; }
  bool SpecialOfferForCurrentLevelEnabled() const { return specialOfferForCurrentLevelEnabled; }

  float noThanksButtonEnableDelay = 2.0f;
  std::string m_BarItemTemplate = "MultiplierBarItem";
  std::vector<BarItemInfo> m_BarItemInfo;
  std::vector<BarItemInfo> m_BarItemInfoMeaningfulAB;
  float m_WidthBar = 460.0f;
  int m_BarSubSections = 5;
  int lastFreeRewardLevelNumber = 2;

 private:
  void SelectionStep();
  // The cell a stop reads: the one under the cursor, limited to the last.
  const MultiplierBarItem* StoppedCell() const;
  void ReportStop(bool completed, const char* how);
  void OnVideoResult(bool completed, const std::string& placement);
  void SetCursorX(float x);
  engine::Routine NoThanksAfter(bool isEnabled, float delay);

  engine::Ref<engine::RectTransform> m_Cursor;
  engine::Ref<engine::Text> m_ContinueText;
  engine::Ref<engine::GameObject> watchRvIcon;
  engine::Ref<engine::GameObject> rvLoadingIcon;
  engine::Ref<engine::Mask> coinImageMask;
  engine::Sprite defaultCursorSprite;
  engine::Ref<engine::RectTransform> m_BarItemContainer;
  std::vector<engine::Ref<MultiplierBarItem>> m_BarItems;
  engine::Sequence m_CursorTween;
  engine::Ref<engine::Button> m_RvButton;
  engine::Ref<engine::Button> m_NoThanksButton;
  engine::Ref<engine::Text> m_RvText;
  engine::Ref<engine::GameObject> specialOfferBorder;
  engine::Ref<engine::Image> specialOfferCursorImg;
  engine::Sprite specialOfferCursorSprite;
  engine::RoutineHandle noThanksButtonDelayRoutine;
  bool specialOfferForCurrentLevelEnabled = false;
  bool isUnlockableSkinAvailable = false;
  bool hasBeenSetupBefore = false;
  bool isInitialized = false;
  // The availability the cells' texts were painted with.
  bool cellsPaintedWithSkin = false;
  Commons::Events::EventToken videoLoadedToken;
};

}  // namespace vantry::Game::UI
