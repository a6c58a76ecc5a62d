// One level's cell on the zone strip: its number and whether it is passed, current or upcoming,
// with a mark on a bonus level.
#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vantry::Game::UI {

// Holds no zone logic: ZoneLevelsPanel decides number, state and mark and passes them in through
// SetupElement.
class ZoneLevelElement : public engine::Component {
 public:
  // Relative to the finished level: Current is that level's own cell, not the one to be played
  // next.
  enum class LevelState { Passed = 0, Current = 1, Upcoming = 2 };

  template <class F>
  static void Describe(F& f) {
    f.Field("bgImageFill", &ZoneLevelElement::bgImageFill);
    f.Field("overlayIcon", &ZoneLevelElement::overlayIcon);
    f.Field("levelNumberTxt", &ZoneLevelElement::levelNumberTxt);
    f.Field("passedLevelColor", &ZoneLevelElement::passedLevelColor);
    f.Field("currentLevelColor", &ZoneLevelElement::currentLevelColor);
    f.Field("upcomingLevelColor", &ZoneLevelElement::upcomingLevelColor);
  }

  // The number is displayed as given, so pass a one-based one: level index 14 is passed as 15.
  void SetupElement(int levelNumber, bool enableOverlayIcon, LevelState levelState);
  void SetOverlayIconSprite(const engine::Sprite& sprite);

  // These return what the last SetupElement call received; before the first they give 0, Upcoming
  // and false.
  int LevelNumber() const { return levelNumber; }
  LevelState State() const { return state; }
  bool HasOverlay() const { return overlay; }

  // One of these is copied to the background during SetupElement, so a later change shows only
  // after another call.
  glm::vec4 passedLevelColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 currentLevelColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 upcomingLevelColor{1.0f, 1.0f, 1.0f, 1.0f};

 private:
  engine::Ref<engine::Image> bgImageFill;
  engine::Ref<engine::Image> overlayIcon;
  engine::Ref<engine::Text> levelNumberTxt;
  int levelNumber = 0;
  LevelState state = LevelState::Upcoming;
  bool overlay = false;
};

}  // namespace vantry::Game::UI
