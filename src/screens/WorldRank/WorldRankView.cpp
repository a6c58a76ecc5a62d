/*
 * Runs the animated climb in rank. Setup records where the rows rest and where each slides to;
 * Play picks a gain, saves the new rank and starts Reveal, which each frame turns eased time into
 * a fractional rank and splits it into a shown rank r and a progress p from 0 towards 1.
 * SetOpponentRankAndNames uses the pair to choose who stands in each row, and
 * UpdateLinesPositionsAndScale uses p to place the rows, so both need the same p. One sweep of p
 * is one opponent passed.
 */
#include "screens/WorldRank/WorldRankView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Trace.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/Gameplay/Fx/SelectiveHapticTrigger.h"
#include "framework/Init/GameSystems.h"
#include "framework/Utility/Math/MathUtility.h"
#include "screens/Results/LevelResultSeams.h"

ENGINE_REGISTER_COMPONENT(Ombrel::Leaderboard_FakeWorldRank::WorldRankView, "Ombrel.Leaderboard_FakeWorldRank.WorldRankView");

namespace Ombrel::Leaderboard_FakeWorldRank {

namespace {

using vantry::Game::Gameplay::Fx::FxEventTypes;
using vantry::Game::UI::LevelResultSeams;
using vantry::ProjectInitializer::Init::GameSystems;

void Fx(FxEventTypes type) {
  if (GameSystems::FxSystem) GameSystems::FxSystem->Invoke(type);
}

void Haptic(HapticKind kind) { SelectiveHapticTrigger::Instance().Trigger(kind); }

// Non-negative remainder: opponent numbers index the tables whatever their sign.
int Wrap(int j, int n) {
  // The % operator keeps the sign of j, so -1 with n = 5 gives -1, which becomes 4. n must be
  // above 0; the callers check for empty tables first.
  const int m = j % n;
  return m < 0 ? m + n : m;
}

const WorldRankView::Settings kDefaultSettings{};

}  // namespace

void WorldRankView::OnCreated() {
  LevelResultSeams& seams = LevelResultSeams::Get();
  const engine::Ref<WorldRankView> self(this);
  // The seams hold a reference rather than a bare pointer, so each call first checks that the view
  // still exists.
  seams.worldRankSetup = [self] {
    if (WorldRankView* view = self.Get()) view->Setup();
  };
  seams.worldRankResetVisibility = [self] {
    if (WorldRankView* view = self.Get()) view->ResetVisibility();
  };
  seams.worldRankPlay = [self](int score, LevelResultSeams::Callback done) {
    if (WorldRankView* view = self.Get()) view->Play(score, std::move(done));
  };
}

void WorldRankView::OnDestroyed() {
  scaleTween.Kill();
  LevelResultSeams& seams = LevelResultSeams::Get();
  seams.worldRankSetup = {};
  seams.worldRankResetVisibility = {};
  seams.worldRankPlay = {};
}

const WorldRankView::Settings& WorldRankView::ActiveSettings() const {
  return settings ? *settings.Get() : kDefaultSettings;
}

int WorldRankView::StoredRank() const {
  const int stored = engine::KeyValueStore::GetInt(CURRENT_RANK_KEY, ActiveSettings().StartingRank());
  // With three rows above the player, a stored 1 is raised to 3, which makes the topmost opponent
  // number 0.
  return std::max(stored, CountOfTheOpponentsAhead());
}

std::string WorldRankView::Nickname(int j) const {
  const auto& pseudos = ActiveSettings().Pseudos();
  return pseudos.empty() ? std::string() : pseudos[static_cast<size_t>(Wrap(j, static_cast<int>(pseudos.size())))];
}

const engine::Sprite* WorldRankView::Flag(int j) const {
  const auto& index = ActiveSettings().CountryIndex();
  if (index.empty() || countryImages.empty()) return nullptr;
  // Two lookups: j picks a country number, and that number picks the sprite. Both wrap, so a
  // country number beyond the image list still gives a flag.
  const int country = index[static_cast<size_t>(Wrap(j, static_cast<int>(index.size())))];
  return &countryImages[static_cast<size_t>(Wrap(country, static_cast<int>(countryImages.size())))];
}

// The rows must be at rest when this runs, because the positions read here become the start of
// every later slide.
void WorldRankView::Setup() {
  if (engine::Text* title = worldRankTitleText.Get()) title->SetText(leaderboardTitleString);
  if (engine::Text* caption = playerRankDescText.Get()) caption->SetText(newRankString);
  currentRank = StoredRank();
  GetGameObject().SetActive(false);
  if (engine::GameObject* base = baseObject.Get()) base->SetActive(false);

  for (auto& row : oppSlotsBeforePlayer) {
    if (WorldRankOpponentListItem* item = row.Get()) item->startPosition = item->Position();
  }
  for (auto& row : oppSlotsAfterPlayer) {
    if (WorldRankOpponentListItem* item = row.Get()) item->startPosition = item->Position();
  }
  if (engine::CanvasGroup* player = playerRankCg.Get()) {
    if (auto* rect = player->GetGameObject().GetComponent<engine::RectTransform>()) {
      playerRankCgStartPosition = glm::vec3(rect->anchoredPosition, 0.0f);
    }
  }
  // Each row ends where the next one nearer the bottom starts: the rows above move down towards
  // the player, the nearest above to the first below, and the last below by one more step.
  const size_t before = oppSlotsBeforePlayer.size();
  const size_t after = oppSlotsAfterPlayer.size();
  auto startOf = [](const engine::Ref<WorldRankOpponentListItem>& row) {
    const WorldRankOpponentListItem* item = row.Get();
    return item != nullptr ? item->startPosition : glm::vec3(0.0f);
  };
  for (size_t k = 0; k < before; ++k) {
    WorldRankOpponentListItem* item = oppSlotsBeforePlayer[k].Get();
    if (item == nullptr) continue;
    if (k + 1 < before) {
      item->endPosition = startOf(oppSlotsBeforePlayer[k + 1]);
    } else {
      // The row just above the player is the one being overtaken, so it skips the player's place
      // and lands on the first row below. With no row below, it ends where the player stands.
      item->endPosition = after > 0 ? startOf(oppSlotsAfterPlayer[0]) : playerRankCgStartPosition;
    }
  }
  for (size_t m = 0; m < after; ++m) {
    WorldRankOpponentListItem* item = oppSlotsAfterPlayer[m].Get();
    if (item == nullptr) continue;
    if (m + 1 < after) {
      item->endPosition = startOf(oppSlotsAfterPlayer[m + 1]);
    } else if (after >= 2) {
      // Nothing lies below the last row, so its step is extended from the one before: starts at y
      // -100 and -200 give an end at -300. A single row below has no step to extend and stays put.
      item->endPosition = 2.0f * startOf(oppSlotsAfterPlayer[after - 1]) - startOf(oppSlotsAfterPlayer[after - 2]);
    } else {
      item->endPosition = item->startPosition;
    }
  }
}

void WorldRankView::ResetVisibility() {
  if (scaleTween.IsActive()) {
    // The tween must finish before the scale is zeroed below, or it would go on writing over it.
    scaleTween.Complete();
    scaleTween = {};
  }
  if (engine::GameObject* base = baseObject.Get()) base->SetActive(true);
  GetGameObject().SetActive(false);
  GetTransform().SetLocalScale(glm::vec3(0.0f, 0.0f, 1.0f));
}

void WorldRankView::Play(int score, std::function<void()> done) {
  onDone = std::move(done);
  if (engine::Text* caption = playerRankDescText.Get()) caption->SetText(previousRankString);
  if (engine::GameObject* medal = playerRankPreviousMedal.Get()) medal->SetActive(true);
  if (engine::GameObject* medal = playerRankNextMedal.Get()) medal->SetActive(false);
  SetEffectEmission(false, 0.0f);

  GetGameObject().SetActive(true);
  engine::Transform& xform = GetTransform();
  scaleTween.Kill();
  scaleTween = engine::Tweens::To<glm::vec3>([&xform] { return xform.LocalScale(); },
                                             [&xform](const glm::vec3& v) { xform.SetLocalScale(v); }, glm::vec3(1.0f), 0.5f)
                   .SetTarget(&xform)
                   .SetLink([h = engine::Ref<WorldRankView>(this)] { return h.Get() != nullptr; });

  currentRank = StoredRank();
  SetOpponentRankAndNames(currentRank, 0.0f);

  const Settings& s = ActiveSettings();
  int low = s.highProgressionNbRanksMIN, high = s.highProgressionNbRanksMAX;
  bool effectShown = true;
  // The limits are exclusive: with the default settings 499 is in the low band, 500 in the middle
  // one and 3000 in the high one. Only the low band hides the particle effect.
  if (score < s.lowProgressionMAXScore) {
    low = s.lowProgressionNbRanksMIN, high = s.lowProgressionNbRanksMAX;
    effectShown = false;
  } else if (score < s.midProgressionMAXScore) {
    low = s.midProgressionNbRanksMIN, high = s.midProgressionNbRanksMAX;
  }
  if (engine::ParticleSystemComponent* effect = playerRankRevealRankEffect.Get()) effect->GetGameObject().SetActive(effectShown);
  // A band whose maximum is not above its minimum gives its minimum rather than an error.
  const int gain = high > low ? vantry::Commons::Utility::Math::MathUtility::NextRandom(low, high) : low;
  // A better rank is a smaller number, so the gain is subtracted: 154752 with a gain of 15 becomes
  // 154737. The result is saved before the animation, so an interrupted count does not lose it.
  nextRank = std::max(currentRank - gain, CountOfTheOpponentsAhead());
  engine::KeyValueStore::SetInt(CURRENT_RANK_KEY, nextRank);
  engine::KeyValueStore::Save();
  if (engine::Trace::Enabled()) {
    engine::Trace::Line("rank", "from " + std::to_string(currentRank) + " to " + std::to_string(nextRank) + " score " +
                                    std::to_string(score));
  }

  // Ends a count still running, since two of them would both move the same rows.
  StopRoutine(revealRoutine);
  revealRoutine = StartRoutine(Reveal());
}

// An opponent's rank equals its number while it is ahead and is one higher once passed. With three
// rows above, r = 100 and p = 0.4 show opponents 97, 98 and 99 above and 100 as rank 101 below.
// Just past halfway r is 99 and p is 0.6: the same opponents keep their rows, and only the passed
// one changes, from rank 99 to 100. Changing one branch without the other would make names jump
// between rows in mid-slide.
void WorldRankView::SetOpponentRankAndNames(int r, float p) {
  if (engine::Text* rank = playerRankNbText.Get()) rank->SetText(std::to_string(r));
  const int b = CountOfTheOpponentsAhead();
  for (int k = 0; k < b; ++k) {
    WorldRankOpponentListItem* item = oppSlotsBeforePlayer[static_cast<size_t>(k)].Get();
    if (item == nullptr) continue;
    int j = 0, rank = 0;
    if (p < 0.5f) {
      j = r - b + k, rank = j;
    } else if (k < b - 1) {
      j = r - b + 1 + k, rank = j;
    } else {
      j = r, rank = r + 1;  // the one being passed
    }
    item->Show(Nickname(j), rank, Flag(j));
  }
  for (size_t m = 0; m < oppSlotsAfterPlayer.size(); ++m) {
    WorldRankOpponentListItem* item = oppSlotsAfterPlayer[m].Get();
    if (item == nullptr) continue;
    const int j = r + static_cast<int>(m) + (p < 0.5f ? 0 : 1);
    item->Show(Nickname(j), j + 1, Flag(j));
  }
}

void WorldRankView::UpdateLinesPositionsAndScale(float p) {
  // A parabola that is 0 at p = 0 and p = 1 and peaks at 1 for p = 0.5; p = 0.25 gives 0.75. It
  // pushes the player and the passed row apart sideways and scales them in opposite directions,
  // then brings both back by the end of the sweep.
  const float bump = 1.0f - (2.0f * p - 1.0f) * (2.0f * p - 1.0f);
  const float d = std::clamp(p, 0.0f, 1.0f);
  SetPlayerRowScale(1.1f + 0.05f * bump);
  const size_t before = oppSlotsBeforePlayer.size();
  for (size_t k = 0; k < before; ++k) {
    WorldRankOpponentListItem* item = oppSlotsBeforePlayer[k].Get();
    if (item == nullptr) continue;
    glm::vec3 position = item->startPosition + d * (item->endPosition - item->startPosition);
    if (k + 1 == before) {
      position += bump * opponentCrossOffset;
      item->SetScale(1.0f - 0.05f * bump);
    }
    item->SetPosition(position);
    // The top row fades from 0 to 0.5 and the second from 0.5 to 1, so when p restarts and names
    // shift down a row, each opponent keeps its opacity. The last two rows below mirror this.
    if (k == 0) item->SetAlpha(0.5f * p);
    if (k == 1) item->SetAlpha(0.5f + 0.5f * p);
  }
  SetPlayerRowPosition(playerRankCgStartPosition + bump * playerCrossOffset);
  const size_t after = oppSlotsAfterPlayer.size();
  for (size_t m = 0; m < after; ++m) {
    WorldRankOpponentListItem* item = oppSlotsAfterPlayer[m].Get();
    if (item == nullptr) continue;
    item->SetPosition(item->startPosition + d * (item->endPosition - item->startPosition));
    if (m + 1 == after) item->SetAlpha(0.5f * (1.0f - p));
    if (after >= 2 && m + 2 == after) item->SetAlpha(0.5f + 0.5f * (1.0f - p));
  }
}

engine::Routine WorldRankView::Reveal() {
  UpdateLinesPositionsAndScale(0.0f);
  if (engine::Text* caption = playerRankDescText.Get()) caption->SetText(newRankString);
  co_await engine::WaitSeconds{ActiveSettings().RankMovementPrewaitTime()};

  if (engine::GameObject* medal = playerRankPreviousMedal.Get()) medal->SetActive(false);
  if (engine::GameObject* medal = playerRankNextMedal.Get()) medal->SetActive(true);
  const int from = currentRank;
  int shown = from;
  SetEffectEmission(true, 0.0f);
  float t = 0.0f;
  // A duration of zero or less skips the loop, and with it the division, and goes straight to the
  // final rank.
  while (t < rankRevealAnimDuration) {
    const float e = engine::Easing::Evaluate(ActiveSettings().RevealEaseType(), t / rankRevealAnimDuration);
    const float v = static_cast<float>(from) + e * static_cast<float>(nextRank - from);
    const int r = static_cast<int>(std::nearbyint(v));  // the default rounding mode: halves to even
    // Progress is the distance from v up to the next whole rank, subtracted from 1... in effect
    // how far v has dropped below it: 99.6 gives 0.4 and 99.4 gives 0.6. A whole v would come out
    // as 1, so it is set to 0, the resting layout for that rank.
    const float p = v == static_cast<float>(r) ? 0.0f : std::floor(v) - v + 1.0f;
    // At most one light tap per frame, however many ranks the count crossed in it.
    if (r != shown) Haptic(HapticKind::ImpactLight);
    // Gravity climbs from 0.1 to 1 over the first quarter of the eased progress, holds, and falls
    // back over the last quarter; 0.125 and 0.875 both give 0.55.
    float gravity = 1.0f;
    if (e < 0.25f) {
      gravity = 0.1f + 0.9f * std::min(4.0f * e, 1.0f);
    } else if (e > 0.75f) {
      gravity = 1.0f - 0.9f * std::min(4.0f * (e - 0.75f), 1.0f);
    }
    SetEffectEmission(true, gravity);
    SetOpponentRankAndNames(r, p);
    UpdateLinesPositionsAndScale(p);
    Fx(FxEventTypes::New_Rank_Carousel_Update);
    shown = r;
    co_await engine::NextFrame{};
    // Time is added after the wait, so the first pass draws progress 0 and each later one uses its
    // own frame's delta.
    t += engine::Time::DeltaTime();
  }
  SetEffectEmission(false, 0.0f);
  Haptic(HapticKind::ImpactHeavy);
  // The loop ends without drawing the end value, so the exact final rank and resting layout are
  // set here.
  SetOpponentRankAndNames(nextRank, 0.0f);
  UpdateLinesPositionsAndScale(0.0f);
  Fx(FxEventTypes::New_Rank_Carousel_Finished);
  if (engine::Trace::Enabled()) engine::Trace::Line("rank", "shown " + std::to_string(nextRank));
  // The handle is cleared before the callback runs, so a Play called from inside it does not stop
  // this routine.
  revealRoutine = {};
  if (onDone) {
    // The callback is moved to a local first, so that it can set a new onDone without replacing
    // the function being run.
    auto done = std::move(onDone);
    onDone = {};
    done();
  }
}

void WorldRankView::SetEffectEmission(bool on, float gravityModifier) {
  engine::ParticleSystemComponent* effect = playerRankRevealRankEffect.Get();
  if (effect == nullptr) return;
  // Only emission is switched; the effect object's active state is left as Play set it.
  effect->System().emissionEnabled = on;
  effect->System().settings.gravityModifier = gravityModifier;
}

void WorldRankView::SetPlayerRowScale(float scale) {
  if (engine::CanvasGroup* player = playerRankCg.Get()) player->GetGameObject().GetTransform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
}

void WorldRankView::SetPlayerRowPosition(const glm::vec3& position) {
  engine::CanvasGroup* player = playerRankCg.Get();
  if (player == nullptr) return;
  if (auto* rect = player->GetGameObject().GetComponent<engine::RectTransform>()) rect->anchoredPosition = glm::vec2(position);
}

}  // namespace Ombrel::Leaderboard_FakeWorldRank
