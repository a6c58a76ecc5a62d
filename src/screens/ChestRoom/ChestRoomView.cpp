/*
 * Runs the chest grid from layout to closing. OnOpen has to come first, since it builds the chests
 * and resets the keys and the closing flag. A tap travels from a chest to the view, which spends a
 * key and starts that chest's tween; the tween's completion returns to the view, which shows the
 * adapter's next reward and has it collected. OnChestOpened then judges from the chests' states
 * whether to wait, ask for the buttons or close the room.
 */
#include "screens/ChestRoom/ChestRoomView.h"

#include "engine/assets/SceneFile.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "screens/ChestRoom/ChestRoomAdapter.h"
#include "screens/Results/LevelResultSeams.h"

ENGINE_REGISTER_COMPONENT(OmbrelPackages::Tech::ChestRoom::ChestRoomChest, "OmbrelPackages.Tech.ChestRoom.ChestRoomChest");
ENGINE_REGISTER_COMPONENT(OmbrelPackages::Tech::ChestRoom::ChestRoomView, "OmbrelPackages.Tech.ChestRoom.ChestRoomView");

namespace OmbrelPackages::Tech::ChestRoom {

void ChestRoomChest::OnPointerClick(engine::PointerEventData& /*data*/) {
  if (ChestRoomView* owner = view.Get()) owner->OnChestTapped(*this);
}

void ChestRoomChest::Open(ChestRoomView& owner, float duration) {
  // Set before the tween starts, so IsClosed is already false and a second tap on this chest
  // cannot spend another key.
  opening = true;
  engine::Transform& xform = GetTransform();
  openTween.Kill();
  // A squash and a pop: the lid gives way at the end of the opening.
  openTween = engine::Tweens::Punch([&xform] { return xform.LocalScale(); }, [&xform](const glm::vec3& v) { xform.SetLocalScale(v); },
                                    glm::vec3(0.18f, -0.12f, 0.0f), duration, 6, 0.6f)
                  .SetTarget(&xform)
                  .SetLink([h = engine::Ref<ChestRoomChest>(this)] { return h.Get() != nullptr; })
                  .OnComplete([self = engine::Ref<ChestRoomChest>(this), owner = engine::Ref<ChestRoomView>(&owner)] {
                    ChestRoomChest* chest = self.Get();
                    ChestRoomView* room = owner.Get();
                    if (chest == nullptr || room == nullptr) return;
                    // The flags change before the view is told, because OnChestOpened counts
                    // chests by IsOpened and would otherwise still see this one as unopened.
                    chest->opening = false;
                    chest->opened = true;
                    if (engine::Image* image = chest->chestImage.Get()) image->sprite = chest->openSprite;
                    room->OnChestOpeningEnded(*chest);
                  });
}

void ChestRoomChest::ShowContent(const engine::Sprite& sprite, const std::string& caption) {
  if (engine::Image* image = rewardImage.Get()) {
    image->sprite = sprite;
    image->GetGameObject().SetActive(true);
  }
  if (engine::Text* text = rewardText.Get()) {
    text->SetText(caption);
    text->GetGameObject().SetActive(true);
  }
}

void ChestRoomView::OnOpen() {
  ClearGrid();
  closing = false;
  // A close still pending from an earlier opening would otherwise clear the new grid and hide the
  // room.
  closeCall.Kill();
  opened = 0;
  engine::GameObject* grid = chestGrid.Get() ? &chestGrid->GetGameObject() : nullptr;
  for (int i = 0; i < chestCount && grid != nullptr; ++i) {
    engine::GameObject* copy = nullptr;
    try {
      copy = engine::InstantiateTemplate(chestTemplate, grid);
    } catch (const std::exception& error) {
      engine::Log::Error(std::string("[ChestRoomView] ") + error.what());
      // The same template would fail for the remaining chests too, so the loop stops; the room
      // then works with those already made.
      break;
    }
    ChestRoomChest* chest = copy != nullptr ? copy->GetComponent<ChestRoomChest>() : nullptr;
    if (chest == nullptr) continue;
    // Without this link OnPointerClick finds no owner and the tap does nothing.
    chest->view.Reset(this);
    chests.emplace_back(chest);
  }
  if (ChestRoomAdapter* room = adapter.Get()) {
    if (engine::Image* image = bestRewardImage.Get()) {
      image->sprite = room->BestReward().Sprite;
      image->color = glm::vec4(1.0f);
    }
  }
  FillUpKeys();
}

void ChestRoomView::FillUpKeys() {
  // Keys in the room equal the number of icons, independent of the manager's stored count. The
  // chests are not touched, so a refill midway keeps the opened ones open.
  keysLeft = KeysMaximum();
  ShowKeys();
}

int ChestRoomView::ClosedChests() const {
  int closed = 0;
  for (const auto& ref : chests) {
    // A chest that is still playing its opening is not counted, unlike in OnChestOpened.
    if (const ChestRoomChest* chest = ref.Get(); chest != nullptr && chest->IsClosed()) ++closed;
  }
  return closed;
}

void ChestRoomView::OnChestTapped(ChestRoomChest& chest) {
  // Several chests may be opening at once, as only this chest's own state, the keys and the
  // closing flag are checked.
  if (closing || !chest.IsClosed() || keysLeft <= 0) return;
  --keysLeft;
  ShowKeys();
  chest.Open(*this, openDuration);
}

void ChestRoomView::OnChestOpeningEnded(ChestRoomChest& chest) {
  ChestRoomAdapter* room = adapter.Get();
  if (room == nullptr) return;
  // The reward is read before CollectReward takes it off the front; in the reverse order the chest
  // would show the following one. Rewards thus go out in the order openings end, whatever chest
  // was picked.
  if (const ChestRoomAdapter::RewardInfo* reward = room->NextReward()) {
    chest.ShowContent(reward->Sprite, reward->SkinData ? std::string("NEW SKIN") : std::to_string(reward->Amount));
  }
  ++opened;
  room->CollectReward();
}

void ChestRoomView::OnChestOpened() {
  int unopened = 0;  // closed, or still playing its opening
  for (const auto& ref : chests) {
    if (const ChestRoomChest* chest = ref.Get(); chest != nullptr && !chest->IsOpened()) ++unopened;
  }
  if (unopened > 0) {
    // With 9 chests and 3 keys spent, 6 are closed, so the buttons are asked for. When the last
    // three are tapped and one has ended, 2 are unopened but 0 closed, so it just waits.
    if (keysLeft <= 0 && ClosedChests() > 0) {
      if (ChestRoomAdapter* room = adapter.Get()) room->ShowButtons();
    }
    return;
  }
  if (closing) return;
  // Stays set until the next OnOpen, which blocks taps and a second delayed close.
  closing = true;
  closeCall = engine::Tweens::DelayedCall(
      closeDelay,
      [self = engine::Ref<ChestRoomView>(this)] {
        ChestRoomView* view = self.Get();
        if (view == nullptr) return;
        view->ClearGrid();
        if (ChestRoomAdapter* room = view->adapter.Get()) room->Hide();
      },
      true);
}

void ChestRoomView::ClearGrid() {
  for (auto& ref : chests) {
    if (ChestRoomChest* chest = ref.Get()) engine::Destroy(&chest->GetGameObject());
  }
  chests.clear();
}

void ChestRoomView::ShowKeys() {
  for (size_t i = 0; i < keyIcons.size(); ++i) {
    // With 2 keys left of 3, icons 0 and 1 are lit and icon 2 is dimmed.
    if (engine::Image* icon = keyIcons[i].Get()) icon->color = static_cast<int>(i) < keysLeft ? keyOnColor : keyOffColor;
  }
}

}  // namespace OmbrelPackages::Tech::ChestRoom
