/*
 * Applies the view's layout values to one row and fills in its texts and flag. Movement, scale and
 * fading all go through the canvas group's object, and a reference that is not set turns the
 * matching call into a no-op.
 */
#include "screens/WorldRank/WorldRankOpponentListItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(Ombrel::Leaderboard_FakeWorldRank::WorldRankOpponentListItem,
                          "Ombrel.Leaderboard_FakeWorldRank.WorldRankOpponentListItem");

namespace Ombrel::Leaderboard_FakeWorldRank {

namespace {

engine::RectTransform* RectOf(const engine::Ref<engine::CanvasGroup>& group) {
  engine::CanvasGroup* g = group.Get();
  // Null when the group is unset or its object has no rect transform; Position then reads as zero
  // and SetPosition does nothing.
  return g != nullptr ? g->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

glm::vec3 WorldRankOpponentListItem::Position() const {
  const engine::RectTransform* rect = RectOf(canvasGroup);
  return rect != nullptr ? glm::vec3(rect->anchoredPosition, 0.0f) : glm::vec3(0.0f);
}

void WorldRankOpponentListItem::SetPosition(const glm::vec3& position) {
  if (engine::RectTransform* rect = RectOf(canvasGroup)) rect->anchoredPosition = glm::vec2(position);
}

void WorldRankOpponentListItem::SetScale(float scale) {
  if (engine::CanvasGroup* g = canvasGroup.Get()) g->GetGameObject().GetTransform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
}

void WorldRankOpponentListItem::SetAlpha(float alpha) {
  if (engine::CanvasGroup* g = canvasGroup.Get()) g->alpha = alpha;
}

void WorldRankOpponentListItem::Show(const std::string& nickname, int rank, const engine::Sprite* flag) {
  if (engine::Text* text = descText.Get()) text->SetText(nickname);
  if (engine::Text* text = nbText.Get()) text->SetText(std::to_string(rank));
  // A null flag keeps the sprite the row had before, while the name and rank still change.
  if (engine::Image* image = countryImage.Get(); image != nullptr && flag != nullptr) image->sprite = *flag;
}

}  // namespace Ombrel::Leaderboard_FakeWorldRank
