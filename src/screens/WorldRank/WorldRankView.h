// The simulated world ranking of the success screen: the player's rank (kept in the key-value
// settings store), made-up opponents just ahead and behind drawn by index from the nickname and
// flag tables, and a count in which the rank climbs by a gain chosen by the level's score while
// the opponents slide past. The success screen reaches it through its result seams, which the
// view fills while it lives.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/scene/ParticleSystemComponent.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenAnimationComponent.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "screens/WorldRank/WorldRankOpponentListItem.h"

namespace Ombrel::Leaderboard_FakeWorldRank {

class WorldRankView : public engine::Component {
 public:
  static constexpr const char* CURRENT_RANK_KEY = "Ombrel.WorldRank.currentRank";

  // Editor-set numbers and the opponents' tables (settings/WorldRank/WorldRankSettings).
  struct Settings {
    int startingRank = 154752;
    int lowProgressionNbRanksMIN = 10;
    int lowProgressionNbRanksMAX = 20;
    int lowProgressionMAXScore = 500;
    int midProgressionNbRanksMIN = 20;
    int midProgressionNbRanksMAX = 100;
    int midProgressionMAXScore = 3000;
    int highProgressionNbRanksMIN = 100;
    int highProgressionNbRanksMAX = 500;
    float rankMovementRankMovementPrewaitTime = 0.5f;
    engine::Ease revealEaseType = engine::Ease::InOutSine;
    std::vector<std::string> pseudos;
    std::vector<int> countryIndex;

    template <class F>
    static void Describe(F& f) {
      f.Field("startingRank", &Settings::startingRank);
      f.Field("lowProgressionNbRanksMIN", &Settings::lowProgressionNbRanksMIN);
      f.Field("lowProgressionNbRanksMAX", &Settings::lowProgressionNbRanksMAX);
      f.Field("lowProgressionMAXScore", &Settings::lowProgressionMAXScore);
      f.Field("midProgressionNbRanksMIN", &Settings::midProgressionNbRanksMIN);
      f.Field("midProgressionNbRanksMAX", &Settings::midProgressionNbRanksMAX);
      f.Field("midProgressionMAXScore", &Settings::midProgressionMAXScore);
      f.Field("highProgressionNbRanksMIN", &Settings::highProgressionNbRanksMIN);
      f.Field("highProgressionNbRanksMAX", &Settings::highProgressionNbRanksMAX);
      f.Field("rankMovementRankMovementPrewaitTime", &Settings::rankMovementRankMovementPrewaitTime);
      f.Field("revealEaseType", &Settings::revealEaseType);
      f.Field("pseudos", &Settings::pseudos);
      f.Field("countryIndex", &Settings::countryIndex);
    }

    int StartingRank() const { return startingRank; }
    float RankMovementPrewaitTime() const { return rankMovementRankMovementPrewaitTime; }
    engine::Ease RevealEaseType() const { return revealEaseType; }
    const std::vector<std::string>& Pseudos() const { return pseudos; }
    const std::vector<int>& CountryIndex() const { return countryIndex; }
  };

  template <class F>
  static void Describe(F& f) {
    f.Field("baseObject", &WorldRankView::baseObject);
    f.Field("settings", &WorldRankView::settings);
    f.Field("oppSlotsBeforePlayer", &WorldRankView::oppSlotsBeforePlayer);
    f.Field("oppSlotsAfterPlayer", &WorldRankView::oppSlotsAfterPlayer);
    f.Field("rankRevealAnimDuration", &WorldRankView::rankRevealAnimDuration);
    f.Field("newRankString", &WorldRankView::newRankString);
    f.Field("previousRankString", &WorldRankView::previousRankString);
    f.Field("leaderboardTitleString", &WorldRankView::leaderboardTitleString);
    f.Field("playerRankCg", &WorldRankView::playerRankCg);
    f.Field("countryImages", &WorldRankView::countryImages);
    f.Field("worldRankTitleText", &WorldRankView::worldRankTitleText);
    f.Field("playerRankDescText", &WorldRankView::playerRankDescText);
    f.Field("playerRankNbText", &WorldRankView::playerRankNbText);
    f.Field("playerRankPreviousMedal", &WorldRankView::playerRankPreviousMedal);
    f.Field("playerRankNextMedal", &WorldRankView::playerRankNextMedal);
    f.Field("playerRankRevealRankEffect", &WorldRankView::playerRankRevealRankEffect);
    f.Field("opponentCrossOffset", &WorldRankView::opponentCrossOffset);
    f.Field("playerCrossOffset", &WorldRankView::playerCrossOffset);
  }

  // Fills the success screen's world-rank seams; Destroyed empties them.
  void OnCreated() override;
  void OnDestroyed() override;

  // Once, when the success screen initialises.
  void Setup();
  // When the success screen prepares itself and when it closes: hidden, scale (0, 0, 1).
  void ResetVisibility();
  // Draws the gain for score, stores the new rank at once and starts the count.
  void Play(int score, std::function<void()> onDone);

  // Row layout for player rank r at progress p: who each row shows (SetOpponentRankAndNames).
  void SetOpponentRankAndNames(int r, float p);
  // Row motion for progress p (UpdateLinesPositionsAndScale).
  void UpdateLinesPositionsAndScale(float p);

  int CountOfTheOpponentsAhead() const { return static_cast<int>(oppSlotsBeforePlayer.size()); }
  int CurrentRank() const { return currentRank; }
  int NextRank() const { return nextRank; }
  bool IsCounting() const { return revealRoutine.IsRunning(); }
  const Settings& ActiveSettings() const;
  // The stored rank, or startingRank; never below the number of rows above the player, so that
  // a hand-edited or stale value cannot point at an opponent number below 0.
  int StoredRank() const;
  // Opponent number j's nickname and flag (j taken modulo the tables' lengths, never negative).
  std::string Nickname(int j) const;
  const engine::Sprite* Flag(int j) const;

  engine::Ref<engine::GameObject> baseObject;
  engine::AssetRef<Settings> settings;
  std::vector<engine::Ref<WorldRankOpponentListItem>> oppSlotsBeforePlayer;
  std::vector<engine::Ref<WorldRankOpponentListItem>> oppSlotsAfterPlayer;
  float rankRevealAnimDuration = 2.0f;
  std::string newRankString = "New rank:";
  std::string previousRankString = "Previous rank:";
  std::string leaderboardTitleString = "Palomir Ranking";
  engine::Ref<engine::CanvasGroup> playerRankCg;
  std::vector<engine::Sprite> countryImages;
  engine::Ref<engine::Text> worldRankTitleText;
  engine::Ref<engine::Text> playerRankDescText;
  engine::Ref<engine::Text> playerRankNbText;
  engine::Ref<engine::GameObject> playerRankPreviousMedal;
  engine::Ref<engine::GameObject> playerRankNextMedal;
  engine::Ref<engine::ParticleSystemComponent> playerRankRevealRankEffect;
  glm::vec3 opponentCrossOffset{-10.0f, 0.0f, 0.0f};
  glm::vec3 playerCrossOffset{5.0f, 0.0f, 0.0f};
  glm::vec3 playerRankCgStartPosition{0.0f};

 private:
  engine::Routine Reveal();
  void SetEffectEmission(bool on, float gravityModifier);
  void SetPlayerRowScale(float scale);
  void SetPlayerRowPosition(const glm::vec3& position);

  int currentRank = 0;
  int nextRank = 0;
  engine::RoutineHandle revealRoutine;
  engine::Tween scaleTween;
  std::function<void()> onDone;
};

}  // namespace Ombrel::Leaderboard_FakeWorldRank
