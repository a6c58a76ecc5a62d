// The skin system (registry id 2001, GameSystems::SkinSystem): keeps the equipped skin of each
// product class in the store record (through ISkinPersistance), tells the changers registered for
// a class to switch when its skin changes, and lends them part instances from the skin pool.
//
// Changers register on the second frame after each level is created and are forgotten when the
// level is destroyed; each registration applies the active skin at once. The skin-store adapter
// calls Initialize when the store has loaded its record.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Ref.h"
#include "framework/Data/ISystemParameters.h"
#include "framework/Data/Text.h"
#include "framework/Events/Event.h"
#include "store/SkinSystem/Controllers/SkinChangerBase.h"
#include "store/SkinSystem/Data/SkinDataHolder.h"
#include "store/SkinSystem/Interfaces/IQualityProvider.h"
#include "store/SkinSystem/Interfaces/ISkinChangerRegistry.h"
#include "store/SkinSystem/Interfaces/ISkinPersistance.h"
#include "store/SkinSystem/ResourcePool/SkinResourcePool.h"

namespace vantry::Commons::Skins {

class SkinSystem : public ISkinChangerRegistry {
 public:
  class Settings : public Commons::Data::ISystemParameters {
   public:
    engine::AssetRef<Data::SkinDataHolder> skinData;
    std::vector<std::string> defaultActiveSkins;  // the default skin's name per class, by class

    template <class F>
    static void Describe(F& f) {
      f.Field("skinData", &Settings::skinData);
      f.Field("defaultActiveSkins", &Settings::defaultActiveSkins);
    }
    Data::SkinDataHolder* SkinData() const { return skinData.Get(); }
    const std::vector<std::string>& DefaultActiveSkins() const { return defaultActiveSkins; }

    // Content checks: a registry, and a default per class that the registry holds in that class.
    // Throws a load error naming the file and the field.
    void Check(const std::string& file) const;
  };

  enum class SkinChangerInitializationPhase { Pending = 0, Initialized = 1, WaitingDestruction = 2 };

  // Raised after every active-skin write.
  Events::Event<> OnCurrentSkinUpdated;

  static inline bool IsInitialized = false;

  // Throws std::invalid_argument when the parameters are not SkinSystem::Settings.
  static std::unique_ptr<SkinSystem> Create(Commons::Data::ISystemParameters* settings);
  ~SkinSystem() override;

  // Applies the saved skins (or each class's default) at once.
  void Initialize(IQualityProvider* qualityProvider, ISkinPersistance* persistence);

  // Throws Data::SkinNotFoundError for a name the registry does not hold.
  void SetSkinTo(const std::string& productId);
  void SetSkinTo(const Data::SkinData& skin);

  // ISkinChangerRegistry
  void Register(SkinChangerBase& skinChanger) override;
  SkinResource GetSkinResource(const std::string& path, IMultiRendererBearer*& multiRenderer) override;
  void Recycle(engine::GameObject& child) override;

  void OnManualSkinChangerInit(SkinChangerBase* changer) { Register(*changer); }
  void SwitchToQuality(unsigned int level);
  // Per frame, from GameSystems::Update.
  void UpdateFrame(float deltaTime);

  Settings* GetSettings() const { return settings; }
  Data::SkinDataHolder& Registry() const;
  SkinResourcePool& Pool() const { return *pool; }
  SkinChangerInitializationPhase Phase() const { return scInitPhase; }
  // The changers registered for a class, in registration order (empty when none).
  const std::vector<engine::Ref<SkinChangerBase>>& ChangersOf(int productClass) const;

  // Tests: the static IsInitialized.
  static void ResetForTests() { IsInitialized = false; }

 private:
  SkinSystem() = default;
  void Setup(Settings* settings);
  void ActivateLastSkins();
  void OnLevelCreated(int levelIndex);
  void OnLevelDestroying(int levelIndex);

  std::unique_ptr<SkinResourcePool> pool;
  // Changers are scene components, held by handle: a destroyed one is skipped.
  std::map<int, std::vector<engine::Ref<SkinChangerBase>>> changers;
  Settings* settings = nullptr;
  IQualityProvider* qualityProvider = nullptr;
  ISkinPersistance* persistence = nullptr;
  bool hasPassedStart = false;
  SkinChangerInitializationPhase scInitPhase = SkinChangerInitializationPhase::WaitingDestruction;
  bool subscribed = false;
};

// The settings asset that carries one SkinSystem::Settings.
class SkinSystemParameterHolder {
 public:
  SkinSystem::Settings settings;

  template <class F>
  static void Describe(F& f) {
    f.Field("settings", &SkinSystemParameterHolder::settings);
  }
  SkinSystem::Settings* GetSettings() { return &settings; }

  // assets/<relative>.json read and checked (Settings::Check).
  static std::shared_ptr<SkinSystemParameterHolder> Load(const std::string& relative);
};

}  // namespace vantry::Commons::Skins
