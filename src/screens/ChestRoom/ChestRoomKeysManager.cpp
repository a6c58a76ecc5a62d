/*
 * Stores the number of keys and the last key's level in persistent settings, and trades a full set
 * for one visit to the chest room. A pickup asks ShouldSpawnKey whether it may appear and reports
 * through ComputeKeyCollected, which saves first and then raises the event that displays listen
 * to. At a level end the result screens come in through the callback that OnCreated installs, so
 * this component must exist before then. TryOpenChestRoom then hands control to the room's
 * adapter, and the level flow resumes when onClose runs.
 */
#include "screens/ChestRoom/ChestRoomKeysManager.h"

#include <memory>

#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "screens/ChestRoom/ChestRoomAdapter.h"
#include "screens/Results/LevelResultSeams.h"
#include "screens/UI/UIFactory.h"

ENGINE_REGISTER_COMPONENT(OmbrelPackages::Tech::ChestRoom::ChestRoomKeysManager, "OmbrelPackages.Tech.ChestRoom.ChestRoomKeysManager");

namespace OmbrelPackages::Tech::ChestRoom {

namespace {

using vantry::Game::UI::LevelResultSeams;

// The variable exists only so that its initializer runs at static initialization and registers the
// reset; both singletons are dropped together.
[[maybe_unused]] const bool kJoinsEngineReset = [] {
  engine::AddEngineReset([] {
    ChestRoomKeysManager::ResetForTests();
    ChestRoomAdapter::ResetForTests();
  });
  return true;
}();

void SetPanelRootActive(bool active) {
  auto* factory = vantry::ProjectInitializer::UI::UIFactory::Instance();
  if (engine::RectTransform* root = factory != nullptr ? factory->CanvasPanelRoot() : nullptr) {
    root->GetGameObject().SetActive(active);
  }
}

}  // namespace

void ChestRoomKeysManager::OnCreated() {
  if (ChestRoomKeysManager* existing = _instance.Get(); existing != nullptr && existing != this) {
    // This object never became the instance, so its OnDestroyed returns early and leaves the first
    // manager's callback in place.
    engine::Destroy(&GetGameObject());
    return;
  }
  _instance.Reset(this);
  if (!chestRoomPanel.empty()) {
    // A failed template is logged and not passed on, so the callback below is still installed and
    // level ends keep working without a room.
    try {
      engine::InstantiateTemplate(chestRoomPanel);
    } catch (const std::exception& error) {
      engine::Log::Error("[ChestRoomKeysManager] the chest room '" + chestRoomPanel + "' could not be created: " + error.what());
    }
  }
  // The Ref is checked at call time: if the manager has gone, onClose still runs, or the result
  // screen would wait forever.
  LevelResultSeams::Get().chestRoomTryOpenChestRoom = [self = engine::Ref<ChestRoomKeysManager>(this)](
                                                          LevelResultSeams::Callback onClose) {
    if (ChestRoomKeysManager* manager = self.Get()) {
      manager->TryOpenChestRoom(std::move(onClose));
    } else if (onClose) {
      onClose();
    }
  };
}

void ChestRoomKeysManager::OnDestroyed() {
  if (_instance.Get() != this) return;
  _instance.Reset();
  LevelResultSeams::Get().chestRoomTryOpenChestRoom = {};
}

ChestRoomKeysManager* ChestRoomKeysManager::Instance() {
  // The scene search serves callers that run before this component's OnCreated; its result is not
  // cached.
  if (ChestRoomKeysManager* cached = _instance.Get()) return cached;
  return engine::FindFirstObjectOfType<ChestRoomKeysManager>();
}

// The default of -1 lies below level index 0, so the first level can offer a key.
int ChestRoomKeysManager::lastCollectedKey() const { return engine::KeyValueStore::GetInt(LAST_COLLECTED_KEY_LEVEL_INDEX, -1); }

void ChestRoomKeysManager::lastCollectedKey(int value) {
  engine::KeyValueStore::SetInt(LAST_COLLECTED_KEY_LEVEL_INDEX, value);
  engine::KeyValueStore::Save();
}

int ChestRoomKeysManager::keysCount() const { return engine::KeyValueStore::GetInt(TOTAL_COLLECTED_KEY, 0); }

void ChestRoomKeysManager::keysCount(int value) {
  engine::KeyValueStore::SetInt(TOTAL_COLLECTED_KEY, value);
  engine::KeyValueStore::Save();
}

bool ChestRoomKeysManager::ShouldSpawnKey(int currentLevelIndex) const {
  // With a last key at level 4, levels 0 to 4 offer none and level 5 does, so replaying a level
  // earns nothing.
  return vantry::Game::UI::LevelResults::AbSwitch("chestroomEnabled") && lastCollectedKey() < currentLevelIndex;
}

void ChestRoomKeysManager::ComputeKeyCollected(int currentLevel) {
  // Both values are stored before the event is raised, because listeners such as KeyCanvas read
  // the count back from the store.
  lastCollectedKey(currentLevel);
  const int keys = keysCount() + 1;
  keysCount(keys);
  if (engine::Trace::Enabled()) {
    engine::Trace::Line("chest", "key collected level " + std::to_string(currentLevel) + " keys " + std::to_string(keys));
  }
  OnKeyCollected.Raise();
}

void ChestRoomKeysManager::TryOpenChestRoom(std::function<void()> onClose) {
  ChestRoomAdapter* room = ChestRoomAdapter::Instance();
  // A missing room leaves the count untouched, so the keys remain for a later level end.
  if (keysCount() < KeysNeededToOpen || room == nullptr) {
    if (room == nullptr && keysCount() >= KeysNeededToOpen) engine::Log::Warning("[ChestRoomKeysManager] no chest room to open");
    if (onClose) onClose();
    return;
  }
  if (engine::Trace::Enabled()) engine::Trace::Line("chest", "room opened with " + std::to_string(keysCount()) + " keys");
  // Spent before the room shows, so leaving the game inside it does not allow a second visit on
  // the same keys. Any surplus goes too: 4 keys also become 0.
  keysCount(0);
  SetPanelRootActive(false);
  auto close = std::make_shared<std::function<void()>>(std::move(onClose));
  try {
    room->Show([close] {
      SetPanelRootActive(true);
      if (*close) (*close)();
    });
  } catch (const std::exception& error) {
    // The screens must come back and the level flow go on, whatever the room failed on.
    engine::Log::Error(std::string("[ChestRoomKeysManager] the chest room failed to open: ") + error.what());
    room->Hide();
  }
}

}  // namespace OmbrelPackages::Tech::ChestRoom
