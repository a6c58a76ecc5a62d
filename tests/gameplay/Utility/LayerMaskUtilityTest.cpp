// The layer registry against the packaged layer table: numbers and masks kept apart, the rider's
// collisions, and a table that lacks a layer stopping the start-up.
#include <gtest/gtest.h>

#include <filesystem>

#include "PalomirBuildInfo.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"
#include "fakes/EngineFixture.h"
#include "framework/Utility/FrameworkError.h"
#include "gameplay/Utility/LayerMaskUtility.h"

namespace {

using vantry::Commons::Utility::FrameworkError;
using vantry::Game::Utility::LayerMaskUtility;

class LayerMaskUtilityTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The registry is static and outlives a test, so it is emptied on both sides of each one.
    // Otherwise names registered by one test could answer lookups in the next.
    LayerMaskUtility::ResetForTests();
  }
  void TearDown() override {
    LayerMaskUtility::ResetForTests();
    EngineFixture::TearDown();
  }
  void LoadPackagedLayers() {
    // The asset root points at the packaged files just for this load. It then goes back to the
    // fixture's own root, so later asset reads in the test do not touch the packaged folder.
    engine::Assets::SetRoot(PALOMIR_ASSETS_DIR);
    engine::Physics::LoadLayerSettings();
    engine::Assets::SetRoot(root_);
  }
};

TEST_F(LayerMaskUtilityTest, PackagedTableNamesEveryLayerAndTheRiderMeetsWhatItMust) {
  LoadPackagedLayers();
  ASSERT_NO_THROW(LayerMaskUtility::InitializeLayerMasks());
  EXPECT_EQ(engine::Layers::NameToLayer("Default"), 0);
  // Ground is known to the engine's table but is not one of the registry's names, which is why it
  // is asked for here and not through LayerMaskUtility.
  EXPECT_GE(engine::Layers::NameToLayer("Ground"), 0);

  const int player = LayerMaskUtility::GetLayerNumber(LayerMaskUtility::PlayerLayerName);
  const struct {
    const char* layer;
    bool collides;
  } cases[] = {
      {LayerMaskUtility::RailLayerName, true},
      {LayerMaskUtility::LevelEndWallLayerName, true},
      {LayerMaskUtility::InactiveRailLayerName, false},
      {LayerMaskUtility::LevelEndMultiplierLayerName, true},
      {LayerMaskUtility::TrampolineLayerName, true},
      {LayerMaskUtility::MagnetisableCollectibleLayerName, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layer);
    // The physics table answers whether a pair is ignored, so the answer is negated to compare it
    // with collides.
    EXPECT_EQ(!engine::Physics::GetIgnoreLayerCollision(player, LayerMaskUtility::GetLayerNumber(c.layer)), c.collides);
  }
}

TEST_F(LayerMaskUtilityTest, OneNameGivesTheLayerNumberAndAListGivesABitMask) {
  LoadPackagedLayers();
  LayerMaskUtility::InitializeLayerMasks();
  const int rail = engine::Layers::NameToLayer("Rail");
  const int trampoline = engine::Layers::NameToLayer("Trampoline");
  EXPECT_EQ(LayerMaskUtility::GetLayerNumber("Rail"), rail);
  const uint32_t mask = LayerMaskUtility::GetLayerMask({"Rail", "Trampoline"});
  // A number and a mask are not interchangeable. If the two layers were 8 and 9, the number of the
  // first would be 8 and the mask 256 + 512 = 768.
  EXPECT_EQ(mask, (1u << rail) | (1u << trampoline));
  EXPECT_EQ(__builtin_popcount(mask), 2);
  // Repeated names are merged with OR. Adding the bit twice would carry into the next one and
  // select a different layer.
  EXPECT_EQ(LayerMaskUtility::GetLayerMask({"Rail", "Rail"}), 1u << rail);
  // The registry holds the seven names of the game, in their order.
  ASSERT_EQ(LayerMaskUtility::Entries().size(), 7u);
  EXPECT_EQ(LayerMaskUtility::Entries().front().first, "Rail");
  EXPECT_EQ(LayerMaskUtility::Entries().back().first, "LevelEndWall");
}

TEST_F(LayerMaskUtilityTest, EmptyListsAndUnregisteredNamesAreErrors) {
  LoadPackagedLayers();
  LayerMaskUtility::InitializeLayerMasks();
  try {
    LayerMaskUtility::GetLayerMask(std::span<const std::string_view>{});
    ADD_FAILURE() << "an empty list gave a mask";
  } catch (const FrameworkError& e) {
    EXPECT_EQ(e.GetKind(), FrameworkError::Kind::Argument);
    EXPECT_STREQ(e.what(), "LayerMask name list can not be empty or null");
  }
  // The plus sign turns each lambda into a plain function pointer, which gives the two entries one
  // common type. The second call shows that one registered name in a list does not make up for an
  // unregistered one.
  for (auto call : {+[] { LayerMaskUtility::GetLayerNumber("Ground"); },
                    +[] { LayerMaskUtility::GetLayerMask({"Rail", "Water"}); }}) {
    try {
      call();
      ADD_FAILURE() << "an unregistered name was answered";
    } catch (const FrameworkError& e) {
      EXPECT_EQ(e.GetKind(), FrameworkError::Kind::KeyNotFound);
    }
  }
}

TEST_F(LayerMaskUtilityTest, ATableWithoutOneOfTheGamesLayersStopsTheStartUpAndKeepsTheRegistry) {
  LoadPackagedLayers();
  LayerMaskUtility::InitializeLayerMasks();
  const int rail = LayerMaskUtility::GetLayerNumber("Rail");
  // Blanking the name takes the layer out of the engine's table after the registry has been
  // filled, so the second initialization meets a gap the first did not.
  engine::Layers::SetName(engine::Layers::NameToLayer("Trampoline"), "");
  try {
    LayerMaskUtility::InitializeLayerMasks();
    ADD_FAILURE() << "the registry was filled without Trampoline";
  } catch (const FrameworkError& e) {
    EXPECT_EQ(e.GetKind(), FrameworkError::Kind::KeyNotFound);
    EXPECT_EQ(e.ParamName(), "Trampoline");
    EXPECT_NE(std::string(e.what()).find("settings/PhysicsLayers"), std::string::npos) << e.what();
  }
  // The failed refill must leave the earlier entries usable. If it had emptied the registry first,
  // this lookup would throw.
  EXPECT_EQ(LayerMaskUtility::GetLayerNumber("Rail"), rail);
}

}  // namespace
