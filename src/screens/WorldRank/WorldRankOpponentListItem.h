// One opponent row of the world rank carousel: nickname, rank number and flag, moved and faded
// through its canvas group's object by the view.
#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Ombrel::Leaderboard_FakeWorldRank {

class WorldRankOpponentListItem : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("canvasGroup", &WorldRankOpponentListItem::canvasGroup);
    f.Field("descText", &WorldRankOpponentListItem::descText);
    f.Field("nbText", &WorldRankOpponentListItem::nbText);
    f.Field("countryImage", &WorldRankOpponentListItem::countryImage);
  }

  // The row's place: the anchored position of its group's rect transform (z 0).
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& position);
  void SetScale(float scale);
  void SetAlpha(float alpha);
  void Show(const std::string& nickname, int rank, const engine::Sprite* flag);

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Text> descText;
  engine::Ref<engine::Text> nbText;
  engine::Ref<engine::Image> countryImage;
  glm::vec3 startPosition{0.0f};
  glm::vec3 endPosition{0.0f};
};

}  // namespace Ombrel::Leaderboard_FakeWorldRank
