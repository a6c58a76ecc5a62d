// The skin registry's look-ups and the part path conversions.
#include <gtest/gtest.h>

#include "store/SkinSystem/Data/SkinDataHolder.h"
#include "store/SkinSystem/Tools/SkinTools.h"
#include "store/Skins/PlayerSkin.h"
#include "store/Skins/StickSkinData.h"

namespace {

using vantry::Commons::Skins::Data::HumanoidSkinData;
using vantry::Commons::Skins::Data::SkinData;
using vantry::Commons::Skins::Data::SkinDataHolder;
using vantry::Commons::Skins::Tools::SkinPathNullError;
using vantry::Commons::Skins::Tools::SkinTools;
using vantry::ProjectInitializer::Skins::PlayerSkin;
using vantry::ProjectInitializer::Skins::StickSkinData;

// Checks how a skin registry filled in code answers by name, type and class, and how a stored
// asset path turns into its two shorter forms. The look-up tests fill the record first, then call
// Initialize, and only then ask. The entries built here carry a name and a type and nothing else.
// The path tests run one table through both conversions; the empty path is tested apart because it
// has an error type of its own.
template <class T>
engine::AssetRef<SkinData> Skin(const std::string& name) {
  engine::AssetRef<SkinData> ref;
  auto skin = std::make_shared<T>();
  skin->name = name;
  ref.asset = skin;
  return ref;
}

TEST(SkinRegistryTest, LooksUpByNameIgnoringCaseTheFirstMatchOnly) {
  SkinDataHolder holder;
  // "Twin" and "twin" are the same key once case is ignored, so their order decides the look-up:
  // the stick at index 1 comes before the rider at index 2.
  holder.record = {Skin<PlayerSkin>("Rider_Scout"), Skin<StickSkinData>("Twin"), Skin<PlayerSkin>("twin")};
  holder.Initialize();

  EXPECT_EQ(holder.GetSkinData<PlayerSkin>("rider_scout")->Name(), "Rider_Scout");
  // The first "twin" is a stick: asking for a rider gives none, though a rider of that name follows.
  EXPECT_EQ(holder.GetSkinData<PlayerSkin>("TWIN"), nullptr);
  // Existence is answered for the asked type: the rider at index 2 counts here, although
  // GetSkinData with the same name stops at the stick and gives null.
  EXPECT_TRUE(holder.SkinExist<PlayerSkin>("TWIN"));
  EXPECT_FALSE(holder.SkinExist<StickSkinData>("Rider_Scout"));
  // Asking for a base type also returns skins derived from it, so both riders count and the stick
  // does not.
  EXPECT_EQ(holder.GetAllSkinsOfType<HumanoidSkinData>().size(), 2u);
  EXPECT_EQ(holder.GetSkinNamesOfType(1), std::vector<std::string>{"Twin"});
  EXPECT_EQ(holder.GetSkinNamesOfType(0), (std::vector<std::string>{"Rider_Scout", "twin"}));
  // The predicate is given the registry's spelling, "twin", and accepts one of the two riders. A
  // null predicate counts nothing instead of failing.
  EXPECT_EQ(holder.GetUnlockedSkinCountOfType(0, [](const std::string& n) { return n == "twin"; }), 1);
  EXPECT_EQ(holder.GetUnlockedSkinCountOfType(0, nullptr), 0);
  // A class that no skin has is an error, not an empty list.
  EXPECT_THROW(holder.GetSkinNamesOfType(7), std::out_of_range);
}

TEST(SkinRegistryTest, AMissingNameNamesItselfAndTheAskedType) {
  SkinDataHolder holder;
  holder.Initialize();
  try {
    // A name that is absent throws, while a name held by a skin of another type gives null, so
    // callers have two outcomes to handle.
    holder.GetSkinData<StickSkinData>("Stick_Lost");
    FAIL();
  } catch (const vantry::Commons::Skins::Data::SkinNotFoundError& e) {
    EXPECT_STREQ(e.what(),
                 "Unable to find 'Stick_Lost' of type vantry.ProjectInitializer.Skins.StickSkinData in the Skin "
                 "Registry. Are you sure you spelled that right?");
  }
}

TEST(SkinRegistryTest, TheLibrarysHumanoidSkinIsClassOneAndTheRidersZero) {
  // The rider skin has to answer 0 itself: with the humanoid base's 1 it would share a class with
  // the sticks.
  EXPECT_EQ(HumanoidSkinData().Class(), 1);
  EXPECT_EQ(PlayerSkin().Class(), 0);
  EXPECT_EQ(StickSkinData().Class(), 1);
}

struct PathCase {
  const char* name;
  const char* path;
  const char* displayable;  // null: throws
  const char* resource;     // null: throws
};

class SkinPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(SkinPathTest, Converts) {
  const PathCase& c = GetParam();
  if (c.displayable != nullptr) {
    EXPECT_EQ(SkinTools::ConvertToDisplayablePath(c.path), c.displayable);
  } else {
    EXPECT_THROW(SkinTools::ConvertToDisplayablePath(c.path), std::invalid_argument);
  }
  if (c.resource != nullptr) {
    EXPECT_EQ(SkinTools::ConvertToResourcePathFormat(c.path), c.resource);
  } else {
    EXPECT_THROW(SkinTools::ConvertToResourcePathFormat(c.path), std::invalid_argument);
  }
}

// The display form is what follows the last "Resources" folder; the resource form is also cut at a
// dot. The cut does not look for a file name: "v1.2/Cap" becomes "v1". With no dot to cut at,
// "Skins/Cap" can be displayed but has no resource form.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkinPathTest,
    ::testing::Values(PathCase{"Plain", "Assets/Skins/Resources/Wings/Wing01.asset", "Wings/Wing01.asset", "Wings/Wing01"},
                      PathCase{"Part", "Assets/Resources/Skins/Rider/CapScout.json", "Skins/Rider/CapScout.json",
                               "Skins/Rider/CapScout"},
                      PathCase{"LastResourcesWins", "Assets/Resources/Old/Resources/Cap.json", "Cap.json", "Cap"},
                      PathCase{"DotInFolder", "Assets/Resources/v1.2/Cap", "v1.2/Cap", "v1"},
                      PathCase{"NoExtension", "Assets/Resources/Skins/Cap", "Skins/Cap", nullptr},
                      // A path outside any "Resources" folder names no resource.
                      PathCase{"NoMarker", "Assets/Skins/Cap.json", nullptr, nullptr},
                      PathCase{"ShortNoMarker", "Cap", nullptr, nullptr},
                      PathCase{"MarkerOnly", "Assets/Resources", nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SkinPathTest, AnEmptyPathIsTheNullArgumentError) {
  for (auto convert : {&SkinTools::ConvertToDisplayablePath, &SkinTools::ConvertToResourcePathFormat}) {
    try {
      convert("");
      FAIL();
    } catch (const SkinPathNullError& e) {
      // Only these two pieces of the message are fixed; the text around them may change.
      EXPECT_NE(std::string(e.what()).find("Skin path value is empty."), std::string::npos);
      EXPECT_NE(std::string(e.what()).find("elementStringValue"), std::string::npos);
    }
  }
}

}  // namespace
