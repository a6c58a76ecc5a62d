// Fixture for the skin system and its changers: the game fixture, a registry built in code (rider
// and stick skins), a persistence that keeps the active array in memory and counts its writes, and
// a recording changer that shows which skins and quality levels it was given.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "fakes/GameFixture.h"
#include "framework/Levels/LevelEvents.h"
#include "store/SkinSystem/Controllers/SkinChangerBase.h"
#include "store/SkinSystem/Controllers/SkinSystem.h"
#include "store/SkinSystem/Interfaces/IQualityProvider.h"
#include "store/SkinSystem/Interfaces/ISkinPersistance.h"
#include "store/Skins/PlayerSkin.h"
#include "store/Skins/StickSkinData.h"

namespace testing_support {

using Text = vantry::Commons::Data::Text;

class MemorySkinPersistence : public vantry::Commons::Skins::ISkinPersistance {
 public:
  void SetDefaultActiveProducts(std::vector<Text> defaults) override {
    active = std::move(defaults);
    ++writes;
  }
  void SetActiveProduct(const std::string& id, int productClass) override {
    if (active.size() <= static_cast<size_t>(productClass)) active.resize(static_cast<size_t>(productClass) + 1);
    active[static_cast<size_t>(productClass)] = id;
    ++writes;
  }
  std::vector<Text> ActiveProducts() override { return active; }

  std::vector<Text> active;
  int writes = 0;
};

class FixedQuality : public vantry::Commons::Skins::IQualityProvider {
 public:
  unsigned int CurrentQualityLevel() override { return level; }
  unsigned int level = 3;
};

// Shows nothing; records what it was given.
class RecordingChanger : public vantry::Commons::Skins::SkinChangerBase {
 public:
  void SetQualityLevel(unsigned int level) override { qualities.push_back(level); }
  void HandleChangerInitializationRequest(vantry::Commons::Skins::ISkinChangerRegistry* registry) override {
    registry->Register(*this);
  }
  int Class() const override { return productClass; }
  void SetTo(const vantry::Commons::Skins::Data::SkinData& skin) override { shown.push_back(skin.Name()); }

  int productClass = 0;
  std::vector<std::string> shown;
  std::vector<unsigned int> qualities;
};

class SkinFixture : public GameFixture {
 protected:
  using SkinSystem = vantry::Commons::Skins::SkinSystem;
  using PlayerSkin = vantry::ProjectInitializer::Skins::PlayerSkin;
  using StickSkinData = vantry::ProjectInitializer::Skins::StickSkinData;

  void SetUp() override {
    GameFixture::SetUp();
    holder = std::make_shared<vantry::Commons::Skins::Data::SkinDataHolder>();
    settings = std::make_shared<SkinSystem::Settings>();
    settings->skinData.asset = holder;
    settings->defaultActiveSkins = {"Default_Rider", "Default_Stick"};
    AddRider("Default_Rider");
    AddRider("Rider_Scout");
    AddStick("Default_Stick");
    AddStick("Stick_Birch");
  }

  // A rider skin with one variant and these part paths per hardpoint.
  std::shared_ptr<PlayerSkin> AddRider(const std::string& name, std::vector<std::vector<std::string>> parts = {}) {
    auto skin = std::make_shared<PlayerSkin>();
    skin->name = name;
    vantry::Commons::Skins::Data::HumanoidVariantData variant;
    variant.name = "Male";
    for (auto& paths : parts) variant.attachmentHardpoints.push_back({std::move(paths)});
    skin->variants.push_back(std::move(variant));
    Add(skin, "settings/Skins/Rider/" + name);
    return skin;
  }
  std::shared_ptr<StickSkinData> AddStick(const std::string& name, std::string wing = "", std::string mid = "") {
    auto skin = std::make_shared<StickSkinData>();
    skin->name = name;
    skin->wingResourcePath = std::move(wing);
    skin->midAttachmentResourcePath = std::move(mid);
    vantry::Game::Data::StickMaterials step;
    step.stickMaterial.asset = std::make_shared<engine::MaterialAsset>();
    skin->stickMaterialsOrdered = {step};
    Add(skin, "settings/Skins/Stick/" + name);
    return skin;
  }
  void Add(std::shared_ptr<vantry::Commons::Skins::Data::SkinData> skin, std::string path) {
    engine::AssetRef<vantry::Commons::Skins::Data::SkinData> ref;
    ref.path = std::move(path);
    ref.asset = std::move(skin);
    holder->record.push_back(std::move(ref));
  }

  SkinSystem& Create() {
    system = SkinSystem::Create(settings.get());
    return *system;
  }
  SkinSystem& Start() {
    Create();
    system->Initialize(&quality, &persistence);
    return *system;
  }

  // Frames as the game runs them: the skin system's step (from the registry's update), then the rest.
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      if (system) system->UpdateFrame(1.0f / 60.0f);
      Step();
    }
  }
  // A level was created and the changers had their two frames to register.
  void LevelCreatedAndRegistered(int level = 1) {
    vantry::Commons::Levels::LevelEvents::OnLevelCreated.Raise(level);
    Frames(2);
  }

  RecordingChanger* AddRecordingChanger(int productClass, const std::string& name = "Changer") {
    auto* changer = engine::GameObject::Create(name)->AddComponent<RecordingChanger>();
    changer->productClass = productClass;
    return changer;
  }

  std::shared_ptr<vantry::Commons::Skins::Data::SkinDataHolder> holder;
  std::shared_ptr<SkinSystem::Settings> settings;
  MemorySkinPersistence persistence;
  FixedQuality quality;
  std::unique_ptr<SkinSystem> system;
};

}  // namespace testing_support
