// Keeps the chest-room keys: how many are held and the level index of the last one, both in the
// key-value settings store (written at each change), and opens the room at a level end when
// enough keys are held. A scene singleton of "Main"; the first instance creates the room.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/Events/Event.h"

namespace OmbrelPackages::Tech::ChestRoom {

class ChestRoomKeysManager : public engine::Component {
 public:
  static constexpr const char* TOTAL_COLLECTED_KEY = "Ombrel_Total_Collected_Key";
  static constexpr const char* LAST_COLLECTED_KEY_LEVEL_INDEX = "Ombrel_Last_Collected_Key_Level";

  template <class F>
  static void Describe(F& f) {
    f.Field("chestRoomPanel", &ChestRoomKeysManager::chestRoomPanel);
    f.Field("KeysNeededToOpen", &ChestRoomKeysManager::KeysNeededToOpen);
  }

  // The first instance becomes the instance, creates the room and fills the result screens'
  // chest-room seam; a later one destroys its own object.
  void OnCreated() override;
  void OnDestroyed() override;

  // The cached instance, or the first one in the loaded scenes (none is created).
  static ChestRoomKeysManager* Instance();

  // "chestroomEnabled" and no key taken at this level index yet.
  bool ShouldSpawnKey(int currentLevelIndex) const;
  void ComputeKeyCollected(int currentLevel);
  bool HasEnoughKey() const { return keysCount() >= KeysNeededToOpen; }
  // With enough keys: the count becomes 0, the screens' panel root is hidden and the room shows;
  // its close shows the panel root again and then calls onClose. Otherwise onClose at once.
  void TryOpenChestRoom(std::function<void()> onClose);

  int lastCollectedKey() const;
  void lastCollectedKey(int value);
  int keysCount() const;
  void keysCount(int value);
  int CurrentKeys() const { return keysCount(); }

  vantry::Commons::Events::Event<> OnKeyCollected;

  std::string chestRoomPanel = "ChestRoomPanel";  // template name
  int KeysNeededToOpen = 3;

  static void ResetForTests() { _instance.Reset(); }

 private:
  static inline engine::Ref<ChestRoomKeysManager> _instance;
};

}  // namespace OmbrelPackages::Tech::ChestRoom
