// The type and library names of the save file: the full names the writer puts in the file, the
// bare names the reader compares (assembly qualifiers stripped, so files from any library
// version read), and the allow-list of the only types the reader accepts.
#pragma once
#include <string>
#include <string_view>

namespace vantry::Commons::Data::Nrbf {

class NrbfTypeNames {
 public:
  // The library of the game's own records (power-ups, class unlock counts, daily login). Fixed
  // once: it is part of the file format, so it must never change. It is the name engines give
  // a game's script library by default, which is what older save files most likely carry.
  static constexpr std::string_view kGameLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  // The library of the store record, fixed by the store's own library.
  static constexpr std::string_view kStoreLibrary =
      "vantry.commons.store, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

  // Bare type names, as Normalize returns them.
  static constexpr std::string_view kDictionary =
      "System.Collections.Generic.Dictionary`2[[System.Int32],[System.Object]]";
  static constexpr std::string_view kComparer = "System.Collections.Generic.GenericEqualityComparer`1[[System.Int32]]";
  static constexpr std::string_view kPair = "System.Collections.Generic.KeyValuePair`2[[System.Int32],[System.Object]]";
  static constexpr std::string_view kStringList = "System.Collections.Generic.List`1[[System.String]]";
  static constexpr std::string_view kClassCountList =
      "System.Collections.Generic.List`1[[vantry.ProjectInitializer.Store.ProductClassUnlockedProductCount]]";
  static constexpr std::string_view kPowerUpPersistence = "vantry.Game.Persistence.PowerUpPersistence";
  static constexpr std::string_view kPowerUpPersistenceData = "vantry.Game.Persistence.PowerUpPersistenceData";
  static constexpr std::string_view kStorePersistence = "vantry.Commons.Store.Data.StorePersistence";
  static constexpr std::string_view kProductUnlockLevel = "vantry.Commons.Store.Data.StorePersistence+ProductUnlockLevel";
  static constexpr std::string_view kProductClassUnlockPersistence =
      "vantry.ProjectInitializer.Store.ProductClassUnlockPersistence";
  static constexpr std::string_view kProductClassUnlockedProductCount =
      "vantry.ProjectInitializer.Store.ProductClassUnlockedProductCount";
  static constexpr std::string_view kDailyLoginRewardPersistence =
      "vantry.Game.Gameplay.Systems.DailyLoginReward.DailyLoginRewardPersistence";
  static constexpr std::string_view kDailyLoginRewardClaimStates =
      "vantry.Game.Gameplay.Systems.DailyLoginReward.DailyLoginRewardClaimStates";

  // Full names with the core library's qualifiers, as the writer writes them.
  static const std::string& FullDictionary();
  static const std::string& FullComparer();
  static const std::string& FullPair();
  static const std::string& FullPairArray();
  static const std::string& FullStringList();
  static const std::string& FullClassCountList();

  // Strips the assembly qualifiers inside generic arguments:
  // "List`1[[A.B, lib, Version=1.0.0.0]]" -> "List`1[[A.B]]".
  static std::string Normalize(std::string_view name);

  // The allow-listed bare name that this class name (qualified or not) stands for, or empty
  // when such a class may not appear in a save file.
  static std::string_view KnownClass(std::string_view name);
};

}  // namespace vantry::Commons::Data::Nrbf
