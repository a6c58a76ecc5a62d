// The publisher's chest-room view module: a grid of closed chests, a row of keys and the
// best-reward picture. A tap on a closed chest while a key remains uses the key and plays the
// chest's opening; at its end the chest shows the adapter's next reward and the adapter gives it.
// Once the keys run out with chests left it asks for the buttons; once every chest is open it
// clears the grid and closes the room a second later.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace OmbrelPackages::Tech::ChestRoom {

class ChestRoomAdapter;
class ChestRoomView;

// One chest of the grid (created from the view's chest template).
class ChestRoomChest : public engine::Component, public engine::IPointerClickHandler {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("chestImage", &ChestRoomChest::chestImage);
    f.Field("rewardImage", &ChestRoomChest::rewardImage);
    f.Field("rewardText", &ChestRoomChest::rewardText);
    f.Field("closedSprite", &ChestRoomChest::closedSprite);
    f.Field("openSprite", &ChestRoomChest::openSprite);
  }

  void OnPointerClick(engine::PointerEventData& data) override;
  void OnDestroyed() override { openTween.Kill(); }

  bool IsClosed() const { return !opening && !opened; }
  bool IsOpened() const { return opened; }
  // Plays the opening; the view is told when it ends.
  void Open(ChestRoomView& view, float duration);
  void ShowContent(const engine::Sprite& sprite, const std::string& caption);

  engine::Ref<engine::Image> chestImage;
  engine::Ref<engine::Image> rewardImage;
  engine::Ref<engine::Text> rewardText;
  engine::Sprite closedSprite;
  engine::Sprite openSprite;
  engine::Ref<ChestRoomView> view;

 private:
  bool opening = false;
  bool opened = false;
  engine::Tween openTween;
};

class ChestRoomView : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("adapter", &ChestRoomView::adapter);
    f.Field("chestGrid", &ChestRoomView::chestGrid);
    f.Field("chestTemplate", &ChestRoomView::chestTemplate);
    f.Field("chestCount", &ChestRoomView::chestCount);
    f.Field("keyIcons", &ChestRoomView::keyIcons);
    f.Field("keyOnColor", &ChestRoomView::keyOnColor);
    f.Field("keyOffColor", &ChestRoomView::keyOffColor);
    f.Field("bestRewardImage", &ChestRoomView::bestRewardImage);
    f.Field("openDuration", &ChestRoomView::openDuration);
    f.Field("closeDelay", &ChestRoomView::closeDelay);
  }

  void OnDestroyed() override { closeCall.Kill(); }

  // Lays out chestCount closed chests, shows the best reward and fills the keys.
  void OnOpen();
  void OnChestOpened();
  void FillUpKeys();

  // A chest was tapped: with a key left it is used and the chest opens.
  void OnChestTapped(ChestRoomChest& chest);
  // A chest's opening ended: it takes the next reward, which the adapter gives.
  void OnChestOpeningEnded(ChestRoomChest& chest);

  int KeysLeft() const { return keysLeft; }
  int KeysMaximum() const { return static_cast<int>(keyIcons.size()); }
  int ClosedChests() const;
  const std::vector<engine::Ref<ChestRoomChest>>& Chests() const { return chests; }

  engine::Ref<ChestRoomAdapter> adapter;
  engine::Ref<engine::RectTransform> chestGrid;
  std::string chestTemplate = "ChestRoomChest";
  int chestCount = 9;
  std::vector<engine::Ref<engine::Image>> keyIcons;
  glm::vec4 keyOnColor{1.0f, 0.784f, 0.239f, 1.0f};
  glm::vec4 keyOffColor{0.043f, 0.055f, 0.141f, 0.45f};
  engine::Ref<engine::Image> bestRewardImage;
  float openDuration = 0.45f;
  float closeDelay = 1.0f;

 private:
  void ClearGrid();
  void ShowKeys();

  std::vector<engine::Ref<ChestRoomChest>> chests;
  int keysLeft = 0;
  int opened = 0;
  bool closing = false;
  engine::Tween closeCall;
};

}  // namespace OmbrelPackages::Tech::ChestRoom
