// The world rank carousel: the gain band chosen by the score, the floor at the rows above, the
// rank stored before the count, who each row shows around a step, the rows' motion, and the
// count's end.
#include <gtest/gtest.h>

#include "engine/platform/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "screens/Popups/PopupsFixture.h"
#include "screens/WorldRank/WorldRankView.h"

namespace {

using Ombrel::Leaderboard_FakeWorldRank::WorldRankOpponentListItem;
using Ombrel::Leaderboard_FakeWorldRank::WorldRankView;

// Builds the carousel by hand: a player line with two opponent rows above and two below, and
// settings with known nicknames. Tests either call Play and step through the whole count, or call
// the two drawing methods directly with a chosen progress.
class WorldRankViewTest : public testing_support::PopupsFixture {
 protected:
  void SetUp() override {
    PopupsFixture::SetUp();
    // The effect type is captured by value, so each listener records its own name.
    for (FxEventTypes e : {FxEventTypes::New_Rank_Carousel_Update, FxEventTypes::New_Rank_Carousel_Finished}) {
      Systems::FxSystem->AddListenerTo(e, vantry::Game::Gameplay::Fx::FxListener([this, e](const auto*) {
        fx.push_back(vantry::Game::Gameplay::Fx::NameOf(e));
      }));
    }
    base = engine::GameObject::Create("Frame", scene);
    engine::GameObject* root = engine::GameObject::Create("WorldRank", scene);
    root->AddComponent<engine::RectTransform>();
    // Rows 100 apart from the top: two above the player, the player, two below.
    above0 = Row(*root, "Above0", 200);
    above1 = Row(*root, "Above1", 100);
    below0 = Row(*root, "Below0", -100);
    below1 = Row(*root, "Below1", -200);
    engine::GameObject* player = engine::GameObject::CreateChild(*root, "Player");
    player->AddComponent<engine::RectTransform>();
    view = root->AddComponent<WorldRankView>();
    view->playerRankCg.Reset(player->AddComponent<engine::CanvasGroup>());
    view->playerRankNbText.Reset(engine::GameObject::CreateChild(*player, "Rank")->AddComponent<engine::Text>());
    view->playerRankDescText.Reset(engine::GameObject::CreateChild(*player, "Caption")->AddComponent<engine::Text>());
    view->baseObject.Reset(base);
    // Both lists run from top to bottom, so the row nearest the player is the last one above and
    // the first one below. Their length matters too: two rows above make 2 the best rank the
    // player can reach.
    view->oppSlotsBeforePlayer = {engine::Ref<WorldRankOpponentListItem>(above0), engine::Ref<WorldRankOpponentListItem>(above1)};
    view->oppSlotsAfterPlayer = {engine::Ref<WorldRankOpponentListItem>(below0), engine::Ref<WorldRankOpponentListItem>(below1)};
    settings = std::make_shared<WorldRankView::Settings>();
    // Five names for four rows, so that a shift by one row brings in a name that was not on screen
    // before.
    settings->pseudos = {"p0", "p1", "p2", "p3", "p4"};
    settings->countryIndex = {0};
    view->settings.asset = settings;
    // Called last, once the rows stand at their places and the references and settings are filled
    // in.
    view->Setup();
  }

  WorldRankOpponentListItem* Row(engine::GameObject& root, const char* name, float y) {
    engine::GameObject* row = engine::GameObject::CreateChild(root, name);
    row->AddComponent<engine::RectTransform>()->anchoredPosition = {0.0f, y};
    auto* item = row->AddComponent<WorldRankOpponentListItem>();
    item->canvasGroup.Reset(row->AddComponent<engine::CanvasGroup>());
    item->descText.Reset(engine::GameObject::CreateChild(*row, "Name")->AddComponent<engine::Text>());
    item->nbText.Reset(engine::GameObject::CreateChild(*row, "Rank")->AddComponent<engine::Text>());
    return item;
  }
  // Name and rank in one string, such as "p0 #10", so a row is compared in one check.
  static std::string Shown(const WorldRankOpponentListItem* row) { return row->descText->GetText() + " #" + row->nbText->GetText(); }
  // The fallback of -1 stands for no stored rank.
  static int Stored() { return engine::KeyValueStore::GetInt(WorldRankView::CURRENT_RANK_KEY, -1); }

  engine::GameObject* base = nullptr;
  WorldRankView* view = nullptr;
  WorldRankOpponentListItem *above0 = nullptr, *above1 = nullptr, *below0 = nullptr, *below1 = nullptr;
  std::shared_ptr<WorldRankView::Settings> settings;
};

// One score, with the lowest and highest gain its band may give, both included.
struct BandCase {
  const char* name;
  int score;
  int minGain, maxGain;
  bool effectShown;
};

class WorldRankBandTest : public WorldRankViewTest, public testing::WithParamInterface<BandCase> {};

TEST_P(WorldRankBandTest, GainIsDrawnFromTheScoresBandAndStoredAtOnce) {
  const BandCase& c = GetParam();
  engine::GameObject* effect = engine::GameObject::Create("Effect", scene);
  view->playerRankRevealRankEffect.Reset(effect->AddComponent<engine::ParticleSystemComponent>());
  // Starts far above any band's gain, so the first draw replaces it.
  int smallest = 1 << 30, largest = 0;
  for (int i = 0; i < 60; ++i) {
    // Put back on every pass, because each Play stores an advanced rank and the next gain would
    // otherwise be measured from there.
    engine::KeyValueStore::SetInt(WorldRankView::CURRENT_RANK_KEY, 100000);
    view->Play(c.score, {});
    const int gain = 100000 - Stored();
    smallest = std::min(smallest, gain);
    largest = std::max(largest, gain);
    // No frame is stepped in this loop: the new rank is already stored while the count still
    // stands at the old one, so leaving during the count loses nothing.
    EXPECT_EQ(view->NextRank(), Stored());
    EXPECT_EQ(view->CurrentRank(), 100000);
    EXPECT_EQ(effect->ActiveSelf(), c.effectShown);
  }
  EXPECT_GE(smallest, c.minGain);
  EXPECT_LE(largest, c.maxGain);
  // The narrowest band has ten values, so 60 equal draws from a working generator are practically
  // impossible.
  EXPECT_LT(smallest, largest);  // drawn, not fixed
}

// The scores sit on both sides of each limit: 499 and 500, then 2999 and 3000. A comparison that
// is off by one puts one of them in the wrong band.
INSTANTIATE_TEST_SUITE_P(Bands, WorldRankBandTest,
                         testing::Values(BandCase{"Score0", 0, 10, 19, false}, BandCase{"Score499", 499, 10, 19, false},
                                         BandCase{"Score500", 500, 20, 99, true}, BandCase{"Score2999", 2999, 20, 99, true},
                                         BandCase{"Score3000", 3000, 100, 499, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldRankViewTest, FirstSuccessStartsFromTheStartingRank) {
  // Nothing has been stored yet, so the start must come from the view's own default.
  view->Play(400, {});
  EXPECT_EQ(view->CurrentRank(), 154752);
  EXPECT_GE(154752 - Stored(), 10);
  EXPECT_LE(154752 - Stored(), 19);
}

TEST_F(WorldRankViewTest, RankNeverGoesBelowTheRowsAboveThePlayer) {
  struct Case {
    int stored;
    int expectedStart;
  };
  // A rank at the floor stays there; a hand-edited value below it (or negative) is read as the floor.
  for (const Case c : {Case{2, 2}, Case{5, 5}, Case{1, 2}, Case{-40, 2}}) {
    engine::KeyValueStore::SetInt(WorldRankView::CURRENT_RANK_KEY, c.stored);
    view->Play(5000, {});
    EXPECT_EQ(view->CurrentRank(), c.expectedStart) << c.stored;
    // A score of 5000 gains at least 100 ranks, which would take every one of these starts far
    // below zero; the result is held at 2.
    EXPECT_EQ(Stored(), 2) << c.stored;
    StepSeconds(3.0f);
    // At rank 2 the two rows above take ranks 0 and 1, the lowest possible; a lower player rank
    // would give them negative numbers.
    EXPECT_EQ(Shown(above0), "p0 #0") << c.stored;
    EXPECT_EQ(Shown(above1), "p1 #1") << c.stored;
  }
}

TEST_F(WorldRankViewTest, RowsShowTheOpponentsAroundThePlayerAndSwapAtMidStep) {
  struct Case {
    float p;
    const char* rows[4];  // above 0, above 1, below 0, below 1
  };
  // Player at rank 12 with five nicknames: opponent j is p(j mod 5), ahead at rank j, behind at j + 1.
  for (const Case& c : {Case{0.0f, {"p0 #10", "p1 #11", "p2 #13", "p3 #14"}}, Case{0.49f, {"p0 #10", "p1 #11", "p2 #13", "p3 #14"}},
                        Case{0.5f, {"p1 #11", "p2 #13", "p3 #14", "p4 #15"}}, Case{0.9f, {"p1 #11", "p2 #13", "p3 #14", "p4 #15"}}}) {
    // At rank 12 the rows hold opponents 10 to 13, and from half a step on opponents 11 to 14.
    // Opponent 12 (12 mod 5 gives p2) then moves into the row just above, yet shows #13, because
    // by that time this row is passing below the player.
    view->SetOpponentRankAndNames(12, c.p);
    EXPECT_EQ(Shown(above0), c.rows[0]) << c.p;
    EXPECT_EQ(Shown(above1), c.rows[1]) << c.p;
    EXPECT_EQ(Shown(below0), c.rows[2]) << c.p;
    EXPECT_EQ(Shown(below1), c.rows[3]) << c.p;
    // The player's number depends on the rank alone, not on the progress.
    EXPECT_EQ(view->playerRankNbText->GetText(), "12");
  }
}

TEST_F(WorldRankViewTest, NearestOpponentSlidesBelowThePlayerSwingingAtMidStep) {
  // Sideways offsets only, so the swing appears in x and the slide in y, each checked separately.
  view->opponentCrossOffset = {-10.0f, 0.0f, 0.0f};
  view->playerCrossOffset = {5.0f, 0.0f, 0.0f};
  auto y = [](const WorldRankOpponentListItem* row) { return row->Position().y; };
  auto x = [](const WorldRankOpponentListItem* row) { return row->Position().x; };
  engine::Transform& player = view->playerRankCg->GetGameObject().GetTransform();
  auto* playerRect = view->playerRankCg->GetGameObject().GetComponent<engine::RectTransform>();

  view->UpdateLinesPositionsAndScale(0.0f);
  EXPECT_FLOAT_EQ(y(above1), 100.0f);
  EXPECT_FLOAT_EQ(player.LocalScale().x, 1.1f);
  EXPECT_FLOAT_EQ(above0->canvasGroup->alpha, 0.0f);
  EXPECT_FLOAT_EQ(below1->canvasGroup->alpha, 0.5f);

  view->UpdateLinesPositionsAndScale(0.5f);
  // From 100 to -100 the middle is 0, level with the player. The sideways offset is at its full
  // value here and is back to none at the end of the step.
  EXPECT_FLOAT_EQ(y(above1), 0.0f);  // halfway to the first row below
  EXPECT_FLOAT_EQ(x(above1), -10.0f);
  EXPECT_FLOAT_EQ(above1->canvasGroup->GetGameObject().GetTransform().LocalScale().x, 0.95f);
  EXPECT_FLOAT_EQ(player.LocalScale().x, 1.15f);
  EXPECT_FLOAT_EQ(playerRect->anchoredPosition.x, 5.0f);
  // The other rows move down by one spacing of 100 per step, so by 50 at half: 200 becomes 150,
  // and -100 becomes -150.
  EXPECT_FLOAT_EQ(y(above0), 150.0f);
  EXPECT_FLOAT_EQ(y(below0), -150.0f);

  view->UpdateLinesPositionsAndScale(1.0f);
  EXPECT_FLOAT_EQ(y(above0), 100.0f);
  EXPECT_FLOAT_EQ(y(above1), -100.0f);
  EXPECT_FLOAT_EQ(y(below1), -300.0f);  // one more step past the last row
  EXPECT_FLOAT_EQ(x(above1), 0.0f);
  // The row entering at the top fades in from 0 to 0.5 while the one leaving at the bottom fades
  // from 0.5 to 0, so neither appears nor vanishes abruptly.
  EXPECT_FLOAT_EQ(above0->canvasGroup->alpha, 0.5f);
  EXPECT_FLOAT_EQ(above1->canvasGroup->alpha, 1.0f);
  EXPECT_FLOAT_EQ(below1->canvasGroup->alpha, 0.0f);
}

TEST_F(WorldRankViewTest, CountEndsOnTheNewRankOnceWithItsSignals) {
  // The upper limit is excluded from the draw, so 15 and 16 always give 15 and the end rank is
  // known: 1000 - 15 = 985.
  settings->lowProgressionNbRanksMIN = 15;
  settings->lowProgressionNbRanksMAX = 16;
  engine::KeyValueStore::SetInt(WorldRankView::CURRENT_RANK_KEY, 1000);
  int done = 0;
  view->ResetVisibility();
  EXPECT_TRUE(base->ActiveSelf());
  view->Play(100, [&done] { ++done; });
  EXPECT_TRUE(view->GetGameObject().ActiveSelf());
  StepSeconds(0.4f);
  // The number has not moved either, although the new rank is already stored.
  EXPECT_EQ(Count(fx, "New_Rank_Carousel_Update"), 0);  // still waiting before the count
  EXPECT_EQ(view->playerRankNbText->GetText(), "1000");
  StepSeconds(3.0f);
  EXPECT_FALSE(view->IsCounting());
  EXPECT_EQ(done, 1);
  EXPECT_EQ(view->playerRankNbText->GetText(), "985");
  EXPECT_EQ(view->playerRankDescText->GetText(), "New rank:");
  // Two seconds are about 120 frames; the bound of 100 leaves room for the edges of the count.
  EXPECT_GT(Count(fx, "New_Rank_Carousel_Update"), 100);  // every frame of 2 s
  EXPECT_EQ(Count(fx, "New_Rank_Carousel_Finished"), 1);
  // Whatever scaling the animation applied, the view ends at its normal size.
  EXPECT_FLOAT_EQ(view->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(WorldRankViewTest, PlayDuringACountRestartsFromTheAdvancedRank) {
  settings->lowProgressionNbRanksMIN = 15;
  settings->lowProgressionNbRanksMAX = 16;
  engine::KeyValueStore::SetInt(WorldRankView::CURRENT_RANK_KEY, 1000);
  view->Play(100, {});
  // After the initial wait and within the two seconds of counting, so the first count is still
  // running.
  StepSeconds(1.0f);
  view->Play(100, {});
  // The second Play starts from the stored 985, not from the number shown at that moment, and then
  // stores 985 - 15 = 970.
  EXPECT_EQ(view->CurrentRank(), 985);
  EXPECT_EQ(Stored(), 970);
  StepSeconds(3.0f);
  // Only the second count finishes; the replaced one must not signal its end as well.
  EXPECT_EQ(Count(fx, "New_Rank_Carousel_Finished"), 1);
  EXPECT_EQ(view->playerRankNbText->GetText(), "970");
}

}  // namespace
